#pragma once
// The wildshot command line, read and checked: every value the game gets is in range, and
// anything else is one line naming the option and what is wrong with it.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string scene;  // build index or name; empty for the default
    bool headless = false;
    std::optional<long long> frames;
    double dtSeconds = 1.0 / 60.0;
    std::string dataDir;  // empty for the user's data folder
    std::string config;
    std::string screenshot;
    bool noVsync = false;
    std::optional<int> level;
    std::string autoplay;
    // With --autoplay flight: fly at the keyboard, with the stability assist on.
    bool assist = false;
    // `wildshot prefs ...` instead of the game, with its arguments.
    bool prefs = false;
    std::vector<std::string> prefsArgs;
};

struct CommandLine {
    Options options;
    // Set when the program ends here: 0 after --help (printed to `out`), kExitBadInput after
    // one line to `err` saying what is wrong.
    std::optional<int> exitCode;
};

CommandLine readCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace app
