#pragma once
// Runs the game executable as a whole process, the way a player's launch or a screenshot tool
// runs it: its output lines as they come (with the time since launch), its exit status and its
// peak resident memory.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

struct ProcessResult {
  bool started = false;
  int status = -1;         // exit code, -1 when it did not exit normally
  double peakRssMb = 0;    // the child's maximum resident set
};

// Called with each stdout line and the milliseconds since launch; returning false stops
// reading (the child still runs to its end).
using LineFn = std::function<bool(const std::string& line, double ms)>;

inline ProcessResult runProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                                const LineFn& onLine = {}) {
  ProcessResult result;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStore(extraEnv);
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1 /*O_WRONLY*/, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return result;
  }
  result.started = true;
  FILE* in = fdopen(out[0], "r");
  char buffer[4096];
  bool reading = static_cast<bool>(onLine);
  while (std::fgets(buffer, sizeof buffer, in)) {
    if (!reading) continue;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    reading = onLine(line, ms);
  }
  std::fclose(in);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) == pid) {
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  }
  return result;
}

}  // namespace bench_support
