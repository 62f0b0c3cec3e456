// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include "settings/OptionCaptions.h"
#include "support/Cp932.h"

namespace IniLayout {

namespace {

// Describes the settings file as a table of fields, then reads and prints the file by it.
// makeFields lists the fields in file order, fields keeps the finished table, walk steps through
// the bytes with it, and toJson prints what walk returns. The order of the add calls is the file
// layout itself: a field that is missing or has the wrong width shifts the offset of every later
// one.
std::vector<Field> makeFields() {
  std::vector<Field> f;
  using R = std::pair<qint64, qint64>;
  auto add = [&](const QString& owner, const QString& name, Kind kind, std::optional<R> range = {}) {
    // A check box without a range of its own takes 0, 1 or 2; other kinds without a range stay
    // unlimited in the table.
    if (!range && kind == Kind::Check) range = R{0, 2};
    f.push_back({owner, name, kind, range});
  };
  auto opt = [&](const QString& name) { add("frmOption", name, Kind::Option); };
  // Both ends are included: list(12) accepts -1 to 11.
  auto list = [](int items) { return R{-1, items - 1}; };  // -1: nothing chosen
  const QString o = "frmOption";
  // Block 1
  add(o, "Text2(0)", Kind::Text);
  add(o, "Text2(1)", Kind::Text);
  // Block 2
  add(o, "Check1", Kind::Check);
  for (int i = 0; i < 3; ++i) add(o, QString("Command5(%1)").arg(i), Kind::Colour);
  add(o, "Combo2", Kind::Index, list(12));
  add(o, "Check2", Kind::Check);
  // This is the order in the file, not a slip: Option3(7) is stored third. Sorting the indexes
  // would keep every offset right but put the values under the wrong names.
  for (int i : {0, 1, 7, 6, 3, 2, 4, 5}) opt(QString("Option3(%1)").arg(i));
  for (int i = 0; i < 3; ++i) add(o, QString("txtSelectPanel(%1)").arg(i), Kind::Text);
  // Block 3
  for (int i = 0; i < 3; ++i) add(o, QString("Command8(%1)").arg(i), Kind::Colour);
  add(o, "Check3(0)", Kind::Check);
  add(o, "Combo4(0)", Kind::Index, list(32));
  add(o, "Check3(4)", Kind::Check);
  add(o, "Check3(1)", Kind::Check);
  add(o, "Combo4(1)", Kind::Index, list(32));
  add(o, "Check3(2)", Kind::Check);
  add(o, "Combo4(2)", Kind::Index, list(32));
  add(o, "Check3(3)", Kind::Check);
  // Combo4(4) is stored before Combo4(3), and its list has 150 entries where the other Combo4
  // lists have 32.
  add(o, "Combo4(4)", Kind::Index, list(150));
  add(o, "Combo4(3)", Kind::Index, list(32));
  // Block 4
  add(o, "Command9(0)", Kind::Colour);
  add(o, "Command9(1)", Kind::Colour);
  add(o, "Combo3", Kind::Index, list(5));
  add(o, "Check4", Kind::Check);
  // Block 5
  add(o, "txtSelectSound(0)", Kind::Text);
  add(o, "txtSelectSound(1)", Kind::Text);
  opt("Option2(0)");
  opt("Option2(1)");
  opt("Option6(0)");
  opt("Option6(1)");
  // The sound texts do not follow their indexes either: 0 and 1 come first, then 7, then 8 to 10,
  // and 3 to 6 last. There is no index 2.
  add(o, "txtSelectSound(7)", Kind::Text);
  add(o, "Combo1", Kind::Index, list(150));
  for (int i = 8; i <= 10; ++i) add(o, QString("txtSelectSound(%1)").arg(i), Kind::Text);
  opt("Option2(2)");
  opt("Option2(3)");
  opt("Option7(0)");
  opt("Option7(1)");
  for (int i = 3; i <= 6; ++i) add(o, QString("txtSelectSound(%1)").arg(i), Kind::Text);
  // Block 6
  add(o, "chkUseSeiriPrev", Kind::Check);
  add(o, "txtSeiriPlgDir", Kind::Text);
  for (int i = 0; i < 3; ++i) opt(QString("Option4(%1)").arg(i));
  add(o, "Label10", Kind::Text);
  // Block 7: the control panel takes any value (sliders stop at their ends, a check box
  // counts only 1 as checked), so nothing here is refused.
  add("frmCtl", "Frame1", Kind::Int16);
  add("frmCtl", "HScroll1(0)", Kind::Int32);
  add("frmCtl", "HScroll1(1)", Kind::Int32);
  add("frmCtl", "Check2", Kind::Int16);
  add("frmCtl", "Check4", Kind::Int16);
  add("frmCtl", "Left", Kind::Int32);
  add("frmCtl", "Top", Kind::Int32);
  // Block 8
  add("Form1", "Left", Kind::Int32);
  add("Form1", "Top", Kind::Int32);
  // Block 9
  for (int i = 0; i < 17; ++i) add("CustColors", QString("(%1)").arg(i), Kind::Colour);
  // Block 10: read and ignored by the program.
  add("DegitCount", "", Kind::Int16);
  // Block 11
  for (int i = 1; i <= 32; ++i)
    for (const char* p : {"Shift", "ZeroMode", "FillZero"})
      add("Form1", QString("Degit(%1).%2").arg(i).arg(p), Kind::Int16);
  return f;
}

// For Text the 2 bytes are only the length in front; walk reads the text itself separately.
int width(Kind kind) {
  switch (kind) {
    case Kind::Int32:
    case Kind::Colour:
      return 4;
    default:
      return 2;
  }
}

// Borrows Qt's escaping: the string is wrapped in an array of one, so Top becomes ["Top"], and
// cutting the first and last byte leaves "Top" with its quotes.
QByteArray jsonString(const QString& s) {
  QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
  return a.mid(1, a.size() - 2);  // drop the array brackets
}

QByteArray jsonValue(const Value& v) {
  switch (v.field->kind) {
    case Kind::Text:
      return jsonString(v.text);
    case Kind::Colour:
      // Eight hex digits in a string: 255 becomes "0x000000FF". Only the digits go through
      // toUpper, so the x stays small.
      return '"' + QByteArray("0x") +
             QByteArray::number(quint32(v.number), 16).toUpper().rightJustified(8, '0') + '"';
    // Anything but 0 counts as chosen, so -1 prints true as well.
    case Kind::Option:
      return v.number ? "true" : "false";
    default:
      return QByteArray::number(v.number);
  }
}

}  // namespace

// Built on the first call and kept until the program ends. Values point into this vector, so it
// must not change once walk has used it.
const std::vector<Field>& fields() {
  static const std::vector<Field> table = makeFields();
  return table;
}

// Checks only that the fields fit, not their ranges. end is set on success too, to the offset
// after the last field, so a caller can compare it with the size to find leftover bytes.
std::optional<std::vector<Value>> walk(const QByteArray& bytes, qsizetype* end) {
  std::vector<Value> values;
  qsizetype pos = 0;
  for (const Field& f : fields()) {
    Value v{&f, pos, 0, {}};
    const int w = width(f.kind);
    if (bytes.size() - pos < w) {
      if (end) *end = pos;
      return std::nullopt;
    }
    const char* p = bytes.constData() + pos;
    v.number = w == 4 ? qint64(qFromLittleEndian<qint32>(p)) : qint64(qFromLittleEndian<qint16>(p));
    // Read again without a sign, so FF FF FF FF is 4294967295 and not -1.
    if (f.kind == Kind::Colour) v.number = qFromLittleEndian<quint32>(p);
    pos += w;
    if (f.kind == Kind::Text) {
      // The length is signed: a stored FF FF is -1 and ends the walk, while 0 is an empty text.
      // The offset handed back is that of the length field.
      if (v.number < 0 || bytes.size() - pos < v.number) {
        if (end) *end = v.offset;
        return std::nullopt;
      }
      // number keeps the length in bytes, which can differ from the length of the decoded text.
      v.text = Cp932::decode(bytes.mid(pos, v.number));
      pos += v.number;
    }
    values.push_back(std::move(v));
  }
  if (end) *end = pos;
  return values;
}

// Joined by hand because QJsonObject sorts its keys, which would lose the file order.
QByteArray toJson(const std::vector<Value>& values) {
  // Grouped by window in the order they first appear; block 11 joins Form1.
  QStringList owners;
  for (const Value& v : values)
    if (!owners.contains(v.field->owner)) owners << v.field->owner;
  QByteArray out = "{\n";
  for (qsizetype k = 0; k < owners.size(); ++k) {
    const QString& owner = owners[k];
    out += "  " + jsonString(owner) + ": ";
    // A single field without a name, so its value stands bare instead of inside an object.
    if (owner == "DegitCount") {
      for (const Value& v : values)
        if (v.field->owner == owner) out += jsonValue(v);
    } else if (owner == "CustColors") {
      // An array drops the names; the position takes their place, so "(4)" is the element at index
      // 4.
      QByteArrayList items;
      for (const Value& v : values)
        if (v.field->owner == owner) items << jsonValue(v);
      out += '[' + items.join(", ") + ']';
    } else {
      out += "{\n";
      QByteArrayList items;
      for (const Value& v : values)
        if (v.field->owner == owner) items << "    " + jsonString(v.field->name) + ": " + jsonValue(v);
      out += items.join(",\n") + "\n  }";
    }
    // The comma is right even after the last owner, because the captions object always follows.
    out += ",\n";
  }
  // The options dialog's words for each of its settings, in the interface's language, after the
  // values so readers of the values find them as before.
  QByteArrayList captions;
  // Settings with an empty caption are left out, so captions can hold fewer names than frmOption.
  for (const Value& v : values)
    if (v.field->owner == "frmOption")
      if (const QString caption = OptionCaptions::caption(v.field->name); !caption.isEmpty())
        captions << "      " + jsonString(v.field->name) + ": " + jsonString(caption);
  out += "  \"captions\": {\n    \"frmOption\": {\n" + captions.join(",\n") + "\n    }\n  }\n";
  return out + "}\n";
}

}  // namespace IniLayout
