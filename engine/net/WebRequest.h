#pragma once
// The handle of one web request, awaited by a waiting routine:
//
//   eng::Routine Reader::fetch() {
//     eng::WebResult r = co_await world().system<eng::WebSystem>()->get(url);
//     if (!r.ok) { ... r.error ... }
//   }
//
// The result arrives in a later frame's poll, never inside the call that started the request.
// Letting go of a pending handle cancels its request: a routine stopped with its object takes
// its transfer with it.
#include <memory>

#include "engine/core/Routine.h"
#include "engine/net/WebResult.h"

namespace eng {

// Shared by a handle and the system that carries the request out (main thread only).
struct WebRequestState {
  bool done = false;
  bool cancelled = false;
  WebResult result;
};

class WebRequest {
 public:
  WebRequest() = default;  // no request: done, with a Cancelled result
  explicit WebRequest(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}
  ~WebRequest() { cancel(); }
  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool done() const { return !state_ || state_->done; }
  const WebResult& result() const;  // meaningful once done
  void cancel();                    // a pending request ends with Cancelled

  // Awaitable by a routine: resumes in the routine pass of the frame whose poll finished it.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(Routine::Handle h) const;
  WebResult await_resume() const { return result(); }

 private:
  std::shared_ptr<WebRequestState> state_;
};

}  // namespace eng
