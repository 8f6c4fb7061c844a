#pragma once
// Limits of the world's web requests. Timeouts are measured on the world's real clock (the
// virtual clock in a headless run), so a test steps past them instead of waiting; curl's own
// wall-clock timeouts stay behind them at no less than the defaults.
#include <cstddef>

namespace eng {

// What a request fetches: it chooses the body's cap.
enum class WebBody { Text, Image };

constexpr std::size_t kTextBodyCap = 256 * 1024;         // bytes: configuration XML
constexpr std::size_t kImageBodyCap = 4 * 1024 * 1024;  // bytes: a downloaded picture
std::size_t webBodyCap(WebBody body);

struct WebSettings {
  static constexpr double kConnectTimeout = 10;  // seconds
  static constexpr double kTotalTimeout = 30;    // seconds
  static constexpr int kMaxRedirects = 5;

  double connectTimeout = kConnectTimeout;  // seconds, per connection (each redirect's too)
  double totalTimeout = kTotalTimeout;      // seconds, the whole request with its redirects
  int maxRedirects = kMaxRedirects;
  // Plain http to 127.0.0.0/8, ::1 or localhost: the tests' stand-in servers. Off in the game.
  bool allowLoopbackHttp = false;
};

}  // namespace eng
