/*
 * Runs web requests as jobs that move forward in poll(). get() and post() check the address, then
 * record a refusal or start a curl transfer or (for get) a file read, and return a handle sharing
 * the job's state. A poll gathers ended transfers and reads, hands over refusals, applies the
 * timeouts, then retires and erases the finished jobs. A redirect puts the same job back on the
 * multi handle for another hop. A result reaches the handle through finish(), which never
 * overwrites one already there.
 */
#include "engine/net/WebSystem.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/ContentFileReader.h"
#include "engine/net/CurlTransfer.h"

namespace eng {

WS_REGISTER_SYSTEM(WebSystem, 40)

namespace {

// curl's global setup must precede its other calls and is shared by the whole process, so it runs
// once however many worlds exist.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!WebSystem::resolvesNamesAsynchronously())
      Log::error("net: this libcurl resolves names synchronously; a lookup can stall a frame");
  });
}

std::string seconds(double s) {
  std::string text = Log::concat(s);
  return text + " s";
}

}  // namespace

std::unique_ptr<WorldSystem> WebSystem::create(World& world, const WorldOptions& options) {
  return std::make_unique<WebSystem>(world, options.contentDir);
}

WebSystem::WebSystem(World& world, std::string contentDir)
    : world_(world), contentDir_(std::move(contentDir)) {}

WebSystem::~WebSystem() {
  // Jobs go while multi_ still exists, because retire() takes their transfers off it. After
  // onShutdown the list is already empty and this does nothing.
  cancelAll("the world shut down");
  reader_.reset();  // its thread wakes the multi handle: gone first
  if (multi_) curl_multi_cleanup(multi_);
}

bool WebSystem::resolvesNamesAsynchronously() {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  return info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
}

// Created on first use, so a system that gets no requests never sets curl up.
CURLM* WebSystem::multi() {
  if (!multi_) {
    initCurlOnce();
    multi_ = curl_multi_init();
  }
  return multi_;
}

// ---------------------------------------------------------------- starting

std::unique_ptr<WebSystem::Job> WebSystem::newJob() {
  auto job = std::make_unique<Job>();
  job->id = nextId_++;
  job->state = std::make_shared<WebRequestState>();
  job->settings = settings_;
  // Both times start equal. A redirect moves hopStarted but not started, so the total limit spans
  // all hops while the connect limit begins anew.
  job->started = job->hopStarted = world_.time().realTime;
  return job;
}

WebRequest WebSystem::post(const std::string& url, const std::string& body, const std::vector<std::string>& headers) {
  auto job = newJob();
  // With 0 allowed, a redirect with a target ends as TooManyRedirects in followRedirect(); a 3xx
  // without one ends as Status.
  job->settings.maxRedirects = 0;  // a posted body is never sent on to another address
  WebRequest handle(job->state);
  multi();
  WebUrlVerdict target = WebUrlPolicy(contentDir_, settings_.allowLoopbackHttp).check(url);
  if (target.allowed && target.scheme == WebScheme::File) {
    target.allowed = false;
    target.reason = "a file address takes no post";
  }
  if (!target.allowed) {
    job->ready = WebResult::failed(WebFailure::Refused, "'" + url + "' refused: " + target.reason);
  } else {
    startTransfer(*job, target, kTextBodyCap, [&](CurlTransfer& t) { t.post(body, headers); });
  }
  jobs_.push_back(std::move(job));
  return handle;
}

WebRequest WebSystem::get(const std::string& url, WebBody body) {
  auto job = newJob();
  WebRequest handle(job->state);
  multi();  // curl is initialised before its URL parser checks the address
  WebUrlVerdict target = WebUrlPolicy(contentDir_, settings_.allowLoopbackHttp).check(url);
  std::size_t cap = webBodyCap(body);
  if (!target.allowed)
    job->ready = WebResult::failed(WebFailure::Refused, "'" + url + "' refused: " + target.reason);
  else if (target.scheme == WebScheme::File)
    startRead(*job, target, cap);
  else
    startTransfer(*job, target, cap);
  jobs_.push_back(std::move(job));
  return handle;
}

void WebSystem::startTransfer(Job& job, const WebUrlVerdict& target, std::size_t cap,
                              const std::function<void(CurlTransfer&)>& prepare) {
  job.transfer = std::make_unique<CurlTransfer>(cap, job.settings);
  job.transfer->aim(target);
  // Runs before the handle joins the multi, so a post's body and headers are in place when the
  // transfer begins.
  if (prepare) prepare(*job.transfer);
  job.inMulti = curl_multi_add_handle(multi(), job.transfer->easy()) == CURLM_OK;
  if (!job.inMulti) job.ready = WebResult::failed(WebFailure::Transport, "cannot start the transfer");
}

void WebSystem::startRead(Job& job, const WebUrlVerdict& target, std::size_t cap) {
  if (!reader_) {
    // The pointer is fetched here and captured by value, so the callback never calls multi()
    // itself. curl_multi_wakeup may be called from another thread, and it ends the wait in
    // waitForNetwork() when a file read has news.
    CURLM* m = multi();
    reader_ = std::make_unique<ContentFileReader>([m] { curl_multi_wakeup(m); });
  }
  reader_->read(job.id, target.filePath, cap);
}

// ---------------------------------------------------------------- polling

void WebSystem::poll() {
  if (jobs_.empty()) return;
  // Ended transfers and reads are taken before the timeouts are checked, so an answer that is in
  // by the poll that finds its time up still counts.
  takeTransfers();
  takeReads();
  const double now = world_.time().realTime;
  for (auto& job : jobs_)
    if (!job->finished) checkJob(*job, now);
  // Retiring and erasing wait until here, so the Job pointers found earlier in the poll stay valid
  // and the loop above runs over an unchanged list.
  for (auto& job : jobs_)
    if (job->finished) retire(*job);
  std::erase_if(jobs_, [](const std::unique_ptr<Job>& j) { return j->finished; });
}

void WebSystem::takeTransfers() {
  if (!multi_) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  // Messages die with their handle's removal: read them all before handling any.
  std::vector<std::pair<CURL*, CURLcode>> ended;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
    if (msg->msg == CURLMSG_DONE) ended.emplace_back(msg->easy_handle, msg->data.result);
  for (auto [easy, code] : ended)
    if (Job* job = findByEasy(easy)) hopEnded(*job, code);
}

void WebSystem::takeReads() {
  if (!reader_) return;
  // Matched by id, because a job may have timed out or been cancelled and erased while its file
  // was being read; the late result then finds no job and is dropped.
  for (auto& done : reader_->collect())
    if (Job* job = findById(done.id); job && !job->finished) finish(*job, std::move(done.result));
}

void WebSystem::checkJob(Job& job, double now) {
  if (job.state->cancelled) {
    job.finished = true;  // the handle already holds its Cancelled result
    return;
  }
  if (job.ready) {
    finish(job, std::move(*job.ready));
    return;
  }
  const WebSettings& s = job.settings;
  // The total limit can cut a hop short: with the defaults, a hop begun at 22 s has 8 s left of
  // the 30, not its own 10 to connect. In the connect test inMulti comes first, since a file read
  // has no transfer to ask.
  if (now - job.started >= s.totalTimeout) {
    finish(job, WebResult::failed(WebFailure::Timeout, "timed out after " + seconds(s.totalTimeout)));
  } else if (job.inMulti && !job.transfer->connected() && now - job.hopStarted >= s.connectTimeout) {
    finish(job, WebResult::failed(WebFailure::Timeout,
                                  "connection timed out after " + seconds(s.connectTimeout)));
  }
}

void WebSystem::hopEnded(Job& job, CURLcode code) {
  // Taken off even when the job was cancelled. For a redirect it is required: curl will not add a
  // handle that is still in a multi.
  curl_multi_remove_handle(multi_, job.transfer->easy());
  job.inMulti = false;
  if (job.finished || job.state->cancelled) return;
  CurlTransfer& t = *job.transfer;
  if (code != CURLE_OK) return finish(job, t.failure(code));
  long status = t.status();
  std::string location = t.redirectUrl();
  // A 3xx without a target, such as 304, falls through and ends as a Status failure.
  if (status >= 300 && status < 400 && !location.empty()) return followRedirect(job, location);
  if (status >= 200 && status < 300) return finish(job, WebResult::success(status, t.takeBody()));
  WebResult r = WebResult::failed(WebFailure::Status, "HTTP " + std::to_string(status), status);
  r.body = t.takeBody();
  finish(job, std::move(r));
}

void WebSystem::followRedirect(Job& job, const std::string& url) {
  long status = job.transfer->status();
  // With a limit of 5, counts 0 to 4 pass and become 1 to 5; the sixth redirect finds 5 >= 5 and
  // fails.
  if (job.redirects >= job.settings.maxRedirects)
    return finish(job, WebResult::failed(WebFailure::TooManyRedirects,
                                         "more than " + std::to_string(job.settings.maxRedirects) +
                                             " redirects",
                                         status));
  // Uses the job's own copy of the settings, so a setSettings() call midway does not change the
  // rules for a running request.
  WebUrlVerdict target = WebUrlPolicy(contentDir_, job.settings.allowLoopbackHttp).checkRedirect(url);
  if (!target.allowed)
    return finish(job, WebResult::failed(WebFailure::Refused,
                                         "redirect to '" + url + "' refused: " + target.reason,
                                         status));
  ++job.redirects;
  job.hopStarted = world_.time().realTime;
  job.transfer->aim(target);
  job.inMulti = curl_multi_add_handle(multi_, job.transfer->easy()) == CURLM_OK;
  if (!job.inMulti) finish(job, WebResult::failed(WebFailure::Transport, "cannot follow the redirect"));
}

// ---------------------------------------------------------------- ending

void WebSystem::finish(Job& job, WebResult result) {
  // Set even when the handle was cancelled first: the job must still be retired and erased, while
  // the Cancelled result already in the state stays.
  job.finished = true;
  if (job.state->done) return;  // cancelled meanwhile
  job.state->result = std::move(result);
  job.state->done = true;
}

void WebSystem::retire(Job& job) {
  // curl wants an easy handle out of its multi before it is cleaned up, so the removal precedes
  // the reset.
  if (job.inMulti) curl_multi_remove_handle(multi_, job.transfer->easy());
  job.inMulti = false;
  job.transfer.reset();
}

void WebSystem::cancelAll(const std::string& why) {
  for (auto& job : jobs_) {
    // Handles still held elsewhere keep the shared state alive, so they see done with this reason
    // after the jobs are gone. Requests already done keep their result.
    finish(*job, WebResult::failed(WebFailure::Cancelled, why));
    retire(*job);
  }
  jobs_.clear();
}

WebSystem::Job* WebSystem::findByEasy(CURL* easy) {
  for (auto& j : jobs_)
    if (j->transfer && j->transfer->easy() == easy) return j.get();
  return nullptr;
}

WebSystem::Job* WebSystem::findById(std::uint64_t id) {
  for (auto& j : jobs_)
    if (j->id == id) return j.get();
  return nullptr;
}

void WebSystem::waitForNetwork(double maxSeconds) {
  // A refusal or a cancelled job needs only the next poll. No network event would announce it, so
  // waiting could use up maxSeconds for nothing.
  bool newsWaiting = std::any_of(jobs_.begin(), jobs_.end(), [](const std::unique_ptr<Job>& j) {
    return j->ready.has_value() || j->state->cancelled;
  });
  if (newsWaiting || jobs_.empty()) return;
  int fds = 0;
  // curl takes whole milliseconds: 0.25 becomes 250, and anything under 0.001 becomes 0, which
  // returns at once.
  curl_multi_poll(multi(), nullptr, 0, static_cast<int>(maxSeconds * 1000), &fds);
}

}  // namespace eng
