// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file's fields in file order, each named by the control it belongs to, with
// the range its control accepts. The program's own codec (mdlIniIo) decides whether a file
// reads; this table adds what the tool shows: where each field sits and what it holds.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace IniLayout {

enum class Kind { Text, Int16, Int32, Colour, Check, Option, Index };

struct Field {
  QString owner;  // "frmOption", "frmCtl", "Form1", "CustColors", "DegitCount"
  QString name;   // "Text2(0)", "HScroll1(1)", "Degit(3).Shift", "(4)"
  Kind kind;
  std::optional<std::pair<qint64, qint64>> range;  // what the control accepts, when it refuses others

  QString fullName() const { return owner + '.' + name; }
};

// Every field of the file, blocks 1 to 11.
const std::vector<Field>& fields();

struct Value {
  const Field* field = nullptr;
  qsizetype offset = 0;
  qint64 number = 0;  // numbers, states and colours
  QString text;       // texts, decoded from Shift_JIS
};

// The fields of bytes in file order; nullopt when the file ends inside one (offset in *end).
std::optional<std::vector<Value>> walk(const QByteArray& bytes, qsizetype* end = nullptr);

// Every field as JSON, grouped by window and named by control; then "captions", the options
// dialog's caption of each of its settings under the same names.
QByteArray toJson(const std::vector<Value>& values);

}  // namespace IniLayout
