/*
 * Runs file reads one at a time, in the order asked, on one worker thread. read() queues a job and
 * signals wanted_; run() takes it, reads the file, stores the result in done_ under the caller's
 * id and calls wake_. collect() takes the finished batch away, and mutex_ guards both queues and
 * stopping_.
 */
#include "engine/net/ContentFileReader.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace eng {

// thread_ is declared last, so the members run() uses are built before it starts.
ContentFileReader::ContentFileReader(std::function<void()> wake)
    : wake_(std::move(wake)), thread_([this] { run(); }) {}

ContentFileReader::~ContentFileReader() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, or the worker could miss the signal between its check and its sleep.
    stopping_ = true;
  }
  wanted_.notify_all();
  // Waits for a read in progress and its wake_ call, so whatever wake_ uses must still exist.
  thread_.join();
}

void ContentFileReader::read(std::uint64_t id, std::string path, std::size_t cap) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({id, std::move(path), cap});
  }
  wanted_.notify_one();
}

std::vector<ContentFileReader::Done> ContentFileReader::collect() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

void ContentFileReader::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wanted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Tested before the queue, so jobs still waiting are dropped on shutdown.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // The lock is released here, so read() and collect() do not wait on the disk.
    WebResult result = readFile(job.path, job.cap);
    {
      std::lock_guard lock(mutex_);
      done_.push_back({job.id, std::move(result)});
    }
    // Called after the result is stored and the lock released, so wake_ may itself call collect().
    if (wake_) wake_();
  }
}

WebResult ContentFileReader::readFile(const std::string& path, std::size_t cap) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return WebResult::failed(WebFailure::Transport, "cannot read file '" + path + "': no such file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return WebResult::failed(WebFailure::Transport, "cannot read file '" + path + "'");
  std::string body;
  char chunk[64 * 1024];
  // Counted as it is read: a file past its cap is not read to its end.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    body.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (body.size() > cap)
      return WebResult::failed(WebFailure::TooLarge,
                               "body exceeds its cap of " + std::to_string(cap) + " bytes");
  }
  if (in.bad()) return WebResult::failed(WebFailure::Transport, "cannot read file '" + path + "'");
  return WebResult::success(0, std::move(body));
}

}  // namespace eng
