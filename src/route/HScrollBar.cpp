// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/HScrollBar.h"

#include <algorithm>

// Positions run 0 at the left end to |left - right| at the right end.
HScrollBar::HScrollBar(int leftEnd, int rightEnd, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), m_left(leftEnd), m_right(rightEnd) {
  setRange(0, std::abs(leftEnd - rightEnd));
  connect(this, &QScrollBar::valueChanged, this, &HScrollBar::Change);
}

int HScrollBar::Value() const { return m_left < m_right ? m_left + value() : m_left - value(); }

int HScrollBar::toPosition(int v) const {
  const int lo = std::min(m_left, m_right), hi = std::max(m_left, m_right);
  v = std::clamp(v, lo, hi);
  return m_left < m_right ? v - m_left : m_left - v;
}

void HScrollBar::setValue(int v) { QScrollBar::setValue(toPosition(v)); }
