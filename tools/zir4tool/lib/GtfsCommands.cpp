// SPDX-License-Identifier: GPL-3.0-or-later
#include "GtfsCommands.h"

#include <QCoreApplication>
#include <QDir>

#include "ToolOutput.h"
#include "gtfs/Import.h"
#include "kana/KanaReading.h"

namespace GtfsCommands {

// Runs the two gtfs subcommands on a GTFS-JP feed and turns each outcome into an exit code. run
// picks list or import, and both get their feed through load, which has already told err the
// reason when it returns null. import checks its whole command line first, then has Gtfs write one
// pattern or all of them. Results go to out, warnings and problems to err, and a lost write to out
// ends in lostOutput with exit code 1.
const char* const kUsage = QT_TRANSLATE_NOOP(
    "zir4tool",
    "  zir4tool gtfs list FEED            GTFS-JP の系統パターンを 1 行ずつ書く (route_id, パターン, "
    "停留所数,\n"
    "                                     便数, 始点, 終点, 系統名; タブ区切り)\n"
    "  zir4tool gtfs import FEED OUTDIR --route ROUTE_ID [--pattern K] [--number N [--force]]\n"
    "                                     1 パターンを OUTDIR/N.hy3, Ntp.csv, Ntt.csv に書き、N "
    "を最後の行に書く\n"
    "                                     (もうある系統 N は --force のときだけ置き換える)\n"
    "  zir4tool gtfs import FEED OUTDIR --all\n"
    "                                     全パターンを空いた番号に書き、OUTDIR/gtfs-index.csv "
    "に一覧を書く\n");

namespace {

// False when the line did not go out (a full disk, a closed pipe).
bool line(QIODevice& device, const QString& text) {
  // Tabs separate the fields; one inside a field (from the feed) is escaped like any control.
  QStringList fields = text.split(u'\t');
  // Escaped field by field after the split: escaping the whole line would turn the separating tabs
  // into escapes too.
  for (QString& field : fields) field = ToolOutput::printable(field);
  return ToolOutput::put(device, (fields.join(u'\t') + u'\n').toUtf8());
}

// Reports on err, since out is the device that failed, and returns 1 so that a caller can return
// the call itself.
int lostOutput(QIODevice& out, QIODevice& err) {
  line(err,
       QCoreApplication::translate("zir4tool", "標準出力: 書き出せませんでした (%1)").arg(out.errorString()));
  return 1;
}

// A feed that loads but holds nothing to import is refused here too, so a caller that gets a feed
// has something to work on.
std::shared_ptr<Gtfs::LoadedFeed> load(const QString& path, QIODevice& err) {
  Gtfs::LoadResult result = Gtfs::loadFeed(path);
  if (!result.loaded) {
    line(err, result.error);
    return nullptr;
  }
  if (const QString nothing = Gtfs::nothingToImport(*result.loaded); !nothing.isEmpty()) {
    line(err, path + QStringLiteral(": ") + nothing);
    return nullptr;
  }
  return result.loaded;
}

// The callback keeps a reference to kana, so the KanaReading must outlive the options and every
// import that uses them.
Gtfs::BuildOptions buildOptions(KanaReading& kana) {
  Gtfs::BuildOptions options;
  options.reading = [&kana](const QString& text) { return kana.reading(text); };
  return options;
}

int list(const QString& feedPath, QIODevice& out, QIODevice& err) {
  const auto feed = load(feedPath, err);
  if (!feed) return 1;
  // Warnings do not change the exit code, and out keeps only pattern lines.
  for (const QString& w : feed->feed->warnings) line(err, w);
  for (const Gtfs::Pattern& pattern : feed->patterns)
    if (!line(out, Gtfs::patternLine(*feed, pattern))) return lostOutput(out, err);
  return 0;
}

// Written directly because line() would escape the line breaks inside the text.
int usage(QIODevice& err) {
  err.write(QCoreApplication::translate("zir4tool", kUsage).toUtf8());
  return 2;
}

int import(const QStringList& args, QIODevice& out, QIODevice& err) {
  if (args.size() < 3) return usage(err);
  const QString feedPath = args[1], outDir = args[2];
  QString routeId;
  // 0 means that no --number was given.
  int pattern = 1, number = 0;
  bool all = false, force = false;
  for (qsizetype i = 3; i < args.size(); ++i) {
    const QString& a = args[i];
    bool ok = true;
    if (a == "--all")
      all = true;
    else if (a == "--force")
      force = true;
    else if (a == "--route" && i + 1 < args.size())
      routeId = args[++i];
    else if (a == "--pattern" && i + 1 < args.size())
      pattern = args[++i].toInt(&ok);
    else if (a == "--number" && i + 1 < args.size())
      number = args[++i].toInt(&ok);
    else
      return usage(err);
    // Runs after each option, so the first bad value is the one reported. a stays bound to the
    // option while i has moved on: in "--pattern 0" at index 3, a is --pattern and args[i] is the
    // 0 at index 4. A number of 0 passes as the unset default, so an explicit --number 0 needs its
    // own test.
    if (!ok || pattern < 1 || number < 0 || number > Gtfs::kMaxRouteNumber ||
        (a == "--number" && number == 0)) {
      line(err, QCoreApplication::translate("zir4tool", "%1 %2: 数が正しくありません").arg(a, args[i]));
      return 2;
    }
  }
  // --all chooses every number itself.
  if (all == !routeId.isEmpty() || (all && (number != 0 || force)) || (force && number == 0)) return usage(err);
  const auto feed = load(feedPath, err);
  if (!feed) return 1;
  KanaReading kana;
  if (all) {
    const Gtfs::ImportAllResult result = Gtfs::importAll(*feed, outDir, outDir, buildOptions(kana));
    for (const QString& w : result.warnings) line(err, w);
    // line() stands to the left of && below, so every entry is still tried after one has failed,
    // and a single failure keeps printed false.
    bool printed = true;
    for (const auto& [p, n] : result.written)
      printed = line(out, QStringLiteral("%1\t%2\t%3")
                              .arg(n)
                              .arg(feed->feed->routes[size_t(p->route)].id)
                              .arg(p->number)) &&
                printed;
    // Tested after the loop, so whatever was written before the error is still listed on out.
    if (!result.error.isEmpty()) {
      line(err, result.error);
      return 1;
    }
    return printed ? 0 : lostOutput(out, err);
  }
  const Gtfs::Pattern* chosen = feed->find(routeId, pattern);
  if (!chosen) {
    // find gives null both for an unknown route and for an unknown pattern of a known one;
    // routeIndex tells them apart.
    line(err, feed->feed->routeIndex.contains(routeId)
                  ? QCoreApplication::translate("zir4tool", "%1: route_id %2 のパターン %3 はありません")
                        .arg(feedPath, routeId)
                        .arg(pattern)
                  : QCoreApplication::translate("zir4tool", "%1: route_id %2 はフィードにありません")
                        .arg(feedPath, routeId));
    return 1;
  }
  const Gtfs::ImportResult result =
      Gtfs::importPattern(*feed, *chosen, outDir, outDir, number, buildOptions(kana), force);
  for (const QString& w : result.warnings) line(err, w);
  if (!result.error.isEmpty()) {
    // The hint at --force is added only when the number is taken, the refusal that option lifts.
    line(err, result.numberTaken
                  ? QCoreApplication::translate("zir4tool", "%1 (置き換えるには --force)").arg(result.error)
                  : result.error);
    return 1;
  }
  return line(out, QString::number(result.number)) ? 0 : lostOutput(out, err);
}

}  // namespace

// value(0) yields an empty string for an empty list, where args[0] would be out of range, so a
// bare "gtfs" reaches the usage text.
int run(const QStringList& args, QIODevice& out, QIODevice& err) {
  try {
    if (args.value(0) == "list" && args.size() == 2) return list(args[1], out, err);
    if (args.value(0) == "import") return import(args, out, err);
  } catch (const std::bad_alloc&) {
    line(err, QCoreApplication::translate("zir4tool", "メモリーが足りません"));
    return 1;
  }
  return usage(err);
}

}  // namespace GtfsCommands
