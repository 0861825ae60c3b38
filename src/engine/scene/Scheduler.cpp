/*
 * Keeps delayed calls and waiting routines in two lists and works through both in runDue().
 * start() runs a routine until an awaiter finds its task through the promise and records when to
 * wake it; a later pass resumes the task's leaf. Cancelled calls are flagged and ended routines
 * leave an empty handle, so indexes hold while component code runs, and compact() removes both
 * after the pass.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace engine {

using detail::RoutineTask;
using detail::WaitKind;

// ---- awaiters -------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A finished routine hands control straight to the one awaiting it, and leaf moves up with it.
    // With none waiting, the no-op handle returns control to resume().
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The child inherits the task, so a wait deep in the chain still reaches the scheduler. When A
    // awaits B, leaf becomes B, and A again once B ends.
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

void Routine::await_resume() {
    // A child's exception surfaces at the parent's co_await, so it climbs the chain until it is
    // caught or ends the top routine.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    if (RoutineTask* t = h.promise().task) t->scheduler->suspendFor(*t, h, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    if (RoutineTask* t = h.promise().task) t->scheduler->suspendFrame(*t, h);
}

// ---- scheduler ------------------------------------------------------------------

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t->top) t->top.destroy();
}

void Scheduler::invoke(Component& owner, const MethodInfo& method, float delaySeconds,
                       float repeatSeconds) {
    // Negative delays and repeats count as 0. The order number settles equal due times and tells a
    // pass which calls existed before it.
    invokes_.push_back({&owner, &method, time_.time + std::max(0.0f, delaySeconds),
                        std::max(0.0f, repeatSeconds), nextOrder_++, false});
}

void Scheduler::cancelInvoke(Component& owner) {
    for (auto& i : invokes_)
        if (i.owner == &owner) i.cancelled = true;
}

void Scheduler::cancelInvoke(Component& owner, std::string_view method) {
    for (auto& i : invokes_)
        if (i.owner == &owner && i.method->name == method) i.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return !i.cancelled && i.owner == &owner && i.method->name == method;
    });
}

bool Scheduler::isInvoking(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return !i.cancelled && i.owner == &owner; });
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->scheduler = this;
    task->owner = &owner;
    task->top = routine.release();
    task->leaf = task->top;
    task->id = nextId_++;
    // Must be set before the first resume, since the awaiters reach the scheduler through it.
    task->top.promise().task = task.get();
    RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    resume(t);
    return RoutineId{t.id};
}

void Scheduler::stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id.value) cancel(*t);
}

void Scheduler::stopAll(Component& owner) {
    for (auto& t : tasks_)
        if (t->owner == &owner) cancel(*t);
}

std::size_t Scheduler::runningRoutines() const {
    return std::count_if(tasks_.begin(), tasks_.end(),
                         [](const auto& t) { return t->top && !t->cancelled; });
}

void Scheduler::forget(Component& owner) {
    cancelInvoke(owner);
    stopAll(owner);
}

void Scheduler::suspendFor(RoutineTask& task, Routine::Handle leaf, float seconds) {
    task.leaf = leaf;
    task.wait = WaitKind::Seconds;
    task.wakeTime = time_.time + std::max(0.0f, seconds);
    task.suspendFrame = frameNow();
}

// A routine that starts to wait between ticks with frameCount 5 is stamped 4 and may resume in
// frame 5; one that waits during frame 5 is stamped 5 and held until 6. The signed type allows -1
// before the first frame.
std::int64_t Scheduler::frameNow() const {
    const auto f = static_cast<std::int64_t>(time_.frameCount);
    return time_.inFrame ? f : f - 1;
}

void Scheduler::suspendFrame(RoutineTask& task, Routine::Handle leaf) {
    task.leaf = leaf;
    task.wait = WaitKind::Frame;
    task.suspendFrame = frameNow();
}

void Scheduler::cancel(RoutineTask& task) {
    task.cancelled = true;
    // A routine that stops itself is torn down once it has suspended.
    if (!task.running && task.top) {
        task.top.destroy();
        task.top = {};
    }
}

void Scheduler::resume(RoutineTask& task) {
    task.running = true;
    task.wait = WaitKind::Running;
    task.leaf.resume();
    task.running = false;
    std::exception_ptr error;
    // Copied out first, because destroying the frame destroys the promise that holds it. The
    // rethrow comes last, when the task is already closed.
    if (task.top && task.top.done()) error = task.top.promise().error;
    if (task.top && (task.top.done() || task.cancelled)) {
        task.top.destroy();
        task.top = {};
    }
    if (error) std::rethrow_exception(error);
}

void Scheduler::runDue() {
    inPass_ = true;
    const std::int64_t frame = frameNow();
    const double now = time_.time;

    // Routines: only those that were waiting before this pass began.
    const std::size_t taskCount = tasks_.size();
    for (std::size_t i = 0; i < taskCount; ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.top || t.cancelled || t.suspendFrame >= frame) continue;
        const bool due =
            t.wait == WaitKind::Frame || (t.wait == WaitKind::Seconds && now >= t.wakeTime);
        if (due) resume(t);
    }

    // Delayed calls in the order they fall due; calls scheduled by these calls wait.
    const std::uint64_t orderLimit = nextOrder_;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].order < orderLimit && invokes_[i].due <= now)
            due.push_back(i);
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        const Invoke& x = invokes_[a];
        const Invoke& y = invokes_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (std::size_t idx : due) {
        Invoke call = invokes_[idx];  // the vector may grow during the call
        // An earlier call in this pass may have cancelled this one.
        if (invokes_[idx].cancelled) continue;
        if (call.repeat > 0) {
            // Moves on by a single interval: with due 1.0, repeat 0.1 and now 1.35 the method is
            // called once and due becomes 1.1, so a backlog is worked off one call per pass.
            invokes_[idx].due += call.repeat;
        } else {
            invokes_[idx].cancelled = true;
        }
        call.method->call(*call.owner, MethodArg{});
    }
    inPass_ = false;
    compact();
}

void Scheduler::compact() {
    std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });
    std::erase_if(tasks_, [](const auto& t) { return !t->top; });
}

}  // namespace engine
