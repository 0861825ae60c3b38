// Exits 0 when the embedded engine finds the assets of the tree it was built from.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/io/Assets.h"

int main() {
    namespace fs = std::filesystem;
    // Set in the environment it would win, and the build's own choice would go unseen.
    unsetenv("WILDSHOT_ASSETS");
    const fs::path found = engine::Assets::findRoot();
    if (fs::equivalent(found, EXPECTED_ASSETS)) return 0;
    std::fprintf(stderr, "embedded: assets found at %s, not %s\n", found.c_str(), EXPECTED_ASSETS);
    return 1;
}
