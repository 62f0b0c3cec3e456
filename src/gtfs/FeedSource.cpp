// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/FeedSource.h"

#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace Gtfs {

const QStringList& feedFileNames() {
  static const QStringList names{"agency.txt",     "stops.txt",        "routes.txt",
                                 "trips.txt",      "stop_times.txt",   "fare_attributes.txt",
                                 "fare_rules.txt", "translations.txt", "frequencies.txt"};
  return names;
}

QString cancelledText() { return QCoreApplication::translate("Gtfs", "読み込みを中止しました"); }

namespace {

QString tooLarge(const QString& name, qint64 limit) {
  return QCoreApplication::translate("Gtfs", "%1 が大きすぎます (1 ファイルの上限 %2 MiB)")
      .arg(name)
      .arg(limit >> 20);
}

QString tooLargeTogether(const QString& name, qint64 limit) {
  return QCoreApplication::translate("Gtfs", "%1 までのファイルが合わせて大きすぎます (合計の上限 %2 MiB)")
      .arg(name)
      .arg(limit >> 20);
}

// The size of the next file against both limits; the error names the one it passes.
QString sizeProblem(const QString& name, qint64 size, qint64& total, const FeedLimits& limits) {
  if (size > limits.fileBytes) return tooLarge(name, limits.fileBytes);
  total += size;
  if (total > limits.totalBytes) return tooLargeTogether(name, limits.totalBytes);
  return {};
}

FeedFiles fromFolder(const QString& path, const FeedLimits& limits) {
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
  qint64 total = 0;
  for (const QString& name : feedFileNames()) {
    if (limits.cancelled()) {
      feed.error = cancelledText();
      return feed;
    }
    const QFileInfo info(dir.filePath(name));
    if (!info.exists()) continue;
    if (!info.isFile()) {
      feed.error = QCoreApplication::translate("Gtfs", "%1 は普通のファイルではありません").arg(name);
      return feed;
    }
    if (const QString problem = sizeProblem(name, info.size(), total, limits); !problem.isEmpty()) {
      feed.error = problem;
      return feed;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
      feed.error = QCoreApplication::translate("Gtfs", "%1 を開けません (%2)").arg(name, file.errorString());
      return feed;
    }
    // No further than the size taken above, should the file grow meanwhile.
    QByteArray bytes = file.read(info.size());
    if (file.error() != QFileDevice::NoError) {
      feed.error = QCoreApplication::translate("Gtfs", "%1 を読めません (%2)").arg(name, file.errorString());
      return feed;
    }
    feed.files.insert(name, bytes);
  }
  return feed;
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

FeedFiles fromZip(const QString& path, const FeedLimits& limits) {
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
  qint64 total = 0;
  for (const QString& name : feedFileNames()) {
    const auto it = entries.constFind(prefixes.front() + name);
    if (it == entries.constEnd()) continue;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), *it, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      feed.error = QCoreApplication::translate("Gtfs", "%1: zip の中の %2 を読めません (%3)")
                       .arg(path, name, QString::fromUtf8(zip_strerror(archive.get())));
      return feed;
    }
    if (const QString problem =
            sizeProblem(name, qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(limits.totalBytes) + 1)),
                        total, limits);
        !problem.isEmpty()) {
      feed.error = problem;
      return feed;
    }
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive.get(), *it, 0));
    if (!file) {
      feed.error = QCoreApplication::translate("Gtfs", "%1: zip の中の %2 を開けません (%3)")
                       .arg(path, name, QString::fromUtf8(zip_strerror(archive.get())));
      return feed;
    }
    // Read in pieces, so a cancel is seen while a large member unpacks.
    constexpr qsizetype kPiece = qsizetype(4) << 20;
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    qsizetype got = 0;
    QString reason;
    while (got < bytes.size()) {
      if (limits.cancelled()) {
        feed.error = cancelledText();
        return feed;
      }
      const zip_int64_t n =
          zip_fread(file.get(), bytes.data() + got, zip_uint64_t(std::min(kPiece, bytes.size() - got)));
      if (n < 0) {
        reason = QString::fromUtf8(zip_file_strerror(file.get()));
        break;
      }
      if (n == 0) {
        reason = QCoreApplication::translate("Gtfs", "%1 バイトのはずが %2 バイトで終わっています")
                     .arg(bytes.size())
                     .arg(got);
        break;
      }
      got += qsizetype(n);
    }
    if (!reason.isEmpty()) {
      feed.error = QCoreApplication::translate("Gtfs", "%1: zip の中の %2 を読めません (%3)")
                       .arg(path, name, reason);
      return feed;
    }
    feed.files.insert(name, bytes);
  }
  return feed;
}

}  // namespace

FeedFiles readFeedFiles(const QString& path, const FeedLimits& limits) {
  const QFileInfo info(path);
  FeedFiles feed;
  if (info.isDir())
    feed = fromFolder(path, limits);
  else if (info.isFile())
    feed = fromZip(path, limits);
  else if (info.exists())  // a device or a pipe would never end, or never open
    feed.error = QCoreApplication::translate("Gtfs", "%1 は普通のファイルでもフォルダーでもありません").arg(path);
  else
    feed.error = QCoreApplication::translate("Gtfs", "%1 がありません").arg(path);
  if (!feed.error.isEmpty()) feed.files.clear();
  feed.limits = limits;
  return feed;
}

}  // namespace Gtfs
