/*
 * Cancels, reads and awaits one request through the state it shares with the system that carries
 * it out.
 */
#include "engine/net/WebRequest.h"

namespace eng {

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

const WebResult& WebRequest::result() const {
  static const WebResult none = WebResult::failed(WebFailure::Cancelled, "no request");
  return state_ ? state_->result : none;
}

void WebRequest::cancel() {
  // A finished result stays as it is, so the destructor's cancel() changes nothing after
  // completion.
  if (!state_ || state_->done) return;
  state_->cancelled = true;
  state_->done = true;
  state_->result = WebResult::failed(WebFailure::Cancelled, "cancelled");
}

void WebRequest::await_suspend(Routine::Handle h) const {
  // The condition holds its own shared pointer and does not refer back to this handle.
  h.promise().wait = RoutineWait{WaitKind::Until, 0, [state = state_] { return !state || state->done; }};
}

}  // namespace eng
