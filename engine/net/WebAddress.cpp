/*
 * Splits and joins web addresses with curl's URL parser. Each call parses into a handle of its
 * own, freed on return, so the functions share no state. A parser error or a failed allocation of
 * the handle comes out as nullopt, not as an error code.
 */
#include "engine/net/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace eng {
namespace {

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlFree>;

// Schemes curl does not fetch (market links) are still addresses.
constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME;

// curl allocates the text and leaves it to the caller, so it is copied into a string before
// curl_free.
std::optional<std::string> getPart(CURLU* u, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(u, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
  std::string out(text);
  curl_free(text);
  return out;
}

}  // namespace

std::optional<std::string> WebAddress::schemeOf(const std::string& address) {
  UrlHandle u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, address.c_str(), kParseFlags) != CURLUE_OK)
    return std::nullopt;
  std::optional<std::string> scheme = getPart(u.get(), CURLUPART_SCHEME);
  if (scheme)
    std::transform(scheme->begin(), scheme->end(), scheme->begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

std::optional<std::string> WebAddress::hostOf(const std::string& address) {
  UrlHandle u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, address.c_str(), kParseFlags) != CURLUE_OK)
    return std::nullopt;
  std::optional<std::string> host = getPart(u.get(), CURLUPART_HOST);
  if (host && host->empty()) return std::nullopt;
  return host;
}

std::optional<std::string> WebAddress::resolve(const std::string& base, const std::string& reference) {
  UrlHandle u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, base.c_str(), kParseFlags) != CURLUE_OK)
    return std::nullopt;
  // Set on a handle that holds an address, a relative reference is resolved against it.
  if (curl_url_set(u.get(), CURLUPART_URL, reference.c_str(), kParseFlags) != CURLUE_OK)
    return std::nullopt;
  return getPart(u.get(), CURLUPART_URL);
}

}  // namespace eng
