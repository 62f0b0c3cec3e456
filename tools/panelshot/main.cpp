// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "route/frmCtl.h"
#include "settings/OptionSettings.h"
#include "sound/SoundChannels.h"
#include "support/Clock.h"
#include "widgets/QtSupportLibrary.h"
// Opens the control panel on its own, enters keys through its click handlers and saves two
// pictures, the second after Frame1_DblClick(1) and Check4. Board ignores what the panel sends it
// and has no window, so the panel is the only thing shown. The objects behind PanelServices are
// declared before the panel, so they are destroyed after it.
struct Board : PanelBoard {
  void setDegitValue(int, const DigitValue&) override {}
  void resetDegit(int, bool) override {}
  void setChimei(const QString&) override {}
  void setBoardCaption(const QString&) override {}
  void setScrollSpeed(int16_t) override {}
  void setScrollStartWait(int32_t) override {}
  void stopClock() override {}
  void startClockIfShown() override {}
  void DeleteRgn() override {}
  QWidget* boardWindow() override { return nullptr; }
};
int main(int c, char** v) {
  QApplication a(c, v);
  OptionSettings s;
  DataIo::RouteState st;
  Board b;
  SilentSoundChannels snd;
  QtSupportLibrary sup;
  SimulatedClock clk;
  clk.setWallTime(QDateTime::currentDateTime());
  frmCtl p(st, PanelServices{&s, &b, &snd, nullptr, &sup, &clk});
  p.Form_Load();
  p.show();
  p.CommandButton1_Click(10);
  p.CommandButton1_Click(1);
  p.CommandButton1_Click(2);
  p.CommandButton1_Click(11);
  p.CommandButton1_Click(1);
  a.processEvents();
  // With argument x the files are x-keypad.png and x-lists-pane.png; without one they start with
  // panel.
  const QString out = c > 1 ? QString::fromLocal8Bit(v[1]) : QStringLiteral("panel");
  auto save = [&](const QString& name) {
    a.processEvents();
    p.grab().save(out + name);
  };
  save("-keypad.png");
  p.Frame1_DblClick(1);
  p.Check4->setChecked(true);
  save("-lists-pane.png");
}
