#pragma once
// Reads content files for file addresses on a thread of its own, so a frame never waits on
// the disk (curl would read a file address whole inside one perform call). Finished reads are
// collected by the main thread; `wake` is called after each one so a waiting poll returns.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebResult.h"

namespace eng {

class ContentFileReader {
 public:
  struct Done {
    std::uint64_t id = 0;
    WebResult result;
  };

  explicit ContentFileReader(std::function<void()> wake);
  ~ContentFileReader();  // stops the thread; reads not yet collected are dropped
  ContentFileReader(const ContentFileReader&) = delete;
  ContentFileReader& operator=(const ContentFileReader&) = delete;

  void read(std::uint64_t id, std::string path, std::size_t cap);
  std::vector<Done> collect();

  // The whole read on the calling thread (also used by the worker).
  static WebResult readFile(const std::string& path, std::size_t cap);

 private:
  struct Job {
    std::uint64_t id;
    std::string path;
    std::size_t cap;
  };
  void run();

  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable wanted_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace eng
