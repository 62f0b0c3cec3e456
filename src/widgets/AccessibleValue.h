// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Display parts that show a changing text (a fare, a stop name) report it to assistive
// technology as their value; their name is the widget's accessible name or a default.
#include <QString>

class QObject;

namespace AccessibleValue {

using ValueOf = QString (*)(const QObject* part);

// Gives every widget of the class the value read by valueOf and, while the widget has no
// accessible name of its own, the name defaultName translated in context (mark it with
// QT_TRANSLATE_NOOP). Register a class once, before use.
void registerClass(const char* className, ValueOf valueOf, const char* context = nullptr,
                   const char* defaultName = nullptr);

// Tells assistive technology that part now shows value; costs nothing when none listens.
void notify(QObject* part, const QString& value);

}  // namespace AccessibleValue
