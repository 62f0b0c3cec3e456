// SPDX-License-Identifier: GPL-3.0-or-later
// The costs of the settings file and of the ticket preview, each against a limit measured in
// the same run (BM_X_Limit):
//  * writing the settings file atomically and reading it back, against writing the same bytes
//    in place (equally flushed to disk) and reading them back undecoded;
//  * drawing a stop's ticket from its plug-in file (read, parse, draw), as each stop does,
//    against drawing the same ticket from the plug-in already parsed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "settings/mdlIniIo.h"
#include "ticket/Ticket.h"

namespace {

const QString kPlugin = QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/barcode_ticket.4SP");

mdlIniIo::IniRecords typicalSettings() {
  mdlIniIo::IniRecords r;
  r.options.Text2 = {"/home/user/メトリカ/運賃データ", "/home/user/メトリカ/放送データ"};
  for (int i = 0; i < 11; ++i) r.options.txtSelectSound[i] = QString("/home/user/メトリカ/音/%1.wav").arg(i);
  r.options.txtSeiriPlgDir = kPlugin;
  return r;
}

void BM_SaveLoadIni(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Zir4.in4");
  const mdlIniIo::IniRecords r = typicalSettings();
  for (auto _ : state) {
    if (mdlIniIo::writeAtomically(path, mdlIniIo::encode(r)) != 0) state.SkipWithError("write failed");
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    auto back = mdlIniIo::decode(f.readAll());
    benchmark::DoNotOptimize(back);
  }
  state.counters["bytes"] = double(mdlIniIo::encode(r).size());
}
BENCHMARK(BM_SaveLoadIni)->Unit(benchmark::kMicrosecond);

void BM_SaveLoadIni_Limit(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Zir4.in4");
  const QByteArray bytes = mdlIniIo::encode(typicalSettings());
  for (auto _ : state) {
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(bytes);
    out.flush();
    ::fsync(out.handle());  // the atomic save is flushed to disk too
    out.close();
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    QByteArray back = in.readAll();
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SaveLoadIni_Limit)->Unit(benchmark::kMicrosecond);

void BM_DrawSeiriken(benchmark::State& state) {
  QImage img(220, 93, QImage::Format_RGB32);
  int16_t stop = 0;
  for (auto _ : state) {
    img.fill(Qt::white);
    QPainter p(&img);
    TicketPlugin::DrawSeiriken(kPlugin, p, QStringLiteral("市民会館前"), "03-04-2025", "14:05:09", 12, 3,
                               int16_t(++stop % 30 + 1), 1);
  }
}
BENCHMARK(BM_DrawSeiriken)->Unit(benchmark::kMicrosecond);

void BM_DrawSeiriken_Limit(benchmark::State& state) {
  QImage img(220, 93, QImage::Format_RGB32);
  const auto plugin = TicketPlugin::load(kPlugin);
  if (!plugin) return state.SkipWithError("sample plug-in missing");
  int16_t stop = 0;
  for (auto _ : state) {
    img.fill(Qt::white);
    QPainter p(&img);
    TicketPlugin::draw(*plugin, p,
                       TicketPlugin::Ticket{QStringLiteral("市民会館前"), "03-04-2025", "14:05:09", 12, 3,
                                            int16_t(++stop % 30 + 1), 1});
  }
}
BENCHMARK(BM_DrawSeiriken_Limit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
