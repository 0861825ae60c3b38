#pragma once
// The share button: hands a subject and a text (by default the game's share link) to
// the system's share function.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class ShareApp : public engine::Component {
public:
    ShareApp();

    std::string subject = "Let's play this amazing thrilling game!!";
    std::string body;

    // Shares subject and body; what becomes of it is the system's business.
    void shareText();

    static void reflect(engine::Reflector<ShareApp>& r);
};
