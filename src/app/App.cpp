#include "app/App.h"

#include <csignal>
#include <filesystem>
#include <iostream>

#include "animals/AnimalsModule.h"
#include "app/CommandLine.h"
#include "app/DemoScript.h"
#include "app/FrontEnd.h"
#include "app/GameStart.h"
#include "app/PrefsCommand.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "game/GameSettings.h"
#include "heli/FlightSettings.h"
#include "heli/HeliModule.h"
#include "weapons/WeaponsModule.h"

namespace app {

namespace {

namespace fs = std::filesystem;
namespace sim = Kestrel::HelicopterSimulation;

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

// One line on standard error; returns the exit code.
int refuse(const std::string& line, int exitCode = kExitBadInput) {
    std::cerr << "wildshot: " << line << "\n";
    return exitCode;
}

fs::path dataDir(const Options& opt) {
    return opt.dataDir.empty() ? engine::defaultDataDir() : fs::path(opt.dataDir);
}

// The settings file --config names, else the shipped one when there is one. Read before a
// window opens, so that a bad section is one line and nothing else.
engine::DataResult readSettings(const Options& opt, const fs::path& assetRoot,
                                engine::GameConfig& config, GameSettings& settings,
                                std::optional<sim::FlightSettings>& flight) {
    if (!opt.config.empty()) {
        if (auto e = engine::GameConfig::load(opt.config, opt.config, config, kGameConfigSections);
            !e.ok())
            return e;
    } else if (fs::exists(assetRoot / "config.json")) {
        if (auto e = engine::GameConfig::load(assetRoot / "config.json",
                                              engine::Assets::label("config.json"), config,
                                              kGameConfigSections);
            !e.ok())
            return e;
    }
    if (const engine::ConfigSection* section = config.moduleSection("flight")) {
        flight.emplace();
        if (auto e = sim::FlightSettings::parse(*section, *flight); !e.ok()) return e;
    }
    return readGameSettings(config, settings);
}

FrontEndOptions frontEndOptions(const Options& opt, const engine::GameConfig& config) {
    FrontEndOptions fo;
    fo.headless = opt.headless;
    fo.screenSize = config.screenSize;
    fo.dtSeconds = opt.dtSeconds;
    fo.frames = opt.frames;
    fo.screenshot = opt.screenshot;
    fo.noVsync = opt.noVsync;
    // --no-vsync and screenshot runs draw as fast as they can.
    fo.frameRateCap = opt.noVsync || !opt.screenshot.empty() ? 0 : config.frameRateCap;
    return fo;
}

// Every component type the scene files may name, the engine's and the game's frame services,
// and the assets the settings point at.
engine::DataResult buildGame(engine::Runtime& runtime, const fs::path& assetRoot,
                             const engine::GameConfig& config, const GameSettings& settings,
                             const std::optional<sim::FlightSettings>& flight) {
    engine::registerEngineTypes();
    registerWeaponsTypes();  // and the game's, kit's and ad manager's below it
    registerAnimalsTypes();
    registerHeliTypes();
    registerDemoTypes();
    engine::installEngineServices(runtime);
    installGameServices(runtime, settings);
    installWeaponsServices(runtime);
    if (flight) runtime.addService(std::make_unique<sim::FlightSettings>(*flight));
    return engine::attachAssets(runtime, assetRoot, config);
}

// Frames until --frames, the game quitting, the window closing or a signal; returns the exit
// code.
int runLoop(engine::Runtime& runtime, FrontEnd& frontEnd, const Options& opt) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    for (long long frame = 0; !gStop && !runtime.quitRequested(); ++frame) {
        if (opt.frames && frame >= *opt.frames) break;
        if (!frontEnd.runFrame(runtime, frame)) break;
    }
    if (auto failed = frontEnd.finish(runtime)) return refuse(*failed, 1);
    if (!opt.autoplay.empty())
        if (auto why = unfinishedRun(runtime, opt.autoplay)) return refuse(*why, 1);
    return runtime.platform().exitCode();
}

int runGame(const Options& opt) {
    const fs::path assetRoot = engine::Assets::findRoot();
    engine::GameConfig config;
    GameSettings settings;
    std::optional<sim::FlightSettings> flight;
    if (auto e = readSettings(opt, assetRoot, config, settings, flight); !e.ok())
        return refuse(e.text());

    StartScene start;
    if (auto why = chooseStartScene(opt, start)) return refuse(*why);

    // Made before the runtime, so that the runtime (which draws through it) goes first.
    const FrontEndOptions frontEndOpt = frontEndOptions(opt, config);
    std::string whyNoWindow;
    std::unique_ptr<FrontEnd> frontEnd = openFrontEnd(frontEndOpt, whyNoWindow);
    if (!frontEnd) {
        if (!opt.screenshot.empty())
            return refuse("--screenshot needs a window: " + whyNoWindow, 1);
        std::cout << "wildshot: " << whyNoWindow << "; running the headless demo" << std::endl;
        frontEnd = headlessFrontEnd(frontEndOpt);
        fallBackToDemo(start);
    }

    engine::RuntimeOptions ro;
    ro.prefsFile = dataDir(opt) / engine::kPrefsFileName;
    ro.screenSize = config.screenSize;
    ro.livePlatform = frontEnd->livePlatform();
    engine::Runtime runtime(ro);
    if (auto e = buildGame(runtime, assetRoot, config, settings, flight); !e.ok())
        return refuse(e.text());
    frontEnd->attach(runtime);
    // On every way out, an error's early return too, the front end lets go of the runtime
    // before the runtime goes.
    struct DetachOnExit {
        FrontEnd& frontEnd;
        engine::Runtime& runtime;
        ~DetachOnExit() { frontEnd.detach(runtime); }
    } detachOnExit{*frontEnd, runtime};
    if (auto why = loadStartScene(runtime, start)) return refuse(*why);
    if (!opt.autoplay.empty()) attachAutoplay(runtime, opt.autoplay, opt.assist);

    return runLoop(runtime, *frontEnd, opt);
}

}  // namespace

int run(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv, std::cout, std::cerr);
    if (line.exitCode) return *line.exitCode;
    const Options& opt = line.options;
    if (opt.prefs) return runPrefsCommand(opt.prefsArgs, dataDir(opt), std::cout, std::cerr);
    try {
        return runGame(opt);
    } catch (const std::exception& e) {
        return refuse("stopped by an error: " + std::string(e.what()), 1);
    }
}

}  // namespace app
