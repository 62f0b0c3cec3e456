// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message the program shows the user goes through here, so tests can read it.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace MessageBox {

// The program's name, the title of a box that names none.
QString appTitle();

struct Shown {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// A hook replaces the real box (tests); it returns the button "pressed".
using Hook = std::function<QMessageBox::StandardButton(const Shown&)>;
void setHook(Hook hook);

// Shows a modal box; the title defaults to the application title.
QMessageBox::StandardButton show(QWidget* parent, const QString& text, const QString& title = appTitle(),
                                 QMessageBox::Icon icon = QMessageBox::NoIcon,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

}  // namespace MessageBox
