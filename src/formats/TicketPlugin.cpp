// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/TicketPlugin.h"
#include "support/ReadPrefix.h"

// Only Zint's symbology numbers: drawing is the ticket library's.
#include <zint.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace TicketPlugin {
namespace {

// Reads a ticket plug-in's JSON into a Plugin, refusing it at the first thing that breaks the
// rules. load() gets the bytes from an ordinary file and hands them to parse(), which checks size
// and JSON syntax and then gives the root object to Parser. Parser's helpers throw Bad with the
// place and the reason, and parse() turns that into a ParseError. Templates go through tokenize(),
// which is also open to callers outside, so a stored template is known to split. The limits below
// bound what a document may ask for.
constexpr int kMaxItems = 1000;
constexpr int kMaxCompanies = 1000;
constexpr int kMaxCoordinate = 10000;
// A ticket is redrawn at every stop: texts stay short enough to draw at once.
constexpr int kMaxText = 1000;
// Applies to the notes as joined, line breaks included, not to each line of a list.
constexpr int kMaxNotes = 65536;

// Thrown by Parser's helpers and caught in parse(), so it never leaves this file. The place is a
// path such as "items[2].x".
struct Bad {
  QString where, reason;
};

// Placeholders; the numeric ones may carry a zero-padding width.
struct FieldName {
  const char* name;
  Field field;
  bool numeric;
};
// Names match exactly, case included: "stopNo" is known, "stopno" is not.
constexpr FieldName kFields[] = {
    {"stop", Field::Stop, false},       {"date", Field::Date, false},    {"time", Field::Time, false},
    {"route", Field::Route, true},      {"ticket", Field::Ticket, true}, {"stopNo", Field::StopNo, true},
    {"company", Field::Company, false}, {"year", Field::Year, true},     {"month", Field::Month, true},
    {"day", Field::Day, true},          {"hour", Field::Hour, true},     {"minute", Field::Minute, true}};

}  // namespace

// Gathers literal characters in lit and flushes them when a placeholder or the end comes.
// "A{route:4}{stopNo:3}A" gives four tokens: "A", Route with width 4, StopNo with width 3, "A".
// The reason is written only on failure, and may be null.
std::optional<std::vector<Token>> tokenize(const QString& t, QString* reason) {
  std::vector<Token> out;
  QString lit;
  for (qsizetype i = 0; i < t.size(); ++i) {
    QChar c = t[i];
    // The brace that closes a placeholder is skipped by the jump at the loop's end, so one met
    // here is either half of "}}" or stands alone.
    if (c == '}') {
      if (i + 1 < t.size() && t[i + 1] == '}') {
        lit += '}';
        ++i;
        continue;
      }
      if (reason) *reason = QStringLiteral("a lone '}' at %1 (write '}}' for a brace)").arg(i);
      return std::nullopt;
    }
    if (c != '{') {
      lit += c;
      continue;
    }
    // Tested before looking for a closing brace, so "{{stop}}" becomes the literal "{stop}" and
    // not a placeholder.
    if (i + 1 < t.size() && t[i + 1] == '{') {
      lit += '{';
      ++i;
      continue;
    }
    // The first closing brace ends the placeholder: "{route}}}" is Route followed by a literal
    // "}".
    qsizetype end = t.indexOf('}', i + 1);
    if (end < 0) {
      if (reason) *reason = QStringLiteral("a '{' at %1 is never closed").arg(i);
      return std::nullopt;
    }
    QString inner = t.mid(i + 1, end - i - 1);
    // The part before the first colon, or the whole when there is none. "{}" gives an empty name,
    // which matches nothing and is refused as unknown.
    QString name = inner.section(':', 0, 0);
    Token tok;
    const FieldName* found = nullptr;
    for (const FieldName& f : kFields)
      if (name == QLatin1String(f.name)) found = &f;
    if (!found) {
      if (reason) *reason = QStringLiteral("unknown placeholder {%1}").arg(inner);
      return std::nullopt;
    }
    tok.field = found->field;
    if (inner.contains(':')) {
      bool ok = false;
      // Takes everything after the first colon, so "{route:4:2}" tries to read "4:2" and is
      // refused, as is "{route:}" with nothing to read.
      tok.width = inner.section(':', 1).toInt(&ok);
      if (!found->numeric || !ok || tok.width < 1 || tok.width > 9) {
        if (reason) *reason = QStringLiteral("{%1}: only numbers take a width, of 1 to 9").arg(inner);
        return std::nullopt;
      }
    }
    // The exchange empties lit for the next run. With no literal between them, two neighbouring
    // placeholders get no empty token.
    if (!lit.isEmpty()) out.push_back(Token{std::exchange(lit, {}), {}, 0});
    out.push_back(tok);
    // The loop's own step then moves past the closing brace.
    i = end;
  }
  // An empty template ends here with an empty list, which is still a success and not nullopt.
  if (!lit.isEmpty()) out.push_back(Token{lit, {}, 0});
  return out;
}

namespace {

struct Symbology {
  const char* name;
  int id;
  bool square;  // two-dimensional: keeps its aspect ratio inside its box
};
// Also the source of the names listed in the error for an unknown symbology, so a new row is
// accepted and advertised together.
constexpr Symbology kSymbologies[] = {
    {"code128", BARCODE_CODE128, false},     {"code39", BARCODE_CODE39, false},
    {"itf", BARCODE_C25INTER, false},        {"nw7", BARCODE_CODABAR, false},
    {"ean13", BARCODE_EANX, false},          {"qr", BARCODE_QRCODE, true},
    {"datamatrix", BARCODE_DATAMATRIX, true}};

// Walks the document from the root down and keeps no state: each helper takes the object, the path
// to it and a key, and either returns a checked value or throws Bad.
class Parser {
 public:
  Plugin document(const QJsonObject& root) {
    allowOnly(root, "", {"format", "version", "info", "notes", "companies", "paper", "items"});
    if (root.value("format").toString() != kFormatName)
      throw Bad{"format", QStringLiteral("must be \"%1\"").arg(kFormatName)};
    int version = integer(root, "", "version", 1, 1000000);
    if (version != kVersion)
      throw Bad{
          "version",
          QStringLiteral("version %1 is not supported (this program reads %2)").arg(version).arg(kVersion)};
    Plugin p;
    // The only section that must be present; the ones below keep Plugin's defaults when left out.
    p.info = info(object(root, "", "info"));
    if (root.contains("notes")) p.notes = notes(root.value("notes"));
    if (root.contains("companies")) {
      QJsonArray a = array(root, "", "companies");
      if (a.size() > kMaxCompanies)
        throw Bad{"companies", QStringLiteral("more than %1 names").arg(kMaxCompanies)};
      for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a[i].isString()) throw Bad{QStringLiteral("companies[%1]").arg(i), "must be a text"};
        p.companies << limited(a[i].toString(), QStringLiteral("companies[%1]").arg(i), kMaxText);
      }
    }
    if (root.contains("paper")) p.paper = colour(root, "", "paper");
    if (root.contains("items")) {
      QJsonArray a = array(root, "", "items");
      if (a.size() > kMaxItems) throw Bad{"items", QStringLiteral("more than %1 items").arg(kMaxItems)};
      for (qsizetype i = 0; i < a.size(); ++i) {
        QString where = QStringLiteral("items[%1]").arg(i);
        if (!a[i].isObject()) throw Bad{where, "must be an object"};
        p.items.push_back(item(a[i].toObject(), where));
      }
    }
    return p;
  }

 private:
  // "items[2]" and "x" give "items[2].x"; a key of the root stands alone.
  static QString at(const QString& where, const QString& key) {
    return where.isEmpty() ? key : where + "." + key;
  }

  // A misspelt optional key would otherwise be silently replaced by its default. A key newly read
  // by a section must be added to its list too.
  static void allowOnly(const QJsonObject& o, const QString& where, std::initializer_list<const char*> keys) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == QLatin1String(k);
      if (!known) throw Bad{at(where, it.key()), "unknown key"};
    }
  }

  // JSON numbers arrive as doubles: 4.0 passes as 4, 4.5 is refused. The range is checked before
  // the conversion, since turning a double beyond int's range into int is undefined.
  static int integer(const QJsonObject& o, const QString& where, const char* key, int lo, int hi) {
    QJsonValue v = o.value(key);
    if (v.isUndefined()) throw Bad{at(where, key), "is missing"};
    double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || std::floor(d) != d) throw Bad{at(where, key), "must be a whole number"};
    if (d < lo || d > hi) throw Bad{at(where, key), QStringLiteral("must be from %1 to %2").arg(lo).arg(hi)};
    return int(d);
  }
  // The fallback is for an absent key only: a null or a wrong type is still refused. The fallback
  // itself is not checked against the range.
  static int integerOr(const QJsonObject& o, const QString& where, const char* key, int lo, int hi,
                       int fallback) {
    return o.contains(key) ? integer(o, where, key, lo, hi) : fallback;
  }
  static QJsonObject object(const QJsonObject& o, const QString& where, const char* key) {
    QJsonValue v = o.value(key);
    if (v.isUndefined()) throw Bad{at(where, key), "is missing"};
    if (!v.isObject()) throw Bad{at(where, key), "must be an object"};
    return v.toObject();
  }
  // An absent key also ends as "must be a list", so callers ask contains() first for an optional
  // one.
  static QJsonArray array(const QJsonObject& o, const QString& where, const char* key) {
    QJsonValue v = o.value(key);
    if (!v.isArray()) throw Bad{at(where, key), "must be a list"};
    return v.toArray();
  }
  static QString text(const QJsonObject& o, const QString& where, const char* key) {
    QJsonValue v = o.value(key);
    if (v.isUndefined()) throw Bad{at(where, key), "is missing"};
    if (!v.isString()) throw Bad{at(where, key), "must be a text"};
    return limited(v.toString(), at(where, key), kMaxText);
  }
  // Counts UTF-16 units, so a character outside the basic plane counts as two. A text of exactly
  // the limit passes.
  static QString limited(const QString& s, const QString& where, int most) {
    if (s.size() > most) throw Bad{where, QStringLiteral("longer than %1 characters").arg(most)};
    return s;
  }
  // Absent means false, but 0, 1 or "true" are refused.
  static bool boolean(const QJsonObject& o, const QString& where, const char* key) {
    QJsonValue v = o.value(key);
    if (v.isUndefined()) return false;
    if (!v.isBool()) throw Bad{at(where, key), "must be true or false"};
    return v.toBool();
  }
  static Rgba colour(const QJsonObject& o, const QString& where, const char* key) {
    const std::optional<Rgba> c = parseColour(text(o, where, key));
    if (!c) throw Bad{at(where, key), "is not a colour (write \"#rrggbb\")"};
    return *c;
  }
  // The tokens are dropped: this only proves that the template splits, and the item keeps the raw
  // text.
  static QString templ(const QJsonObject& o, const QString& where, const char* key) {
    QString t = text(o, where, key);
    QString reason;
    if (!tokenize(t, &reason)) throw Bad{at(where, key), reason};
    return t;
  }

  static PlgInfo info(const QJsonObject& o) {
    const QString w = "info";
    allowOnly(o, w,
              {"reserved", "previewWidth", "previewHeight", "printsDate", "printsTime", "printsRoute",
               "printsStopName", "printsBarcode", "barcodeCount", "highestRoute", "barcodeRouteScheme",
               "firstStop", "lastStop", "companyChoices"});
    // The full int32 range, so for the fields that use it the check only means that the number
    // fits. The two preview sides are required and have real bounds.
    constexpr int lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    PlgInfo i;
    i.reserved = integerOr(o, w, "reserved", lo, hi, 0);
    i.previewWidth = integer(o, w, "previewWidth", 1, kMaxPreviewSide);
    i.previewHeight = integer(o, w, "previewHeight", 1, kMaxPreviewSide);
    i.printsDate = integerOr(o, w, "printsDate", lo, hi, 0);
    i.printsTime = integerOr(o, w, "printsTime", lo, hi, 0);
    i.printsRoute = integerOr(o, w, "printsRoute", lo, hi, 0);
    i.printsStopName = integerOr(o, w, "printsStopName", lo, hi, 0);
    i.printsBarcode = integerOr(o, w, "printsBarcode", lo, hi, 0);
    i.barcodeCount = integerOr(o, w, "barcodeCount", lo, hi, 0);
    i.highestRoute = integerOr(o, w, "highestRoute", lo, hi, 0);
    i.barcodeRouteScheme = integerOr(o, w, "barcodeRouteScheme", lo, hi, 0);
    i.firstStop = integerOr(o, w, "firstStop", lo, hi, 0);
    i.lastStop = integerOr(o, w, "lastStop", lo, hi, 0);
    i.companyChoices = integerOr(o, w, "companyChoices", lo, hi, 0);
    return i;
  }

  static QString notes(const QJsonValue& v) {
    if (v.isString()) return limited(v.toString(), "notes", kMaxNotes);
    if (!v.isArray()) throw Bad{"notes", "must be a text or a list of lines"};
    QStringList lines;
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i) {
      if (!a[i].isString()) throw Bad{QStringLiteral("notes[%1]").arg(i), "must be a text"};
      lines << a[i].toString();
    }
    // The separators count: three lines of 10 characters measure 32.
    return limited(lines.join('\n'), "notes", kMaxNotes);
  }

  // The type and position are common to every kind and read first; each branch then checks the
  // keys its own kind allows. "fill" is thus fine in a box and an unknown key in a line.
  static Item item(const QJsonObject& o, const QString& w) {
    Item it;
    const QString type = text(o, w, "type");
    const int c = kMaxCoordinate;
    it.x = integer(o, w, "x", -c, c);
    it.y = integer(o, w, "y", -c, c);
    if (o.contains("colour")) it.colour = colour(o, w, "colour");
    if (type == "text") {
      allowOnly(o, w, {"type", "x", "y", "w", "h", "text", "font", "size", "bold", "fit", "colour", "align"});
      it.kind = Item::Kind::Text;
      it.text = templ(o, w, "text");
      it.w = integerOr(o, w, "w", 0, c, 0);
      it.h = integerOr(o, w, "h", 0, c, 0);
      if (o.contains("font")) it.style.font = text(o, w, "font");
      // The fallback is the style's own default, so the size is set in one place, TextStyle.
      it.style.size = integerOr(o, w, "size", 1, 500, it.style.size);
      it.style.bold = boolean(o, w, "bold");
      it.style.fit = boolean(o, w, "fit");
      // A text's style carries its own colour, so it is copied after the common "colour" key has
      // been read.
      it.style.colour = it.colour;
      if (o.contains("align")) {
        QString a = text(o, w, "align");
        if (a == "left")
          it.style.align = Qt::AlignLeft;
        else if (a == "center")
          it.style.align = Qt::AlignHCenter;
        else if (a == "right")
          it.style.align = Qt::AlignRight;
        else
          throw Bad{at(w, "align"), "must be \"left\", \"center\" or \"right\""};
      }
    } else if (type == "line") {
      allowOnly(o, w, {"type", "x", "y", "x2", "y2", "width", "colour"});
      it.kind = Item::Kind::Line;
      it.x2 = integer(o, w, "x2", -c, c);
      it.y2 = integer(o, w, "y2", -c, c);
      it.penWidth = integerOr(o, w, "width", 1, 100, 1);
    } else if (type == "box") {
      allowOnly(o, w, {"type", "x", "y", "w", "h", "width", "colour", "fill"});
      it.kind = Item::Kind::Box;
      it.w = integer(o, w, "w", 1, c);
      it.h = integer(o, w, "h", 1, c);
      // Unlike a line's, a box's width may be 0.
      it.penWidth = integerOr(o, w, "width", 0, 100, 1);
      if (o.contains("fill")) it.fill = colour(o, w, "fill");
    } else if (type == "barcode") {
      allowOnly(o, w, {"type", "x", "y", "w", "h", "symbology", "data", "text", "colour"});
      it.kind = Item::Kind::Barcode;
      it.w = integer(o, w, "w", 1, c);
      it.h = integer(o, w, "h", 1, c);
      const QString name = text(o, w, "symbology");
      for (const Symbology& s : kSymbologies)
        if (name == QLatin1String(s.name)) {
          it.symbology = s.id;
          it.square = s.square;
        }
      // Zint numbers its symbologies from 1, so the item's initial 0 still means that no name
      // matched.
      if (!it.symbology) {
        QStringList names;
        for (const Symbology& s : kSymbologies) names << s.name;
        throw Bad{at(w, "symbology"), "must be one of " + names.join(", ")};
      }
      // The template comes from "data" but lands in the same field as a text item's words; for a
      // barcode the key "text" is a boolean.
      it.text = templ(o, w, "data");
      it.showText = boolean(o, w, "text");
    } else {
      throw Bad{at(w, "type"), "must be \"text\", \"line\", \"box\" or \"barcode\""};
    }
    return it;
  }
};

}  // namespace

// On failure the error, if given, is filled; on success it is left untouched.
std::optional<Plugin> parse(const QByteArray& bytes, ParseError* error) {
  auto fail = [&](const QString& where, const QString& reason) -> std::optional<Plugin> {
    if (error) *error = ParseError{where, reason};
    return std::nullopt;
  };
  // Checked before the JSON reader does any work. Exactly 1048576 bytes still pass.
  if (bytes.size() > kMaxFileSize) return fail({}, QStringLiteral("larger than %1 bytes").arg(kMaxFileSize));
  QJsonParseError jsonError;
  QJsonDocument doc = QJsonDocument::fromJson(bytes, &jsonError);
  if (jsonError.error != QJsonParseError::NoError)
    return fail(
        {}, QStringLiteral("not JSON (%1 at byte %2)").arg(jsonError.errorString()).arg(jsonError.offset));
  if (!doc.isObject()) return fail({}, "not a ticket plug-in: the document is not an object");
  try {
    return Parser().document(doc.object());
  } catch (const Bad& b) {
    return fail(b.where, b.reason);
  }
}

std::optional<Plugin> load(const QString& path, ParseError* error) {
  QFile file(path);
  // A pipe or a device would never end (or never open): only ordinary files are read.
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    if (error) *error = ParseError{{}, QStringLiteral("cannot open \"%1\"").arg(path)};
    return std::nullopt;
  }
  // Asks for one byte past the limit, so that an oversized file reaches parse() as too large
  // instead of being cut to a length that passes.
  QByteArray bytes = readPrefix(file, kMaxFileSize + 1);
  return parse(bytes, error);
}

}  // namespace TicketPlugin
