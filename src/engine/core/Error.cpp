#include "engine/core/Error.h"

#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

namespace {

// Enough segments for any real file's path; deeper ones are the nesting faults themselves.
constexpr std::size_t kPathHead = 8;
constexpr std::size_t kPathTail = 6;
// Long enough for a --config path a player types.
constexpr std::size_t kFileLabelBytes = 240;

std::string readablePath(std::string_view path) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t next = path.find('/', at + 1);
        const std::size_t end = next == std::string_view::npos ? path.size() : next;
        parts.push_back(path.substr(at, end - at));
        at = end;
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts.size() > kPathHead + kPathTail && i == kPathHead) {
            out += "/...";
            i = parts.size() - kPathTail;
        }
        out += excerpt(parts[i]);
    }
    return out;
}

}  // namespace

std::string DataError::text() const {
    // The file label and the message are ours, but may hold names read from files; escaping
    // them keeps the line one line whatever a caller forgot.
    std::string out = excerpt(file, kFileLabelBytes);
    if (!jsonPath.empty()) out += ": " + readablePath(jsonPath);
    out += ": " + excerpt(message, std::string::npos);
    return out;
}

}  // namespace engine
