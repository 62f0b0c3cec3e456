// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fakes of the board, panel and services for driving the route logic without windows.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "formats/DataIo.h"
#include "formats/Hy3Fixture.h"
#include "route/RouteController.h"
#include "settings/OptionSettings.h"
#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"
#include "TestClock.h"
#include "widgets/MessageBox.h"

// Stands in for what the route logic talks to, so that a test can run it without windows, sound or
// real waiting. The fakes mostly just record the calls they get, and RouteRig wires them to one
// controller over a shared state and a temporary route folder. A test writes routes through the
// rig, drives the controller, then reads the records; they pile up until the test clears them.
struct FakeBoard : FareBoard {
  std::map<int, DigitValue> values;
  std::vector<int> lit;
  std::vector<QString> names;
  void setDegitValue(int position, const DigitValue& v) override { values[position] = v; }
  void resetDegit(int position, bool light) override {
    if (light) lit.push_back(position);
  }
  void setChimei(const QString& name) override { names.push_back(name); }
  int fareDigits() const override { return digits; }
  int fare(int position) const { return std::get<int>(values.at(position)); }
  // Four digits by default, so that fixture fares such as 1001 at stop 10 raise no message about
  // cut-off digits.
  int digits = 4;
};

struct FakePanel : RoutePanel {
  int company = -1;
  int clears = 0;
  int draws = 0;
  int companyIndex() const override { return company; }
  void clearPreview() override { ++clears; }
  // Runs the callback at once on a throwaway image. If it throws, the exception reaches the
  // controller and the draw is not counted.
  void drawPreview(const std::function<void(QPainter&)>& draw) override {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    draw(p);
    ++draws;
  }
  QWidget* window() override { return nullptr; }
};

struct FakeSound : SoundChannels {
  struct Call {
    QString file, channel;
    bool wait;
  };
  std::vector<Call> calls;
  void PlaySnd(const QString& f, const QString& c, bool w, int) override { calls.push_back({f, c, w}); }
  void CloseAllSnd() override {}
};

struct FakeTape : AnnouncementTape {
  std::vector<QString> loaded;
  void LoadTape(const QString& folder, const QString& route) override {
    loaded.push_back(folder + route + "tp.csv");
  }
};

// An event pump with a queue: what the test queues runs at the next processEvents, as a
// click waits for the program to let events through. Clicks made "during" a blocking sleep
// join the queue when the sleep ends.
struct FakeClock : TestClock {
  using Event = std::function<void()>;
  int slept = 0;
  int pumps = 0;
  std::deque<Event> queued;
  std::vector<Event> duringSleep;
  void sleep(int ms) override {
    slept += ms;
    // Queued only, not run: these events wait for the next processEvents, so code that never pumps
    // after a sleep never sees them.
    for (Event& e : duringSleep) queued.push_back(std::move(e));
    duringSleep.clear();
  }
  void processEvents() override {
    ++pumps;
    while (!queued.empty()) {
      // Taken off the queue before it runs, so an event may queue others or pump again without
      // running twice. Events it adds run in this same loop.
      Event e = std::move(queued.front());
      queued.pop_front();
      e();
    }
  }
};

// Records every message box instead of showing it.
struct MessageLog {
  std::vector<QString> texts;
  MessageLog() {
    // The hook captures this and is shared by the whole program, so keep one log alive at a time;
    // the destructor removes the hook before the pointer goes stale.
    MessageBox::setHook([this](const MessageBox::Shown& s) {
      texts.push_back(s.text);
      return QMessageBox::Ok;
    });
  }
  ~MessageLog() { MessageBox::setHook({}); }
};

struct RouteRig {
  QTemporaryDir dir;
  OptionSettings settings;
  DataIo::RouteState state;
  FakeBoard board;
  FakePanel panel;
  FakeSound sound;
  FakeTape tape;
  FakeClock clock;
  MessageLog messages;
  // Declared last because it holds pointers to the members above: they are built before it and
  // destroyed after it.
  RouteController controller{state, RouteServices{&settings, &board, &panel, &sound, &tape, nullptr, &clock}};

  RouteRig() { settings.Text2[0] = dir.path(); }

  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  void writeRoute(int route, const std::vector<DataIo::StopRecord>& records) {
    // The name carries the plain number without leading zeros, as reset looks it up.
    writeFile(QString::number(route) + ".hy3", DataIo::writeHy3(records));
  }
};
