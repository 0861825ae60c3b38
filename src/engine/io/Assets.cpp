/*
 * Finds the assets folder, turns names into full paths inside it and reads files as text. The
 * constructor canonicalises the root once, and resolve canonicalises each name against it, so the
 * two can be compared segment by segment after symlinks and ".." are gone. readText chains resolve
 * and readFileText and turns the reason either one gives into a DataError. Failures come back as
 * an empty optional plus a reason, and the reason is written only on failure.
 */
#include "engine/io/Assets.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Format.h"

namespace engine {

namespace fs = std::filesystem;

Assets::Assets(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::path canon = fs::weakly_canonical(root_, ec);
    if (!ec) root_ = canon;
}

fs::path Assets::findRoot() {
    // Returned without checking that the folder exists, so a wrong setting shows up later as
    // missing files and not as a silent fallback.
    if (const char* env = std::getenv("WILDSHOT_ASSETS"); env && *env) return env;
    std::error_code ec;
#ifdef WILDSHOT_ASSET_DIR
    if (fs::is_directory(WILDSHOT_ASSET_DIR, ec)) return WILDSHOT_ASSET_DIR;
#endif
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app this tries /opt/game/bin/assets, /opt/game/assets and /opt/assets.
        // The root must end the loop, because its parent path is itself.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
        }
    }
    return fs::current_path(ec) / "assets";
}

std::string Assets::label(std::string_view name) { return "assets/" + std::string(name); }

std::optional<fs::path> Assets::resolve(std::string_view name, std::string& whyNot) const {
    if (name.empty()) {
        whyNot = "empty file name";
        return std::nullopt;
    }
    const fs::path rel(name);
    // Joining an absolute path to root_ would discard root_, so it is refused even when it points
    // into assets/.
    if (rel.is_absolute()) {
        whyNot = "'" + excerpt(name) + "' must be a path inside assets/, not an absolute path";
        return std::nullopt;
    }
    std::error_code ec;
    // The weak form accepts a path whose tail does not exist, which leaves a missing file to the
    // clearer message below.
    const fs::path full = fs::weakly_canonical(root_ / rel, ec);
    if (ec) {
        whyNot = "cannot resolve '" + excerpt(name) + "': " + ec.message();
        return std::nullopt;
    }
    // Compare whole path segments, so that assets-old/ does not pass for assets/.
    auto r = root_.begin();
    auto f = full.begin();
    for (; r != root_.end(); ++r, ++f) {
        if (f == full.end() || *r != *f) {
            whyNot = "'" + excerpt(name) + "' leads out of assets/";
            return std::nullopt;
        }
    }
    if (!fs::exists(full, ec)) {
        whyNot = "file not found";
        return std::nullopt;
    }
    // A name such as "." stays inside the root and exists, but is a folder and stops here.
    if (!fs::is_regular_file(full, ec)) {
        whyNot = "not a regular file";
        return std::nullopt;
    }
    return full;
}

std::optional<std::string> readFileText(const fs::path& file, std::string& whyNot) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        whyNot = "file not found";
        return std::nullopt;
    }
    if (fs::is_directory(file, ec)) {
        whyNot = "is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        whyNot = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file inserts nothing and yields an empty string, not an error.
    out << in.rdbuf();
    if (in.bad()) {
        whyNot = "read failed";
        return std::nullopt;
    }
    return out.str();
}

std::optional<std::string> Assets::readText(std::string_view name, DataError& error) const {
    std::string why;
    auto path = resolve(name, why);
    if (!path) {
        error = {label(name), "", why};
        return std::nullopt;
    }
    auto text = readFileText(*path, why);
    if (!text) error = {label(name), "", why};
    return text;
}

}  // namespace engine
