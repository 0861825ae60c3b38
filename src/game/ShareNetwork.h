#pragma once
// A share button for one link alone (no subject).

#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class ShareNetwork : public engine::Component {
public:
    std::string link;
    // Kept for scenes that set it; the share carries only the link.
    std::string subject;

    void shareText();

    static void reflect(engine::Reflector<ShareNetwork>& r);
};
