// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fakes of the services the board window needs.
#include <functional>

#include "NullSupportLibrary.h"
#include "support/SupportLibrary.h"
#include "TestClock.h"

// A support library whose digit settings box answers as the test says.
struct FakeSupport : NullSupportLibrary {
  // Called in place of the box; sets the three values and returns the box's result.
  std::function<int(int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero)> dlg100 =
      [](int16_t, int16_t&, int16_t&, int16_t&) { return 0; };
  int dlg100Calls = 0;

  int Call_dlg100(QWidget*, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) override {
    ++dlg100Calls;
    return dlg100(keta, zeroMode, shift, fillZero);
  }
  QString GetOsInfo() override { return QStringLiteral("test"); }
  void KF4_DrawSeiriken(const QString&, QPainter&, const QString&, const QString&, const QString&, int32_t,
                        int16_t, int16_t, int16_t) override {}
};

struct FakeClock : TestClock {
  void sleep(int) override {}
};
