/*
 * Creates an object's liveness record on demand; at destruction, surviving handles inherit the job
 * of freeing it.
 */
#include "engine/scene/Object.h"

namespace engine {

Object::~Object() {
    if (!tracker_) return;
    tracker_->target = nullptr;
    if (tracker_->handles == 0) delete tracker_;
}

detail::Tracker* Object::tracker() {
    if (!tracker_) tracker_ = new detail::Tracker{this, 0};
    return tracker_;
}

}  // namespace engine
