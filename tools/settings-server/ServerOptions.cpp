/*
 * Turns the argument list into a ServerOptions, one option and its value at a time. Numbers go
 * through a range check before they are stored, and the first problem ends the parsing with a
 * one-line message. The caller should pass a ServerOptions with its defaults, since options not
 * named are left untouched.
 */
#include "tools/settings-server/ServerOptions.h"

#include <charconv>

namespace settings_server {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets other files link to this one.
const char* const USAGE =
    "usage: settings-server --apps FILE [options]\n"
    "Answers GET /appInfo/mobileClient?platform=P&bundleId=B with {\"data\": ...} from FILE.\n"
    "  --apps FILE          JSON file: {\"apps\": [{\"platform\": \"android\", \"bundleId\": \"...\",\n"
    "                       \"data\": {\"maxISAdUI\": \"...\", ...}}]}\n"
    "  --host HOST          address to listen on (default 127.0.0.1)\n"
    "  --port N             port (default 8080); 0 picks a free one\n"
    "  --status CODE        answer every request with this HTTP status (100-599)\n"
    "  --delay-ms N         wait N milliseconds before answering\n"
    "  --broken-body KIND   answer 200 with a broken body: invalid-json, no-data or empty\n"
    "  --cors on|off        let pages from other origins read the answers (default on)\n"
    "  --help               this text\n"
    "Prints \"listening on HOST:PORT\" once ready, then one line per request: \"GET <target>\".\n";

namespace {

// Both limits are included, and the whole text must be a number. out can be changed even when this
// returns false, so the caller parses into a local and copies it on success.
bool ParseInt(const std::string& text, int min, int max, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && out >= min && out <= max;
}

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, const char* message) {
    error = message;
    return false;
}

}  // namespace

// On failure, options keeps whatever was set before the bad argument. A repeated option overwrites
// the earlier value.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Returns before the check for --apps, so help works on its own; whatever follows it is
        // not read.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        // Everything but help takes a value, so a last argument standing alone is an error. The
        // wording depends only on the leading dashes: "--port" needs a value, "port" is unknown.
        if (i + 1 >= args.size()) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
            return false;
        }
        // The next argument is taken as the value whatever it looks like: in "--host --help" the
        // host becomes "--help".
        const std::string& value = args[++i];
        int number = 0;
        if (arg == "--apps") {
            options.appsFile = value;
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            if (!ParseInt(value, 0, 65535, number))
                return Fail(error, "--port needs a number from 0 to 65535");
            options.port = number;
        } else if (arg == "--status") {
            if (!ParseInt(value, 100, 599, number))
                return Fail(error, "--status needs a code from 100 to 599");
            options.forcedStatus = number;
        } else if (arg == "--delay-ms") {
            // The upper limit of 3600000 milliseconds is one hour.
            if (!ParseInt(value, 0, 3600000, number))
                return Fail(error, "--delay-ms needs a number of milliseconds");
            options.delayMs = number;
        } else if (arg == "--cors") {
            if (value != "on" && value != "off") return Fail(error, "--cors needs on or off");
            options.cors = value == "on";
        } else if (arg == "--broken-body") {
            if (value == "invalid-json") {
                options.brokenBody = BrokenBody::InvalidJson;
            } else if (value == "no-data") {
                options.brokenBody = BrokenBody::NoData;
            } else if (value == "empty") {
                options.brokenBody = BrokenBody::Empty;
            } else {
                error = "--broken-body needs invalid-json, no-data or empty";
                return false;
            }
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    // Checked after the loop because options may come in any order; an empty --apps value is
    // refused here too.
    if (options.appsFile.empty()) {
        error = "--apps FILE is required";
        return false;
    }
    return true;
}

}  // namespace settings_server
