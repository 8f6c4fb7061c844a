/*
 * Decides whether an address may be fetched. check() parses it and sends it by scheme to the http
 * or file rules; the verdict starts out refused and turns to allowed only in the branch that
 * accepts it. checkRedirect() runs the same check, then turns down files. Nothing is kept between
 * calls, but a file verdict depends on the folders and links on disk at that moment.
 */
#include "engine/net/WebUrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace eng {
namespace {

namespace fs = std::filesystem;

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlFree>;

// One part of a parsed address; empty when it has none.
std::string part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(u, which, &text, flags) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

WebUrlVerdict refuse(WebUrlVerdict v, std::string reason) {
  v.allowed = false;
  v.reason = std::move(reason);
  return v;
}

// True when `path` lies below `root`, both already resolved.
bool below(const fs::path& root, const fs::path& path) {
  // Compares whole path components: for root /data, /data/a/b.xml gives "a/b.xml" and passes,
  // while /data2/x gives "../data2/x" and fails, though the text begins alike. The root itself
  // gives "." and is refused too.
  fs::path rel = path.lexically_relative(root);
  return !rel.empty() && rel != "." && *rel.begin() != "..";
}

}  // namespace

bool WebUrlPolicy::isLoopbackHost(const std::string& hostIn) {
  std::string host = lower(hostIn);
  if (host == "localhost") return true;  // curl answers it with loopback, never asking DNS
  // curl gives an IPv6 host in brackets, which inet_pton does not accept: "[::1]" becomes "::1".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  in6_addr a6{};
  if (inet_pton(AF_INET6, host.c_str(), &a6) == 1) return IN6_IS_ADDR_LOOPBACK(&a6);
  in_addr a4{};
  return inet_pton(AF_INET, host.c_str(), &a4) == 1 && (ntohl(a4.s_addr) >> 24) == 127;
}

WebUrlVerdict WebUrlPolicy::check(const std::string& url) const {
  WebUrlVerdict v;
  UrlHandle u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return refuse(v, "not a valid address");
  v.url = part(u.get(), CURLUPART_URL);
  std::string scheme = lower(part(u.get(), CURLUPART_SCHEME));
  if (scheme == "https") {
    v.scheme = WebScheme::Https;
    v.allowed = true;
    return v;
  }
  if (scheme == "http") {
    v.scheme = WebScheme::Http;
    return checkHttp(v, part(u.get(), CURLUPART_HOST));
  }
  if (scheme == "file") {
    v.scheme = WebScheme::File;
    // Decoded so that the path tested is the one on disk: "my%20map.xml" is looked up as "my
    // map.xml".
    return checkFile(v, part(u.get(), CURLUPART_PATH, CURLU_URLDECODE));
  }
  return refuse(v, "scheme '" + scheme + "' is not allowed");
}

WebUrlVerdict WebUrlPolicy::checkRedirect(const std::string& url) const {
  WebUrlVerdict v = check(url);
  if (v.allowed && v.scheme == WebScheme::File) return refuse(v, "a redirect may not lead to a file");
  return v;
}

WebUrlVerdict WebUrlPolicy::checkHttp(WebUrlVerdict v, const std::string& host) const {
  if (!allowLoopbackHttp_) return refuse(v, "plain http is not allowed");
  if (!isLoopbackHost(host)) return refuse(v, "plain http is allowed only to loopback addresses");
  v.allowed = true;
  return v;
}

WebUrlVerdict WebUrlPolicy::checkFile(WebUrlVerdict v, const std::string& path) const {
  std::error_code ec;
  // canonical() needs the folder to exist; if it does not, every file address is refused.
  fs::path root = fs::canonical(contentDir_, ec);
  if (ec) return refuse(v, "the content folder cannot be resolved");
  // Symbolic links in the part that exists are followed, ".." folded, before the test.
  fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
  // weakly_canonical() accepts a path whose end does not exist, so a missing file inside the
  // folder is still allowed here.
  if (ec || path.empty() || !below(root, resolved))
    return refuse(v, "file addresses must lie inside the content folder");
  // The read uses this resolved path, the one just tested, not the text of the address.
  v.filePath = resolved.string();
  v.allowed = true;
  return v;
}

}  // namespace eng
