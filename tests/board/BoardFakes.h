#pragma once
// Fakes of the services the board window needs.
#include <functional>

#include "support/SupportLibrary.h"
#include "support/UiClock.h"

// A support library whose digit settings box answers as the test says.
struct FakeSupport : SupportLibrary {
  // Called in place of the box; sets the three values and returns the box's result.
  std::function<int(int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero)> dlg100 =
      [](int16_t, int16_t&, int16_t&, int16_t&) { return 0; };
  int dlg100Calls = 0;

  int Call_dlg100(QWidget*, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) override {
    ++dlg100Calls;
    return dlg100(keta, zeroMode, shift, fillZero);
  }
  int Call_dlg110(QWidget*, int, const QString&) override { return 1; }
  int Call_dlg111(QWidget*, SystemTime&) override { return 0; }
  QString Kf3FileDlg(QWidget*, int, const QByteArray&, const QString&, const QString&) override { return {}; }
  QString Kf3FolderDlg(QWidget*, const QString&) override { return {}; }
  int Kf3ChooseColor(QWidget*, uint32_t&, CustomColours&) override { return 0; }
  QString GetOsInfo() override { return QStringLiteral("test"); }
  int KF4_GetPlgInfo(const QString&, PlgInfo&) override { return 0; }
  void KF4_SetPlgComment(const QString&, QPlainTextEdit*) override {}
  void KF4_SetCorpAddList(const QString&, QComboBox*) override {}
  void KF4_DrawSeiriken(const QString&, QPainter&, const QString&, const QString&, const QString&, int32_t,
                        int16_t, int16_t, int16_t) override {}
};

struct FakeClock : UiClock {
  QDateTime fixed{QDate(2026, 3, 7), QTime(9, 5, 3)};
  void sleep(int) override {}
  void processEvents() override {}
  QDateTime now() const override { return fixed; }
  qint64 elapsedMs() const override { return 0; }
};
