// SPDX-License-Identifier: GPL-3.0-or-later
// The costs of the options: building the dialog at start-up, applying the display settings on
// "OK", and switching the backlight to a user panel picture. Each figure has a limit measured
// in the same run (BM_X_Limit): a dialog of as many plain labels, one redraw of every digit
// part, and decoding the same picture file alone.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>

#include "board/Backlight.h"
#include "board/Form1.h"
#include "board/SetProp.h"
#include "digit/M_Degit.h"
#include "options/frmOption.h"
#include "settings/OptionSettings.h"
#include "support/Clock.h"
#include "widgets/QtSupportLibrary.h"

namespace {

// Each benchmark times one user action on real widgets, and its _Limit twin times a plain piece of
// Qt work of like size, so the two figures share a machine and a run. Board supplies the set-up
// for the display and backlight pairs: its form is built from references to support and clock, so
// those members must stay declared before it. The dialog pair needs no Board.
struct Board {
  QtSupportLibrary support;
  SteadyClock clock;
  OptionSettings settings;
  Form1 board{support, clock};
  Board() { board.PanelDefaultSet(settings, {}); }
};

// Counts every descendant of a real dialog, nested ones too but not the dialog itself, so the
// label count in the limit follows the dialog as it grows.
int dialogWidgetCount() {
  OptionSettings settings;
  QtSupportLibrary support;
  frmOption dialog(settings, support);
  return int(dialog.findChildren<QWidget*>().size());
}

void BM_OptionsDialogLoad(benchmark::State& state) {
  QtSupportLibrary support;
  for (auto _ : state) {
    // Settings are made anew for each pass, so no dialog sees what an earlier one left; building
    // and destroying both are inside the timing.
    OptionSettings settings;
    frmOption dialog(settings, support);
    benchmark::DoNotOptimize(dialog.Combo2);
  }
}
BENCHMARK(BM_OptionsDialogLoad)->Unit(benchmark::kMicrosecond);

void BM_OptionsDialogLoad_Limit(benchmark::State& state) {
  const int widgets = dialogWidgetCount();
  for (auto _ : state) {
    QDialog dialog;
    // The dialog owns the labels and deletes them at the end of the pass, so their destruction is
    // timed as well.
    for (int i = 0; i < widgets; ++i) new QLabel(QStringLiteral("運賃"), &dialog);
    benchmark::DoNotOptimize(&dialog);
  }
  state.counters["widgets"] = widgets;
}
BENCHMARK(BM_OptionsDialogLoad_Limit)->Unit(benchmark::kMicrosecond);

void BM_SetProp(benchmark::State& state) {
  Board b;
  uint32_t c = 0;
  for (auto _ : state) {
    // The colour alternates between 0x0072D2F9 and 0x0072D2F8, so no call gets the value of the
    // call before it.
    b.settings.Command8[2] = 0x0072D2F8 + (++c & 1);
    SetProp(b.settings, b.board, {true, false, false});
  }
}
BENCHMARK(BM_SetProp)->Unit(benchmark::kMicrosecond);

void BM_SetProp_Limit(benchmark::State& state) {
  Board b;
  int v = 0;
  for (auto _ : state) {
    ++v;
    // Values stay within 100 to 899, three digits each, and change on every pass: part 1 gets 102
    // on the first pass and 103 on the next.
    for (int i = 1; i <= Form1::kFareParts; ++i) b.board.Degit[i]->setValue(100 + (v + i) % 800);
    for (M_Degit* t : b.board.TimeDegit) t->setValue(v % 60);
  }
}
BENCHMARK(BM_SetProp_Limit)->Unit(benchmark::kMicrosecond);

// The file lives only as long as dir, so the caller must keep dir until the last read.
QString panelFile(QTemporaryDir& dir) {
  QImage image(Form1::kWidth, Form1::kHeight, QImage::Format_RGB32);
  // Red follows x, green y and blue their exclusive or, so pixel (3, 5) is (3, 5, 6) and the
  // decoder gets a varied picture rather than one flat colour.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
  const QString path = dir.filePath("panel.jpg");
  image.save(path, "JPEG", 90);
  return path;
}

void BM_BacklightUserPanel(benchmark::State& state) {
  QTemporaryDir dir;
  Board b;
  b.settings.select(OptionArray::Option3, 1);
  b.settings.select(OptionArray::Option3, Backlight::userPanelButton(1));
  b.settings.txtSelectPanel[1] = panelFile(dir);
  for (auto _ : state) Backlight::Option4_Click(b.board, b.settings, 1);
}
BENCHMARK(BM_BacklightUserPanel)->Unit(benchmark::kMicrosecond);

void BM_BacklightUserPanel_Limit(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = panelFile(dir);
  for (auto _ : state) {
    // Constructing from a path reads and decodes the file on each pass; constBits looks at the
    // pixels without making a copy.
    QImage image(path);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BacklightUserPanel_Limit)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is constructed, so the default must be set
  // before that; a value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
