/*
 * Sends link as the text of a plain share request; subject is reflected but does not go into the
 * request.
 */
#include "game/ShareNetwork.h"

#include "engine/io/Reflect.h"
#include "game/ShareIntents.h"

void ShareNetwork::shareText() {
    engine::ShareIntent intent = share::sendText();
    intent.extras[share::kExtraText] = link;
    share::start(intent);
}

void ShareNetwork::reflect(engine::Reflector<ShareNetwork>& r) {
    r.field("link", &ShareNetwork::link)
        .field("subject", &ShareNetwork::subject)
        .method("shareText", &ShareNetwork::shareText);
}
