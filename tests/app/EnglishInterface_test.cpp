// SPDX-License-Identifier: GPL-3.0-or-later
// The English interface at a locale of another language: the windows' captions change, the
// board does not.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "AppFakes.h"
#include "app/Metrica.h"
#include "board/BoardFakes.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "options/OptionWidgets.h"
#include "options/frmOption.h"
#include "route/VbFrame.h"
#include "route/frmCtl.h"
#include "scroller/ChimeiCtl_B.h"
#include "support/UiLanguage.h"
#include "widgets/MessageBox.h"

namespace {

// Starts the program with the English interface and checks its captions, tool tips, accessible
// names and one message, then whether the panel's captions fit their places, and last that the
// board's picture doesn't depend on the language. The helper lets the program's own rule choose a
// language from a locale name and installs it. It runs before the program is made, so the windows
// are built in that language. The setting holds for the whole process, so the tests put Japanese
// back when they end.
void startAt(const char* lang) { ASSERT_TRUE(UiLanguage::install(UiLanguage::choose({"", "", lang, ""}))); }

// Renders the board with its child widgets into an image, so two runs can be compared pixel by
// pixel.
QImage boardPixels(Metrica& m) { return m.board().grab().toImage(); }

class EnglishInterface : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs after a failed assertion too, so a failing case doesn't leave English behind for the
  // tests that follow.
  void TearDown() override { UiLanguage::install(UiLanguage::Language::Japanese); }
};

TEST_P(EnglishInterface, PanelAndOptionsSpeakEnglish) {
  startAt(GetParam());
  Metrica m(fakeServices());
  // Replaced before start(), so the captions and the layout don't depend on a settings file of the
  // machine.
  m.loadIni = [] {};
  m.start();
  frmCtl& panel = m.panel();
  EXPECT_EQ(panel.windowTitle(), QStringLiteral("Control Panel"));
  EXPECT_EQ(panel.Command1[1]->text(), QStringLiteral("Reset"));
  EXPECT_EQ(panel.Check2->text(), QStringLiteral("Late night"));
  EXPECT_EQ(panel.Check4->toolTip(), QStringLiteral("Shows the ticket preview"));
  EXPECT_EQ(panel.Command2[1]->toolTip(), QStringLiteral("Key: →, Page Down, Keypad +"));
  // What assistive technology reads of the board.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(m.board().Degit[2])->text(QAccessible::Name),
            QStringLiteral("Ticket number 2"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(m.board().ChimeiCtl)->text(QAccessible::Name),
            QStringLiteral("Stop name"));
  // Only the beginning is compared, because the model name follows it.
  EXPECT_TRUE(m.board().windowTitle().startsWith(QStringLiteral("Metrica System - Model: ")));
  frmOption& options = m.options();
  EXPECT_EQ(options.windowTitle(), QStringLiteral("Options"));
  EXPECT_EQ(options.Frame1[3]->title(), QStringLiteral("Stop names"));
  EXPECT_EQ(options.Check1->text(), QStringLiteral("Show the ticket numbers automatically"));
  // The backlight captions are the same words in both languages.
  EXPECT_EQ(panel.Option4[1]->text(), QStringLiteral("ON1"));

  QStringList told;
  // The hook answers OK in the user's place, so the test doesn't wait for a click.
  MessageBox::setHook([&](const MessageBox::Shown& s) {
    told << s.title + u'|' + s.text;
    return QMessageBox::Ok;
  });
  panel.Command1_Click(1);  // nothing keyed: no route file
  // The hook holds a reference to the local list, so it must be gone before the test returns.
  MessageBox::setHook({});
  ASSERT_EQ(told.size(), 1);
  // The file path that follows depends on the machine, so the comparison stops before it.
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("Metrica Zir4|There is no data for that route...\nFile looked for: ")))
      << told[0].toStdString();
}

// The panel's fixed places hold the English captions whole; a long one breaks between its words.
TEST_P(EnglishInterface, EveryPanelCaptionFits) {
  startAt(GetParam());
  Metrica m(fakeServices());
  m.loadIni = [] {};
  m.start();
  frmCtl& panel = m.panel();
  for (QPushButton* b : panel.findChildren<QPushButton*>()) {
    const QFontMetrics fm(b->font());
    // The large rectangle and the zero flags keep the text from being wrapped, so only line breaks
    // in the caption itself count. "Next\nstop" is measured as two lines, as wide as the wider
    // word.
    const QRect needed = fm.boundingRect(QRect(0, 0, 1000, 1000), 0, b->text());
    EXPECT_LE(needed.width(), b->width() - 4) << b->text().toStdString();
    EXPECT_LE(needed.height(), b->height()) << b->text().toStdString();
  }
  for (QLabel* l : panel.findChildren<QLabel*>())
    if (!l->text().isEmpty())
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
          << l->text().toStdString();
  // A frame's caption starts 6 px in and keeps as much room before the right border.
  for (VbFrame* f : panel.findChildren<VbFrame*>())
    if (!f->caption().isEmpty())
      EXPECT_LE(6 + f->fontMetrics().horizontalAdvance(f->caption()) + 2 + 6, f->width())
          << f->caption().toStdString();
  // A check box's text ends clear of the frame it sits in.
  for (QCheckBox* c : panel.findChildren<QCheckBox*>()) {
    // The size hint is the width the box wants for its mark and its text together, counted from
    // its left edge.
    const int textEnd = c->x() + c->sizeHint().width();
    EXPECT_LE(textEnd, c->x() + c->width()) << c->text().toStdString();
    // Leaves 4 px before the parent's right edge: a box at x 10 that wants 80 px ends at 90, so
    // the parent must be at least 94 px wide.
    EXPECT_LE(textEnd + 4, c->parentWidget()->width()) << c->text().toStdString();
  }
  EXPECT_EQ(panel.Command2[1]->text(), QStringLiteral("Next\nstop"));
}

// German stands for a language the interface doesn't have, so it must lead to English as well.
INSTANTIATE_TEST_SUITE_P(Locales, EnglishInterface, ::testing::Values("en_US.UTF-8", "de_DE.UTF-8"));

TEST(EnglishBoard, TheBoardLooksTheSameInBothLanguages) {
  // The images live outside the blocks, so each program is gone before the next one starts and
  // only its picture remains.
  QImage japanese, english;
  {
    Metrica m(fakeServices());
    m.loadIni = [] {};
    m.start();
    japanese = boardPixels(m);
  }
  // Changed between the two programs; the first picture needs Japanese to be in force when the
  // test begins.
  startAt("en_US.UTF-8");
  {
    Metrica m(fakeServices());
    m.loadIni = [] {};
    m.start();
    english = boardPixels(m);
  }
  UiLanguage::install(UiLanguage::Language::Japanese);
  // Two null images would compare equal, so an empty picture has to be ruled out first.
  ASSERT_FALSE(japanese.isNull());
  EXPECT_EQ(english, japanese);
}

}  // namespace
