/*
 * Keeps a counted link to a Tracker shared with the target, without keeping the target alive.
 * attach() turns a non-null pointer into the object's record, and get() reads that record's
 * `target`, which the object's destructor nulls. The count is a plain integer, so the handles to
 * one object belong on one thread.
 */
#pragma once
// Ref<T>: a non-owning handle to a scene object or component. It reads as empty
// once its target has been destroyed, so a stale reference can be tested for,
// never dereferenced by accident.

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
    template <class U>
    friend class Ref;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { attach(target); }
    Ref(T& target) { attach(&target); }
    Ref(const Ref& o) : tracker_(o.tracker_) { retain(); }
    Ref(Ref&& o) noexcept : tracker_(o.tracker_) { o.tracker_ = nullptr; }
    // Goes through get(), so converting a handle whose target has died gives an empty one with no
    // record.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        attach(o.get());
    }
    ~Ref() { release(); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            release();
            tracker_ = o.tracker_;
            retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            release();
            tracker_ = o.tracker_;
            o.tracker_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        release();
        return *this;
    }

    // The target, or null when unset or destroyed.
    T* get() const {
        return tracker_ && tracker_->target ? static_cast<T*>(tracker_->target) : nullptr;
    }
    T* operator->() const {
        T* t = get();
        assert(t && "dereferencing an empty Ref");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { release(); }

    // Compares targets, not records, so an unset handle equals one whose target was destroyed.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    // Called only from constructors, while tracker_ is still null; attaching over a held record
    // would lose its count.
    void attach(T* target) {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
        if (!target) return;
        tracker_ = static_cast<Object*>(target)->tracker();
        retain();
    }
    void retain() {
        if (tracker_) ++tracker_->handles;
    }
    void release() {
        if (!tracker_) return;
        // At zero with a live target the record stays, since the object still points at it and its
        // destructor will delete it.
        if (--tracker_->handles == 0 && !tracker_->target) delete tracker_;
        tracker_ = nullptr;
    }

    detail::Tracker* tracker_ = nullptr;
};

}  // namespace engine
