// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MessageBox.h"

#include <QCoreApplication>

namespace MessageBox {

namespace {
// Keeps one hook for the whole process and sends each message either to it or to a real modal box.
// show looks at the hook on every call, so setHook takes effect from the next message and an empty
// hook brings the real box back.
Hook& hook() {
  static Hook h;
  return h;
}
}  // namespace

QString appTitle() { return QCoreApplication::translate("MessageBox", "メトリカZir4"); }

void setHook(Hook h) { hook() = std::move(h); }

QMessageBox::StandardButton show(QWidget* parent, const QString& text, const QString& title,
                                 QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton) {
  if (hook()) return hook()({text, title, icon, buttons});
  QMessageBox box(icon, title, text, buttons, parent);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  return QMessageBox::StandardButton(box.exec());
}

}  // namespace MessageBox
