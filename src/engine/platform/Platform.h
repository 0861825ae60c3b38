#pragma once
// Services of the machine the game runs on: opening a web page, quitting,
// sharing text, the screen size. Headless runs and tests record instead of act.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// What the game asks to share: an action, a MIME type and named text extras.
struct ShareIntent {
    std::string action = "android.intent.action.SEND";
    std::string type = "text/plain";
    std::map<std::string, std::string> extras;
};

class Platform {
public:
    // live: really start the desktop opener; otherwise only record (tests, headless CI).
    explicit Platform(bool live = false) : live_(live) {}

    // Only http and https addresses are opened; the opener gets the address as one
    // argument (no shell). Returns false, logged, for anything else or a failed start.
    bool openUrl(const std::string& url);
    // Ends the main loop after the current frame.
    void quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }
    // On the desktop the shared text goes to the clipboard (through the backend) and the log.
    void startShareActivity(const ShareIntent& intent);

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    // The backend's clipboard; none when headless.
    void setClipboardWriter(std::function<void(const std::string&)> writer) {
        clipboard_ = std::move(writer);
    }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<ShareIntent>& sharedIntents() const { return shared_; }

    static Platform* current();
    static void setCurrent(Platform* p);

private:
    bool live_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    Vec2 screenSize_{1280, 720};
    std::function<void(const std::string&)> clipboard_;
    std::vector<std::string> openedUrls_;
    std::vector<ShareIntent> shared_;
    std::vector<int> openers_;  // started openers not yet reaped
};

}  // namespace engine
