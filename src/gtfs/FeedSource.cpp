// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/FeedSource.h"

#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>

namespace Gtfs {

// Finds a feed in a folder or a zip and hands its files over as one FeedFiles. The reader for
// either form first settles which folder holds stops.txt, then walks this list in order, skips
// names the feed lacks, and adds up sizes against the limits before reading. Files are loaded as
// bytes, except the streamed one, which becomes a factory of readers over a file already opened.
// FeedFiles::open later hides that difference from its caller. A failure comes back as text in
// error, and readFeedFiles then drops whatever had been gathered.
const QStringList& feedFileNames() {
  static const QStringList names{"agency.txt",     "stops.txt",        "routes.txt",
                                 "trips.txt",      "stop_times.txt",   "fare_attributes.txt",
                                 "fare_rules.txt", "translations.txt", "frequencies.txt"};
  return names;
}

bool isStreamedFile(const QString& name) { return name == QLatin1String("stop_times.txt"); }

// A stream goes before bytes of the same name; a name in neither map gives an empty function,
// which the caller must test for before calling.
FeedPieces FeedFiles::open(const QString& name) const {
  if (const auto it = streams.constFind(name); it != streams.constEnd()) return (*it)();
  const auto it = files.constFind(name);
  if (it == files.constEnd()) return {};
  // The closure holds its own QByteArray, which shares the data, so the reader stays valid after
  // this FeedFiles is gone. Each open starts again at 0, and once at reaches the size n is 0, the
  // agreed sign of the end.
  return [bytes = *it, at = qsizetype(0)](char* buffer, qint64 room, QString*) mutable -> qint64 {
    const qsizetype n = std::min(qsizetype(room), bytes.size() - at);
    std::memcpy(buffer, bytes.constData() + at, size_t(n));
    at += n;
    return n;
  };
}

QString cancelledText() { return QCoreApplication::translate("Gtfs", "読み込みを中止しました"); }

namespace {

QString tooLarge(const QString& name, qint64 limit) {
  // The shift turns bytes into MiB: 536870912 >> 20 is 512.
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
    // Looked at only when the top has no stops.txt; a feed at the top wins over others below it.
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
    // Seen between files: a file being read whole here is finished before a cancel takes effect.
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
    // Shared because std::function needs captures it can copy and a QFile cannot be copied.
    // Opening now, even for a stream, reports a failure here rather than during parsing.
    auto file = std::make_shared<QFile>(info.filePath());
    if (!file->open(QIODevice::ReadOnly)) {
      feed.error = QCoreApplication::translate("Gtfs", "%1 を開けません (%2)").arg(name, file->errorString());
      return feed;
    }
    if (isStreamedFile(name)) {
      // No further than the size taken above, should the file grow meanwhile.
      feed.streams.insert(name, [file, name, left = info.size()]() mutable -> FeedPieces {
        // left is copied for each reader, but the position belongs to the shared QFile. A second
        // reader would go on where the first stopped, so a stream is to be read once.
        return [file, name, left](char* buffer, qint64 room, QString* error) mutable -> qint64 {
          // With left at 0 this asks for nothing and gets 0, which ends the stream.
          const qint64 got = file->read(buffer, std::min(room, left));
          if (got < 0) {
            *error = QCoreApplication::translate("Gtfs", "%1 を読めません (%2)").arg(name, file->errorString());
            return -1;
          }
          left -= got;
          return got;
        };
      });
      continue;
    }
    // No further than the size taken above, should the file grow meanwhile.
    QByteArray bytes = file->read(info.size());
    // read() gives back an empty array for an empty file and for a failure alike, so the error
    // state has to tell them apart.
    if (file->error() != QFileDevice::NoError) {
      feed.error = QCoreApplication::translate("Gtfs", "%1 を読めません (%2)").arg(name, file->errorString());
      return feed;
    }
    feed.files.insert(name, bytes);
  }
  return feed;
}

struct ZipCloser {
  void operator()(zip_t* z) const {
    // A shared_ptr built from a null pointer with a deleter still calls that deleter, hence the
    // test. Discarding closes the archive without writing anything.
    if (z) zip_discard(z);
  }
};

FeedFiles fromZip(const QString& path, const FeedLimits& limits) {
  FeedFiles feed;
  int code = 0;
  // Shared with the streams of the files read later.
  std::shared_ptr<zip_t> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code), ZipCloser());
  if (!archive) {
    // With no archive to ask, the text has to come from the code. It is copied into the message
    // before zip_error_fini frees it.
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
    // Of two entries with the same name, the later one is kept.
    entries.insert(name, zip_uint64_t(i));
    const qsizetype slash = name.lastIndexOf('/');
    // Without a slash lastIndexOf gives -1, so the prefix is empty and the whole name is compared.
    // "feed/stops.txt" gives "feed/" with one slash and counts; "a/b/stops.txt" gives two and is
    // passed over.
    const QString prefix = name.left(slash + 1);
    if (name.mid(slash + 1) == QLatin1String("stops.txt") && prefix.count('/') <= 1) prefixes << prefix;
  }
  // Unlike in a folder, a stops.txt at the top and another one folder down are refused as two
  // places.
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
    // st.size is unsigned and could turn negative as a qint64. Cut to one byte over the total
    // limit, it stays positive and is still refused: with a total of 1 GiB, a claimed 2^63 becomes
    // 2^30 + 1.
    if (const QString problem =
            sizeProblem(name, qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(limits.totalBytes) + 1)),
                        total, limits);
        !problem.isEmpty()) {
      feed.error = problem;
      return feed;
    }
    // The member keeps the archive open until it is closed itself.
    std::shared_ptr<zip_file_t> file(zip_fopen_index(archive.get(), *it, 0), [archive](zip_file_t* f) {
      if (f) zip_fclose(f);
    });
    if (!file) {
      feed.error = QCoreApplication::translate("Gtfs", "%1: zip の中の %2 を開けません (%3)")
                       .arg(path, name, QString::fromUtf8(zip_strerror(archive.get())));
      return feed;
    }
    const qint64 size = qint64(st.size);
    // Up to room bytes of the member; got counts what came. An empty reason: read whole.
    const auto read = [file, size](char* buffer, qint64 room, qint64& got, QString& reason) -> qint64 {
      // The stated size bounds what is taken, however much the member unpacks to, and keeps a
      // whole read inside its buffer.
      const qint64 want = std::min(room, size - got);
      if (want <= 0) return 0;
      const zip_int64_t n = zip_fread(file.get(), buffer, zip_uint64_t(want));
      if (n < 0) {
        reason = QString::fromUtf8(zip_file_strerror(file.get()));
        return -1;
      }
      // Zero bytes before the stated size means the member ends early. It is made an error, as a
      // plain 0 would pass for a normal end.
      if (n == 0) {
        reason = QCoreApplication::translate("Gtfs", "%1 バイトのはずが %2 バイトで終わっています").arg(size).arg(got);
        return -1;
      }
      got += n;
      return n;
    };
    const auto unreadable = [path, name](const QString& reason) {
      return QCoreApplication::translate("Gtfs", "%1: zip の中の %2 を読めません (%3)").arg(path, name, reason);
    };
    if (isStreamedFile(name)) {
      feed.streams.insert(name, [read, unreadable]() -> FeedPieces {
        return [read, unreadable, got = qint64(0)](char* buffer, qint64 room, QString* error) mutable {
          QString reason;
          const qint64 n = read(buffer, room, got, reason);
          if (n < 0) *error = unreadable(reason);
          return n;
        };
      });
      continue;
    }
    // Read in pieces, so a cancel is seen while a large member unpacks.
    constexpr qsizetype kPiece = qsizetype(4) << 20;
    // Left unfilled because the loop below either writes all size bytes or returns with an error.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
      if (limits.cancelled()) {
        feed.error = cancelledText();
        return feed;
      }
      QString reason;
      // kPiece may be more than the space left in bytes; read cuts it to size - got and moves got
      // on itself. For 10 MiB the pieces are at most 4, 4 and 2 MiB.
      if (read(bytes.data() + got, kPiece, got, reason) < 0) {
        feed.error = unreadable(reason);
        return feed;
      }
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
  // An error may come after some files were taken. Clearing them keeps a partial feed from being
  // used and lets go of the open handles the streams hold.
  if (!feed.error.isEmpty()) {
    feed.files.clear();
    feed.streams.clear();
  }
  // Neither reader fills this in, so it is set here, for the parsing that follows to keep to the
  // same limits and cancel flag.
  feed.limits = limits;
  return feed;
}

}  // namespace Gtfs
