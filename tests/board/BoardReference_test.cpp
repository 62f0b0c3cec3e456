// SPDX-License-Identifier: GPL-3.0-or-later
// The board at its normal size against stored renderings: any change to what a pixel shows
// fails here. After a deliberate change of the look, write the renderings again with
// ZIR4_WRITE_REFERENCE=1 and look at every picture before committing it.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>

#include "BoardFakes.h"
#include "BoardRendering.h"
#include "board/Backlight.h"
#include "board/Form1.h"
#include "board/SetProp.h"
#include "scroller/ChimeiCtl_B.h"
#include "settings/OptionSettings.h"

namespace {

QString referencePath(const QString& name) {
  return QStringLiteral(ZIR4_TEST_DATA "/board/fixtures/reference/%1.png").arg(name);
}

// The first pixel that differs, or an empty text when the pictures are the same.
QString firstDifference(const QImage& got, const QImage& want) {
  if (got.size() != want.size())
    return QStringLiteral("size %1x%2, reference %3x%4")
        .arg(got.width())
        .arg(got.height())
        .arg(want.width())
        .arg(want.height());
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if (got.pixel(x, y) != want.pixel(x, y))
        return QStringLiteral("pixel (%1, %2) is #%3, reference #%4")
            .arg(x)
            .arg(y)
            .arg(got.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
            .arg(want.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
  return {};
}

void expectLikeReference(const QImage& got, const QString& name) {
  const QString path = referencePath(name);
  if (qEnvironmentVariableIsSet("ZIR4_WRITE_REFERENCE")) {
    ASSERT_TRUE(got.save(path)) << path.toStdString();
    return;
  }
  const QImage want = QImage(path).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(want.isNull()) << "no reference " << path.toStdString();
  const QString diff = firstDifference(got, want);
  if (!diff.isEmpty()) {
    const QString kept = QDir::temp().filePath(QStringLiteral("zir4-%1-actual.png").arg(name));
    got.save(kept);
    ADD_FAILURE() << name.toStdString() << ": " << diff.toStdString() << " (rendering kept in "
                  << kept.toStdString() << ")";
  }
}

class BoardReference : public testing::Test, protected BoardRendering::Rig {};

TEST_F(BoardReference, LampTest) {
  for (int n = 1; n <= Form1::kFareParts; ++n) board.resetDegit(n, true);
  board.setChimei(QStringLiteral("系統選別中"));
  expectLikeReference(BoardRendering::render(board), QStringLiteral("lamp-test"));
}

TEST_F(BoardReference, StopWithFares) {
  showStop();
  expectLikeReference(BoardRendering::render(board), QStringLiteral("stop"));
}

TEST_F(BoardReference, BacklightOn1) {
  showStop();
  Backlight::Option4_Click(board, settings, 1);
  expectLikeReference(BoardRendering::render(board), QStringLiteral("backlight-on1"));
}

TEST_F(BoardReference, ScrollingNameHalfWayUp) {
  showScrollingName();
  expectLikeReference(BoardRendering::render(board), QStringLiteral("scrolling"));
}

}  // namespace
