#include "app/App.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/DemoScript.h"
#include "app/GameStart.h"
#include "app/PrefsCommand.h"
#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "game/GameSettings.h"

#ifdef WILDSHOT_HAVE_BACKEND
#include "backend/DesktopBackend.h"
#endif
#include "animals/AnimalsModule.h"
#include "heli/HeliModule.h"
#include "weapons/WeaponsModule.h"

namespace app {

namespace {

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

struct Options {
    std::string scene;
    bool headless = false;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    std::string dataDir;
    std::string config;
    std::string screenshot;
    bool noVsync = false;
    std::optional<int> level;
    std::string autoplay;
    std::vector<std::string> prefsArgs;
};

void registerAllTypes() {
    engine::registerEngineTypes();
    registerWeaponsTypes();  // and the game's, kit's and ad manager's below it
    registerAnimalsTypes();
    registerHeliTypes();
    registerDemoTypes();
}

bool isNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

int fail(const engine::DataError& e) {
    std::cerr << "wildshot: " << e.text() << "\n";
    return kExitBadInput;
}

int runGame(const Options& opt) {
    namespace fs = std::filesystem;
    const fs::path assetRoot = engine::Assets::findRoot();

    engine::GameConfig config;
    if (!opt.config.empty()) {
        if (auto e = engine::GameConfig::load(opt.config, opt.config, config, kGameConfigSections))
            return fail(*e);
    } else if (fs::exists(assetRoot / "config.json")) {
        if (auto e = engine::GameConfig::load(assetRoot / "config.json",
                                              engine::Assets::label("config.json"), config,
                                              kGameConfigSections))
            return fail(*e);
    }
    // Checked before a window opens, so a bad section is one line and nothing else.
    GameSettings settings;
    if (auto e = readGameSettings(config, settings)) return fail(*e);

    std::string sceneName = opt.scene;
    if (!opt.autoplay.empty())
        if (auto why = checkAutoplay(opt.autoplay)) {
            std::cerr << "wildshot: " << *why << "\n";
            return kExitBadInput;
        }
    if (opt.level) {
        // As the level's menu button would: the choice first, then the hunting scene.
        if (auto why = prepareLevel(*opt.level)) {
            std::cerr << "wildshot: " << *why << "\n";
            return kExitBadInput;
        }
        if (sceneName.empty()) sceneName = std::to_string(levelSceneIndex());
    }
    if (sceneName.empty() && !opt.autoplay.empty()) sceneName = autoplayScene(opt.autoplay);
    const bool screenshot = !opt.screenshot.empty();
    // Declared before the runtime, so that the runtime (which draws through it) goes first.
#ifdef WILDSHOT_HAVE_BACKEND
    std::unique_ptr<backend::DesktopBackend> window;
#endif
    if (!opt.headless) {
        std::string whyNot = "no window in this build";
#ifdef WILDSHOT_HAVE_BACKEND
        backend::BackendOptions bo;
        bo.width = static_cast<int>(config.screenSize.x);
        bo.height = static_cast<int>(config.screenSize.y);
        // A screenshot run renders as fast as it can, quietly, and leaves the mouse alone.
        bo.vsync = !opt.noVsync && !screenshot;
        bo.sound = !screenshot;
        bo.capturePointer = !screenshot;
        window = backend::DesktopBackend::open(bo, whyNot);
        if (window)
            for (const std::string& line : window->notices()) std::cout << line << std::endl;
#endif
        bool haveWindow = false;
#ifdef WILDSHOT_HAVE_BACKEND
        haveWindow = window != nullptr;
#endif
        if (!haveWindow) {
            if (screenshot) {
                std::cerr << "wildshot: --screenshot needs a window: " << whyNot << "\n";
                return 1;
            }
            std::cout << "wildshot: " << whyNot << "; running the headless demo" << std::endl;
            if (sceneName.empty()) sceneName = "demo";
        }
    }

    const fs::path dataDir = opt.dataDir.empty() ? engine::defaultDataDir() : fs::path(opt.dataDir);
    engine::RuntimeOptions ro;
    ro.prefsFile = dataDir / engine::kPrefsFileName;
    ro.screenSize = config.screenSize;
#ifdef WILDSHOT_HAVE_BACKEND
    // A player at the window gets real web pages (rate us, an ad's page); headless and
    // screenshot runs only note them.
    ro.livePlatform = window != nullptr && !screenshot;
#endif
    engine::Runtime runtime(ro);
#ifdef WILDSHOT_HAVE_BACKEND
    // On every way out, an error's early return too, the window lets go of the runtime
    // before the runtime goes; its own destructor would reach a runtime already gone.
    struct DetachOnExit {
        backend::DesktopBackend* window;
        engine::Runtime& runtime;
        ~DetachOnExit() {
            if (window) window->detach(runtime);
        }
    } detachOnExit{window.get(), runtime};
#endif
    registerAllTypes();
    engine::installEngineServices(runtime);
    installGameServices(runtime, settings);
    if (auto e = engine::attachAssets(runtime, assetRoot, config)) return fail(*e);
#ifdef WILDSHOT_HAVE_BACKEND
    if (window) window->attach(runtime);
#endif

    auto& scenes = runtime.scenes();
    const engine::BuildEntry* start = nullptr;
    if (sceneName.empty()) {
        if (scenes.buildList().empty())
            return fail({engine::Assets::label(config.buildList), "/scenes", "no scenes listed"});
        start = &scenes.buildList().front();
    } else if (isNumber(sceneName) &&
               (scenes.entry(std::stoi(sceneName)) || !scenes.entry(sceneName))) {
        start = scenes.entry(std::stoi(sceneName));
    } else {
        start = scenes.entry(sceneName);  // also the scene called "0"
    }
    if (!start)
        return fail({engine::Assets::label(config.buildList), "",
                     isNumber(sceneName) ? "no scene with build index " + sceneName
                                         : "no scene named '" + sceneName + "'"});
    // Until the menu exists to choose one, the hunting scene started on its own plays level 1.
    if (start->index == levelSceneIndex() && !opt.level)
        if (auto why = prepareLevel(1)) {
            std::cerr << "wildshot: " << *why << "\n";
            return kExitBadInput;
        }
    if (engine::DataResult loaded = scenes.loadNow(start->index)) return fail(*loaded);
    if (opt.level && scenes.activeScene().index != levelSceneIndex()) {
        std::cerr << "wildshot: --level plays the hunting scene; leave out --scene or give --scene "
                     "hunt\n";
        return kExitBadInput;
    }
    if (!opt.autoplay.empty()) attachAutoplay(runtime, opt.autoplay);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    for (long long frame = 0; !gStop && !runtime.quitRequested(); ++frame) {
        if (opt.frames && frame >= *opt.frames) break;
#ifdef WILDSHOT_HAVE_BACKEND
        if (window) {
            if (!window->pumpEvents(runtime)) break;
            // Screenshots use the fixed frame time, so the same command gives the same picture.
            const double realDt = window->frameSeconds();
            if (screenshot && opt.frames && frame + 1 == *opt.frames)
                window->requestScreenshot(opt.screenshot);
            runtime.tick(screenshot ? opt.dt : realDt);
            continue;
        }
#endif
        runtime.tick(opt.dt);
    }
#ifdef WILDSHOT_HAVE_BACKEND
    if (window && screenshot) {
        // The scene may have ended the run before the last frame: picture what is there now.
        if (!window->screenshotWritten()) {
            window->requestScreenshot(opt.screenshot);
            window->renderFrame(runtime);
        }
        if (!window->screenshotWritten()) {
            std::cerr << "wildshot: --screenshot: " << window->screenshotError() << "\n";
            return 1;
        }
    }
    if (window) window->detach(runtime);
#endif
    if (!opt.autoplay.empty())
        if (auto why = unfinishedRun(runtime, opt.autoplay)) {
            std::cerr << "wildshot: " << *why << "\n";
            return 1;
        }
    return runtime.platform().exitCode();
}

}  // namespace

int run(int argc, char** argv) {
    CLI::App cli{"Wildshot: wild-animal hunting and helicopter flight.", "wildshot"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    Options opt;
    cli.add_option("--scene", opt.scene,
                   "Scene to start: build index or name (default: the first)");
    cli.add_flag("--headless", opt.headless, "Run without a window");
    cli.add_option("--frames", opt.frames, "Stop after this many frames")
        ->check(CLI::PositiveNumber);
    cli.add_option("--dt", opt.dt,
                   "Frame time of a headless or screenshot run, in seconds (default 1/60)")
        ->check(CLI::Range(1e-6, 1.0));
    cli.add_option("--data-dir", opt.dataDir, "Folder of the saved progress");
    cli.add_option("--config", opt.config, "Settings file (default: assets/config.json)");
    cli.add_option("--level", opt.level, "Start this hunting level, as its menu button would");
    cli.add_option("--autoplay", opt.autoplay,
                   "A built-in player plays: hunt (the hunting levels) or flight (the helicopter)");
    cli.add_flag("--no-vsync", opt.noVsync, "Draw as fast as possible instead of with the display");
    auto* shot = cli.add_option("--screenshot", opt.screenshot,
                                "Write the last of --frames frames to this PNG file and exit");
    shot->needs("--frames")->excludes("--headless");

    auto* prefs = cli.add_subcommand("prefs", "Show or change saved progress");
    prefs->add_option("args", opt.prefsArgs, "list | get KEY | set KEY VALUE")->required();
    prefs->fallthrough();  // --data-dir may come after the subcommand too

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "wildshot: " << e.what() << "\n\n" << cli.help();
        return kExitBadInput;
    }

    if (*prefs) {
        const auto dir =
            opt.dataDir.empty() ? engine::defaultDataDir() : std::filesystem::path(opt.dataDir);
        return runPrefsCommand(opt.prefsArgs, dir, std::cout, std::cerr);
    }
    try {
        return runGame(opt);
    } catch (const std::exception& e) {
        std::cerr << "wildshot: stopped by an error: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
