// Opens the real window (under Xvfb with software rendering when run from ctest),
// renders scenes with `wildshot --screenshot` and checks what the pictures show.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    struct Px {
        float r, g, b;
    };
    // x, y from the top-left, as the PNG stores them.
    Px at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f};
    }
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Px)>& pick) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pick(at(x, y)) ? 1 : 0;
        return n;
    }
};

bool skyBlue(Picture::Px p) { return p.b > p.r + 0.1f && p.b >= p.g; }
bool green(Picture::Px p) { return p.g > p.r + 0.1f && p.g > p.b + 0.1f; }
bool red(Picture::Px p) { return p.r > 0.6f && p.g < 0.25f && p.b < 0.25f; }
bool white(Picture::Px p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }
bool yellow(Picture::Px p) { return p.r > 0.8f && p.g > 0.7f && p.b < 0.3f; }
// The menus' title and label colour, a warm white.
bool cream(Picture::Px p) { return p.r > 0.9f && p.g > 0.86f && p.b > 0.75f; }
// The menus' accent: the main button and the rule under the title.
bool amber(Picture::Px p) { return p.r > 0.85f && p.g > 0.5f && p.g < 0.9f && p.b < 0.35f; }

struct GameRun {
    int code = -1;
    std::string output;
    Picture picture;
};

// Saved progress as a player would have it: `wildshot prefs set KEY VALUE`.
using SavedValues = std::vector<std::pair<std::string, int>>;

// One run of the game as a player would start it, with the picture it wrote.
GameRun screenshot(const std::string& assets, const std::string& scene, int frames,
                   const std::string& extra = "", const SavedValues& saved = {}) {
    // Per process: window tests of other builds on the machine may run at the same time, and
    // one clearing the folder between another's saved values and its run spoils its picture.
    const fs::path dir =
        fs::temp_directory_path() / ("wildshot-window-" + std::to_string(getpid()) + "-" + scene);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "shot.png";
    for (const auto& [key, value] : saved) {
        const std::string set = "'" + std::string(WILDSHOT_EXE) + "' prefs set " + key + " " +
                                std::to_string(value) + " --data-dir '" + (dir / "data").string() +
                                "' >/dev/null 2>&1";
        if (std::system(set.c_str()) != 0) return {};
    }
    std::string cmd;
    if (!assets.empty()) cmd += "WILDSHOT_ASSETS='" + assets + "' ";
    cmd += "'" + std::string(WILDSHOT_EXE) + "' --scene " + scene + " --frames " +
           std::to_string(frames) + " --screenshot '" + png.string() + "' --data-dir '" +
           (dir / "data").string() + "' " + extra + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(png.c_str(), &r.picture.width, &r.picture.height, &channels, 3), stbi_image_free);
    if (data)
        r.picture.rgb.assign(data.get(),
                             data.get() + std::size_t(r.picture.width) * r.picture.height * 3);
    fs::remove_all(dir);
    return r;
}

// What every picture must be: the window's size, and not one flat colour.
void expectAPicture(const GameRun& r) {
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_EQ(r.picture.width, 1280) << r.output;
    ASSERT_EQ(r.picture.height, 720);
    std::vector<bool> seen(32 * 32 * 32);
    int distinct = 0;
    for (std::size_t i = 0; i < r.picture.rgb.size(); i += 3) {
        const int key = (r.picture.rgb[i] >> 3) << 10 | (r.picture.rgb[i + 1] >> 3) << 5 |
                        (r.picture.rgb[i + 2] >> 3);
        if (!seen[key]) {
            seen[key] = true;
            ++distinct;
        }
    }
    EXPECT_GT(distinct, 10) << "a blank picture";
}

// The test scene: a camera looking north over a green ground, a red box 10 m to the
// east of its view line, a stag, a white title at the top left of the HUD and a bar
// filled to 60 % at the bottom left.
TEST(WindowTest, TestSceneShowsSkyGroundTheObjectOnItsSideAndTheHud) {
    const GameRun r = screenshot(WILDSHOT_WINDOW_ASSETS, "view", 3);
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    EXPECT_TRUE(skyBlue(p.at(640, 8))) << "sky at the top";
    EXPECT_TRUE(green(p.at(640, 700))) << "ground at the bottom";
    EXPECT_GT(p.count(640, 0, 1280, 720, red), 500)
        << "the box east of the view line is on the right";
    EXPECT_EQ(p.count(0, 0, 640, 720, red), 0) << "and nothing of it on the left";
    // The title's rect is 400 x 60 pixels, 20 px in from the top-left corner.
    EXPECT_GT(p.count(20, 20, 420, 80, white), 300) << "title text";
    EXPECT_EQ(p.count(820, 20, 1220, 80, white), 0) << "only where the text is";
    // The bar is 300 x 24 px, 20 px in from the bottom-left; its fill shows 60 % of it.
    EXPECT_GT(p.count(22, 680, 195, 696, yellow), 2000) << "the filled part";
    EXPECT_EQ(p.count(205, 680, 318, 696, yellow), 0) << "the empty part";
}

// The shipped demo has no camera and nothing to see: it is shown from the default
// viewpoint, sky over haze, and it must still end with its picture written.
TEST(WindowTest, DemoSceneRendersFromTheDefaultViewpoint) {
    const GameRun r = screenshot("", "demo", 5);
    expectAPicture(r);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(skyBlue(r.picture.at(640, 8))) << "sky at the top";
    EXPECT_NE(r.output.find("Hello from the demo scene"), std::string::npos) << r.output;
}

// The hunting scene at level 9, as the level opens: sky, the landscape, the red health
// bar full at the top left, the kill target at the right end of the HUD's top-right plate,
// and the crosshair in the middle.
TEST(WindowTest, HuntingSceneShowsTheLandscapeAndTheHud) {
    const GameRun r = screenshot("", "hunt", 30, "--level 9");
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    EXPECT_TRUE(skyBlue(p.at(640, 100))) << "sky above the horizon";
    EXPECT_TRUE(green(p.at(640, 650))) << "grass below it";
    EXPECT_GT(p.count(22, 20, 318, 40, red), 4000) << "the full health bar";
    EXPECT_GT(p.count(1190, 22, 1250, 58, white), 30) << "the number of animals to kill";
    EXPECT_EQ(p.count(1080, 22, 1180, 58, white), 0) << "nothing between it and its label";
    EXPECT_GT(p.count(620, 340, 660, 380, white), 20) << "the crosshair";
}

// The touch controls on a desktop: the hunting scene as it opens, once as a desktop with a
// mouse starts it and once told to show them always. Where each stick and button is, the
// desktop's picture has no faint square over the view: it is darker there.
TEST(WindowTest, ADesktopRunOfTheHuntHasNoTouchControls) {
    const GameRun desktop = screenshot("", "hunt", 30, "--level 9");
    const GameRun touch = screenshot(
        "", "hunt", 30,
        "--level 9 --config '" + std::string(WILDSHOT_WINDOW_ASSETS) + "/touch-always.json'");
    expectAPicture(desktop);
    expectAPicture(touch);
    if (HasFatalFailure()) return;
    auto brightness = [](const Picture& p, int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Picture::Px px = p.at(x, y);
                sum += px.r + px.g + px.b;
            }
        return sum / (3.0 * (x1 - x0) * (y1 - y0));
    };
    struct Control {
        const char* name;
        int x0, y0, x1, y1;  // inside its round plate, left of its label
    };
    const Control controls[] = {
        {"the move stick", 90, 520, 130, 560},     {"the look stick", 770, 520, 810, 560},
        {"the fire button", 1110, 550, 1130, 570}, {"the use button", 970, 550, 990, 570},
        {"the gun button", 970, 410, 990, 430},    {"the zoom button", 1110, 410, 1130, 430},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(brightness(touch.picture, c.x0, c.y0, c.x1, c.y1) -
                      brightness(desktop.picture, c.x0, c.y0, c.x1, c.y1),
                  0.05);
    }
}

// Right after a death, as a player meets it: the test's own level (bare ground, a player
// bleeding to death within a second, at level 9 as the shipped game plays it) pictured a
// second in. The fail panel is up over the dimmed view with its title and the amber Restart
// button above the Home plate, the health bar is empty, and the HUD's numbers stay bright
// at the top right. That the pointer is free to click Restart then, and that the click
// reaches the button, is the input tests'.
TEST(WindowTest, RightAfterDeathTheFailPanelOffersRestartAndKeepsTheNumbers) {
    const GameRun r = screenshot(WILDSHOT_WINDOW_ASSETS, "dying", 60, "--level 9");
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    // The card is 460 x 308 px around the middle; Restart, 300 x 64 px, sits 6 px below it.
    EXPECT_GT(p.count(505, 226, 775, 268, cream), 2000) << "the title";
    EXPECT_GT(p.count(495, 340, 785, 392, amber), 10000) << "the Restart button";
    EXPECT_GT(p.count(560, 350, 720, 382, [](Picture::Px px) { return px.r + px.g + px.b < 0.6f; }),
              200)
        << "its dark label";
    EXPECT_EQ(p.count(495, 420, 785, 472, amber), 0) << "Home, a dark plate";
    EXPECT_EQ(p.count(22, 20, 318, 40, red), 0) << "no health left";
    EXPECT_GT(p.count(1190, 22, 1250, 58, white), 30) << "the number of animals to kill";
    // The open sky reads about (0.37, 0.49, 0.66) there.
    EXPECT_LT(p.at(640, 100).b, 0.45f) << "the view is dimmed";
}

// The flight scene from the chase camera: sky above the hills, the valley's grass on both
// sides of the pad, the readout at the top left, and the red windsock east of the pad on the
// right half only (the helicopter's own orange is not red).
TEST(WindowTest, FlightSceneShowsTheHelicopterTheValleyAndTheReadout) {
    const GameRun r = screenshot("", "flight", 30);
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    EXPECT_TRUE(skyBlue(p.at(640, 8))) << "sky at the top";
    EXPECT_TRUE(green(p.at(20, 400)) && green(p.at(1260, 400))) << "grass on both sides";
    EXPECT_GT(p.count(20, 15, 740, 85, white), 300) << "the readout";
    EXPECT_GT(p.count(640, 0, 1280, 720, red), 50) << "the windsock, east, on the right";
    EXPECT_EQ(p.count(0, 0, 640, 720, red), 0) << "nothing red on the left";
}

// The splash once the team's card has lifted (2 s): the title, the amber rule under it,
// and the bar at the bottom filling over the six seconds.
TEST(WindowTest, SplashShowsTheTitleOverTheMeadow) {
    const GameRun r = screenshot("", "splash", 200);
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    EXPECT_GT(p.count(310, 240, 970, 335, cream), 8000) << "the title";
    EXPECT_GT(p.count(360, 363, 920, 373, amber), 2000) << "the rule under it";
    EXPECT_EQ(p.count(0, 0, 300, 230, cream), 0) << "only where the text is";
    // 200 frames of 360: a little over half the bar is filled.
    EXPECT_GT(p.count(432, 646, 640, 654, cream), 1200) << "the filled part of the bar";
    EXPECT_EQ(p.count(700, 646, 848, 654, cream), 0) << "its empty part";
}

// The title panel: the name, the amber Hunt button under it, the other three as dark
// plates with their labels, and the small buttons along the bottom.
TEST(WindowTest, TitlePanelShowsTheNameAndItsButtons) {
    const GameRun r = screenshot("", "1", 30);
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    EXPECT_GT(p.count(370, 95, 910, 190, cream), 8000) << "the name";
    EXPECT_GT(p.count(475, 302, 805, 358, amber), 12000) << "the Hunt button";
    for (int row = 0; row < 3; ++row) {
        const int y = 384 + row * 78;
        SCOPED_TRACE(row);
        EXPECT_GT(p.count(560, y + 10, 720, y + 46, cream), 100) << "a label";
        EXPECT_EQ(p.count(475, y, 805, y + 56, amber), 0) << "a dark plate";
    }
    EXPECT_GT(p.count(25, 646, 595, 694, cream), 80) << "sound, share and rate";
}

// A run that stops with an error once the window is open (no such scene) says why and
// exits 2. The window closes after the runtime is gone and must not reach into it, which
// the sanitizer build sees.
TEST(WindowTest, RunStoppedByAnErrorClosesTheWindowCleanly) {
    const GameRun r = screenshot("", "nosuchscene", 3);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("no scene named 'nosuchscene'"), std::string::npos) << r.output;
}

// The level grid as a new player finds it (back from a level sequence, so the menu opens
// on it): the first level open with its number, the others veiled and marked locked.
TEST(WindowTest, LevelGridShowsTheOpenLevelAndTheLockedOnes) {
    const GameRun r = screenshot("", "1", 30, "", {{"levelsmenu", 1}, {"lionslevelopen", 0}});
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    // Buttons are 132 x 108 px, 150 px apart, the first row's top at y = 186.
    auto button = [&](int col, int row, const std::function<bool(Picture::Px)>& pick) {
        const int x = 199 + col * 150, y = 186 + row * 125;
        return p.count(x, y, x + 132, y + 108, pick);
    };
    auto bright = [](Picture::Px px) { return px.r + px.g + px.b > 0.45f; };
    EXPECT_GT(button(0, 0, cream), 120) << "level 1's number";
    for (int i = 1; i < 18; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_LT(button(i % 6, i / 6, cream), button(0, 0, cream) / 4) << "no bright number";
        EXPECT_LT(button(i % 6, i / 6, bright), button(0, 0, bright)) << "a darker plate";
    }
}

// The store as a player with 40000 points finds it on the shotgun's page (the test scene is
// the menu opened there, tools/menu_scene.py): the gun's picture in its wood and steel, the
// balance, and a Buy button lit because the points reach the price.
TEST(WindowTest, StorePageShowsTheGunItsBalanceAndAnAffordableBuyButton) {
    const GameRun r = screenshot(WILDSHOT_WINDOW_ASSETS, "store", 30, "", {{"totalpoints", 40000}});
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    auto wood = [](Picture::Px px) {
        return px.r > 0.55f && px.g > 0.25f && px.g < 0.5f && px.b < 0.25f;
    };
    auto steel = [](Picture::Px px) { return px.b > px.r + 0.05f && px.r < 0.3f && px.b < 0.45f; };
    // The picture's plate: 430 x 250 px around (440, 390).
    EXPECT_GT(p.count(225, 265, 655, 515, wood), 3000) << "the shotgun's stock and pump";
    EXPECT_GT(p.count(225, 265, 655, 515, steel), 3000) << "its barrel and receiver";
    EXPECT_GT(p.count(675, 455, 865, 515, amber), 8000) << "Buy, lit";
    EXPECT_GT(p.count(640, 172, 780, 212, cream), 150) << "the balance";
}

// The hunt's scope as the built-in player raises it with the sniper rifle it carries (the
// test scene is the bare level with the loadout): dark out to the screen's edges, the sky
// through the lens, no plain crosshair over the scope's own reticle, and the zoom slider
// where the canvas puts it, its handle at the top.
TEST(WindowTest, ScopedViewIsARingDarkToTheEdgesWithTheZoomSliderOnTheLeft) {
    const GameRun r =
        screenshot(WILDSHOT_WINDOW_ASSETS, "scoped", 90, "--autoplay hunt", {{"Gun5", 1}});
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    auto dark = [](Picture::Px px) { return px.r + px.g + px.b < 0.08f; };
    struct Corner {
        const char* where;
        int x0, y0;
    };
    for (const Corner c :
         {Corner{"bottom left", 0, 670}, Corner{"bottom right", 1230, 670},
          Corner{"right of the lens", 960, 250}, Corner{"left of the lens", 180, 250}}) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(p.count(c.x0, c.y0, c.x0 + 50, c.y0 + 50, dark), 2500);
    }
    EXPECT_GT(p.count(560, 100, 720, 300, skyBlue), 20000) << "the sky through the lens";
    EXPECT_EQ(p.count(620, 340, 660, 380, white), 0) << "the plain crosshair put away";
    // The zoom slider: 44 x 340 px, its middle 80 px right of the left edge, 40 px above the
    // middle (clear of the magazine's plate); the handle at the top (the widest view), the
    // filled track below it.
    EXPECT_GT(p.count(50, 130, 110, 170, cream), 1200) << "the handle";
    auto lit = [](Picture::Px px) { return px.r > 0.45f && px.g > 0.25f && px.b < 0.3f; };
    EXPECT_GT(p.count(58, 180, 102, 480, lit), 8000) << "the filled track";
}

// A burst of magenta specks 5 m left of the view line, 20 m ahead: they show as a cloud
// about a quarter of the way in from the left edge to the middle, at the horizon, and
// nowhere else.
TEST(WindowTest, AParticleBurstDrawsWhereItIs) {
    const GameRun r = screenshot(WILDSHOT_WINDOW_ASSETS, "burst", 3);
    expectAPicture(r);
    if (HasFatalFailure()) return;
    const Picture& p = r.picture;
    auto magenta = [](Picture::Px px) { return px.r > 0.6f && px.b > 0.6f && px.g < 0.35f; };
    // 5 m over a half-width of 20 tan(30) 16/9 m: x = 640 (1 - 0.244), y = 360.
    EXPECT_GT(p.count(424, 300, 544, 420, magenta), 1500) << "the cloud around (484, 360)";
    EXPECT_EQ(p.count(640, 0, 1280, 720, magenta), 0) << "nothing on the right";
    EXPECT_EQ(p.count(0, 0, 1280, 200, magenta), 0) << "nor high in the sky";
}

}  // namespace
