// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seven-segment digit part: a row of Keta cells showing an unlit "8" in each and the
// formatted value lit over them, right-aligned. Callers hand it a value; how the value looks
// is decided by the part's own formatting properties (see DigitFormat.h).
//
// The surface keeps what was last drawn: a redraw happens only where the setters say so,
// and paintEvent only shows the stored picture. Setting ZeroMode, Shift or FillZero alone
// therefore leaves the picture as it is until the next redraw.
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "digit/DigitLayout.h"
#include "digit/DigitPicture.h"
#include "digit/DigitValue.h"

class SupportLibrary;

class M_Degit : public QWidget {
  Q_OBJECT
 public:
  explicit M_Degit(QWidget* parent = nullptr);

  uint32_t BaseForeColor() const { return m_BaseForeColor; }
  void setBaseForeColor(uint32_t colour);
  uint32_t DegitForeColor() const { return m_DegitForeColor; }
  void setDegitForeColor(uint32_t colour);
  int16_t FillZero() const { return m_FillZero; }
  void setFillZero(int16_t fillZero);
  int16_t ZeroMode() const { return m_ZeroMode; }
  void setZeroMode(int16_t zeroMode);
  int16_t Shift() const { return m_Shift; }
  void setShift(int16_t shift);
  int16_t Keta() const { return m_Keta; }
  void setKeta(int16_t keta);
  int16_t DegitSize() const { return m_DegitSize; }
  void setDegitSize(int16_t size);
  int16_t DegitStyle() const { return m_DegitStyle; }
  void setDegitStyle(int16_t style);
  const DigitValue& Value() const { return m_Value; }
  void setValue(const DigitValue& value);
  bool UserSet() const { return m_UserSet; }
  void setUserSet(bool userSet);
  uint32_t BackColor() const { return m_BackColor; }
  void setBackColor(uint32_t colour);
  // The part's window handle: in this program the widget itself.
  QWidget* hwnd() { return this; }

  // Lights every segment (bLight) or blanks every cell, ignoring the formatting properties,
  // which hold their earlier values afterwards.
  void ResetDegit(bool bLight);
  // The support library's digit settings box on ZeroMode, Shift and FillZero; returns its
  // result unchanged (1: confirmed). Without a support library nothing happens and 0 is returned.
  int ShowSetDlg();
  // Repaints the surface from the current value and properties.
  void DrawDegit();

  void setSupportLibrary(SupportLibrary* support) { m_support = support; }

  // The saved layout: write every property; read takes the values as stored, without set
  // rules, resizing or redrawing, and applies only BackColor to the surface.
  DigitLayout WriteProperties() const;
  void ReadProperties(const DigitLayout& layout);
  // Set by every property setter: the saved layout differs from what was read.
  bool propertiesChanged() const { return m_propertiesChanged; }
  void clearPropertiesChanged() { m_propertiesChanged = false; }

  // What the surface shows now (the last redraw, or the background alone).
  const DigitPicture& picture() const { return m_picture; }
  // The text the last redraw lit; empty when nothing is lit.
  QString shownText() const { return m_picture.text; }
  // The surface in device pixels (what paintEvent shows).
  const QImage& surface() const { return m_surface; }

  // The legacy platform family draws thin glyphs with one extra pixel per character.
  static bool isLegacyPlatform(int platformId, int majorVersion) {
    return platformId == 1 || majorVersion == 4;
  }

  QSize sizeHint() const override;

  // The part drawn zoom times its size: the cells keep their places relative to each other
  // and the segments are drawn for the new size.
  qreal zoom() const { return m_zoom; }
  void setZoom(qreal zoom);
  // Cells narrowed to this share of their size class's width (four cells where three stand).
  double cellScale() const { return m_cellScale; }
  void setCellScale(double scale);
  // The size of the part at its normal size.
  QSize unzoomedSize() const;

 signals:
  void DblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void changed() { m_propertiesChanged = true; }
  void resizeToClass();
  void renderSurface();

  uint32_t m_BaseForeColor = DigitLayout{}.BaseForeColor;
  uint32_t m_DegitForeColor = DigitLayout{}.DegitForeColor;
  int16_t m_FillZero = 0;
  int16_t m_ZeroMode = 0;
  int16_t m_Shift = 0;
  int16_t m_Keta = DigitLayout{}.Keta;
  int16_t m_DegitSize = 0;
  int16_t m_DegitStyle = 0;
  DigitValue m_Value = 0;
  bool m_UserSet = true;
  uint32_t m_BackColor = DigitLayout{}.BackColor;

  int32_t m_lCharExtra = 0;
  bool m_bFontBold = true;

  SupportLibrary* m_support = nullptr;
  bool m_propertiesChanged = false;
  DigitPicture m_picture;
  QImage m_surface;    // device pixels
  QString m_toldText;  // the lit text assistive technology was last told
  qreal m_dpr = 1;
  qreal m_zoom = 1;
  double m_cellScale = 1;
};
