// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A progress bar on the terminal: the share done and the time left, redrawn in place.
#include <QElapsedTimer>
#include <QString>
#include <cstdio>

class ProgressBar {
 public:
  // "[##########..........]  50%  残り 1:05"; the time left is estimated from the pace so far
  // and left out until there is one.
  static QString line(double share, qint64 elapsedMs, int width = 30);
  // "1:05", "1:02:03".
  static QString duration(qint64 ms);

  // On a terminal the line is redrawn in place; elsewhere a line is written each tenth.
  explicit ProgressBar(std::FILE* out, bool terminal);
  void update(double share);
  void finish();

 private:
  std::FILE* m_out;
  bool m_terminal;
  QElapsedTimer m_started;
  qint64 m_lastDrawn = -1;
  int m_lastTenth = -1;
};
