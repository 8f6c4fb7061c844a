/*
 * Turns text from configuration files into checked values: numbers, underscore-separated lists,
 * display text and links. A reader returns an empty optional, or false for lists, when the text
 * does not fit, so the caller can keep its old value. Numbers are first matched against a strict
 * pattern and only then converted and checked against their range. Links are first checked as
 * plain text, then by scheme.
 */
#include "game/promotion/ConfigValues.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/device/Device.h"
#include "engine/net/WebAddress.h"

namespace game::config {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at `from`.
std::size_t digitsAt(std::string_view text, std::size_t from) {
  std::size_t n = 0;
  while (from + n < text.size() && isDigit(text[from + n])) ++n;
  return n;
}

// -?[0-9]+ (whole) or -?[0-9]+(\.[0-9]+)? (decimal), the whole text.
bool matchesNumber(std::string_view text, bool allowFraction) {
  // For "-12.50" the whole part is 2 digits and at becomes 3, the point; the 2 digits after it end
  // at 6, the full length. "-", ".5", "5." and "+5" are refused.
  std::size_t at = (!text.empty() && text[0] == '-') ? 1 : 0;
  std::size_t whole = digitsAt(text, at);
  if (whole == 0) return false;
  at += whole;
  if (at == text.size()) return true;
  if (!allowFraction || text[at] != '.') return false;
  std::size_t fraction = digitsAt(text, at + 1);
  return fraction > 0 && at + 1 + fraction == text.size();
}

// Bytes of the UTF-8 sequence at `at`, 0 when it is not well formed (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t utf8SequenceAt(std::string_view s, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(at);
  if (b0 < 0x80) return 1;
  // A continuation byte (0x80 to 0xBF) cannot start a sequence and gives 0.
  std::size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  // The length check must come before the loop, which reads up to n - 1 bytes further on.
  if (n == 0 || b0 > 0xF4 || at + n > s.size()) return 0;
  // Keeps the payload bits of the lead byte. For E2 82 AC n is 3, the mask is 0x0F, and the value
  // grows from 0x2 to 0x82 to 0x20AC.
  std::uint32_t cp = b0 & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  // The smallest code point that needs each length, indexed by n: C0 80 decodes to 0, below 0x80,
  // and is refused as overlong.
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool isScheme(const std::optional<std::string>& scheme, std::initializer_list<const char*> allowed) {
  if (!scheme) return false;
  for (const char* a : allowed)
    if (*scheme == a) return true;
  return false;
}

// Common to both kinds of link: not too long, no spaces or control characters.
bool linkTextFit(std::string_view text) {
  if (text.size() > kMaxLinkLength) return false;
  // Unsigned, so that bytes from 0x80 up do not turn negative and count as control characters.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

// "x:..." before any "/", "?" or "#": the reference names a scheme, so it is not relative.
bool namesScheme(std::string_view text) {
  std::size_t colon = text.find(':');
  // With no "/", "?" or "#" the search gives npos, so any colon counts. In "a/b:c" the slash comes
  // first and the text stays relative.
  return colon != std::string_view::npos && colon < text.find_first_of("/?#");
}

}  // namespace

std::optional<long long> wholeNumber(std::string_view text, long long min, long long max) {
  // The pattern admits digits of any length, so overflow is left to from_chars: twenty nines pass
  // here and fail below.
  if (!matchesNumber(text, false)) return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;  // out of range
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<int> int32(std::string_view text) {
  auto v = wholeNumber(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<float> decimal(std::string_view text, float min, float max) {
  // from_chars alone would also take forms such as "1e3" or "inf"; the pattern keeps them out.
  if (!matchesNumber(text, true)) return std::nullopt;
  double value = 0;  // from_chars never looks at the locale
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return static_cast<float>(value);
}

bool readIntList(std::string_view text, const std::function<bool(int)>& take) {
  // Empty text is a valid empty list, but an empty piece is not: "3__5" and "3_" both fail in
  // int32.
  if (text.empty()) return true;
  for (;;) {
    std::size_t cut = text.find('_');
    std::optional<int> piece = int32(text.substr(0, cut));
    // Pieces are handed over as they are read, so "1_x_3" delivers 1 before it returns false.
    if (!piece || !take(*piece)) return false;
    if (cut == std::string_view::npos) return true;
    text.remove_prefix(cut + 1);
  }
}

// Adds to what out already holds, and on false keeps the pieces read before the fault.
bool appendIntList(std::string_view text, std::vector<int>& out) {
  return readIntList(text, [&out](int v) {
    out.push_back(v);
    return true;
  });
}

std::optional<std::pair<std::string, std::string>> twoPieces(std::string_view text) {
  std::size_t cut = text.find('_');
  if (cut == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(cut + 1);
  // Anything after a second underscore is dropped: "a_b_c" gives "a" and "b". Either piece may be
  // empty.
  return std::pair{std::string(text.substr(0, cut)), std::string(rest.substr(0, rest.find('_')))};
}

std::optional<std::string> displayText(std::string_view text) {
  std::size_t at = 0;
  std::size_t characters = 0;
  std::size_t kept = std::string_view::npos;
  while (at < text.size()) {
    std::size_t n = utf8SequenceAt(text, at);
    if (n == 0) return std::nullopt;
    // Remembers where the first surplus character starts, so the cut falls between characters and
    // never inside a UTF-8 sequence. Shorter text leaves kept at npos and is returned whole.
    if (++characters == kMaxDisplayText + 1) kept = at;
    at += n;
  }
  return std::string(text.substr(0, kept));  // the whole text is checked, even past the cut
}

std::optional<std::string> clickLink(std::string_view text) {
  // Empty text reads as a valid empty link, which differs from the nullopt of a refused one.
  if (text.empty()) return std::string();
  if (!linkTextFit(text)) return std::nullopt;
  std::string link(text);
  if (!isScheme(eng::WebAddress::schemeOf(link), {"https", "market"}) || !eng::Device::linkAllowed(link))
    return std::nullopt;
  return link;
}

std::optional<std::string> imageLink(std::string_view text, const std::string& fileAddress) {
  if (text.empty()) return std::string();
  if (!linkTextFit(text)) return std::nullopt;
  std::string link(text);
  std::optional<std::string> scheme = eng::WebAddress::schemeOf(link);
  if (scheme) return isScheme(scheme, {"https", "http"}) ? std::optional(link) : std::nullopt;
  if (namesScheme(link)) return std::nullopt;  // a scheme the parser does not even take
  std::optional<std::string> resolved = eng::WebAddress::resolve(fileAddress, link);
  // Measured again because joining a short reference to the file's address can make it longer than
  // the limit.
  if (!resolved || resolved->size() > kMaxLinkLength) return std::nullopt;
  return resolved;
}

std::string forLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Line breaks become visible escapes, so a logged value cannot spread one entry over several
    // lines.
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

}  // namespace game::config
