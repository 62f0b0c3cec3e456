// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileCheck.h"

#include <QCoreApplication>
#include <QFile>

#include "FareCsv.h"
#include "formats/Timetable.h"
#include "Hy3Check.h"
#include "IniLayout.h"
#include "formats/TapeScript.h"
#include "formats/TicketPlugin.h"
#include "settings/mdlIniIo.h"
#include "support/Cp932.h"

namespace FileCheck {

// Judges one file by its name and bytes and gives back a pass or fail with one text: a summary, or
// the first problem found. check chooses the checker from the name alone, and the content then has
// to satisfy the parser for that format. Settings take two steps: readSettings turns the bytes
// into values, which callers can also use directly, and checkSettings then tests their ranges. The
// caller supplies the bytes, so no file is opened here.
Kind kindOf(const QString& fileName) {
  const QString name = fileName.toLower();
  if (name.endsWith(".hy3")) return Kind::FareTable;
  // The two longer endings must be tested before plain .csv, which they also match: 12tp.csv is a
  // tape script, 12tt.csv a timetable and 12.csv a fare table. The name is already in lower case,
  // so 12TP.CSV counts too.
  if (name.endsWith("tp.csv")) return Kind::TapeScript;
  if (name.endsWith("tt.csv")) return Kind::Timetable;
  if (name.endsWith(".in4")) return Kind::Settings;
  if (name.endsWith(".4sp")) return Kind::TicketPlugin;
  if (name.endsWith(".csv")) return Kind::FareCsv;
  return Kind::Unknown;
}

namespace {

Outcome checkFareTable(const QByteArray& bytes) {
  const Hy3Check::Result table = Hy3Check::read(bytes);
  if (table.problem) return {false, table.problem->text()};
  return {true, Hy3Check::summary(table)};
}

// The source of a fare file, checked as import reads it.
Outcome checkFareCsv(const QByteArray& bytes) {
  const FareCsv::ReadResult table = FareCsv::read(bytes);
  if (table.problem) return {false, table.problem->text()};
  // front and back need at least one record; read ensures that by refusing a CSV with no stop
  // rows.
  return {true, QCoreApplication::translate("zir4tool",
                                            "運賃表の CSV、停留所 %1 件 (「%2」〜「%3」)、import できます")
                    .arg(table.records.size())
                    .arg(table.records.front().Chimei, table.records.back().Chimei)};
}

Outcome checkTapeScript(const QByteArray& bytes) {
  // Bytes the code page cannot read would be spoken as replacement characters; nothing after
  // a Ctrl-Z is read at all.
  const qsizetype mark = bytes.indexOf('\x1A');
  // Without a Ctrl-Z, mark is -1 and all the bytes are checked. The part before the mark starts at
  // offset 0, so bad is also an offset into the whole file.
  if (const qsizetype bad = Cp932::firstInvalid(mark < 0 ? bytes : bytes.left(mark)); bad >= 0) {
    const qsizetype line = bytes.left(bad).count('\n') + 1;
    return {false, QCoreApplication::translate(
                       "zir4tool", "%1 行目 (オフセット %2): Shift_JIS の文字として読めないバイトがあります")
                       .arg(line)
                       .arg(bad)};
  }
  const mdlM_Tape::ScriptReadResult script = mdlM_Tape::readScript(bytes);
  if (script.error) return {false, script.error->message()};
  if (script.lines.empty())
    return {false, QCoreApplication::translate("zir4tool", "放送の行が 1 行もありません")};
  // Slot 0 stays unused so that SoundFlag can serve as the index.
  int steps = 0, sounds[4] = {};
  for (const auto& line : script.lines) {
    steps += line.StepFlag == 1;
    // The range test keeps the index inside the array; a line with another flag is left out of the
    // sound counts but still counts as a line.
    if (line.SoundFlag >= 1 && line.SoundFlag <= 3) ++sounds[line.SoundFlag];
  }
  return {true,
          QCoreApplication::translate(
              "zir4tool", "放送台本、%1 行 (運賃を送る行 %2、放送前サウンド 1: %3 行, 2: %4 行, 3: %5 行)")
              .arg(script.lines.size())
              .arg(steps)
              .arg(sounds[1])
              .arg(sounds[2])
              .arg(sounds[3])};
}

// Read as the trip runner reads it.
Outcome checkTimetable(const QByteArray& bytes) {
  const Timetable::Parsed timetable = Timetable::parse(bytes);
  if (timetable.error) return {false, timetable.error->text()};
  size_t stops = 0;
  for (const Timetable::Trip& trip : timetable.trips) stops += trip.stops.size();
  // A timetable without trips passes. Returning here also keeps front and back below away from an
  // empty list.
  if (timetable.trips.empty())
    return {true, QCoreApplication::translate("zir4tool", "時刻表、便はありません")};
  // The two times are the first departures of the first and last trips in parsed order, not the
  // earliest and latest of all.
  return {true, QCoreApplication::translate("zir4tool", "時刻表、%1 便 (停留所の時刻 %2 件、%3〜%4 発)")
                    .arg(timetable.trips.size())
                    .arg(stops)
                    .arg(Timetable::formatTime(timetable.trips.front().firstDeparture()),
                         Timetable::formatTime(timetable.trips.back().firstDeparture()))};
}

Outcome checkTicketPlugin(const QByteArray& bytes) {
  TicketPlugin::ParseError error;
  const std::optional<TicketPlugin::Plugin> plugin = TicketPlugin::parse(bytes, &error);
  if (!plugin) return {false, error.message()};
  int barcodes = 0;
  // The comparison adds 1 for a barcode and 0 for other items.
  for (const auto& item : plugin->items) barcodes += item.kind == TicketPlugin::Item::Kind::Barcode;
  return {true, QCoreApplication::translate(
                    "zir4tool",
                    "整理券プラグイン、プレビュー %1 × %2、会社名 %3 件、描画項目 %4 個 (うちバーコード %5)")
                    .arg(plugin->info.previewWidth)
                    .arg(plugin->info.previewHeight)
                    .arg(plugin->companies.size())
                    .arg(plugin->items.size())
                    .arg(barcodes)};
}

QString folder(const QString& text) {
  return text.isEmpty() ? QCoreApplication::translate("zir4tool", "(空: 起動したフォルダー)")
                        : QCoreApplication::translate("zir4tool", "「%1」").arg(text);
}

}  // namespace

// Writes to problem only when it returns nothing, so callers read it only then. decode decides
// whether the bytes are accepted and names the reason; walk then goes over the same bytes to give
// each value with its field and offset.
std::optional<std::vector<IniLayout::Value>> readSettings(const QByteArray& bytes, QString* problem) {
  mdlIniIo::DecodeError error;
  if (!mdlIniIo::decode(bytes, &error)) {
    *problem =
        QCoreApplication::translate("zir4tool", "オフセット %1: %2").arg(error.offset).arg(error.reason);
    return std::nullopt;
  }
  // When walk fails, this holds the offset put into the message.
  qsizetype end = 0;
  auto values = IniLayout::walk(bytes, &end);
  if (!values) {
    *problem = QCoreApplication::translate("zir4tool", "オフセット %1: ファイルが設定の途中で終わっています")
                   .arg(end);
    return std::nullopt;
  }
  return values;
}

Outcome checkSettings(const QByteArray& bytes) {
  QString problem;
  const auto values = readSettings(bytes, &problem);
  if (!values) return {false, problem};
  // The windows refuse these when the file is loaded, and loading stops there.
  for (const IniLayout::Value& v : *values) {
    const auto& range = v.field->range;
    // A field without a range takes any number. Both bounds are allowed values: for 0 to 5, 5
    // passes and 6 is refused.
    if (range && (v.number < range->first || v.number > range->second))
      return {false,
              QCoreApplication::translate(
                  "zir4tool", "オフセット %1 (%2): 値 %3 は %4〜%5 の範囲外で、読み込みはここで止まります")
                  .arg(v.offset)
                  .arg(v.field->fullName())
                  .arg(v.number)
                  .arg(range->first)
                  .arg(range->second)};
  }
  // The first two values are shown as the fare and broadcast folders, so this text depends on the
  // order in which walk returns them.
  QString line =
      QCoreApplication::translate("zir4tool", "設定ファイル、%1 バイト、運賃データ %2、放送用データ %3")
          .arg(bytes.size())
          .arg(folder(values->at(0).text), folder(values->at(1).text));
  qsizetype end = 0;
  // Walked again because readSettings does not hand out the end offset.
  IniLayout::walk(bytes, &end);
  // Extra bytes are mentioned but do not fail the file: if the settings end at 500 of 512 bytes,
  // 12 are reported as not read.
  if (bytes.size() > end)
    line +=
        QCoreApplication::translate("zir4tool", "、末尾の %1 バイトは読まれません").arg(bytes.size() - end);
  return {true, line};
}

Outcome check(const QString& fileName, const QByteArray& bytes) {
  switch (kindOf(fileName)) {
    case Kind::FareTable:
      return checkFareTable(bytes);
    case Kind::FareCsv:
      return checkFareCsv(bytes);
    case Kind::TapeScript:
      return checkTapeScript(bytes);
    case Kind::Timetable:
      return checkTimetable(bytes);
    case Kind::Settings:
      return checkSettings(bytes);
    case Kind::TicketPlugin:
      return checkTicketPlugin(bytes);
    // Goes on to the refusal below the switch. Without a default case, a compiler that checks enum
    // switches can point out a Kind that has no case here.
    case Kind::Unknown:
      break;
  }
  return {false,
          QCoreApplication::translate("zir4tool",
                                      "どの種類のファイルか名前から分かりません (.hy3, …tp.csv, …tt.csv, .in4, .4SP, "
                                      "運賃表の .csv のどれかにしてください)")};
}

}  // namespace FileCheck
