#pragma once
// The value forms of the remote configuration files, read strictly and the same on every
// device (no locale): whole numbers, "." decimals, "_"-joined lists, display texts and links.
// A value that does not read stops the reading of its file, so every reader returns nothing
// (or false) rather than a guess.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::config {

// Ranges a value must lie in to count as read.
inline constexpr float kMaxPageDelay = 600;      // seconds: the pause before a page's interstitial
inline constexpr int kMaxAdDelay = 3600;         // seconds: AdDelay
inline constexpr int kMaxCoins = 1'000'000;      // coins paid for rating or sharing
inline constexpr std::size_t kMaxDisplayText = 500;  // characters kept of a pop-up text
inline constexpr std::size_t kMaxLinkLength = 2048;  // bytes: a longer link is refused, never cut

// Optional "-", digits; nothing else (no "+", spaces, exponent or hex), within min..max.
std::optional<long long> wholeNumber(std::string_view text, long long min, long long max);
std::optional<int> int32(std::string_view text);
// Optional "-", digits, optionally "." and digits; no exponent, "nan" or "inf"; within min..max.
std::optional<float> decimal(std::string_view text, float min, float max);

// Hands the 32-bit integers of "3_7_12" to `take` in order: false at the first piece that does
// not read or that `take` refuses, with the pieces before it taken. An empty text is an empty
// list.
bool readIntList(std::string_view text, const std::function<bool(int)>& take);
bool appendIntList(std::string_view text, std::vector<int>& out);
// "appid_projectid": the first and second "_"-joined pieces (either may be empty); nullopt
// without a "_".
std::optional<std::pair<std::string, std::string>> twoPieces(std::string_view text);

// A pop-up text: well-formed UTF-8, cut to kMaxDisplayText characters (never inside one).
// The engine's texts draw no markup, so it shows as it stands.
std::optional<std::string> displayText(std::string_view text);

// A link a player's click opens: absolute https or market, or empty for none.
std::optional<std::string> clickLink(std::string_view text);
// A picture's address: absolute https (http is left for the web system to refuse), or relative
// to the file it came from, `fileAddress`; empty for none.
std::optional<std::string> imageLink(std::string_view text, const std::string& fileAddress);

// A value fit for one log line: line breaks written as \r and \n.
std::string forLog(std::string_view text);

}  // namespace game::config
