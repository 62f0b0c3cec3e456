// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/ProgressBar.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
// Redrawing more often only costs the terminal.
constexpr qint64 kRedrawMs = 200;
}  // namespace

// Rounds to the nearest second before splitting, so 59500 ms becomes 60 s and reads 1:00. Negative
// input gives 0:00.
QString ProgressBar::duration(qint64 ms) {
  const qint64 s = std::max<qint64>(0, (ms + 500) / 1000);
  if (s >= 3600)
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
  return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0'));
}

QString ProgressBar::line(double share, qint64 elapsedMs, int width) {
  share = std::clamp(share, 0.0, 1.0);
  // Bar and percentage both round down, so neither looks full early: a share of 0.999 at width 30
  // gives 29 marks and 99%.
  const int filled = int(std::floor(share * width));
  QString text = QStringLiteral("[%1%2] %3%")
                     .arg(QString(filled, QChar('#')), QString(width - filled, QChar('.')))
                     .arg(int(std::floor(share * 100)), 3);
  if (share > 0 && elapsedMs > 0) {
    // Assumes the average pace so far: 10000 ms for a share of 0.25 leaves 10000 * 0.75 / 0.25 =
    // 30000 ms. The test above also keeps a share of 0 from dividing.
    const qint64 left = qint64(double(elapsedMs) * (1 - share) / share);
    text += QCoreApplication::translate("ProgressBar", "  残り %1").arg(duration(left));
  }
  return text;
}

ProgressBar::ProgressBar(std::FILE* out, bool terminal) : m_out(out), m_terminal(terminal) { m_started.start(); }

void ProgressBar::update(double share) {
  const qint64 now = m_started.elapsed();
  if (m_terminal) {
    // m_lastDrawn is -1 until the first draw, which therefore is not held back.
    if (m_lastDrawn >= 0 && now - m_lastDrawn < kRedrawMs) return;
    m_lastDrawn = now;
    // \r and clear to the end: a shorter line leaves nothing of the one before.
    std::fprintf(m_out, "\r%s\x1b[K", qUtf8Printable(line(share, now)));
  } else {
    const int tenth = int(std::floor(std::clamp(share, 0.0, 1.0) * 10));
    // An update that reaches a share of 1 stores 10 here, and finish then writes no second closing
    // line.
    if (tenth == m_lastTenth) return;
    m_lastTenth = tenth;
    std::fprintf(m_out, "%s\n", qUtf8Printable(line(share, now)));
  }
  std::fflush(m_out);
}

void ProgressBar::finish() {
  const QString done = line(1, m_started.elapsed());
  if (m_terminal)
    std::fprintf(m_out, "\r%s\x1b[K\n", qUtf8Printable(done));
  else if (m_lastTenth != 10)
    std::fprintf(m_out, "%s\n", qUtf8Printable(done));
  std::fflush(m_out);
}
