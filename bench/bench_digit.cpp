// SPDX-License-Identifier: GPL-3.0-or-later
// Redrawing the 32 fare parts after a value change, against the limit of filling the same
// 32 surfaces with one colour. Prints both times and their ratio (target: at most 5x).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QApplication>
#include <QImage>
#include <cstdio>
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


}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
