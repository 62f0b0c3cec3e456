// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a real X server, framed by a window manager or not: a place saved at quit
// comes back exactly at the next start, and the 運行 window opens where it hides nothing.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "app/AppFakes.h"
#include "board/Form1.h"
#include "route/frmCtl.h"
#include "widgets/WindowPlace.h"
#include "trip/frmTrip.h"

inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }

namespace {

bool underWindowManager() { return qgetenv("ZIR4_WINDOW_MANAGER") == "openbox"; }

// Until the window manager has framed the window (at once without one) and every place
// waiting for the frame is taken.
void settle(QWidget& w) {
  if (underWindowManager() && !(w.windowFlags() & Qt::FramelessWindowHint)) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry() != w.geometry(); }, 10000)) << "no frame";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowPlace::waitingForFrame(w); }, 10000));
  }
  QTest::qWait(100);
}

struct Saved {
  mdlIniIo::CtrlDataInfo panel;
  mdlIniIo::FormInfo board;
};

// One start and quit of the program: the settings file read is `in`, the one written is returned.
Saved startAndQuit(const Saved* in, const std::function<void(Metrica&)>& use = {}) {
  Metrica m(fakeServices());
  m.loadIni = [&] {
    if (!in) return;
    m.panel().SetCtrlDataInfo(in->panel);
    m.board().SetFormInfo(in->board);
  };
  m.saveIni = [] {};
  m.start();
  settle(m.panel());
  settle(m.board());
  if (use) use(m);
  return {m.panel().GetCtrlDataInfo(), m.board().GetFormInfo()};
}

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

}  // namespace

TEST(FramedWindows, APlaceSavedAtQuitIsTheOneTheNextStartShows) {
  SCOPED_TRACE(underWindowManager() ? "under a window manager" : "without one");
  // The first start: the panel's frame in the screen's bottom-right corner.
  QPoint firstPlace;
  Saved saved = startAndQuit(nullptr, [&](Metrica& m) {
    EXPECT_EQ(m.panel().frameGeometry().bottomRight(), available().bottomRight());
    EXPECT_EQ(m.board().frameGeometry().topLeft(), available().topLeft());
    firstPlace = m.panel().frameGeometry().topLeft();
  });
  EXPECT_EQ(QPoint(saved.panel.left, saved.panel.top), firstPlace * 15);
  // Where the user left them, then five starts and quits; once with the preview pane open.
  saved = startAndQuit(&saved, [](Metrica& m) {
    m.panel().move(700, 500);
    m.board().move(40, 300);
    settle(m.panel());
  });
  ASSERT_EQ(saved.panel.left, 700 * 15);
  ASSERT_EQ(saved.panel.top, 500 * 15);
  for (int run = 1; run <= 5; ++run) {
    SCOPED_TRACE(run);
    if (run == 4) saved.panel.Check4 = 1;
    const Saved again = startAndQuit(&saved, [&](Metrica& m) {
      EXPECT_EQ(m.panel().frameGeometry().topLeft(), QPoint(700, 500));
      EXPECT_EQ(m.board().frameGeometry().topLeft(), QPoint(40, 300));
    });
    EXPECT_EQ(again.panel, saved.panel);
    EXPECT_EQ(again.board, saved.board);
    saved = again;
  }
}

TEST(FramedWindows, TheTripWindowOpensBesideThePanelAndComesBackWhereItWas) {
  startAndQuit(nullptr, [](Metrica& m) {
    frmTrip& trip = m.showTripWindow();
    settle(trip);
    const QRect at = trip.frameGeometry();
    EXPECT_FALSE(at.intersects(m.panel().frameGeometry()))
        << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " panel "
        << m.panel().frameGeometry().y();
    EXPECT_FALSE(at.intersects(m.board().frameGeometry())) << at.x() << "," << at.y();
    EXPECT_TRUE(available().contains(at)) << at.x() << "," << at.y();
    // With room above the panel: there, right edges together.
    EXPECT_EQ(at.bottom() + 1, m.panel().frameGeometry().top());
    EXPECT_EQ(at.right(), m.panel().frameGeometry().right());
    // Moved, closed and opened again: where it was left.
    trip.move(300, 400);
    settle(trip);
    trip.close();
    QTest::qWait(100);
    m.showTripWindow();
    settle(trip);
    EXPECT_EQ(trip.frameGeometry().topLeft(), QPoint(300, 400));
  });
}
