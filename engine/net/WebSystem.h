#pragma once
// The world's web requests: GETs of https addresses (and loopback http when the settings allow
// it) on one curl multi handle, and of content files on a reading thread, all polled at the
// start of every frame. Results reach the main thread only, in a later frame than the call that
// started them; a waiting routine resumes in that frame's routine pass (see WebRequest).
//
// The connect and whole-request timeouts run on the world's real clock, which is the virtual
// clock in a headless run; a request past one is aborted in the poll that finds it due.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "engine/core/WorldSystem.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebSettings.h"
#include "engine/net/WebUrlPolicy.h"

namespace eng {

class ContentFileReader;
class CurlTransfer;

class WebSystem : public WorldSystem {
 public:
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  WebSystem(World& world, std::string contentDir);
  ~WebSystem() override;

  // Starts a GET; the body's kind chooses its cap. Refused addresses end with Refused.
  [[nodiscard]] WebRequest get(const std::string& url, WebBody body = WebBody::Text);
  // Starts a POST of `body` with extra header lines ("Name: value"), to an https address (or
  // loopback http when allowed); never to a file, and never redirected: a 3xx answer is an
  // error. The answer's body has the text cap.
  [[nodiscard]] WebRequest post(const std::string& url, const std::string& body,
                                const std::vector<std::string>& headers);

  const WebSettings& settings() const { return settings_; }
  void setSettings(const WebSettings& settings) { settings_ = settings; }  // later requests

  std::size_t pendingCount() const { return jobs_.size(); }
  // Blocks until a transfer or a file read has news, at most `maxSeconds` of wall time; the
  // next poll takes the news in. For tests and tools stepping a virtual clock: they wait on
  // the network without letting the world's clock move.
  void waitForNetwork(double maxSeconds);
  void poll();

  // Name resolution that never blocks a frame (curl's threaded resolver, or c-ares).
  static bool resolvesNamesAsynchronously();

  void onFrameStart(World&) override { poll(); }
  void onShutdown(World&) override { cancelAll("the world shut down"); }

 private:
  struct Job {
    std::uint64_t id = 0;
    std::shared_ptr<WebRequestState> state;
    WebSettings settings;  // as when it started
    double started = 0;    // world real time
    double hopStarted = 0;
    int redirects = 0;
    std::unique_ptr<CurlTransfer> transfer;  // http and https
    bool inMulti = false;
    std::optional<WebResult> ready;  // known at once (a refusal): handed over at the next poll
    bool finished = false;
  };

  CURLM* multi();
  void startTransfer(Job& job, const WebUrlVerdict& target, std::size_t cap,
                     const std::function<void(CurlTransfer&)>& prepare = {});
  void startRead(Job& job, const WebUrlVerdict& target, std::size_t cap);
  void takeTransfers();
  void takeReads();
  void checkJob(Job& job, double now);
  void hopEnded(Job& job, CURLcode code);
  void followRedirect(Job& job, const std::string& url);
  void finish(Job& job, WebResult result);
  void retire(Job& job);
  void cancelAll(const std::string& why);
  Job* findByEasy(CURL* easy);
  Job* findById(std::uint64_t id);
  std::unique_ptr<Job> newJob();

  World& world_;
  std::string contentDir_;
  WebSettings settings_;
  CURLM* multi_ = nullptr;
  std::unique_ptr<ContentFileReader> reader_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::uint64_t nextId_ = 1;
};

}  // namespace eng
