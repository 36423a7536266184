// levelgen: a generated level as a .level file a designer can take and edit, or the board template
// the game builds from it.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/levelgen/BoardTemplate.h"
#include "game/levelgen/LevelGen.h"

namespace {

using namespace trailtown::levelgen;

const char* USAGE =
    "Usage: levelgen [options] NUMBER\n"
    "Writes generated level NUMBER (41 to 1000) as a .level file.\n"
    "\n"
    "  -o FILE        write to FILE instead of the standard output\n"
    "  --board-json   write the board template the game builds instead (ids of the level's index)\n"
    "  --help         show this text\n";

bool ParseInt(const std::string& s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

int Fail(const std::string& message) {
    std::cerr << "levelgen: " << message << "\nTry 'levelgen --help'.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    bool boardJson = false;
    int number = 0;
    bool haveNumber = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            std::cout << USAGE;
            return 0;
        } else if (a == "--board-json") {
            boardJson = true;
        } else if (a == "-o") {
            if (i + 1 >= args.size()) return Fail("-o needs a file");
            out = args[++i];
        } else if (!haveNumber && ParseInt(a, number)) {
            haveNumber = true;
        } else {
            return Fail("unexpected argument '" + a + "'");
        }
    }
    if (!haveNumber) return Fail("no level number");
    if (!IsGenerated(number))
        return Fail("level " + std::to_string(number) + " is not generated (levels " +
                    std::to_string(FIRST_GENERATED) + " to " + std::to_string(LAST_GENERATED) + " are)");
    const GenLevel level = Generate(number);
    const std::string text = boardJson ? BoardTemplateJson(level, number - 1) + "\n" : LevelText(level);
    if (out.empty()) {
        std::cout << text;
        return 0;
    }
    std::ofstream file(out, std::ios::binary);
    file << text;
    file.close();
    if (!file) {
        std::cerr << "levelgen: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
