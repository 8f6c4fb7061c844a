// Runs every benchmark and prints one line per figure: "bench: NAME VALUE UNIT".
// A benchmark reports time per iteration in microseconds unless it sets the counter
// "value" (and its unit as the label), e.g. frames per second or a speed ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace {

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.error_occurred) {
        std::printf("bench: %s failed: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        continue;
      }
      std::string name = run.run_name.function_name;
      auto it = run.counters.find("value");
      if (it != run.counters.end()) {
        std::string unit = run.report_label.empty() ? "x" : run.report_label;
        std::printf("bench: %s %.3f %s\n", name.c_str(), static_cast<double>(it->second), unit.c_str());
      } else {
        double us = run.GetAdjustedRealTime() * 1e6 /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        std::printf("bench: %s %.3f us\n", name.c_str(), us);
      }
      std::fflush(stdout);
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
