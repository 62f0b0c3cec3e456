// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/DigitList.h"

#include <QMouseEvent>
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
  // One digit's row stands for all ten, so laying out the list measures one item, not ten.
  setUniformItemSizes(true);
  setCurrentRow(-1);
  clearSelection();
  connect(this, &QListWidget::itemSelectionChanged, this, &DigitList::Click);
}

void DigitList::mousePressEvent(QMouseEvent* event) {
  const QList<QListWidgetItem*> before = selectedItems();
  QListWidget::mousePressEvent(event);
  // A press on the digit already chosen changes no selection, yet it is a click all the same.
  if (event->button() == Qt::LeftButton && !before.isEmpty() && selectedItems() == before &&
      itemAt(event->position().toPoint()) == before.first())
    emit Click();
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
