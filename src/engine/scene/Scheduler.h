#pragma once
// Delayed calls by name and waiting routines, both on scaled game time. The
// runtime runs what is due once per frame, after the updates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"

namespace engine {

class Component;
class Scheduler;
struct TimeState;

namespace detail {
enum class WaitKind { Running, Seconds, Frame };

struct RoutineTask {
    Scheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine::Handle top;
    Routine::Handle leaf;  // the innermost routine, the one to resume
    WaitKind wait = WaitKind::Running;
    double wakeTime = 0;
    std::int64_t suspendFrame = -1;  // the frame it last waited in; -1 before the first
    std::uint64_t id = 0;
    bool running = false;
    bool cancelled = false;
};
}  // namespace detail

class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `method` on owner after delaySeconds of scaled time; with a repeat
    // interval > 0 it calls again every interval until cancelled.
    void invoke(Component& owner, const MethodInfo& method, float delaySeconds,
                float repeatSeconds = 0);
    void cancelInvoke(Component& owner);
    void cancelInvoke(Component& owner, std::string_view method);
    bool isInvoking(const Component& owner, std::string_view method) const;
    bool isInvoking(const Component& owner) const;

    // Runs the routine at once up to its first wait.
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(Component& owner);
    std::size_t runningRoutines() const;

    // Everything the component scheduled is dropped (it is being destroyed).
    void forget(Component& owner);

    // Resumes due routines and makes due calls. What is scheduled during this
    // pass waits for a later frame.
    void runDue();

    // Called by the awaiters.
    void suspendFor(detail::RoutineTask& task, Routine::Handle leaf, float seconds);
    void suspendFrame(detail::RoutineTask& task, Routine::Handle leaf);

private:
    struct Invoke {
        Component* owner;
        const MethodInfo* method;
        double due;
        float repeat;
        std::uint64_t order;
        bool cancelled;
    };

    void resume(detail::RoutineTask& task);
    void cancel(detail::RoutineTask& task);
    void compact();
    // The frame a wait asked for now belongs to: between ticks, the one just ended.
    std::int64_t frameNow() const;

    const TimeState& time_;
    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    std::vector<Invoke> invokes_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    bool inPass_ = false;
};

}  // namespace engine
