// SPDX-License-Identifier: GPL-3.0-or-later
// The ticket preview through the whole program: the plug-in chosen in the options dialog
// draws each stop's ticket into the control panel's preview picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "AppFakes.h"
#include "app/Metrica.h"
#include "board/BoardFakes.h"
#include "options/frmOption.h"
#include "route/PreviewPicture.h"
#include "route/frmCtl.h"
#include "widgets/MessageBox.h"
#include "widgets/QtSupportLibrary.h"

namespace {

const QString kSamples = QStringLiteral(ZIR4_DATA_DIR "/samples");

struct NoTape : AnnouncementTape {
  void LoadTape(const QString&, const QString&) override {}
};

// The real plug-in reader; the file chooser answers with the sample plug-in.
struct ChoosingSupport : QtSupportLibrary {
  QString answer;
  QString Kf3FileDlg(QWidget*, int, const QByteArray&, const QString&, const QString&) override {
    return answer;
  }
};

int pixelsOf(const QImage& img, QColor c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
  return n;
}

}  // namespace

TEST(TicketPreview, EachStopDrawsItsTicketWithTheChosenCompany) {
  MessageBox::setHook([](const MessageBox::Shown&) { return QMessageBox::Ok; });
  auto support = std::make_unique<ChoosingSupport>();
  support->answer = kSamples + "/plugins/barcode_ticket.4SP";
  Metrica::Services s = fakeServices();
  s.support = std::move(support);
  s.tape = std::make_unique<NoTape>();
  const std::unique_ptr<Metrica> program = startedProgram(std::move(s));
  Metrica& m = *program;

  m.settings.Text2[0] = kSamples;
  m.settings.chkUseSeiriPrev = 1;
  m.options().refreshControls();
  emit m.options().pluginChoiceRequested();
  frmCtl& panel = m.panel();
  ASSERT_EQ(panel.Combo1->count(), 3);
  EXPECT_EQ(m.options().List1->count(), 10);
  panel.Check4->setChecked(true);
  panel.Combo1->setCurrentIndex(2);

  panel.controller().reset("12", "1");
  const QImage first = panel.picSeirikenPrev->image();
  ASSERT_EQ(first.size(), QSize(220, 93));
  EXPECT_GT(pixelsOf(first, QColor("#1f4e8c")), 1000);  // the company band was drawn at the origin
  if (const QByteArray shot = qgetenv("ZIR4_SHOT"); !shot.isEmpty())
    panel.grab().save(QString::fromLocal8Bit(shot));

  panel.Command2_Click(1);
  const QImage second = panel.picSeirikenPrev->image();
  EXPECT_NE(second, first);  // another stop, another ticket

  // With the preview switched off the picture is only cleared.
  m.settings.chkUseSeiriPrev = 0;
  panel.Command2_Click(1);
  EXPECT_EQ(pixelsOf(panel.picSeirikenPrev->image(), Qt::white), 220 * 93);
  MessageBox::setHook({});
}

TEST(TicketPreview, APluginChosenDuringATripDrawsTheTicketAtOnce) {
  MessageBox::setHook([](const MessageBox::Shown&) { return QMessageBox::Ok; });
  auto support = std::make_unique<ChoosingSupport>();
  support->answer = kSamples + "/plugins/barcode_ticket.4SP";
  Metrica::Services s = fakeServices();
  s.support = std::move(support);
  s.tape = std::make_unique<NoTape>();
  const std::unique_ptr<Metrica> program = startedProgram(std::move(s));
  Metrica& m = *program;
  m.settings.Text2[0] = kSamples;
  m.settings.chkUseSeiriPrev = 1;
  frmCtl& panel = m.panel();
  panel.controller().reset("12", "1");
  panel.Command2_Click(1);
  const QColor band("#1f4e8c");
  EXPECT_EQ(pixelsOf(panel.picSeirikenPrev->image(), band), 0);  // no plug-in yet

  m.options().refreshControls();
  emit m.options().pluginChoiceRequested();
  EXPECT_GT(pixelsOf(panel.picSeirikenPrev->image(), band), 1000);  // before any further step
  emit m.options().pluginClearRequested();
  EXPECT_EQ(pixelsOf(panel.picSeirikenPrev->image(), band), 0);
  MessageBox::setHook({});
}
