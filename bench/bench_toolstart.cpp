// SPDX-License-Identifier: GPL-3.0-or-later
// Start of zir4tool with no command (it prints its usage and ends) against a bare Qt Core
// program that only makes its QCoreApplication: what the tool's libraries and its own start
// add, the dynamic loader's work included. The two are launched alternately in one run, each a
// fresh process, and the medians compared.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchMain.h"

extern char** environ;

namespace {

constexpr double kStartTarget = 1.5;

// Milliseconds from spawning the program to its end, its output thrown away.
double launchMs(const char* path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(path), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, path, &actions, nullptr, argv, environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_ToolStartVsBareQtCore(benchmark::State& state) {
  constexpr int kLaunches = 40;
  for (auto _ : state) {
    std::vector<double> tool, bare;
    // One of each first, unmeasured, so both start from a warm page cache.
    launchMs(ZIR4TOOL_PATH);
    launchMs(BARE_QTCORE_PATH);
    for (int i = 0; i < kLaunches; ++i) {
      tool.push_back(launchMs(ZIR4TOOL_PATH));
      bare.push_back(launchMs(BARE_QTCORE_PATH));
    }
    if (*std::min_element(tool.begin(), tool.end()) < 0 || *std::min_element(bare.begin(), bare.end()) < 0)
      return state.SkipWithError("a program could not be started");
    const double t = median(tool), b = median(bare);
    state.SetIterationTime(t / 1000);
    state.counters["tool_ms"] = t;
    state.counters["bare_ms"] = b;
    state.counters["ratio"] = t / b;
    state.counters["target"] = kStartTarget;
  }
}
BENCHMARK(BM_ToolStartVsBareQtCore)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
