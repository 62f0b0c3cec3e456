// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small widgets the options dialog needs beyond Qt's own: a check box that holds the three
// values of a settings check (0, 1, 2), buttons and option buttons whose captions wrap, and
// an uncaptioned button that shows a colour.
#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>

#include "settings/OptionCaptions.h"

// A check box whose value is 0 (unchecked), 1 (checked) or 2 (greyed). The greyed state can
// only be set from code; a click on a greyed or unchecked box checks it, on a checked box
// clears it.
class VbCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  using QCheckBox::QCheckBox;
  int16_t Value() const;
  void setValue(int16_t value);

 protected:
  void nextCheckState() override;
};

// A push button whose caption breaks at runs of ideographic spaces and wraps when too long.
class WrapButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;
  // The caption as painted: every run of ideographic spaces becomes a line break.
  static QString displayText(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// An option button whose caption wraps over the button's width; the whole button is clickable.
class WrapRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  using QRadioButton::QRadioButton;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  QRect textRect(int width) const;
};

// An uncaptioned button that shows a colour (0x00BBGGRR) as its face.
class ColourButton : public QPushButton {
  Q_OBJECT
 public:
  explicit ColourButton(QWidget* parent = nullptr);
  uint32_t colour() const { return m_colour; }
  void setColour(uint32_t colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  uint32_t m_colour = 0;
};

// The character ranges [start, end) of the blanks of a caption, where the dialog puts a list in
// place of the missing word.
inline QList<std::pair<int, int>> captionBlanks(const QString& caption) { return OptionCaptions::blanks(caption); }

// A sentence whose blanks hold widgets (a list standing in for the missing word). The pieces
// between the blanks flow left to right and wrap onto the next line when the width runs out.
class BlankSentence : public QWidget {
  Q_OBJECT
 public:
  // blankWidgets[i] goes into the i-th blank; blanks without a widget stay a small gap.
  BlankSentence(const QString& caption, const QList<QWidget*>& blankWidgets, QWidget* parent = nullptr);
  QString text() const { return m_caption; }
  // Lays the pieces out over width; returns the height used.
  int layoutPieces(int width);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString m_caption;
  QList<QWidget*> m_items;
};
