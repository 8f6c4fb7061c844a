/*
 * Keeps parsed controllers and clips in one process-wide cache and reuses an entry while the write
 * times of all files behind it are unchanged. A load looks the path up, and on a miss parses the
 * file and stores the result. While a parse runs, a thread-local list gathers the files of nested
 * loads, so a controller depends on its clips too.
 */
#include "engine/anim/AnimLibrary.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/anim/AnimLoader.h"

namespace eng {
namespace {

using Stamp = std::filesystem::file_time_type;
using Dependencies = std::vector<std::pair<std::string, Stamp>>;  // full path, time read

struct Entry {
  std::shared_ptr<const void> data;
  Dependencies files;  // the file itself first, then the clip files a controller read
};

struct Cache {
  std::mutex mutex;
  std::map<std::string, Entry> entries;  // by full path
};

Cache& cache() {
  static Cache c;
  return c;
}

// The clip files read while a controller is parsed, so its entry goes stale with them.
thread_local Dependencies* recording = nullptr;

// An unreadable time becomes the minimum stamp, so deleting a file that was read makes its entry
// stale instead of throwing.
Stamp stampOf(const std::string& full) {
  std::error_code ec;
  Stamp s = std::filesystem::last_write_time(full, ec);
  return ec ? Stamp::min() : s;
}

bool fresh(const Entry& e) {
  for (const auto& [file, stamp] : e.files)
    if (stampOf(file) != stamp) return false;
  return true;
}

// A stale entry counts as a miss and stays in the map until store replaces it.
std::shared_ptr<const void> lookup(const std::string& full) {
  std::lock_guard lock(cache().mutex);
  auto it = cache().entries.find(full);
  if (it == cache().entries.end() || !fresh(it->second)) return nullptr;
  // A hit must also report its files, or a controller using an already cached clip would not
  // notice that clip changing.
  if (recording)
    recording->insert(recording->end(), it->second.files.begin(), it->second.files.end());
  return it->second.data;
}

void store(const std::string& full, Entry e) {
  if (recording) recording->insert(recording->end(), e.files.begin(), e.files.end());
  std::lock_guard lock(cache().mutex);
  cache().entries[full] = std::move(e);
}

// Parses outside the lock: a controller's parse asks the cache for its clips.
template <typename T, typename Parse>
std::shared_ptr<const T> load(const std::string& contentDir, const std::string& path, Parse parse) {
  AnimLoader::checkContentPath(path);
  const std::string full = contentDir + "/" + path;
  if (auto hit = lookup(full)) return std::static_pointer_cast<const T>(hit);
  Entry e;
  // Stamped before reading: a write in between leaves an old stamp and causes a reparse, whereas
  // stamping afterwards could pair old data with the new time.
  e.files.emplace_back(full, stampOf(full));
  Dependencies* outer = recording;
  recording = &e.files;
  std::shared_ptr<const T> parsed;
  try {
    parsed = parse(AnimLoader::readFile(contentDir, path));
  } catch (...) {
    // The list lives in this call's local entry, so the pointer must not outlive a failed parse.
    recording = outer;
    throw;
  }
  // Must come before store, which passes this entry's files on to the enclosing load, if there is
  // one.
  recording = outer;
  e.data = parsed;
  store(full, std::move(e));
  return parsed;
}

}  // namespace

std::shared_ptr<const AnimController> AnimLibrary::controller(const std::string& contentDir,
                                                              const std::string& path) {
  return load<AnimController>(contentDir, path, [&](const nlohmann::json& j) {
    return AnimLoader::parseController(j, path, contentDir);
  });
}

std::shared_ptr<const AnimClip> AnimLibrary::clip(const std::string& contentDir,
                                                  const std::string& path) {
  return load<AnimClip>(contentDir, path,
                        [&](const nlohmann::json& j) { return AnimLoader::parseClip(j, path); });
}

// Only the cache's references go; clips and controllers still held elsewhere live on.
void AnimLibrary::clear() {
  std::lock_guard lock(cache().mutex);
  cache().entries.clear();
}

std::size_t AnimLibrary::cachedFiles() {
  std::lock_guard lock(cache().mutex);
  return cache().entries.size();
}

}  // namespace eng
