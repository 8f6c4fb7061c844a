#pragma once
// Which addresses the game may fetch: https anywhere (certificates verified); file only for a
// file that resolves, after ".." and symbolic links, inside the content folder; plain http only
// to a loopback host and only when the settings allow it. A redirect obeys the same rules and
// may never lead to a file. Addresses are parsed by curl's own URL parser, so what is checked
// is what gets fetched.
#include <string>

namespace eng {

enum class WebScheme { Https, Http, File };

struct WebUrlVerdict {
  bool allowed = false;
  WebScheme scheme = WebScheme::Https;
  std::string url;       // normalised, as handed to curl
  std::string filePath;  // for a file: the resolved path inside the content folder
  std::string reason;    // why it was refused
};

class WebUrlPolicy {
 public:
  WebUrlPolicy(std::string contentDir, bool allowLoopbackHttp)
      : contentDir_(std::move(contentDir)), allowLoopbackHttp_(allowLoopbackHttp) {}

  WebUrlVerdict check(const std::string& url) const;
  WebUrlVerdict checkRedirect(const std::string& url) const;

  static bool isLoopbackHost(const std::string& host);

 private:
  WebUrlVerdict checkFile(WebUrlVerdict v, const std::string& path) const;
  WebUrlVerdict checkHttp(WebUrlVerdict v, const std::string& host) const;

  std::string contentDir_;
  bool allowLoopbackHttp_;
};

}  // namespace eng
