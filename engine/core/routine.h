#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

namespace engine {

class Behaviour;
class World;

// The return type of a waiting routine: a coroutine that suspends on Wait or NextFrame.
//   Routine Fade() { while (t < 1) { ...; co_await NextFrame(); } }
class Routine {
public:
    struct promise_type {
        World* world = nullptr;
        double wakeTime = 0.0;
        long long wakeFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Coroutine = std::coroutine_handle<promise_type>;

    explicit Routine(Coroutine coroutine) : coroutine_(coroutine) {}
    Routine(Routine&& other) noexcept : coroutine_(other.coroutine_) { other.coroutine_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (coroutine_) {
            coroutine_.destroy();
        }
    }

    Coroutine Release() {
        Coroutine coroutine = coroutine_;
        coroutine_ = {};
        return coroutine;
    }

private:
    Coroutine coroutine_;
};

// Resumes on the first frame at or after this many seconds of game time, never in the
// frame it was started in.
struct Wait {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine coroutine) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine coroutine) const;
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// Owns the suspended routines of a world and resumes them once a frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle routine);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle routine) const;
    void ResumeDue();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Routine::Coroutine coroutine;
        Behaviour* owner;
        bool stopped = false;
        bool resuming = false;
    };

    // Runs one step; false when the routine has ended.
    bool Step(std::size_t index);
    void Sweep();

    World& world_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool sweepNeeded_ = false;
};

} // namespace engine
