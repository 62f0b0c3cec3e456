// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/RouteFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <memory>
#include <set>

#include "formats/Timetable.h"
#include "support/SafeFile.h"

namespace Gtfs {

// Encodes a built route as three byte arrays, finds it a free number and puts the files in two
// folders. An encoding error travels in the bytes until writeRouteFiles() returns it, before the
// disk is touched. Writing has two phases: all three bodies are staged under marked names, then
// commit() renames them into place. The staged fare table divides the phases:
// finishInterruptedWrites() commits the sets that have one and deletes the other leftovers.
// writeRouteFiles() does not call it, so that is up to the caller.
RouteBytes encodeRoute(const BuiltRoute& route) {
  RouteBytes bytes;
  bytes.hy3 = DataIo::writeHy3(route.records, &bytes.error);
  bytes.tape = mdlM_Tape::writeScript(route.tape);
  bytes.timetable = Timetable::write(route.timetable);
  return bytes;
}

// Digits are gathered from anywhere in the name, so "A12-3" gives 123; only ASCII digits count.
// Leading zeros use up the five places: "00012" gives 12, but "000012" gives 0.
int shortNameNumber(const QString& shortName) {
  QString digits;
  for (QChar c : shortName)
    if (c >= u'0' && c <= u'9') digits += c;
  bool ok = false;
  const int wanted = digits.size() <= 5 ? digits.toInt(&ok) : 0;
  return ok && wanted >= 1 ? wanted : 0;
}

// The search starts again at 1, not near the wanted number: with 1, 2 and 12 in use, "12" gives 3.
int chooseRouteNumber(const QString& shortName, const std::function<bool(int)>& taken) {
  const int wanted = shortNameNumber(shortName);
  if (wanted > 0 && !taken(wanted)) return wanted;
  for (int n = 1; n <= kMaxRouteNumber; ++n)
    if (!taken(n)) return n;
  return 0;
}

namespace {
QString hy3Path(const QString& folder, int n) { return QDir(folder).filePath(QString::number(n) + ".hy3"); }
QString tapePath(const QString& folder, int n) {
  return QDir(folder).filePath(QString::number(n) + "tp.csv");
}
QString timetablePath(const QString& folder, int n) {
  return QDir(folder).filePath(QString::number(n) + "tt.csv");
}
}  // namespace

bool routeNumberTaken(const QString& fareFolder, const QString& tapeFolder, int number) {
  // A set staged whole is a route the next write finishes.
  return QFileInfo::exists(hy3Path(fareFolder, number)) || QFileInfo::exists(tapePath(tapeFolder, number)) ||
         QFileInfo::exists(timetablePath(fareFolder, number)) ||
         QFileInfo::exists(hy3Path(fareFolder, number) + QStringLiteral(".gtfs-new"));
}

namespace {

// Empty except in tests. commit() calls it, so a hook also fires for the renames of
// finishInterruptedWrites().
std::function<void(int)> g_renameHook;

const QString kStaged = QStringLiteral(".gtfs-new");
// Only the fare table is written under this mark. While it bears it the set is not complete and is
// never committed.
const QString kPart = QStringLiteral(".gtfs-part");

// One rename over the place, with the system's reason when it fails.
QString renameOver(const QString& from, const QString& to) {
  // The overload with an error_code reports failure without throwing. On POSIX the rename replaces
  // an existing target in one step.
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
  if (!error) return {};
  return QCoreApplication::translate("Gtfs", "%1 を書けません (%2)").arg(to, QString::fromLocal8Bit(error.message()));
}

struct RouteSet {
  QString hy3, tape, timetable;
};
RouteSet routeSet(const QString& fareFolder, const QString& tapeFolder, int number) {
  return {hy3Path(fareFolder, number), tapePath(tapeFolder, number), timetablePath(fareFolder, number)};
}

// The timetable and the script first, the fare table that makes the route last.
QString commit(const RouteSet& set) {
  // Counts the places passed, including those with nothing staged, so the hook sees 0, 1 and 2.
  int done = 0;
  for (const QString& path : {set.timetable, set.tape, set.hy3}) {
    if (g_renameHook) g_renameHook(done);
    // A missing staged file was already renamed by an earlier run. Skipping it lets commit() be
    // repeated: after a kill behind the first rename, the next run goes on with the script and the
    // fare table.
    if (QFileInfo::exists(path + kStaged))
      if (const QString error = renameOver(path + kStaged, path); !error.isEmpty()) return error;
    ++done;
  }
  return {};
}

}  // namespace

void setRenameHookForTests(std::function<void(int)> hook) { g_renameHook = std::move(hook); }

void finishInterruptedWrites(const QString& fareFolder, const QString& tapeFolder) {
  // Only names of the form this writer makes: N.hy3, Ntp.csv or Ntt.csv, then the mark.
  static const QRegularExpression ours(QStringLiteral("^([0-9]{1,5})(\\.hy3|tp\\.csv|tt\\.csv)\\.gtfs-(new|part)$"));
  std::set<int> complete;
  for (const QString& name : QDir(fareFolder).entryList({QStringLiteral("*.hy3") + kStaged}, QDir::Files)) {
    // The wildcard also lets through names such as "old.hy3.gtfs-new"; only a numbered one may
    // start a commit.
    const QRegularExpressionMatch m = ours.match(name);
    if (m.hasMatch()) complete.insert(m.captured(1).toInt());
  }
  // This must come before the removal below, which would otherwise delete staged files still
  // waiting for their rename.
  for (int number : complete) commit(routeSet(fareFolder, tapeFolder, number));
  for (const QString& folder : {fareFolder, tapeFolder})
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.gtfs-*")}, QDir::Files))
      if (ours.match(name).hasMatch()) QFile::remove(QDir(folder).filePath(name));
}

QString writeRouteFiles(const QString& fareFolder, const QString& tapeFolder, int number,
                        const RouteBytes& bytes) {
  if (!bytes.error.isEmpty()) return bytes.error;
  const RouteSet set = routeSet(fareFolder, tapeFolder, number);
  for (const QString& path : {set.hy3, set.tape, set.timetable})
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
      return QCoreApplication::translate("Gtfs", "%1 は普通のファイルではないので書けません").arg(path);
  // No sync to disk for each: a feed of a hundred routes would wait seconds for it, and the
  // files can be made again from the feed.
  QString why;
  // The fare table stands last and under kPart, so no kill during these writes can leave a set
  // that looks complete.
  const std::pair<QString, const QByteArray*> staged[] = {
      {set.timetable + kStaged, &bytes.timetable}, {set.tape + kStaged, &bytes.tape}, {set.hy3 + kPart, &bytes.hy3}};
  for (const auto& [path, data] : staged)
    if (!SafeFile::write(path, *data, &why)) {
      // All three are removed, whichever one failed; removing a file that was never made does no
      // harm.
      for (const auto& [written, unused] : staged) QFile::remove(written);
      // Cutting at the last dot drops the mark, so the message names "12tt.csv" and not
      // "12tt.csv.gtfs-new".
      return QCoreApplication::translate("Gtfs", "%1 を書けません (%2)").arg(path.left(path.lastIndexOf(u'.')), why);
    }
  // The turning point: before this rename a kill leaves the old set, after it the new set can be
  // finished from the staged files.
  if (const QString error = renameOver(set.hy3 + kPart, set.hy3 + kStaged); !error.isEmpty()) {
    for (const auto& [written, unused] : staged) QFile::remove(written);
    return error;
  }
  // On an error here the staged files stay, so that finishInterruptedWrites() can end the renames
  // later.
  return commit(set);
}

}  // namespace Gtfs
