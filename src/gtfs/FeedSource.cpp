// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/FeedSource.h"

#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace Gtfs {

const QStringList& feedFileNames() {
  static const QStringList names{"agency.txt",     "stops.txt",       "routes.txt",
                                 "trips.txt",      "stop_times.txt",  "fare_attributes.txt",
                                 "fare_rules.txt", "translations.txt"};
  return names;
}

namespace {

QString tooLarge(const QString& name) {
  return QCoreApplication::translate("Gtfs", "%1 が大きすぎます (上限 %2 MiB)")
      .arg(name)
      .arg(kMaxFeedFileBytes >> 20);
}

FeedFiles fromFolder(const QString& path) {
  FeedFiles feed;
  QDir dir(path);
  if (!dir.exists("stops.txt")) {
    // One folder below holding the feed, as an unpacked archive often is.
    QStringList inner;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (QFileInfo(dir.filePath(sub + "/stops.txt")).isFile()) inner << sub;
    if (inner.size() != 1) {
      feed.error =
          inner.isEmpty()
              ? QCoreApplication::translate(
                    "Gtfs",
                    "%1: stops.txt がありません (フォルダーの直下にも、その中の 1 つのフォルダーにも)")
                    .arg(path)
              : QCoreApplication::translate("Gtfs", "%1: stops.txt のあるフォルダーが %2 つあります")
                    .arg(path)
                    .arg(inner.size());
      return feed;
    }
    dir.cd(inner.front());
  }
  for (const QString& name : feedFileNames()) {
    const QFileInfo info(dir.filePath(name));
    if (!info.exists()) continue;
    if (!info.isFile()) {
      feed.error = QCoreApplication::translate("Gtfs", "%1 は普通のファイルではありません").arg(name);
      return feed;
    }
    if (info.size() > kMaxFeedFileBytes) {
      feed.error = tooLarge(name);
      return feed;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
      feed.error = QCoreApplication::translate("Gtfs", "%1 を開けません (%2)").arg(name, file.errorString());
      return feed;
    }
    feed.files.insert(name, file.readAll());
    if (file.error() != QFileDevice::NoError) {
      feed.error = QCoreApplication::translate("Gtfs", "%1 を読めません (%2)").arg(name, file.errorString());
      return feed;
    }
  }
  return feed;
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

FeedFiles fromZip(const QString& path) {
  FeedFiles feed;
  int code = 0;
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    feed.error = QCoreApplication::translate("Gtfs", "%1: zip として開けません (%2)")
                     .arg(path, QString::fromUtf8(zip_error_strerror(&error)));
    zip_error_fini(&error);
    return feed;
  }
  // Where stops.txt is decides the folder: the top, or one folder.
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  QHash<QString, zip_uint64_t> entries;
  QStringList prefixes;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    if (!raw) continue;
    const QString name = QString::fromUtf8(raw);
    entries.insert(name, zip_uint64_t(i));
    const qsizetype slash = name.lastIndexOf('/');
    const QString prefix = name.left(slash + 1);
    if (name.mid(slash + 1) == QLatin1String("stops.txt") && prefix.count('/') <= 1) prefixes << prefix;
  }
  if (prefixes.size() != 1) {
    feed.error =
        prefixes.isEmpty()
            ? QCoreApplication::translate(
                  "Gtfs", "%1: stops.txt がありません (zip の直下にも、その中の 1 つのフォルダーにも)")
                  .arg(path)
            : QCoreApplication::translate("Gtfs", "%1: stops.txt が %2 か所にあります")
                  .arg(path)
                  .arg(prefixes.size());
    return feed;
  }
  for (const QString& name : feedFileNames()) {
    const auto it = entries.constFind(prefixes.front() + name);
    if (it == entries.constEnd()) continue;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), *it, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      feed.error = QCoreApplication::translate("Gtfs", "%1: zip の中の %2 を読めません").arg(path, name);
      return feed;
    }
    if (st.size > zip_uint64_t(kMaxFeedFileBytes)) {
      feed.error = tooLarge(name);
      return feed;
    }
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive.get(), *it, 0));
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    qsizetype got = 0;
    if (file) {
      while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, zip_uint64_t(bytes.size() - got));
        if (n <= 0) break;
        got += qsizetype(n);
      }
    }
    if (!file || got != bytes.size()) {
      feed.error = QCoreApplication::translate("Gtfs", "%1: zip の中の %2 を読めません (%3)")
                       .arg(path, name, QString::fromUtf8(zip_strerror(archive.get())));
      return feed;
    }
    feed.files.insert(name, bytes);
  }
  return feed;
}

}  // namespace

FeedFiles readFeedFiles(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return fromFolder(path);
  if (info.isFile()) return fromZip(path);
  FeedFiles feed;
  feed.error = QCoreApplication::translate("Gtfs", "%1 がありません").arg(path);
  return feed;
}

}  // namespace Gtfs
