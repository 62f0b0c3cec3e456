// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/Container.h"

#include <QFileInfo>

namespace Container {
namespace {

// Realtime VP9 at its fastest: the board is mostly still, flat colour, so quality holds. One
// thread: for a frame this small, handing rows to more costs more than it gains.
const QString kVp9 = QStringLiteral("vp9enc deadline=1 cpu-used=8 threads=1 end-usage=cq cq-level=20");
const QString kOpus = QStringLiteral("opusenc bitrate=128000");
// Constant quality; the board's sharp lamp edges need no high bitrate at that setting.
const QString kX264 = QStringLiteral("x264enc speed-preset=veryfast pass=quant quantizer=20 key-int-max=300");

}  // namespace

std::optional<Choice> forPath(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("webm"))
    return Choice{ext, QStringLiteral("webmmux"), kVp9, kOpus, {}, {}};
  if (ext == QLatin1String("mkv"))
    return Choice{ext, QStringLiteral("matroskamux"), kVp9, kOpus, {}, {}};
  if (ext == QLatin1String("mp4"))
    return Choice{ext, QStringLiteral("mp4mux"),
                  kX264 + QStringLiteral(" ! video/x-h264,profile=high"),
                  QStringLiteral("avenc_aac bitrate=192000"), QStringLiteral("h264parse"),
                  QStringLiteral("aacparse")};
  return std::nullopt;
}

QString knownExtensions() { return QStringLiteral(".webm, .mkv, .mp4"); }

}  // namespace Container
