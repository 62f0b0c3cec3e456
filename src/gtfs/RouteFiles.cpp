#include "gtfs/RouteFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "gtfs/Csv.h"

namespace Gtfs {

QByteArray timetableCsv(const std::vector<TimetableRow>& rows) {
  QString text = QStringLiteral("trip_id,service_id,headsign,stop_index,arrival,departure\n");
  for (const TimetableRow& row : rows)
    text += csvField(row.tripId) + u',' + csvField(row.serviceId) + u',' + csvField(row.headsign) + u',' +
            QString::number(row.stopIndex) + u',' + row.arrival + u',' + row.departure + u'\n';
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
  // All written to their temporary files first, so a full disk leaves the old files as they were.
  std::vector<std::unique_ptr<QSaveFile>> saves;
  for (const auto& [path, data] : files) {
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
      return QStringLiteral("%1 は普通のファイルではないので書けません").arg(path);
    auto save = std::make_unique<QSaveFile>(path);
    if (!save->open(QIODevice::WriteOnly) || save->write(*data) != data->size())
      return QStringLiteral("%1 を書けません (%2)").arg(path, save->errorString());
    saves.push_back(std::move(save));
  }
  for (size_t i = 0; i < saves.size(); ++i)
    if (!saves[i]->commit())
      return QStringLiteral("%1 を書けません (%2)").arg(files[i].first, saves[i]->errorString());
  return {};
}

}  // namespace Gtfs
