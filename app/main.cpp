/*
 * Parses the command line, then reports a bad one with exit code 2, prints the help with 0, or
 * runs the game and returns its code.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameIdentity.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    trailtown::ParseResult parsed = trailtown::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "trailtown: " << parsed.error << "\nTry 'trailtown --help'.\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << trailtown::HelpText();
        return 0;
    }
    // Set before the game starts, because the identity names the window and the folder of the
    // saved progress.
    engine::Application::SetIdentity(trailtown::GameIdentity());
    return trailtown::RunGame(*parsed.options);
}
