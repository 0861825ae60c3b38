/*
 * Fills a plain-text share request with subject and body and passes it on to the platform.
 */
#include "game/ShareApp.h"

#include "engine/io/Reflect.h"
#include "game/GameLinks.h"
#include "game/ShareIntents.h"

// The link is only the starting value: body is also a reflected field.
ShareApp::ShareApp() : body(GameLinks::current().shareLink) {}

void ShareApp::shareText() {
    engine::ShareIntent intent = share::sendText();
    intent.extras[share::kExtraSubject] = subject;
    intent.extras[share::kExtraText] = body;
    share::start(intent);
}

void ShareApp::reflect(engine::Reflector<ShareApp>& r) {
    r.field("subject", &ShareApp::subject)
        .field("body", &ShareApp::body)
        .method("shareText", &ShareApp::shareText);
}
