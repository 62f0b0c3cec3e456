// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The container and codecs of a video file, chosen by its extension.
#include <QString>
#include <optional>

namespace Container {

struct Choice {
  QString extension;    // "webm", "mkv", "mp4"
  QString muxer;        // GStreamer element name
  QString videoEncoder;  // element with its properties, gst-launch style
  QString audioEncoder;
  QString videoParser;  // between encoder and muxer; may be empty
  QString audioParser;
};

// Null for an extension no container is known for.
std::optional<Choice> forPath(const QString& path);
// "webm, mkv, mp4", for messages.
QString knownExtensions();

}  // namespace Container
