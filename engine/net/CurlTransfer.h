#pragma once
// One curl easy handle fetching one address (a request's redirects reuse it): protocols held to
// the address's own scheme, redirects left to the caller to check, certificates verified, the
// body counted against its cap as it arrives.
#include <cstddef>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "engine/net/WebResult.h"
#include "engine/net/WebSettings.h"
#include "engine/net/WebUrlPolicy.h"

namespace eng {

class CurlTransfer {
 public:
  CurlTransfer(std::size_t cap, const WebSettings& settings);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Points the handle at an allowed http(s) address; the body starts again empty.
  void aim(const WebUrlVerdict& target);
  // Makes it a POST of `body` with these extra header lines ("Name: value").
  void post(const std::string& body, const std::vector<std::string>& headers);

  CURL* easy() const { return easy_; }
  bool connected() const;
  long status() const;
  std::string redirectUrl() const;  // the answer's Location, resolved; empty when none
  // The failure of a hop curl ended with `code` (not CURLE_OK).
  WebResult failure(CURLcode code) const;
  std::string takeBody() { return std::move(body_); }

 private:
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);

  CURL* easy_ = nullptr;
  std::size_t cap_;
  std::string body_;
  bool overCap_ = false;
  char errorText_[CURL_ERROR_SIZE] = {};
  curl_slist* headers_ = nullptr;
};

}  // namespace eng
