#pragma once
// Plain-text diagnostics: information and error lines to stderr, a log file and optional extra sinks.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void info(std::string_view line);
  static void error(std::string_view line);
  static void write(LogLevel level, std::string_view line);

  template <typename... Args>
  static void infof(const Args&... args) { info(concat(args...)); }
  template <typename... Args>
  static void errorf(const Args&... args) { error(concat(args...)); }

  // Opens (appends to) a log file; an empty path closes it.
  static bool openFile(const std::string& path);
  static void setStdout(bool mirror);  // --log-stdout: tools read lines from stdout
  static void setStderr(bool enabled); // tests silence the console
  // Extra sinks, e.g. a test capturing lines. Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);

  template <typename... Args>
  static std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

}  // namespace eng
