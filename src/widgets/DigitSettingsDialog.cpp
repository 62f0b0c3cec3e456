// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DigitSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace {
// Puts value into box, adding it as an item of its own when it is outside the offered range
// (a damaged settings file), so that OK hands back exactly what came in.
void selectValue(QComboBox* box, int value) {
  int i = box->findData(value);
  if (i < 0) {
    box->addItem(QString::number(value), value);
    i = box->count() - 1;
  }
  box->setCurrentIndex(i);
}
}  // namespace

DigitSettingsDialog::DigitSettingsDialog(QWidget* parent, int keta, int zeroMode, int shift, int fillZero)
    : QDialog(parent) {
  setWindowTitle(tr("表示桁の設定"));
  shiftBox = new QComboBox(this);
  // A keta of zero or less still leaves one entry, so the box is never empty. With keta 3 the
  // shifts offered are 0, 1 and 2.
  for (int i = 0; i < std::max(1, keta); ++i) shiftBox->addItem(tr("%1 桁").arg(i), i);
  zeroModeBox = new QComboBox(this);
  const char* modes[] = {QT_TR_NOOP("0 と空白は表示しない"), QT_TR_NOOP("0 と空白を 0 と表示"),
                         QT_TR_NOOP("-1 を 0、0 は表示しない"), QT_TR_NOOP("-1・0・空白を 0 と表示")};
  // QT_TR_NOOP only marks the texts for translation; tr looks them up here. The position in the
  // array is the mode number stored as item data.
  for (int i = 0; i < 4; ++i) zeroModeBox->addItem(tr(modes[i]), i);
  fillZeroBox = new QComboBox(this);
  fillZeroBox->addItem(tr("しない"), 0);
  // Runs one further than the shifts, since a fill may cover the full width: keta 3 offers 0
  // (none), 1, 2 and 3.
  for (int i = 1; i <= std::max(1, keta); ++i) fillZeroBox->addItem(tr("%1 桁まで").arg(i), i);
  // The boxes must be filled first, as selectValue searches their items and appends what it
  // misses.
  selectValue(shiftBox, shift);
  selectValue(zeroModeBox, zeroMode);
  selectValue(fillZeroBox, fillZero);

  auto* form = new QFormLayout(this);
  form->addRow(tr("桁ずらし："), shiftBox);
  form->addRow(tr("ゼロ表示："), zeroModeBox);
  form->addRow(tr("ゼロ埋め："), fillZeroBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

int DigitSettingsDialog::zeroMode() const { return zeroModeBox->currentData().toInt(); }
// Read from the item's data, not its index: with keta 3 and an incoming shift of 5, the added item
// has index 3 but data 5.
int DigitSettingsDialog::shift() const { return shiftBox->currentData().toInt(); }
int DigitSettingsDialog::fillZero() const { return fillZeroBox->currentData().toInt(); }
