// Redrawing the 32 fare parts after a value change, against the limit of filling the same
// 32 surfaces with one colour. Prints both times and their ratio (target: at most 5x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "digit/M_Degit.h"

namespace {

constexpr int kParts = 32;

std::vector<std::unique_ptr<M_Degit>> fareParts() {
  std::vector<std::unique_ptr<M_Degit>> parts;
  for (int i = 0; i < kParts; ++i) {
    auto d = std::make_unique<M_Degit>();
    d->setKeta(3);
    d->setDegitSize(2);
    d->setDegitStyle(1);
    d->setValue(0);
    parts.push_back(std::move(d));
  }
  return parts;
}

void BM_RedrawFareParts(benchmark::State& state) {
  auto parts = fareParts();
  int stop = 0;
  for (auto _ : state) {
    // A new stop: every part gets a different fare, as DispData writes them.
    ++stop;
    for (int i = 0; i < kParts; ++i) parts[i]->setValue(150 + 10 * ((i + stop) % 40));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_RedrawFareParts);

void BM_RedrawFareParts_Limit(benchmark::State& state) {
  auto parts = fareParts();
  std::vector<QImage> surfaces;
  for (auto& d : parts) surfaces.emplace_back(d->surface().size(), QImage::Format_RGB32);
  uint32_t c = 0;
  for (auto _ : state) {
    ++c;
    for (QImage& s : surfaces) s.fill(QColor::fromRgb(0x808080 + (c & 1)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_RedrawFareParts_Limit);

// Keeps each benchmark's time per iteration for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The machine is shared: the ratio is taken between medians of five runs unless told otherwise.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=5", aggregates[] = "--benchmark_report_aggregates_only=true";
  if (argc == 1) args.insert(args.end(), {repetitions, aggregates});
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto time = [&](const std::string& name) {
    const auto median = reporter.ns.find(name + "_median");
    return median != reporter.ns.end() ? median->second : reporter.ns[name];
  };
  const double redraw = time("BM_RedrawFareParts"), fill = time("BM_RedrawFareParts_Limit");
  if (redraw > 0 && fill > 0)
    std::printf(
        "digit redraw of 32 fare parts: %.0f ns; limit (fill 32 surfaces): %.0f ns; ratio %.2fx (target <= "
        "5x)\n",
        redraw, fill, redraw / fill);
  benchmark::Shutdown();
  return 0;
}
