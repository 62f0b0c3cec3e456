// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InterfaceFont.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "AppFakes.h"
#include "app/Metrica.h"
#include "board/Form1.h"
#include "scroller/Faces.h"

namespace {

// The face each digit and comma of text is drawn in.
QStringList digitFaces(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList faces;
  for (int i = 0; i < text.size(); ++i)
    if (text[i].isDigit() || text[i] == u',')
      for (const QGlyphRun& run : layout.glyphRuns(i, 1)) faces << run.rawFont().familyName();
  return faces;
}

// Digits after kana, after kanji, after Japanese punctuation and in Latin text: one face, the
// face of digits alone, whatever font the desktop names (a generic one the font configuration
// resolves per script, or a face itself).
TEST(InterfaceFont, DigitsAndCommasTakeOneFaceWhereverTheyStand) {
  const QString japanese = Faces::installedFamily(Faces::kPGothic);
  for (const QFont& platform : {QApplication::font(), QFont(QStringLiteral("Sans Serif")), QFont(japanese)}) {
    SCOPED_TRACE(platform.family().toStdString());
    const QFont font = InterfaceFont::resolved(platform, japanese);
    const QString alone = digitFaces(font, QStringLiteral("12")).value(0);
    ASSERT_FALSE(alone.isEmpty());
    for (const char* text : {"系統 12、区間 1,000", "系統12、区間1,000円", "です。2件", "ございます2,3件",
                             "アイ2件", "運賃 (1,000円)", "route 12, 1,000"})
      for (const QString& face : digitFaces(font, QString::fromUtf8(text)))
        EXPECT_EQ(face.toStdString(), alone.toStdString()) << text;
  }
}

// Set once the board is painted, the font changes nothing the board draws.
TEST(InterfaceFont, LeavesTheBoardAsItWas) {
  const QFont kept = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("Sans Serif"), kept.pointSize()));  // a desktop's generic name
  Metrica m(fakeServices());
  m.loadIni = [] {};
  m.start();
  const QImage plain = m.board().grab().toImage();
  InterfaceFont::install();
  QCoreApplication::processEvents();
  EXPECT_GT(QApplication::font().families().size(), 1);
  EXPECT_EQ(m.board().grab().toImage(), plain);
  QApplication::setFont(kept);
}

}  // namespace
