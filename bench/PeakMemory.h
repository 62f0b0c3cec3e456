// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Peak resident memory of a piece of work, from /proc/self/status: the peak is reset through
// clear_refs first, and what the process held before is taken off.
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status in KiB, e.g. "VmRSS:" or "VmHWM:".
inline long statusKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return 0;
}

struct PeakMemory {
  double aboveMiB = 0;    // the peak above what the process held before
  double processMiB = 0;  // the whole process's peak
};

// Run it alone (--benchmark_filter=…): memory earlier work freed stays with the allocator and
// hides part of the peak.
template <typename Work>
PeakMemory peakMemoryOf(Work&& work) {
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = statusKiB("VmRSS:");
  work();
  const long peak = statusKiB("VmHWM:");
  return {double(peak - before) / 1024.0, double(peak) / 1024.0};
}

}  // namespace bench
