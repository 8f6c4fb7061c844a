// Runs every benchmark and prints one line per figure: "bench: NAME VALUE UNIT".
// A benchmark reports time per iteration in microseconds unless it sets the counter
// "value" (and its unit as the label), e.g. frames per second or a speed ratio. Further
// figures of the same run are counters named "also:NAME:UNIT". With --benchmark_repetitions
// the rows of each repetition are followed by aggregate rows, printed with their statistic:
// "bench: NAME [median] VALUE UNIT"; a coefficient of variation is a fraction of the mean.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace {

constexpr std::string_view kAlsoPrefix = "also:";

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.error_occurred) {
        std::printf("bench: %s failed: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        continue;
      }
      std::string tag = run.run_type == Run::RT_Aggregate ? "[" + run.aggregate_name + "] " : "";
      bool fraction = run.run_type == Run::RT_Aggregate && run.aggregate_unit == benchmark::kPercentage;
      printFigure(run, run.run_name.function_name, tag, fraction);
      for (const auto& [key, counter] : run.counters) {
        std::string_view k = key;
        if (k.substr(0, kAlsoPrefix.size()) != kAlsoPrefix) continue;
        k.remove_prefix(kAlsoPrefix.size());
        auto colon = k.find(':');
        std::string name(k.substr(0, colon));
        std::string unit = colon == std::string_view::npos ? "x" : std::string(k.substr(colon + 1));
        print(name, tag, static_cast<double>(counter), fraction ? "of the mean" : unit);
      }
      std::fflush(stdout);
    }
  }

 private:
  static void print(const std::string& name, const std::string& tag, double value, const std::string& unit) {
    std::printf("bench: %s %s%.3f %s\n", name.c_str(), tag.c_str(), value, unit.c_str());
  }

  static void printFigure(const Run& run, const std::string& name, const std::string& tag, bool fraction) {
    auto it = run.counters.find("value");
    if (it != run.counters.end()) {
      std::string unit = run.report_label.empty() ? "x" : run.report_label;
      print(name, tag, static_cast<double>(it->second), fraction ? "of the mean" : unit);
    } else if (fraction) {
      print(name, tag, run.real_accumulated_time, "of the mean");
    } else {
      double us = run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      print(name, tag, us, "us");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  eng::Log::setStderr(false);
  benchmark::Initialize(&argc, argv);
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
