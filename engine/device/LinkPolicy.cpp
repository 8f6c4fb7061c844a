/*
 * Turns a link into a verdict through a fixed order of checks, where the first failure gives the
 * reason. Length, characters and scheme are tested for every link before the web or store rules
 * run. An accepted web link passes through unchanged, while a store link is rebuilt from its
 * package name alone. Nothing is kept between calls.
 */
#include "engine/device/LinkPolicy.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace eng {
namespace {

LinkVerdict refuse(std::string reason) { return {false, {}, std::move(reason)}; }

// Takes unsigned char because std::isalpha is undefined for negative values other than EOF, which
// a plain char above 0x7f can become.
bool isAlpha(unsigned char c) { return std::isalpha(c) != 0; }
bool isAlnum(unsigned char c) { return std::isalnum(c) != 0; }

// RFC 3986: a letter, then letters, digits, "+", "-" or ".", up to the first ":"; lower case.
std::optional<std::string> schemeOf(const std::string& url) {
  size_t colon = url.find(':');
  // A colon in first place leaves no scheme, and this test also keeps scheme[0] below within the
  // text.
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::string scheme = url.substr(0, colon);
  auto valid = [](unsigned char c) { return isAlnum(c) || c == '+' || c == '-' || c == '.'; };
  if (!isAlpha(static_cast<unsigned char>(scheme[0])) || !std::all_of(scheme.begin(), scheme.end(), valid))
    return std::nullopt;
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

bool hasControlOrSpace(const std::string& url) {
  return std::any_of(url.begin(), url.end(), [](char ch) {
    // Where char is signed, bytes from 0x80 up would be negative without this cast and would count
    // as control characters.
    auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f;
  });
}

// After "scheme:": "//" and an authority up to the first "/", "?" or "#".
LinkVerdict checkWeb(const std::string& url, size_t afterScheme) {
  // The colon was found earlier, so afterScheme is at most the link's length and compare cannot
  // throw.
  if (url.compare(afterScheme, 2, "//") != 0) return refuse("a web link without a host");
  size_t start = afterScheme + 2;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (authority.empty()) return refuse("a web link without a host");
  // A user name (or a backslash some parsers read as one's end) makes the shown host a lie.
  if (authority.find_first_of("@\\") != std::string::npos) return refuse("a user name in the address");
  if (authority[0] == ':' || authority[0] == '.') return refuse("a web link without a host");
  return {true, url, {}};
}

LinkVerdict checkStore(const std::string& url) {
  const std::string prefix = LinkPolicy::kStorePrefix;
  // The scheme's case is free; the rest of the prefix is exact.
  if (url.size() < prefix.size() || url.compare(6, prefix.size() - 6, prefix, 6) != 0)
    return refuse("a store link that is not \"details?id=\"");
  // Everything after the prefix must be the package name, so an added "&" parameter makes the link
  // refused.
  std::string package = url.substr(prefix.size());
  if (!LinkPolicy::validPackageName(package)) return refuse("a store link without a valid package name");
  return {true, LinkPolicy::kStoreWebPrefix + package, {}};
}

}  // namespace

bool LinkPolicy::validPackageName(const std::string& name) {
  int parts = 0;
  size_t start = 0;
  // The "<=" gives a trailing dot one more round: in "com." start becomes 4, the part is empty and
  // the name is refused. An empty name fails the same way.
  while (start <= name.size()) {
    size_t dot = name.find('.', start);
    size_t end = dot == std::string::npos ? name.size() : dot;
    if (end == start || !isAlpha(static_cast<unsigned char>(name[start]))) return false;
    for (size_t i = start; i < end; ++i) {
      auto c = static_cast<unsigned char>(name[i]);
      if (!isAlnum(c) && c != '_') return false;
    }
    ++parts;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

// The empty test must precede url[0], and the length test keeps the later scans short.
LinkVerdict LinkPolicy::check(const std::string& url) {
  if (url.empty()) return refuse("an empty link");
  if (url.size() > kMaxLength) return refuse("a link over " + std::to_string(kMaxLength) + " bytes");
  if (hasControlOrSpace(url)) return refuse("a link with spaces or control characters");
  if (url[0] == '-') return refuse("a link beginning with \"-\"");
  auto scheme = schemeOf(url);
  if (!scheme) return refuse("a link without a valid scheme");
  if (*scheme == "http" || *scheme == "https") return checkWeb(url, scheme->size() + 1);
  if (*scheme == "market") return checkStore(url);
  return refuse("a '" + *scheme + "' link");
}

std::string LinkPolicy::encodeComponent(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      // The high four bits, then the low four: "&" is 0x26 and becomes "%26". The unsigned value
      // keeps both indexes within 0 to 15.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
