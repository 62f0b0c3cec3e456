// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small builders the options dialog's pages share: labels, fields, buttons, option buttons,
// frames, colour buttons and lists at their places on a page.
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "options/OptionWidgets.h"

namespace OptionPage {

// Builders that create one control each, place it by pixel coordinates on a parent and return it;
// the Qt parent owns the result. placeInBlanks() is the exception: it moves existing lists over
// the gaps in a check box's caption, measuring the text in the box's own font.
constexpr int kRowHeight = 20;
constexpr int kComboHeight = 22;
constexpr int kPickerWidth = 28;

inline QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, int w, int h = 16, bool wrap = false) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, h);
  label->setWordWrap(wrap);
  // Wrapped text starts at the top of its rectangle; a single line is centred in the height.
  label->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
  return label;
}

inline QLineEdit* addEdit(QWidget* parent, int x, int y, int w) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(x, y, w, kRowHeight);
  return edit;
}

inline QPushButton* addButton(QWidget* parent, const QString& text, int x, int y, int w, int h = kRowHeight) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(x, y, w, h);
  // In a dialog, push buttons are auto-default and could be pressed by Enter; this turns that off.
  button->setAutoDefault(false);
  return button;
}

// The template parameter lets a page ask for a QRadioButton subclass, which needs only a
// constructor taking the parent.
template <class Radio = QRadioButton>
Radio* addRadio(QWidget* parent, const QString& text, int x, int y, int w, int h = 18) {
  auto* radio = new Radio(parent);
  radio->setText(text);
  radio->setGeometry(x, y, w, h);
  return radio;
}

inline QGroupBox* addFrame(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setGeometry(x, y, w, h);
  return frame;
}

inline ColourButton* addColour(QWidget* parent, int x, int y, const QString& name) {
  auto* button = new ColourButton(parent);
  // The button shows a colour and no text, so the name is what a screen reader can announce.
  button->setAccessibleName(name);
  button->setGeometry(x, y, 40, kComboHeight);
  button->setAutoDefault(false);
  return button;
}

// Puts each list over a blank of a check box's caption, as the sentence reads.
inline void placeInBlanks(VbCheckBox* box, const QList<QComboBox*>& lists) {
  QStyleOptionButton option;
  option.initFrom(box);
  // The caption starts where the style puts the contents, to the right of the indicator.
  const int left = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
  const QFontMetrics fm(box->font());
  const auto blanks = captionBlanks(box->text());
  // Lists beyond the number of blanks stay where they are, and blanks beyond the number of lists
  // stay empty.
  for (int i = 0; i < lists.size() && i < blanks.size(); ++i) {
    const auto [start, end] = blanks[i];
    const int x = left + fm.horizontalAdvance(box->text().left(start));
    const int w = fm.horizontalAdvance(box->text().mid(start, end - start));
    // A list is 4 pixels narrower than its blank but at least 44 wide, and is centred on it. A
    // blank of 100 gives a list of 96 starting 2 pixels in; a blank of 30 gives 44, starting 7
    // pixels before the blank.
    const int listWidth = std::max(44, w - 4);
    lists[i]->setGeometry(box->x() + x + (w - listWidth) / 2, box->y() + (box->height() - kComboHeight) / 2,
                          listWidth, kComboHeight);
    // The position is reckoned from the box's own x and y, so list and box must share a parent;
    // raising the list keeps the box from covering it.
    lists[i]->raise();
  }
}

inline QComboBox* addList(QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setMaxVisibleItems(16);
  return list;
}


}  // namespace OptionPage
