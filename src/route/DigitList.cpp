// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/DigitList.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "scroller/Faces.h"

DigitList::DigitList(QWidget* parent) : QListWidget(parent) {
  for (int d = 0; d <= 9; ++d) addItem(QString::number(d));
  QFont f(Faces::installedFamily(Faces::kGothic));
  f.setPointSizeF(12.75);
  setFont(f);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setCurrentRow(-1);
  clearSelection();
}

int DigitList::shownRow() const { return verticalScrollBar()->value(); }

void DigitList::wheelEvent(QWheelEvent* event) {
  constexpr int kNotch = 120;
  m_wheelRest += event->angleDelta().y();
  const int rows = m_wheelRest / kNotch;
  m_wheelRest -= rows * kNotch;
  if (rows != 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - rows);
  event->accept();
}
