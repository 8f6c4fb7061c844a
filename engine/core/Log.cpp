/*
 * Sends each line to the enabled outputs and then to the registered sinks. One LogState holds the
 * switches, the file and the sinks, and its mutex guards every access, so lines from several
 * threads don't mix within an output.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool toStdout = false;
  bool toStderr = true;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};

LogState& state() {
  // Built on first use, so code that logs during static initialization, such as a duplicate type
  // registration, finds it ready.
  static LogState s;
  return s;
}

}  // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, std::string_view line) {
  auto& s = state();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    const char* prefix = level == LogLevel::Error ? "[error] " : "[info] ";
    // The view need not end in a zero byte, so the length is passed along, as the int that %.*
    // takes.
    const int len = static_cast<int>(line.size());
    if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", prefix, len, line.data());
    if (s.toStdout) {
      std::fprintf(stdout, "%s%.*s\n", prefix, len, line.data());
      std::fflush(stdout);
    }
    if (s.file) {
      std::fprintf(s.file, "%s%.*s\n", prefix, len, line.data());
      std::fflush(s.file);
    }
    // A sink removed after this copy is taken can still receive the current line.
    sinks = s.sinks;
  }
  // Sinks run outside the lock so a sink may log or remove itself.
  for (auto& [id, sink] : sinks) sink(level, line);
}

bool Log::openFile(const std::string& path) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::setStdout(bool mirror) {
  std::lock_guard lock(state().mutex);
  state().toStdout = mirror;
}

void Log::setStderr(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().toStderr = enabled;
}

int Log::addSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  int id = state().nextSink++;
  state().sinks[id] = std::move(sink);
  return id;
}

void Log::removeSink(int id) {
  std::lock_guard lock(state().mutex);
  state().sinks.erase(id);
}

}  // namespace eng
