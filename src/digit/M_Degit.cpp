// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/M_Degit.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "digit/DigitFace.h"
#include "digit/DigitFormat.h"
#include "support/SupportLibrary.h"
#include "support/Twips.h"
#include "widgets/AccessibleValue.h"

namespace {

// This program runs on no member of the legacy platform family: the version it reports is
// of the current family, so glyphs are bold with no extra character spacing.
constexpr int kPlatformId = 2;
constexpr int kMajorVersion = 10;

}  // namespace

M_Degit::M_Degit(QWidget* parent) : QWidget(parent) {
  // Assistive technology reads the lit text as the part's value; its owner names it.
  static const bool registered = [] {
    AccessibleValue::registerClass(staticMetaObject.className(), [](const QObject* part) {
      return static_cast<const M_Degit*>(part)->shownText().trimmed();
    });
    return true;
  }();
  (void)registered;
  const bool legacy = isLegacyPlatform(kPlatformId, kMajorVersion);
  m_lCharExtra = legacy ? 1 : 0;
  m_bFontBold = !legacy;
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_dpr = devicePixelRatioF();
  resize(unzoomedSize());
  // A new part has no cells yet: its first picture is the background alone.
  m_picture.back = m_BackColor;
  renderSurface();
}

void M_Degit::setBaseForeColor(uint32_t colour) {
  m_BaseForeColor = colour;
  changed();
  DrawDegit();
}

void M_Degit::setDegitForeColor(uint32_t colour) {
  m_DegitForeColor = colour;
  changed();
  DrawDegit();
}

void M_Degit::setFillZero(int16_t fillZero) {
  m_FillZero = std::min(fillZero, m_Keta);
  changed();
}

void M_Degit::setZeroMode(int16_t zeroMode) {
  m_ZeroMode = zeroMode >= 4 ? 0 : zeroMode;
  changed();
}

void M_Degit::setShift(int16_t shift) {
  m_Shift = std::max<int16_t>(std::min<int16_t>(shift, m_Keta - 1), 0);
  changed();
}

void M_Degit::setKeta(int16_t keta) {
  m_Keta = keta <= 0 || keta >= 16 ? 4 : keta;
  changed();
  resizeToClass();
  DrawDegit();
}

void M_Degit::setDegitSize(int16_t size) {
  m_DegitSize = size == 1 || size == 2 || size == 3 ? size : 0;
  changed();
  resizeToClass();
  DrawDegit();
}

void M_Degit::setDegitStyle(int16_t style) {
  m_DegitStyle = style;
  changed();
  DrawDegit();
}

void M_Degit::setValue(const DigitValue& value) {
  m_Value = value;
  changed();
  DrawDegit();
}

void M_Degit::setUserSet(bool userSet) {
  m_UserSet = userSet;
  changed();
}

void M_Degit::setBackColor(uint32_t colour) {
  m_BackColor = colour;
  changed();
  DrawDegit();
}

void M_Degit::ResetDegit(bool bLight) {
  const int16_t shift = m_Shift, zeroMode = m_ZeroMode, fillZero = m_FillZero;
  setShift(0);
  setZeroMode(0);
  setFillZero(0);
  setValue(bLight ? QString(std::max<int>(m_Keta, 0), u'8') : QString());
  // The setters apply their rules again but do not redraw: the reset picture stays.
  setShift(shift);
  setZeroMode(zeroMode);
  setFillZero(fillZero);
}

int M_Degit::ShowSetDlg() {
  if (!m_support) return 0;
  int16_t zeroMode = m_ZeroMode, shift = m_Shift, fillZero = m_FillZero;
  const int result = m_support->Call_dlg100(hwnd(), m_Keta, zeroMode, shift, fillZero);
  // Taken exactly as the box left them: no set rules and no change mark.
  m_ZeroMode = zeroMode;
  m_Shift = shift;
  m_FillZero = fillZero;
  DrawDegit();
  return result;
}

void M_Degit::DrawDegit() {
  const DigitSizeClass sc = digitSizeClass(m_DegitSize);
  const QString s = formatDigitText(m_Value, {m_Keta, m_ZeroMode, m_Shift, m_FillZero});
  const DigitFaceMetrics fm = digitFaceMetrics(sc.pointSize);
  // Every glyph of the face has the same advance, so the text measures whole pixels.
  const int w = m_cellScale == 1 ? int(s.size()) * (fm.advance + m_lCharExtra)
                                 : int(std::lround(s.size() * (fm.advance + m_lCharExtra) * m_cellScale));
  DigitPicture pic;
  pic.back = m_BackColor;
  pic.cells = std::max<int>(m_Keta, 0);
  pic.text = s;
  pic.textX = int(std::lround(width() / m_zoom)) - w;
  pic.base = m_BaseForeColor;
  pic.lit = m_DegitForeColor;
  pic.face = digitFaceForStyle(m_DegitStyle);
  pic.pointSize = sc.pointSize;
  pic.bold = m_bFontBold;
  pic.charExtra = m_lCharExtra;
  pic.cellScale = m_cellScale;
  m_picture = std::move(pic);
  renderSurface();
  update();
}

DigitLayout M_Degit::WriteProperties() const {
  DigitLayout l;
  l.BaseForeColor = m_BaseForeColor;
  l.DegitForeColor = m_DegitForeColor;
  l.FillZero = m_FillZero;
  l.ZeroMode = m_ZeroMode;
  l.Shift = m_Shift;
  l.Keta = m_Keta;
  l.DegitSize = m_DegitSize;
  l.DegitStyle = m_DegitStyle;
  l.Value = m_Value;
  l.UserSet = m_UserSet;
  l.BackColor = m_BackColor;
  return l;
}

void M_Degit::ReadProperties(const DigitLayout& l) {
  m_BaseForeColor = l.BaseForeColor;
  m_DegitForeColor = l.DegitForeColor;
  m_FillZero = l.FillZero;
  m_ZeroMode = l.ZeroMode;
  m_Shift = l.Shift;
  m_Keta = l.Keta;
  m_DegitSize = l.DegitSize;
  m_DegitStyle = l.DegitStyle;
  m_Value = l.Value;
  m_UserSet = l.UserSet;
  m_BackColor = l.BackColor;
  m_propertiesChanged = false;
  // Only the background reaches the surface until the first redraw.
  m_picture = DigitPicture{};
  m_picture.back = m_BackColor;
  renderSurface();
  update();
}

QSize M_Degit::sizeHint() const { return size(); }

QSize M_Degit::unzoomedSize() const {
  const DigitSizeClass sc = digitSizeClass(m_DegitSize);
  const int width = m_cellScale == 1 ? twipsToWholePixels(m_Keta * sc.cellTwips)
                                     : twipsToPixels(m_Keta * sc.cellTwips * m_cellScale);
  return {width, twipsToWholePixels(sc.heightTwips)};
}

void M_Degit::resizeToClass() {
  const QSize s = unzoomedSize();
  resize(int(std::lround(s.width() * m_zoom)), int(std::lround(s.height() * m_zoom)));
}

void M_Degit::setCellScale(double scale) {
  if (scale <= 0 || scale == m_cellScale) return;
  m_cellScale = scale;
  resizeToClass();
  DrawDegit();
}

void M_Degit::setZoom(qreal zoom) {
  if (zoom <= 0 || zoom == m_zoom) return;
  m_zoom = zoom;
  resizeToClass();
  renderSurface();
  update();
}

void M_Degit::renderSurface() {
  // The ratio last seen when painting: asking the screen on every redraw costs more than
  // the redraw, and paintEvent renders again when the screen has changed.
  const qreal dpr = m_dpr;
  const QSize deviceSize(std::max(1, int(std::lround(width() * dpr))),
                         std::max(1, int(std::lround(height() * dpr))));
  if (m_surface.size() != deviceSize) m_surface = QImage(deviceSize, QImage::Format_RGB32);
  m_surface.setDevicePixelRatio(1);
  renderDigitPicture(m_surface, m_picture, dpr * m_zoom);
  m_surface.setDevicePixelRatio(dpr);
  if (m_picture.text != m_toldText) {
    m_toldText = m_picture.text;
    AccessibleValue::notify(this, m_toldText.trimmed());
  }
}

void M_Degit::paintEvent(QPaintEvent*) {
  // The surface follows the screen's pixel ratio; what it shows stays the stored picture.
  const qreal dpr = devicePixelRatioF();
  m_dpr = dpr;
  if (m_surface.devicePixelRatio() != dpr || m_surface.size() != (QSizeF(size()) * dpr).toSize())
    renderSurface();
  QPainter p(this);
  p.drawImage(QPointF(0, 0), m_surface);
}

void M_Degit::resizeEvent(QResizeEvent*) { renderSurface(); }

void M_Degit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DblClick();
}
