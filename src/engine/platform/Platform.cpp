/*
 * Opens web pages, records quit requests and shares text. openUrl checks the address and records
 * it, then only a live platform starts a child process, whose pid stays in openers_ until it is
 * reaped. quit merely sets state for others to read.
 */
#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine {

namespace {
Platform* gPlatform = nullptr;

bool isWebAddress(const std::string& url) {
    for (const char* scheme : {"https://", "http://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) return true;
    return false;
}
}  // namespace

Platform* Platform::current() { return gPlatform; }
void Platform::setCurrent(Platform* p) { gPlatform = p; }

bool Platform::openUrl(const std::string& url) {
    if (!isWebAddress(url) || url.find_first_of("\r\n") != std::string::npos) {
        Log::write("wildshot: not opening '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Recorded before the start is tried, so the list also holds addresses whose opener failed.
    openedUrls_.push_back(url);
    if (!live_) return true;
    // The address is one argument of the opener: no shell ever parses it.
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::write("wildshot: could not start xdg-open to show " + url);
        return false;
    }
    // Openers finish quickly; reap the ones that have, without ever blocking a frame.
    openers_.push_back(pid);
    // waitpid gives 0 while the child still runs; its pid once reaped, or -1 on error, drops the
    // entry.
    std::erase_if(openers_, [](int p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    return true;
}

void Platform::quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Platform::startShareActivity(const ShareIntent& intent) {
    shared_.push_back(intent);
    std::string text;
    // The map is sorted, so values join in key order without their keys: a = "x", b = "y" gives x
    // and y on two lines.
    for (const auto& [key, value] : intent.extras) {
        if (!text.empty()) text += "\n";
        text += value;
    }
    if (clipboard_) clipboard_(text);
    Log::write("Shared (" + intent.type + "): " + text);
}

}  // namespace engine
