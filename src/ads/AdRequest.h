#pragma once
// What a load asks the network for. The game only ever sends the default request:
// no keywords and no targeting, so every player sees the same house of ads.

#include <map>
#include <string>
#include <vector>

namespace ads {

struct AdRequest {
    // Words the network may match ads against.
    std::vector<std::string> keywords;
    // Named hints for the network (audience, content rating), by name.
    std::map<std::string, std::string> targeting;

    // A default-made request is the default request.
    bool isDefault() const { return keywords.empty() && targeting.empty(); }
};

}  // namespace ads
