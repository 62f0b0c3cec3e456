// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <atomic>
#include <cstring>

namespace SafeFile {

namespace {

// Zero means no injected failure. It is atomic, so a change made on one thread is seen by a write
// on another.
std::atomic<int> g_injected{0};

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Whether every byte went out, with the device's reason (or the injected one) when not.
bool put(QFileDevice& file, const QByteArray& bytes, QString* why) {
  // An injected error is reported before any byte goes out, so the callers take the same path as
  // on a real failure.
  if (const int injected = g_injected.load()) {
    *why = systemReason(injected);
    return false;
  }
  if (file.write(bytes) == bytes.size() && file.error() == QFileDevice::NoError) return true;
  *why = file.errorString();
  return false;
}

}  // namespace

// The bytes go to the temporary, and path changes only in commit(). A failed open, write or commit
// returns before that point has succeeded.
bool replace(const QString& path, const QByteArray& bytes, QString* why) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    *why = file.errorString();
    return false;
  }
  if (!put(file, bytes, why)) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    *why = file.errorString();
    return false;
  }
  return true;
}

// Unlike replace(), opening truncates path at once, so a later failure leaves it empty or partly
// written.
bool write(const QString& path, const QByteArray& bytes, QString* why) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    *why = file.errorString();
    return false;
  }
  if (!put(file, bytes, why)) return false;
  file.close();
  // Closing can fail too, so the error is checked again before success is reported.
  if (file.error() != QFileDevice::NoError) {
    *why = file.errorString();
    return false;
  }
  return true;
}

void injectWriteError(int error) { g_injected = error; }

}  // namespace SafeFile
