#pragma once
// What a web request ends with. A transport error, a refused address, a timeout, a body over
// its cap and an HTTP status outside 2xx all count as errors.
#include <string>

namespace eng {

enum class WebFailure {
  None,              // ok
  Refused,           // the address (or a redirect's) is not one this game may fetch
  Transport,         // resolving, connecting, TLS, reading: curl's or the file system's error
  Status,            // an answer outside 2xx
  Timeout,           // the connect or whole-request time ran out on the world's clock
  TooLarge,          // the body passed its cap while arriving
  TooManyRedirects,  // more redirects than the settings allow
  Cancelled,         // its handle let go, or the world shut down
};

const char* webFailureName(WebFailure f);

struct WebResult {
  bool ok = false;
  long status = 0;     // the HTTP status of the last answer; 0 for a file or no answer at all
  std::string body;    // also kept for an answer outside 2xx
  std::string error;   // empty when ok
  WebFailure failure = WebFailure::None;

  static WebResult success(long status, std::string body);
  static WebResult failed(WebFailure failure, std::string error, long status = 0);
};

}  // namespace eng
