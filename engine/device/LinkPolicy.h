#pragma once
// Which links the game hands to the platform's link handler. Links come from the remote
// configuration and from pages, so each is checked before anything outside the game sees it:
// http and https with a host and no user name, and store links "market://details?id=" with a
// valid package name. Everything else (file, javascript, data, intent and other schemes,
// control characters, spaces, a leading "-" an opener could read as an option, links over
// kMaxLength) is refused with a reason for the log.
#include <cstddef>
#include <string>

namespace eng {

struct LinkVerdict {
  bool allowed = false;
  std::string link;    // what the opener gets: the link, or the store's web page for a store link
  std::string reason;  // why it was refused; never quotes the link
};

class LinkPolicy {
 public:
  static constexpr std::size_t kMaxLength = 2048;  // bytes
  static constexpr const char* kStorePrefix = "market://details?id=";
  // Where a store link leads on a machine without the store app.
  static constexpr const char* kStoreWebPrefix = "https://play.google.com/store/apps/details?id=";

  static LinkVerdict check(const std::string& url);
  // Android's rule: two or more dot-separated parts, each a letter followed by letters,
  // digits or "_".
  static bool validPackageName(const std::string& name);
  // Percent-encodes everything but RFC 3986's unreserved characters (a query value).
  static std::string encodeComponent(const std::string& text);
};

}  // namespace eng
