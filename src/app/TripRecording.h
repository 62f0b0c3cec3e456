// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A trip rendered into a video file: the whole program runs on a simulated clock, without a
// window on screen, from the route's reset and lamp test to a few seconds after the last stop.
// Each frame is the board as it stands at the frame's moment; the sound track holds what the
// channels and the tape play, from the moment each starts.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "formats/Timetable.h"
#include "record/RecordingSoundChannels.h"

class Metrica;
class ProgressBar;

namespace TripRecording {

// The board stays on after the last stop for this long.
inline constexpr int kTailMs = 5000;

struct Request {
  QString route;  // number keyed on the panel
  QString trip;   // trip_id of the route's timetable
  QString path;   // the video file
  double speed = 1;
  std::optional<double> zoom;  // the board's zoom; empty: the user's setting
  int fps = 30;
};

struct Result {
  bool ok = false;
  QString error;
  qint64 frames = 0;
  qint64 lengthMs = 0;     // the video's length on the simulated clock
  qint64 tripEndMs = 0;    // when the trip reached its last stop
  std::vector<TrackEvent> sounds;
};

struct Hooks {
  // Every frame as it goes to the encoder: its number, its simulated time and the image.
  std::function<void(qint64 frame, qint64 atMs, const QImage& image)> frame;
  ProgressBar* progress = nullptr;
  // Messages the program would show in a box; they go to standard error when unset.
  std::function<void(const QString&)> message;
  // Set from anywhere (a signal handler): the recording stops, leaving no file behind.
  const std::atomic<bool>* cancelled = nullptr;
  // The program before and after its start-up (tests choose its settings here).
  std::function<void(Metrica&)> beforeStart;
  std::function<void(Metrica&)> afterStart;
};

// The board's clock reads the timetable's time: the trip's departure once the lamp test is over.
QDateTime wallTimeAtStart(const Timetable::Trip& trip);

// The simulated millisecond at which frame n is taken.
inline qint64 frameMs(qint64 n, int fps) { return n * 1000 / fps; }

Result record(const Request& request, const Hooks& hooks = {});

}  // namespace TripRecording
