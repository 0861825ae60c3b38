#pragma once
// `wildshot prefs list | get KEY | set KEY VALUE`: read and edit saved progress.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Returns the exit code: 0 done, 2 bad arguments, 1 the store could not be written.
int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace app
