/*
 * Builds the two kinds of request result and gives each failure a printable name.
 */
#include "engine/net/WebResult.h"

namespace eng {

const char* webFailureName(WebFailure f) {
  switch (f) {
    case WebFailure::None: return "none";
    case WebFailure::Refused: return "refused";
    case WebFailure::Transport: return "transport";
    case WebFailure::Status: return "status";
    case WebFailure::Timeout: return "timeout";
    case WebFailure::TooLarge: return "too large";
    case WebFailure::TooManyRedirects: return "too many redirects";
    case WebFailure::Cancelled: return "cancelled";
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return "?";
}

WebResult WebResult::success(long status, std::string body) {
  WebResult r;
  r.ok = true;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// ok keeps its default of false and body stays empty; a caller with an answer's body adds it
// afterwards.
WebResult WebResult::failed(WebFailure failure, std::string error, long status) {
  WebResult r;
  r.status = status;
  r.error = std::move(error);
  r.failure = failure;
  return r;
}

}  // namespace eng
