#pragma once
// Waiting routines as C++20 coroutines, owned by a component's object:
//
//   eng::Routine Door::openSlowly() {
//     co_await eng::WaitSeconds{1.5f};      // scaled clock
//     co_await eng::WaitRealSeconds{0.5f};  // real clock, runs at time scale 0
//     co_await eng::NextFrame{};
//     co_await eng::WaitUntil{[this] { return request->done(); }};
//   }
//   startRoutine(openSlowly());
//
// A routine runs at once up to its first wait, then resumes in the frame's routine pass.
// It stops when its object is deactivated or destroyed.
#include <coroutine>
#include <exception>
#include <functional>

namespace eng {

enum class WaitKind { None, Scaled, Real, Frame, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;  // for Scaled / Real: how long, turned into a due time on suspension
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
template <WaitKind K>
struct TimedWait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{K, seconds, {}};
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds : detail::TimedWait<WaitKind::Scaled> {};
struct WaitRealSeconds : detail::TimedWait<WaitKind::Real> {};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait{WaitKind::Frame, 0, {}}; }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const { h.promise().wait = RoutineWait{WaitKind::Until, 0, condition}; }
  void await_resume() const noexcept {}
};

}  // namespace eng
