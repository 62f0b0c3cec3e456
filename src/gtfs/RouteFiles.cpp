// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/RouteFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>

#include "formats/Csv.h"
#include "formats/Timetable.h"

namespace Gtfs {

QByteArray timetableCsv(const std::vector<TimetableRow>& rows) {
  QString text = QLatin1String(Timetable::kHeader) + u'\n';
  for (const TimetableRow& row : rows)
    text += csvField(row.tripId) + u',' + csvField(row.serviceId) + u',' + csvField(row.headsign) + u',' +
            QString::number(row.stopIndex) + u',' + row.arrival + u',' + row.departure + u',' +
            csvField(row.stopId) + u',' + QString::number(row.stopSequence) + u',' + csvField(row.routeId) +
            u'\n';
  return text.toUtf8();
}

RouteBytes encodeRoute(const BuiltRoute& route) {
  RouteBytes bytes;
  bytes.hy3 = DataIo::writeHy3(route.records, &bytes.error);
  bytes.tape = mdlM_Tape::writeScript(route.tape);
  bytes.timetable = timetableCsv(route.timetable);
  return bytes;
}

int chooseRouteNumber(const QString& shortName, const std::function<bool(int)>& taken) {
  QString digits;
  for (QChar c : shortName)
    if (c >= u'0' && c <= u'9') digits += c;
  bool ok = false;
  const int wanted = digits.size() <= 5 ? digits.toInt(&ok) : 0;
  if (ok && wanted >= 1 && !taken(wanted)) return wanted;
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
  return QFileInfo::exists(hy3Path(fareFolder, number)) || QFileInfo::exists(tapePath(tapeFolder, number)) ||
         QFileInfo::exists(timetablePath(fareFolder, number));
}

QString writeRouteFiles(const QString& fareFolder, const QString& tapeFolder, int number,
                        const RouteBytes& bytes) {
  if (!bytes.error.isEmpty()) return bytes.error;
  const std::pair<QString, const QByteArray*> files[] = {
      {hy3Path(fareFolder, number), &bytes.hy3},
      {tapePath(tapeFolder, number), &bytes.tape},
      {timetablePath(fareFolder, number), &bytes.timetable}};
  // All three go to temporary files beside their places first, so a full disk leaves the old
  // files as they were; then each is renamed over its place. No sync to disk for each: a feed
  // of a hundred routes would wait seconds for it, and the files can be made again from the feed.
  std::vector<std::unique_ptr<QTemporaryFile>> staged;
  for (const auto& [path, data] : files) {
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
      return QCoreApplication::translate("Gtfs", "%1 は普通のファイルではないので書けません").arg(path);
    auto file = std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX"));
    if (!file->open() || file->write(*data) != data->size() || !file->flush())
      return QCoreApplication::translate("Gtfs", "%1 を書けません (%2)").arg(path, file->errorString());
    // A temporary file is the owner's alone; the route's files are read like any other.
    const QFileInfo old(path);
    file->setPermissions(old.exists()
                             ? old.permissions()
                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                   QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    file->close();
    staged.push_back(std::move(file));
  }
  for (size_t i = 0; i < staged.size(); ++i) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(staged[i]->fileName()).toStdString(),
                            QFile::encodeName(files[i].first).toStdString(), error);
    if (error)
      return QCoreApplication::translate("Gtfs", "%1 を書けません (%2)")
          .arg(files[i].first, QString::fromLocal8Bit(error.message()));
    staged[i]->setAutoRemove(false);
  }
  return {};
}

}  // namespace Gtfs
