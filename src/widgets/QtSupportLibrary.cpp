// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QtSupportLibrary.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QVBoxLayout>

#include "ticket/Ticket.h"
#include "widgets/Colour.h"
#include "widgets/DigitSettingsDialog.h"

// Carries out the support library's calls with Qt dialogs, each run modally before the call
// returns. Where the user can cancel, the numeric calls return 1 for a choice and 0 for none, and
// write the chosen value to the caller's reference only on acceptance; the file and folder calls
// return a path instead. The ticket plug-in calls are passed straight on to TicketPlugin.
int QtSupportLibrary::Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                  int16_t& fillZero) {
  DigitSettingsDialog dialog(owner, keta, zeroMode, shift, fillZero);
  if (dialog.exec() != QDialog::Accepted) return 0;
  // The narrowing loses nothing: each value either came in as an int16_t or is one of the choices
  // bounded by keta.
  zeroMode = int16_t(dialog.zeroMode());
  shift = int16_t(dialog.shift());
  fillZero = int16_t(dialog.fillZero());
  return 1;
}

int QtSupportLibrary::Call_dlg110(QWidget* owner, int, const QString& text) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QCoreApplication::translate("QtSupportLibrary", "バージョン情報"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* box = new QPlainTextEdit(text, &dialog);
  box->setReadOnly(true);
  box->setMinimumSize(420, 160);
  layout->addWidget(box);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
  // There is nothing to choose, so the result is 1 however the window was closed.
  return 1;
}

int QtSupportLibrary::Call_dlg111(QWidget* owner, SystemTime& time) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QCoreApplication::translate("QtSupportLibrary", "日付の選択"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* calendar = new QCalendarWidget(&dialog);
  layout->addWidget(calendar);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // A double click or the Enter key on a date accepts it at once, without the OK button.
  QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return 0;
  QDate d = calendar->selectedDate();
  // Clears what the caller passed in, so fields other than the four set below do not keep old
  // values.
  time = SystemTime{};
  time.wYear = uint16_t(d.year());
  time.wMonth = uint16_t(d.month());
  time.wDay = uint16_t(d.day());
  // Qt numbers Monday 1 to Sunday 7, while SYSTEMTIME counts from Sunday as 0. The remainder turns
  // 7 into 0 and leaves 1 to 6 as they are.
  time.wDayOfWeek = uint16_t(d.dayOfWeek() % 7);
  return 1;
}

QString QtSupportLibrary::Kf3FileDlg(QWidget* owner, int, const QByteArray& filter,
                                     const QString& initialName, const QString& title) {
  // Cancelling gives a null string, so an empty result means that no file was chosen.
  return QFileDialog::getOpenFileName(owner, title, initialName, qtFilterFromNulList(filter));
}

QString QtSupportLibrary::Kf3FolderDlg(QWidget* owner, const QString& prompt) {
  return QFileDialog::getExistingDirectory(owner, prompt);
}

int QtSupportLibrary::Kf3ChooseColor(QWidget* owner, uint32_t& colour, CustomColours& custom) {
  // QColorDialog keeps at most 16 custom colours; the 17th of the table rides along untouched.
  const int n = std::min<int>(QColorDialog::customCount(), int(custom.size()));
  // QColorDialog keeps its custom colours for the whole process, so the caller's table is loaded
  // before each opening.
  for (int i = 0; i < n; ++i) QColorDialog::setCustomColor(i, colourFromBgr(custom[i]));
  QColor chosen = QColorDialog::getColor(colourFromBgr(colour), owner);
  // Read back before the test for cancel, so custom colours the user defined are kept even when no
  // colour is picked.
  for (int i = 0; i < n; ++i) custom[i] = bgrFromColour(QColorDialog::customColor(i));
  // An invalid colour is how getColor reports a cancel; the caller's colour then stays as it was.
  if (!chosen.isValid()) return 0;
  colour = bgrFromColour(chosen);
  return 1;
}

QString QtSupportLibrary::GetOsInfo() { return QSysInfo::prettyProductName(); }

int QtSupportLibrary::KF4_GetPlgInfo(const QString& path, PlgInfo& info) {
  return TicketPlugin::GetPlgInfo(path, info);
}

void QtSupportLibrary::KF4_SetPlgComment(const QString& path, QPlainTextEdit* box) {
  TicketPlugin::SetPlgComment(path, box);
}

void QtSupportLibrary::KF4_SetCorpAddList(const QString& path, QComboBox* list) {
  TicketPlugin::SetCorpAddList(path, list);
}

void QtSupportLibrary::KF4_DrawSeiriken(const QString& path, QPainter& dc, const QString& stopName,
                                        const QString& date, const QString& time, int32_t route,
                                        int16_t ticket, int16_t stop, int16_t company) {
  TicketPlugin::DrawSeiriken(path, dc, stopName, date, time, route, ticket, stop, company);
}
