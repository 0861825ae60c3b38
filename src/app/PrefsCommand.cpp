/*
 * Checks the whole command before opening the store, so an unknown verb, a wrong argument count or
 * a bad number returns early with the store unopened. After that, one store lists, reads or
 * writes, and only a failed write changes the exit code.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <limits>
#include <ostream>

#include "app/App.h"
#include "engine/platform/Log.h"
#include "engine/store/PrefsStore.h"

namespace app {

namespace {

constexpr const char* kUsage = "usage: wildshot prefs list | get KEY | set KEY VALUE";

bool parseInt32(const std::string& text, std::int32_t& out) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // The number must fill the text: "12x" stops at the x and is refused, and so is "+5", since
    // from_chars takes no plus sign.
    if (ec != std::errc() || p != end) return false;
    // 2147483648 parses as a long long but is refused here, before the cast could change its
    // value.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
    const std::string verb = args.empty() ? "" : args[0];
    const bool ok = (verb == "list" && args.size() == 1) || (verb == "get" && args.size() == 2) ||
                    (verb == "set" && args.size() == 3);
    if (!ok) {
        err << "wildshot: " << kUsage << "\n";
        return kExitBadInput;
    }
    std::int32_t value = 0;
    if (verb == "set" && !parseInt32(args[2], value)) {
        err << "wildshot: prefs set: '" << args[2] << "' is not a 32-bit integer\n";
        return kExitBadInput;
    }

    // Store messages (a damaged file moved aside) go to the error stream.
    engine::Logger log(false);
    const int sink = log.addSink([&err](std::string_view line) { err << line << "\n"; });
    // Declared after `log`, whose address it receives, so the store is destroyed first.
    auto store = engine::PrefsStore::open(dataDir / engine::kPrefsFileName, &log);
    int code = 0;
    if (verb == "list") {
        for (const auto& [key, v] : store->all()) out << key << " " << v << "\n";
    } else if (verb == "get") {
        out << store->getInt(args[1]) << "\n";
    } else if (!store->setInt(args[1], value)) {
        code = 1;
    }
    log.removeSink(sink);
    return code;
}

}  // namespace app
