// The command line: arguments are the input's NUL-separated pieces.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {
namespace {

// Counts the program name too, so at most 63 arguments come from the input.
constexpr std::size_t kMaxArguments = 64;

// The bytes a, NUL, NUL, b give "wingsuit", "a", "" and "b": empty pieces between NULs are kept,
// but a NUL at the very end adds no empty argument.
std::vector<std::string> splitArguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"wingsuit"};
  std::string current;
  for (std::size_t i = 0; i < size && args.size() < kMaxArguments; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty() && args.size() < kMaxArguments) args.push_back(current);
  return args;
}

// What the runs downstream rely on from options that parsed.
void expectUsable(const app::AppOptions& o) {
  // isfinite is needed beside the comparison because infinity passes >= 0. levelSeconds only has
  // to be finite and may be negative.
  const bool usable = std::isfinite(o.seconds) && o.seconds >= 0 && std::isfinite(o.levelSeconds) &&
                      o.frames >= 1 && o.width >= 1 && o.height >= 1 && o.level >= 0 &&
                      o.campaign >= 0;
  if (usable) return;
  std::fprintf(stderr, "accepted options out of range: seconds %g, frames %d, size %dx%d\n",
               o.seconds, o.frames, o.width, o.height);
  // Aborting is what makes the fuzzer report the input.
  std::abort();
}

}  // namespace

int fuzzCmdline(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = splitArguments(data, size);
  std::vector<char*> argv;
  // argv points into the strings of args, which must therefore stay unchanged until parsing is
  // done.
  for (std::string& a : args) argv.push_back(a.data());
  // Ends the array as main's argv ends; the count passed below leaves it out.
  argv.push_back(nullptr);
  app::AppOptions options;
  std::string error;
  if (app::parseOptions(static_cast<int>(args.size()), argv.data(), options, error)) {
    expectUsable(options);
    if (options.help) (void)app::usage();
  }
  return 0;
}

}  // namespace fuzz
