// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "remote/RemoteClient.h"
#include "settings/ExtraSettings.h"

namespace CommandLine {
namespace {

// Turns the argument list into an Options value, whose error text says why when the line cannot be
// used. Qt splits the line first. With --remote set, parseRemote() alone decides the outcome.
// Otherwise the values are read and checked one by one, then the combinations of options, and
// parseRecord() comes last, provided no error has been found by then. Nothing here prints, exits
// or carries out an option: the result is only returned.
struct Parser {
  QCommandLineParser p;
  // The options are members so that the parsing functions can ask for each by object instead of
  // repeating its name as text.
  QCommandLineOption help{{"h", "help"},
                          QCoreApplication::translate("CommandLine", "この説明を表示して終わります。")};
  QCommandLineOption version{{"v", "version"},
                             QCoreApplication::translate("CommandLine", "版を表示して終わります。")};
  QCommandLineOption fullScreen{
      "fullscreen",
      QCoreApplication::translate("CommandLine", "表示器を全画面で始めます (F11 か Esc で戻ります)。")};
  QCommandLineOption zoom{
      "zoom",
      QCoreApplication::translate("CommandLine",
                                  "表示器の大きさ: 1、1.5、2、3、4 などの倍率か fit (画面に合わせる)。"),
      "F"};
  QCommandLineOption route{
      "route", QCoreApplication::translate("CommandLine", "窓が開いたらこの系統を入れて「リセット」します。"),
      "N"};
  QCommandLineOption section{
      "section", QCoreApplication::translate("CommandLine", "--route と一緒に: 区間 (既定は 1)。"), "M"};
  QCommandLineOption trip{
      "trip",
      QCoreApplication::translate(
          "CommandLine",
          "--route と一緒に: この便 (trip_id) を時刻表どおりに走らせます。list で便の一覧を表示して"
          "終わります。"),
      "TRIP_ID"};
  QCommandLineOption speed{
      "speed",
      QCoreApplication::translate("CommandLine", "--trip と一緒に: 速度の倍率 (0.1〜60、既定は前回の速度)。"),
      "F"};
  // Recording and remote control.
  QCommandLineOption record{
      "record",
      QCoreApplication::translate("CommandLine",
                                  "--route と --trip と一緒に: 便を窓なしで動画ファイル (.webm、.mkv、.mp4) に"
                                  "書き出して終わります。"),
      "FILE"};
  QCommandLineOption fps{
      "fps", QCoreApplication::translate("CommandLine", "--record と一緒に: 1 秒のコマ数 (30 か 60、既定は 30)。"),
      "N"};
  QCommandLineOption remote{
      "remote",
      QCoreApplication::translate("CommandLine",
                                  "動いているメトリカに命令を送って終わります: step、back、clear、tape-next、"
                                  "tape-back、state、reset 系統 区間。"),
      "COMMAND"};

  QCommandLineOption live{
      "live",
      QCoreApplication::translate(
          "CommandLine",
          "--route と --trip と一緒に: この GTFS-Realtime のフィード (URL かファイル) の車両を追って"
          "表示を進めます。--trip list でフィードにある便の一覧を表示して終わります。"),
      "URL"};
  QCommandLineOption poll{
      "poll", QCoreApplication::translate("CommandLine", "--live と一緒に: フィードを読む間隔の秒数 (5 以上、既定は前回の間隔)。"),
      "SECONDS"};
  Parser() {
    p.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "路線バスの運賃表示器のシミュレーター"));
    // A single dash works like two: -zoom is read as --zoom, not as the bundled letters z, o, o
    // and m.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // A new option needs an entry in this list as well as a member. Without it the parser would
    // refuse the option as unknown.
    for (const QCommandLineOption* o : {&help, &version, &fullScreen, &zoom, &route, &section, &trip, &speed, &record, &fps, &remote, &live, &poll})
      p.addOption(*o);
  }
};

// Accepts ASCII digits only, so a sign, a space inside the text or a full-width digit fails, and
// so does empty text. The length and the size of the number are not limited here.
bool digitsOnly(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Relies on the trip, zoom and full-screen values already being in the options, so parse() calls
// it after reading them.
void parseRecord(const Parser& parser, Options& o) {
  o.record = parser.p.value(parser.record).trimmed();
  if (parser.p.isSet(parser.fps)) {
    const QString fps = parser.p.value(parser.fps).trimmed();
    // The text itself is compared, so "030" is refused although it is the number 30, and the
    // toInt() below cannot fail.
    if (fps != QLatin1String("30") && fps != QLatin1String("60")) {
      o.error = QCoreApplication::translate("CommandLine", "--fps には 30 か 60 を指定します: %1").arg(fps);
      return;
    }
    o.fps = fps.toInt();
  }
  // A blank file name leaves records() false, so this case has to be caught through isSet(). The
  // checks after it ask records().
  if (parser.p.isSet(parser.record) && o.record.isEmpty())
    o.error = QCoreApplication::translate("CommandLine", "--record には書き出す動画ファイルを指定します");
  else if (o.records() && (o.trip.isEmpty() || o.listTrips()))
    o.error = QCoreApplication::translate("CommandLine", "--record には --route と --trip (便) が要ります");
  else if (parser.p.isSet(parser.fps) && !o.records())
    o.error = QCoreApplication::translate("CommandLine", "--fps は --record と一緒に使います");
  else if (o.records() && o.zoom && *o.zoom == ExtraSettings::kFitToScreen)
    o.error = QCoreApplication::translate("CommandLine", "--record には fit でない --zoom の倍率を指定します");
  else if (o.records() && o.fullScreen)
    o.error = QCoreApplication::translate("CommandLine", "--record と --fullscreen は一緒に使えません");
}

// --remote stands alone: the command and its arguments are all the line holds.
void parseRemote(const Parser& parser, Options& o) {
  o.remote = parser.p.value(parser.remote).trimmed();
  // The command's own arguments are positional: "--remote reset 12 1" gives the command "reset"
  // and the list "12", "1".
  o.remoteArguments = parser.p.positionalArguments();
  for (const QCommandLineOption* other : {&parser.fullScreen, &parser.zoom, &parser.route, &parser.section,
                                          &parser.trip, &parser.speed, &parser.record, &parser.fps})
    if (parser.p.isSet(*other)) {
      o.error = QCoreApplication::translate("CommandLine", "--remote はほかのオプションと一緒に使えません: --%1")
                    .arg(other->names().constLast());
      return;
    }
  QString why;
  // Called only to check the command and its arguments. The result is tested and dropped, and the
  // reason for a refusal becomes the error.
  if (!RemoteClient::callFor(o.remote, o.remoteArguments, &why)) o.error = why;
}

}  // namespace

Options parse(const QStringList& arguments) {
  Parser parser;
  Options o;
  // parse() only reports a failure, where process() would show the message and end the program by
  // itself.
  if (!parser.p.parse(arguments)) {
    o.error = parser.p.errorText();
    return o;
  }
  // Must come before the test for positional arguments, which would refuse the ones that belong to
  // the remote command.
  if (parser.p.isSet(parser.remote)) {
    parseRemote(parser, o);
    return o;
  }
  if (!parser.p.positionalArguments().isEmpty()) {
    o.error = QCoreApplication::translate("CommandLine", "余分な引数があります: %1")
                  .arg(parser.p.positionalArguments().join(' '));
    return o;
  }
  o.help = parser.p.isSet(parser.help);
  o.version = parser.p.isSet(parser.version);
  o.fullScreen = parser.p.isSet(parser.fullScreen);
  if (parser.p.isSet(parser.zoom)) {
    // An empty result means the text was refused. The message then quotes the text as it was
    // typed.
    o.zoom = ExtraSettings::zoomFromText(parser.p.value(parser.zoom));
    if (!o.zoom)
      o.error =
          QCoreApplication::translate("CommandLine", "--zoom には 0.25〜8 の倍率か fit を指定します: %1")
              .arg(parser.p.value(parser.zoom));
  }
  o.route = parser.p.value(parser.route).trimmed();
  // The default applies only when the option is absent. A blank --section stays empty and is
  // refused by digitsOnly() further down.
  o.section = parser.p.isSet(parser.section) ? parser.p.value(parser.section).trimmed() : QStringLiteral("1");
  o.trip = parser.p.value(parser.trip).trimmed();
  if (parser.p.isSet(parser.speed)) {
    o.speed = ExtraSettings::tripSpeedFromText(parser.p.value(parser.speed));
    if (!o.speed)
      o.error = QCoreApplication::translate("CommandLine", "--speed には 0.1〜60 の倍率を指定します: %1")
                    .arg(parser.p.value(parser.speed));
  }
  o.live = parser.p.value(parser.live).trimmed();
  if (parser.p.isSet(parser.poll)) {
    bool ok = false;
    const int seconds = parser.p.value(parser.poll).trimmed().toInt(&ok);
    // Text such as "10s" leaves ok false and gets the same message as a number out of range.
    // Without --poll the value stays unset, which later checks can tell from a given one.
    if (ok && seconds >= ExtraSettings::kMinLivePoll && seconds <= ExtraSettings::kMaxLivePoll) o.poll = seconds;
    else
      o.error = QCoreApplication::translate("CommandLine", "--poll には 5〜3600 の秒数を指定します: %1")
                    .arg(parser.p.value(parser.poll));
  }
  // The combinations are checked only when each value could be read, so a value's error is not
  // replaced by a later one. In the chain below the first match wins: a --live without --trip is
  // reported before a bad route number.
  if (!o.error.isEmpty()) return o;
  // The feed's address is not repeated in a message: it may carry an access key.
  if (parser.p.isSet(parser.live) && o.live.isEmpty())
    o.error = QCoreApplication::translate("CommandLine", "--live にはフィードの URL かファイルを指定します");
  else if (parser.p.isSet(parser.live) && (o.route.isEmpty() || o.trip.isEmpty()))
    o.error = QCoreApplication::translate("CommandLine", "--live には --route と --trip が要ります");
  else if (!o.live.isEmpty() && o.records())
    o.error = QCoreApplication::translate("CommandLine", "--live と --record は一緒に使えません");
  else if (o.poll && o.live.isEmpty())
    o.error = QCoreApplication::translate("CommandLine", "--poll は --live と一緒に使います");
  else if (o.speed && !o.live.isEmpty())
    o.error = QCoreApplication::translate("CommandLine", "--speed は時刻表の運行のためのもので、--live とは使えません");
  else if (parser.p.isSet(parser.route) && !digitsOnly(o.route))
    o.error = QCoreApplication::translate("CommandLine", "--route には系統番号 (数字) を指定します: %1")
                  .arg(o.route);
  else if (parser.p.isSet(parser.section) && !digitsOnly(o.section))
    o.error = QCoreApplication::translate("CommandLine", "--section には区間 (数字) を指定します: %1")
                  .arg(o.section);
  else if ((parser.p.isSet(parser.section) || parser.p.isSet(parser.trip)) && o.route.isEmpty())
    o.error = QCoreApplication::translate("CommandLine", "--section と --trip には --route が要ります");
  else if (parser.p.isSet(parser.trip) && o.trip.isEmpty())
    o.error = QCoreApplication::translate("CommandLine", "--trip には便 (trip_id) か list を指定します");
  else if (o.speed && o.trip.isEmpty())
    o.error = QCoreApplication::translate("CommandLine", "--speed は --trip と一緒に使います");
  if (o.error.isEmpty()) parseRecord(parser, o);
  return o;
}

// A fresh parser is enough, since the text comes from the declared options and not from any parsed
// line.
QString helpText() { return Parser().p.helpText(); }

QString versionText() { return QStringLiteral("Zir4 %1").arg(QStringLiteral(ZIR4_VERSION)); }

}  // namespace CommandLine
