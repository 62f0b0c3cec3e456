// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared main of the benchmarks: runs what is registered (five repetitions, medians, when no
// flags are given; the shared machine is noisy) and prints one ratio line per pair BM_X / BM_X_Limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // In colour only on a terminal: a log of colour codes puts one before each line a benchmark
  // prints itself, and a search for the line's start misses it.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  std::map<std::string, benchmark::BenchmarkReporter::Run> runs;
  void ReportRuns(const std::vector<Run>& batch) override {
    for (const Run& r : batch) runs[r.benchmark_name()] = r;
    ConsoleReporter::ReportRuns(batch);
  }
};

inline int runBenchmarks(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=5", aggregates[] = "--benchmark_report_aggregates_only=true";
  if (argc == 1) args.insert(args.end(), {repetitions, aggregates});
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A figure and its limit by their function names, so that a figure with fixed iterations or
  // manual time (whose full names carry those) still finds its limit; the median when repeated.
  using Run = benchmark::BenchmarkReporter::Run;
  auto find = [&](const std::string& function) -> const Run* {
    const Run* found = nullptr;
    for (const auto& [key, run] : reporter.runs) {
      if (run.run_name.function_name != function) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") return &run;
      if (run.run_type == Run::RT_Iteration) found = &run;
    }
    return found;
  };
  std::vector<std::string> printed;
  for (const auto& [key, run] : reporter.runs) {
    const std::string name = run.run_name.function_name;
    if (name.size() > 6 && name.compare(name.size() - 6, 6, "_Limit") == 0) continue;
    if (std::find(printed.begin(), printed.end(), name) != printed.end()) continue;
    const Run* figure = find(name);
    const Run* limit = find(name + "_Limit");
    if (!figure || !limit || limit->GetAdjustedRealTime() <= 0) continue;
    printed.push_back(name);
    std::printf("%s: %.4g %s; limit %.4g %s; ratio %.2fx\n", name.c_str(), figure->GetAdjustedRealTime(),
                benchmark::GetTimeUnitString(figure->time_unit), limit->GetAdjustedRealTime(),
                benchmark::GetTimeUnitString(limit->time_unit),
                figure->GetAdjustedRealTime() / limit->GetAdjustedRealTime());
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
