#include "fuzz/targets/FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/anim/AnimLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

void removeScratch() {
  std::error_code ec;
  fs::remove_all(FuzzScratch::dir(), ec);
}

// Folders are made, files linked, so every folder can take an extra file.
void mirror(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    fs::path target = to / e.path().filename();
    if (e.is_directory()) mirror(e.path(), target);
    else fs::create_symlink(fs::absolute(e.path()), target);
  }
}

}  // namespace

const std::string& FuzzScratch::dir() {
  // Never destroyed: the exit handler that removes the folder still needs the name.
  static const std::string* path = [] {
    // Memory-backed when the machine has it: every input is written and read back.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path p = base / ("ws-fuzz-" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    auto* name = new std::string(p.string());
    std::atexit(removeScratch);
    return name;
  }();
  return *path;
}

void FuzzScratch::write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  // The mirrored content folder links to the game's own files: writing through a link would
  // overwrite the checked-in file, so the link goes first and the input is a file of its own.
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) fs::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzScratch::write(const std::string& path, const std::string& text) {
  write(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

const std::string& FuzzScratch::content() {
  static const std::string path = [] {
    fs::path p = fs::path(dir()) / "content";
    mirror(WS_CONTENT_DIR, p);
    fs::create_directories(p / "anim" / "clips");
    fs::create_directories(p / "anim" / "controllers");
    // The fuzz targets' own scenes sit beside the game's.
    mirror(fs::path(WS_FUZZ_DIR) / "scenes", p / "scenes");
    return p.string();
  }();
  return path;
}

void FuzzScratch::beginInput(Caches caches) {
  eng::Log::setStderr(false);
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  if (caches == Caches::Keep) return;
  eng::AudioClip::clearCache();
  eng::AnimLibrary::clear();
}

}  // namespace fuzz
