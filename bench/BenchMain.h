// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared main of the benchmarks: runs what is registered (five repetitions, medians, when no
// flags are given; the shared machine is noisy) and prints one ratio line per pair BM_X / BM_X_Limit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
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
  auto find = [&](const std::string& name) -> const benchmark::BenchmarkReporter::Run* {
    for (const std::string& key : {name + "_median", name}) {
      auto it = reporter.runs.find(key);
      if (it != reporter.runs.end()) return &it->second;
    }
    return nullptr;
  };
  for (const auto& [key, run] : reporter.runs) {
    const std::string name = run.run_name.str();
    if (name.size() > 6 && name.compare(name.size() - 6, 6, "_Limit") == 0) continue;
    if (key != name && key != name + "_median") continue;
    const auto* figure = find(name);
    const auto* limit = find(name + "_Limit");
    if (!figure || !limit || limit->GetAdjustedRealTime() <= 0) continue;
    std::printf("%s: %.4g %s; limit %.4g %s; ratio %.2fx\n", name.c_str(), figure->GetAdjustedRealTime(),
                benchmark::GetTimeUnitString(figure->time_unit), limit->GetAdjustedRealTime(),
                benchmark::GetTimeUnitString(limit->time_unit), figure->GetAdjustedRealTime() / limit->GetAdjustedRealTime());
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
