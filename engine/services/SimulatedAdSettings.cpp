/*
 * Builds the simulated networks' settings by laying text values over built-in defaults. read walks
 * the networks, kinds and fields, asks lookupMostSpecific for the one variable that applies and
 * passes its text to readField, which stores a value only when it is well formed. The text comes
 * through a lookup function, so the environment and a test's own table take the same path.
 */
#include "engine/services/SimulatedAdSettings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

namespace {

// The order matters: read takes index 0 for interstitials and 1 for rewarded videos.
constexpr const char* kKinds[] = {"INTERSTITIAL", "VIDEO"};
constexpr const char* kFields[] = {"FILL", "LATENCY", "SHOW_FAIL", "LENGTH",
                                   "CLOSE_AFTER", "PAYS", "SEED", "SCRIPT"};
constexpr float kLongestAdvert = 600;  // seconds: no advert, latency or close delay is longer

// The whole text must be a plain decimal within lo and hi, both included. "5s", " 5", "+5" and
// "1e2" are refused, and the finite check turns away "inf" and "nan", which from_chars accepts.
std::optional<float> number(const std::string& s, float lo, float hi) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v) || v < lo || v > hi)
    return std::nullopt;
  return v;
}

// Empty pieces are kept: "fill,,watch" gives three pieces, and a trailing separator adds an empty
// last one.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t at = s.find(sep, start);
    if (at == std::string::npos) at = s.size();
    out.push_back(s.substr(start, at - start));
    start = at + 1;
  }
  return out;
}

// "2" or "1-3": seconds of real time.
bool readLatency(const std::string& v, SimulatedAdKindSettings& k) {
  // Without a dash the whole text is the lower bound and the upper one copies it, so "2" gives 2
  // to 2. "3-1" is refused because its bounds are reversed, and "-2" because nothing stands before
  // the dash.
  auto dash = v.find('-');
  auto lo = number(v.substr(0, dash), 0, kLongestAdvert);
  auto hi = dash == std::string::npos ? lo : number(v.substr(dash + 1), 0, kLongestAdvert);
  if (!lo || !hi || *hi < *lo) return false;
  k.latencyMin = *lo;
  k.latencyMax = *hi;
  return true;
}

bool readScript(const std::string& v, SimulatedAdKindSettings& k) {
  // Entries gather in a local list, so one bad entry leaves the kind's earlier script untouched.
  std::deque<ScriptedAd> script;
  for (const std::string& entry : split(v, ',')) {
    auto ad = ScriptedAd::parse(entry);
    if (!ad) return false;
    script.push_back(*ad);
  }
  k.script = std::move(script);
  return true;
}

bool readField(const std::string& field, const std::string& v, SimulatedAdKindSettings& k) {
  auto set = [&v](float& out, float lo, float hi) {
    auto n = number(v, lo, hi);
    if (n) out = *n;
    return n.has_value();
  };
  if (field == "FILL") return set(k.fillRate, 0, 1);
  if (field == "SHOW_FAIL") return set(k.showFailureRate, 0, 1);
  if (field == "LENGTH") return set(k.advertLength, 0, kLongestAdvert);
  if (field == "CLOSE_AFTER") return set(k.closeAfter, 0, kLongestAdvert);
  if (field == "LATENCY") return readLatency(v, k);
  if (field == "SCRIPT") return readScript(v, k);
  if (field == "PAYS") {
    if (v == "before") k.payout = AdPayout::BeforeClose;
    else if (v == "after") k.payout = AdPayout::AfterClose;
    else if (v == "never") k.payout = AdPayout::Never;
    else return false;
    return true;
  }
  if (field == "SEED") {
    std::uint64_t seed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    // A minus sign, trailing characters or a number too large for 64 bits is refused.
    if (ec != std::errc{} || end != v.data() + v.size()) return false;
    k.seed = seed;
    return true;
  }
  return false;
}

// The most specific variable set for this network, kind and field, or null.
const char* lookupMostSpecific(const SimulatedAdSettings::Lookup& lookup, int n, const char* kind,
                               const char* field, std::string& name) {
  // For network 1, VIDEO and FILL the order is WS_AD1_VIDEO_FILL, WS_AD1_FILL, WS_AD_VIDEO_FILL,
  // WS_AD_FILL. The first one set wins even if its value does not read; the broader ones are then
  // not tried.
  std::string net = "WS_AD" + std::to_string(n) + "_";
  for (std::string candidate : {net + kind + "_" + field, net + field,
                                std::string("WS_AD_") + kind + "_" + field, std::string("WS_AD_") + field}) {
    if (const char* v = lookup(candidate)) {
      name = candidate;
      return v;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<ScriptedAd> ScriptedAd::parse(const std::string& entry) {
  if (entry == "fill") return ScriptedAd{};
  if (entry == "nofill") return ScriptedAd{false, false, std::nullopt};
  // The load itself succeeds here; the failure comes only when the advert is to show.
  if (entry == "showfail") return ScriptedAd{true, true, std::nullopt};
  if (auto viewer = AdViewer::parse(entry)) return ScriptedAd{true, false, viewer};
  return std::nullopt;
}

SimulatedAdSettings::SimulatedAdSettings() {
  for (auto& n : networks) {
    // Set before any variable is read, so interstitials that are not configured run shorter than
    // the 15 seconds of the struct's default.
    n.interstitial.advertLength = 5;
    n.interstitial.closeAfter = 2;
    n.interstitial.payout = AdPayout::Never;  // interstitials pay nothing
  }
}

SimulatedAdSettings SimulatedAdSettings::read(const Lookup& lookup) {
  SimulatedAdSettings s;
  for (int n = 1; n <= kNetworks; ++n) {
    for (AdUnitKind kind : {AdUnitKind::Interstitial, AdUnitKind::RewardedVideo}) {
      const char* kindName = kKinds[kind == AdUnitKind::Interstitial ? 0 : 1];
      for (const char* field : kFields) {
        std::string name;
        const char* v = lookupMostSpecific(lookup, n, kindName, field, name);
        // A broad variable is read again for each network and kind that falls back to it, so a
        // malformed WS_AD_FILL can be logged six times.
        if (v && !readField(field, v, s.network(n).kind(kind)))
          Log::errorf("ads: ", name, "='", v, "' does not read; keeping the default");
      }
    }
  }
  if (const char* v = lookup("WS_AD3_UNSUPPORTED")) {
    std::string u = v;
    if (u == "1" || u == "0") s.network(3).unsupported = u == "1";
    else Log::errorf("ads: WS_AD3_UNSUPPORTED is 0 or 1, not '", u, "'");
  }
  if (const char* v = lookup("WS_AD_VIEWER")) {
    if (auto viewer = AdViewer::parse(v)) s.headlessViewer = *viewer;
    else Log::errorf("ads: WS_AD_VIEWER is watch, close:S, click:S or player, not '", v, "'");
  }
  return s;
}

SimulatedAdSettings SimulatedAdSettings::fromEnvironment() {
  return read([](const std::string& name) -> const char* { return std::getenv(name.c_str()); });
}

}  // namespace eng
