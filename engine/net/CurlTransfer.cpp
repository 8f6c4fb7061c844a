#include "engine/net/CurlTransfer.h"

#include <algorithm>

namespace eng {
namespace {

long millis(double seconds) { return static_cast<long>(seconds * 1000); }

}  // namespace

CurlTransfer::CurlTransfer(std::size_t cap, const WebSettings& settings)
    : easy_(curl_easy_init()), cap_(cap) {
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);  // each redirect is checked first
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
  // A declared length over the cap ends the transfer before its body comes.
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
  // curl's wall-clock limits back the world-clock ones up and are never tighter than the
  // defaults, so a test on the virtual clock never sees them.
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                   millis(std::max(settings.connectTimeout, WebSettings::kConnectTimeout)));
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                   millis(std::max(settings.totalTimeout, WebSettings::kTotalTimeout)));
}

CurlTransfer::~CurlTransfer() {
  curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

void CurlTransfer::post(const std::string& body, const std::vector<std::string>& headers) {
  curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_slist_free_all(headers_);
  headers_ = nullptr;
  // No "Expect: 100-continue" pause before the body.
  headers_ = curl_slist_append(headers_, "Expect:");
  for (const std::string& h : headers) headers_ = curl_slist_append(headers_, h.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

void CurlTransfer::aim(const WebUrlVerdict& target) {
  body_.clear();
  overCap_ = false;
  errorText_[0] = '\0';
  bool http = target.scheme == WebScheme::Http;
  curl_easy_setopt(easy_, CURLOPT_URL, target.url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, http ? "http" : "https");
  // A loopback server is never reached through a proxy from the environment.
  curl_easy_setopt(easy_, CURLOPT_PROXY, http ? "" : nullptr);
}

std::size_t CurlTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  std::size_t n = size * count;
  if (t->body_.size() + n > t->cap_) {
    t->overCap_ = true;
    return 0;  // curl aborts the transfer
  }
  t->body_.append(data, n);
  return n;
}

// Connected as curl's connect timeout counts it: the connection (with its TLS handshake) is
// ready and the request about to go out. A reused connection is ready at once.
bool CurlTransfer::connected() const {
  curl_off_t t = 0;
  return curl_easy_getinfo(easy_, CURLINFO_PRETRANSFER_TIME_T, &t) == CURLE_OK && t > 0;
}

long CurlTransfer::status() const {
  long code = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

std::string CurlTransfer::redirectUrl() const {
  char* url = nullptr;
  if (curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &url) != CURLE_OK || !url) return {};
  return url;
}

WebResult CurlTransfer::failure(CURLcode code) const {
  if (overCap_ || code == CURLE_FILESIZE_EXCEEDED)
    return WebResult::failed(WebFailure::TooLarge,
                             "body exceeds its cap of " + std::to_string(cap_) + " bytes", status());
  std::string text = curl_easy_strerror(code);
  if (errorText_[0]) text += std::string(": ") + errorText_;
  WebFailure kind = code == CURLE_OPERATION_TIMEDOUT ? WebFailure::Timeout : WebFailure::Transport;
  return WebResult::failed(kind, text, status());
}

}  // namespace eng
