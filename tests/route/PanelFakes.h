// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A control panel on fakes: the board records what each part shows, the services record calls.
#include <QTest>
#include <array>
#include <optional>

#include "RouteFakes.h"
#include "route/PanelBoard.h"
#include "route/frmCtl.h"
#include "NullSupportLibrary.h"
#include "support/SupportLibrary.h"

// What one fare part shows: a value, all segments lit, or nothing.
struct PartShows {
  enum Kind { Value, Lit, Blank } kind = Blank;
  DigitValue value = 0;
};

struct FakePanelBoard : PanelBoard {
  std::array<PartShows, 33> parts{};
  std::vector<QString> names;
  std::vector<QString> calls;  // clock and region calls, in order
  QString caption;
  std::optional<int> speed, wait;
  QWidget window;

  void setDegitValue(int position, const DigitValue& v) override {
    parts[size_t(position)] = {PartShows::Value, v};
  }
  void resetDegit(int position, bool light) override {
    parts[size_t(position)] = {light ? PartShows::Lit : PartShows::Blank, 0};
  }
  void setChimei(const QString& name) override {
    names.push_back(name);
    calls.push_back("SetChimei(" + name + ")");
  }
  void setBoardCaption(const QString& c) override { caption = c; }
  void setScrollSpeed(int16_t s) override { speed = s; }
  void setScrollStartWait(int32_t w) override { wait = w; }
  void stopClock() override { calls.push_back("stopClock"); }
  void startClockIfShown() override { calls.push_back("startClockIfShown"); }
  void DeleteRgn() override { calls.push_back("DeleteRgn"); }
  QWidget* boardWindow() override { return &window; }

  // The fares shown from position 1 to 32, as text: a number, "8" for lit, "" for blank.
  QString fare(int position) const {
    const PartShows& p = parts[size_t(position)];
    if (p.kind == PartShows::Lit) return "8";
    if (p.kind == PartShows::Blank) return "";
    if (const int* n = std::get_if<int>(&p.value)) return QString::number(*n);
    return std::get<QString>(p.value);
  }
};

struct FakeSupport : NullSupportLibrary {
  std::vector<QString> texts;  // what Call_dlg110 showed
  std::function<void()> duringDialog;
  int Call_dlg110(QWidget*, int, const QString& text) override {
    texts.push_back(text);
    if (duringDialog) duringDialog();
    return 1;
  }
  void KF4_DrawSeiriken(const QString&, QPainter& dc, const QString&, const QString&, const QString&, int32_t,
                        int16_t, int16_t stop, int16_t) override {
    dc.fillRect(0, 0, stop, 1, Qt::black);
  }
};

// A tape whose lines each carry a step flag; it records what the panel asked of it.
struct FakePanelTape : AnnouncementTape {
  TapePanel* panel = nullptr;
  std::vector<int> stepFlags;  // flags of lines 1..n
  int pos = 0;
  bool usable = true;
  std::vector<QString> calls;
  void setPanel(TapePanel* p) override { panel = p; }
  void InitTape() override {
    calls.push_back("InitTape");
    if (panel) panel->setTapeCaption(QStringLiteral("音合使用可")), panel->setTapeFrameEnabled(usable);
  }
  void LoadTape(const QString&, const QString&) override {
    pos = 0;
    if (panel && usable) panel->setTapeFrameEnabled(true), panel->setTapeButtonsEnabled(true);
  }
  void NextTape() override { pos = std::min(pos + 1, int(stepFlags.size())); }
  void BackTape() override { pos = std::max(pos - 1, 1); }
  void StopTape() override { calls.push_back("StopTape"); }
  void AdjustTape() override { calls.push_back("AdjustTape"); }
  void EndTape() override { calls.push_back("EndTape"); }
  int GetTapePos() const override { return pos; }
  int GetTapeStepFlag(int p) const override {
    return p >= 1 && p <= int(stepFlags.size()) ? stepFlags[size_t(p - 1)] : 0;
  }
  bool tapeUsable() const override { return usable; }
};

struct PanelRig {
  QTemporaryDir dir;
  OptionSettings settings;
  DataIo::RouteState state;
  FakePanelBoard board;
  FakeSound sound;
  FakePanelTape tape;
  FakeSupport support;
  FakeClock clock;
  MessageLog messages;
  frmCtl panel{state, PanelServices{&settings, &board, &sound, &tape, &support, &clock}};

  PanelRig() {
    settings.Text2[0] = dir.path();
    panel.Form_Load();
    panel.show();
  }

  void writeRoute(int route, const std::vector<DataIo::StopRecord>& records) {
    QFile f(dir.filePath(QString::number(route) + ".hy3"));
    f.open(QIODevice::WriteOnly);
    f.write(DataIo::writeHy3(records));
  }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
  // Keys a sequence on the keypad: digits, 'R' for "系統", 'S' for "区間".
  void key(const QString& keys) {
    for (QChar c : keys) {
      const int index = c == 'R'   ? KeypadEntry::kRouteKey
                        : c == 'S' ? KeypadEntry::kSectionKey
                                   : c.digitValue();
      click(panel.CommandButton1[size_t(index)]);
    }
  }
  // Fares 1..32 as one line, blanks as "_".
  QString fares() const {
    QStringList out;
    for (int i = 1; i <= 32; ++i) {
      const QString f = board.fare(i);
      out << (f.isEmpty() ? "_" : f);
    }
    return out.join(' ');
  }
};
