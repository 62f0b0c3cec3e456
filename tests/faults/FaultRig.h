// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program for fault tests: a started Metrica with both windows, the real support
// library (only its file chooser answers from the test), GStreamer sound channels playing into
// a fake sink that keeps real time, the espeak-ng tape, and a clock whose lamp test costs
// nothing. Every message box is recorded instead of shown; the quit question is answered Yes.
// Fare files, sounds, pictures and the settings file live in one temporary folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "app/Metrica.h"
#include "formats/DataIo.h"
#include "widgets/MessageBox.h"

namespace mdlSndAPI {
class GstSoundChannels;
}
namespace mdlM_Tape {
class Tape;
}
// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[';
  for (const QString& s : l) *os << " \"" << s.toStdString() << '"';
  *os << " ]";
}

class FaultSupport;
class FaultTapeSettings;

class FaultRig {
 public:
  // settingsFolder: where the settings file is read and written; empty for a folder of its own.
  // How time goes for the program and its sounds. Held: the program runs on a simulated clock
  // and every sound (channels and speech) waits an hour in its sink, so whatever plays stays
  // playing however slowly the machine gets through a test.
  enum class Pace { RealTime, Held };
  explicit FaultRig(const QString& settingsFolder = QString(), Pace pace = Pace::RealTime);
  ~FaultRig();
  FaultRig(const FaultRig&) = delete;
  FaultRig& operator=(const FaultRig&) = delete;

  Metrica& m() { return *m_metrica; }
  mdlSndAPI::GstSoundChannels& sound() { return *m_sound; }
  mdlM_Tape::Tape& tape() { return *m_tape; }
  // The file the support library's chooser returns next (empty: the user cancels).
  void chooseFile(const QString& path);

  // A path inside the rig's folder.
  QString path(const QString& name) const { return m_dir.filePath(name); }
  QString fareFolder() const { return path("fare"); }
  QString settingsFolder() const { return m_settingsFolder; }

  // A route of stops whose stop s shows the fare 10 * s + k in position k, named "停留所s".
  static std::vector<DataIo::StopRecord> route(int stops);
  static QByteArray routeBytes(int stops);
  // Writes route <number>.hy3 into the fare folder (made when missing).
  void writeRoute(int number, int stops);
  static bool writeFile(const QString& path, const QByteArray& bytes);

  // Keys route and section on the keypad and presses its "リセット".
  void reset(int route, int section);
  // "データ送り" (1) or "データ戻し" (0), as clicked.
  void step(int index);

  // What the fare digits show from position first to 32, joined by blanks.
  QString fares(int first = 1) const;
  // The fares route() gives at stop s from position first to 32.
  static QString faresOf(int stop, int first = 1);
  // The dots of the stop-name display.
  QImage chimeiDots() const;

  // Message texts shown since the last call.
  QStringList takeMessages();
  const std::vector<MessageBox::Shown>& shown() const { return m_shown; }

  // Ends the program as the user does: closes the panel and confirms. True when the event
  // loop ended through the program's own quit.
  bool quit();

  // After any fault: a fresh route in a fare folder made anew resets, steps forward and back,
  // and nothing is reported.
  void expectStillWorks();

 private:
  QTemporaryDir m_dir;
  QString m_settingsFolder;
  std::vector<MessageBox::Shown> m_shown;
  size_t m_taken = 0;
  FaultSupport* m_support = nullptr;
  mdlSndAPI::GstSoundChannels* m_sound = nullptr;
  mdlM_Tape::Tape* m_tape = nullptr;
  std::unique_ptr<FaultTapeSettings> m_tapeSettings;
  std::unique_ptr<Metrica> m_metrica;
};

// File-system permission checks of the calling thread as an ordinary user, so read-only files
// and folders refuse writes even when the tests run as root. A no-op for other users.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser();
  ~AsOrdinaryUser();
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool m_switched = false;
};

// Makes a named pipe at path. After waitMs, anyone stuck opening it for reading is let go (the
// pipe is opened for writing and closed again, so the reader sees an empty file) and fired()
// says so: a test that would hang fails instead.
class PipeWatchdog {
 public:
  explicit PipeWatchdog(const QString& path, int waitMs = 3000);
  ~PipeWatchdog();
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;
  bool fired() const { return m_fired; }

 private:
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_fired{false};
  std::thread m_thread;
};
