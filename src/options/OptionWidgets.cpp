// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionWidgets.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "widgets/Colour.h"

// Widgets that draw or behave differently from Qt's own: a check box stored as 0, 1 or 2, a push
// button and a radio button whose captions wrap, a button filled with a colour, and a sentence
// with controls set in its blanks. The painted ones let the style draw the frame or indicator and
// then add the text or colour themselves. In the radio button, textRect() serves both the height
// calculation and the painting, so the two agree on where lines break.
int16_t VbCheckBox::Value() const {
  switch (checkState()) {
    case Qt::Unchecked:
      return 0;
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
  }
  return 0;
}

void VbCheckBox::setValue(int16_t value) {
  // Any value other than 0 and 1 shows greyed, as a damaged settings file may hold it.
  if (value == 0 || value == 1) {
    setTristate(false);
    setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
  } else {
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
  }
}

// Qt calls this on a click. A greyed box goes to checked and loses its third state, so clicks lead
// from 2 to 1 to 0 and never back to grey.
void VbCheckBox::nextCheckState() {
  const bool wasChecked = checkState() == Qt::Checked;
  setTristate(false);
  setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
}

QString WrapButton::displayText(const QString& caption) {
  static const QRegularExpression ideographicRun(QStringLiteral("\u3000+"));
  QString text = caption;
  // A whole run of ideographic spaces becomes one line break, so two of them between words do not
  // leave an empty line. Breaks at either end are then removed, which keeps the caption centred.
  text.replace(ideographicRun, QStringLiteral("\n"));
  while (text.startsWith('\n')) text.remove(0, 1);
  while (text.endsWith('\n')) text.chop(1);
  return text;
}

void WrapButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style would draw the caption without wrapping it, so it gets an empty text here and the
  // caption is drawn below.
  option.text.clear();
  p.drawControl(QStyle::CE_PushButton, option);
  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
  // Moves the text with the face by the amount the style uses for a pressed button.
  if (isDown() || isChecked())
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, displayText(text()));
}

namespace {

int indicatorSpace(const QWidget* w) {
  const QStyle* s = w->style();
  return s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
         s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
}

}  // namespace

QRect WrapRadioButton::textRect(int width) const {
  const int left = indicatorSpace(this);
  // The height of 10000 is just room enough for the text to wrap freely; the width alone decides
  // the lines. It is kept at 1 or more for widgets narrower than the indicator.
  QRect bound = fontMetrics().boundingRect(QRect(left, 0, std::max(1, width - left), 10000),
                                           Qt::AlignLeft | Qt::TextWordWrap, text());
  return QRect(left, 0, std::max(1, width - left), bound.height());
}

QSize WrapRadioButton::sizeHint() const {
  const QSize one = QRadioButton::sizeHint();
  // The hint keeps the one-line width of QRadioButton, but its height is worked out for the width
  // the widget has now.
  const int w = width() > 0 ? width() : one.width();
  return QSize(one.width(), heightForWidth(w));
}

int WrapRadioButton::heightForWidth(int width) const {
  const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
  // The 2 extra pixels leave room for the text, which paintEvent() draws one pixel down.
  return std::max(indicator, textRect(width).height()) + 2;
}

void WrapRadioButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  const int indicatorHeight = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
  const int lineHeight = fontMetrics().height();
  // The indicator sits level with the first line of the caption.
  option.rect =
      QRect(0, std::max(0, (lineHeight - indicatorHeight) / 2) + 1,
            style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this), indicatorHeight);
  p.drawPrimitive(QStyle::PE_IndicatorRadioButton, option);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(textRect(width()).translated(0, 1), Qt::AlignLeft | Qt::TextWordWrap, text());
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = textRect(width()).adjusted(-1, 0, 1, 2);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

// The whole widget takes clicks, including the later lines of a wrapped caption.
bool WrapRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {}

void ColourButton::setColour(uint32_t colour) {
  m_colour = colour;
  update();
}

void ColourButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Only the bevel is drawn, with no label; the colour then fills the face 3 pixels in from each
  // edge.
  p.drawControl(QStyle::CE_PushButtonBevel, option);
  const QRect face = rect().adjusted(3, 3, -3, -3);
  p.fillRect(face, colourFromBgr(m_colour));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = face.adjusted(1, 1, -1, -1);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

BlankSentence::BlankSentence(const QString& caption, const QList<QWidget*>& blankWidgets, QWidget* parent)
    : QWidget(parent), m_caption(caption) {
  // from is the end of the last blank handled, so each round adds the text before a blank and then
  // the blank's widget.
  int from = 0;
  int blank = 0;
  auto addText = [&](const QString& piece) {
    if (piece.isEmpty()) return;
    auto* label = new QLabel(piece, this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->resize(label->sizeHint().width(), 22);
    m_items.append(label);
  };
  for (const auto& [start, end] : captionBlanks(caption)) {
    addText(caption.mid(from, start - from));
    QWidget* w = blank < blankWidgets.size() ? blankWidgets[blank] : nullptr;
    if (w) {
      // The sentence becomes the widget's Qt parent and so deletes it along with itself.
      w->setParent(this);
      m_items.append(w);
    } else {
      // A null item keeps the place of a blank that has no widget; layoutPieces() turns it into a
      // gap of 8 pixels.
      m_items.append(nullptr);
    }
    ++blank;
    from = end;
  }
  addText(caption.mid(from));
}

// Places the pieces from left to right, wrapping like words, and returns the total height used.
int BlankSentence::layoutPieces(int width) {
  constexpr int kGap = 4;
  int x = 0, y = 0, lineHeight = 0;
  for (QWidget* w : m_items) {
    if (!w) {
      x += kGap * 2;
      continue;
    }
    const QSize s = w->size().isValid() && !w->size().isEmpty() ? w->size() : w->sizeHint();
    // With a width of 100, a piece of 60 leaves x at 64, so a piece of 50 moves to the next line.
    // The test x > 0 keeps a piece wider than the whole line from leaving an empty line before it.
    if (x > 0 && x + s.width() > width) {
      x = 0;
      y += lineHeight + 2;
      lineHeight = 0;
    }
    lineHeight = std::max(lineHeight, s.height());
    w->setGeometry(x, y, s.width(), s.height());
    x += s.width() + kGap;
  }
  return y + lineHeight;
}

void BlankSentence::resizeEvent(QResizeEvent*) { layoutPieces(width()); }
