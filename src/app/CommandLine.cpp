#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <limits>
#include <ostream>
#include <system_error>

#include "app/App.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A headless frame shorter than this would take forever to reach game time; one longer than a
// second is no longer a frame.
constexpr double kMinDtSeconds = 1e-6;
constexpr double kMaxDtSeconds = 1.0;
constexpr const char* kDtRange = "from 0.000001 to 1";

// The text as the player typed it, quoted, so an empty or spaced value shows as such.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Empty when `text` is a frame count, else what is wrong with it.
std::optional<std::string> readFrames(const std::string& text, long long& out) {
    const std::size_t digitsFrom = text.starts_with('-') ? 1 : 0;
    if (text.size() == digitsFrom ||
        text.find_first_not_of("0123456789", digitsFrom) != std::string::npos)
        return "expected a whole number of frames, found " + quoted(text);
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    const bool negative = digitsFrom == 1;
    if (ec == std::errc::result_out_of_range && !negative) {
        return "expected at most " + std::to_string(std::numeric_limits<long long>::max()) +
               " frames, found " + text;
    }
    if (ec != std::errc() || out < 1) return "expected at least 1 frame, found " + text;
    return std::nullopt;
}

std::optional<std::string> readDt(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    // A number too small or too large for a double is a number still, far outside the range.
    const bool number = p == end && (ec == std::errc() || ec == std::errc::result_out_of_range);
    if (!number) return "expected a number of seconds, found " + quoted(text);
    // Written so that NaN, which compares false with everything, fails it too.
    if (ec != std::errc() || !(out >= kMinDtSeconds && out <= kMaxDtSeconds))
        return std::string("expected seconds ") + kDtRange + ", found " + text;
    return std::nullopt;
}

// A folder that cannot be made would leave every save in memory while the run looks fine.
std::optional<std::string> checkDataDir(const std::string& text) {
    if (text.empty()) return std::string("expected a folder, found an empty name");
    const fs::path dir(text);
    // The nearest part of the path that is there decides.
    for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        const fs::file_type type = fs::status(p, ec).type();
        if (type == fs::file_type::not_found && p != p.parent_path()) continue;
        // A part we cannot look at is for the store to report; it knows what it tried.
        if (type == fs::file_type::directory || type == fs::file_type::not_found || ec) break;
        if (p == dir) return text + " is a file, not a folder";
        return text + " cannot be made: " + p.string() + " is a file, not a folder";
    }
    return std::nullopt;
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Wildshot: wild-animal hunting and helicopter flight.", "wildshot"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    CommandLine result;
    Options& opt = result.options;
    // Numbers are read here rather than by the parser, which lets NaN through a range and
    // takes counts too large for their type.
    std::string frames;
    std::string dt;
    cli.add_option("--scene", opt.scene,
                   "Scene to start: build index or name (default: the first)");
    cli.add_flag("--headless", opt.headless, "Run without a window");
    cli.add_option("--frames", frames, "Stop after this many frames")->type_name("N");
    cli.add_option("--dt", dt,
                   "Frame time of a headless or screenshot run, in seconds (default 1/60)")
        ->type_name("SECONDS");
    cli.add_option("--data-dir", opt.dataDir, "Folder of the saved progress")->type_name("DIR");
    cli.add_option("--config", opt.config, "Settings file (default: assets/config.json)");
    cli.add_option("--level", opt.level, "Start this hunting level, as its menu button would");
    cli.add_option("--autoplay", opt.autoplay,
                   "A built-in player plays: hunt (the hunting levels), flight (the helicopter) "
                   "or menu (from launch to level 2 and home)");
    cli.add_flag("--assist", opt.assist,
                 "With --autoplay flight: the pilot uses the flight keys only, with the "
                 "stability assist on, as a person at the keyboard");
    cli.add_flag("--no-vsync", opt.noVsync,
                 "Draw as fast as possible: no vsync and no frame-rate cap");
    auto* shot = cli.add_option("--screenshot", opt.screenshot,
                                "Write the last of --frames frames to this PNG file and exit");
    shot->needs("--frames")->excludes("--headless");

    auto* prefs = cli.add_subcommand("prefs", "Show or change saved progress");
    prefs->add_option("args", opt.prefsArgs, "list | get KEY | set KEY VALUE")->required();
    prefs->fallthrough();  // --data-dir may come after the subcommand too

    auto bad = [&](const std::string& line) {
        err << "wildshot: " << line << "\n";
        result.exitCode = kExitBadInput;
        return result;
    };
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        return bad(e.what());
    }
    opt.prefs = prefs->parsed();

    long long frameCount = 0;
    if (cli.count("--frames")) {
        if (auto why = readFrames(frames, frameCount)) return bad("--frames: " + *why);
        opt.frames = frameCount;
    }
    if (cli.count("--dt"))
        if (auto why = readDt(dt, opt.dtSeconds)) return bad("--dt: " + *why);
    if (cli.count("--data-dir"))
        if (auto why = checkDataDir(opt.dataDir)) return bad("--data-dir: " + *why);
    if (opt.assist && opt.autoplay != "flight")
        return bad("--assist: goes with --autoplay flight (the built-in pilot at the keyboard)");
    return result;
}

}  // namespace app
