// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board window: a frameless 643 x 240 face of a bus fare board.
//
// Ownership: Metrica (src/app) owns Form1, the control panel and the options dialog, and the
// services. Form1 owns its parts: the 32 fare digits Degit[1..32], the 32 ticket-number labels
// lblSeiriNum[1..32] (lblSeiriNum[0] is the hidden template label), the stop-name display
// ChimeiCtl, the two hidden clock digits TimeDegit[0..1] and the clock Timer1. Display settings
// are pushed onto these parts from outside (SetProp, the backlight reaction); Form1 keeps no
// copy of them. Other windows reach the parts directly, as the members below.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "board/FareBoard.h"
#include "settings/mdlIniIo.h"

class M_Degit;
class ChimeiCtl_B;
class QKeyEvent;
class QLabel;
class QMenu;
class QPainter;
class ClockTimer;
class SupportLibrary;
class Clock;
struct OptionSettings;

class Form1 : public QWidget, public FareBoard {
  Q_OBJECT

 public:
  static constexpr int kWidth = 643;   // 9645 twips
  static constexpr int kHeight = 240;  // 3600 twips
  static constexpr int kFareParts = 32;

  Form1(SupportLibrary& support, Clock& clock, QWidget* parent = nullptr);
  ~Form1() override;

  // The parts, indexed as on the board; index 0 of Degit is unused.
  std::array<M_Degit*, kFareParts + 1> Degit{};
  std::array<QLabel*, kFareParts + 1> lblSeiriNum{};
  ChimeiCtl_B* ChimeiCtl = nullptr;
  std::array<M_Degit*, 2> TimeDegit{};  // hour, minute; hidden in this board layout
  ClockTimer* Timer1 = nullptr;            // the clock, 1000 ms, stopped at start
  // The built-in pictures of the backlight modes OFF, ON1, ON2.
  std::array<QPixmap, 3> imgRes{};

  // The built-in panel picture (643 x 240 pixels), at the given device pixel ratio.
  static QPixmap builtInPanelPicture(qreal devicePixelRatio = 1.0);
  // The packed picture the board ships for one device pixel per pixel.
  static QImage packedPanelPicture();

  // The background picture, drawn unscaled from the top-left corner under every part;
  // where it does not reach, the board shows the button-face colour.
  const QPixmap& Picture() const { return m_picture; }
  void setPicture(const QPixmap& picture);

  // Panel model set-up.
  void FareDegitSet();
  // Writes the model's defaults into settings, gives imgRes the built-in picture and makes it
  // the background, then calls applyDisplaySettings (the options dialog's SetProp). The check
  // box value is written into the record; the caller refreshes the dialog from it.
  void PanelDefaultSet(OptionSettings& settings, const std::function<void()>& applyDisplaySettings);
  // Writes the ticket numbers on the labels in numbering style nStyle (0..11).
  void SeirikenNumSet(const int16_t& nStyle, const int16_t& nZeroPad);

  // Block 8 of the settings file.
  mdlIniIo::FormInfo GetFormInfo() const;
  void SetFormInfo(const mdlIniIo::FormInfo& info);
  // Where a board wanted at wanted ends up on screens of the given available areas.
  static QPoint keptOnScreen(const QRect& wanted, const QList<QRect>& screens);
  // The window region belongs to the window; nothing to release.
  void DeleteRgn() {}
  // The rounded window shape: the client rectangle with each corner rounded by a 2 x 2 ellipse.
  void applyShape();
  static QRegion roundedShape(int width, int height, qreal radius = 1);

  // The board zoom times its normal size: every part is laid out and drawn for the new size
  // (segments, dot lamps, labels and the built-in panel art sharp; a user's picture scaled
  // smoothly). At 1 the board is exactly its normal self.
  qreal zoom() const { return m_zoom; }
  void setZoom(qreal zoom);
  // The user's choice: a factor, or ExtraSettings::kFitToScreen for the largest size that
  // fits the screen the board is on. Applied at once.
  qreal zoomChoice() const { return m_zoomChoice; }
  void setZoomChoice(qreal choice);
  // A point or rectangle of the normal-size board where it stands at the present zoom.
  QPoint zoomed(const QPoint& unzoomed) const;
  QRect zoomed(const QRect& unzoomed) const;
  // The board's own rectangle in the window: all of it but in full screen, where the black
  // around it never changes.
  QRect faceRect() const { return zoomed(QRect(0, 0, kWidth, kHeight)); }
  // Paints the board again, later; the black around it only when the window system asks.
  void updateBoard();
  // Full screen: the board alone on the screen it is on, at the largest size that fits,
  // centred on black. Leaving it returns the board to its window size and place.
  bool fullScreenBoard() const { return m_fullScreen; }
  void setFullScreenBoard(bool on);

  // Four digit cells in every fare part, in the place of the three, so fares of 1,000 yen
  // and more show whole. The parts' formatting settings stay, within four cells.
  bool fourDigits() const { return m_fourDigits; }
  int fareDigits() const override { return m_fourDigits ? 4 : 3; }
  void setFourDigits(bool on);

  // The available area of the screen the board is on.
  QRect screenArea() const;

  // The menu of the right button on the bare surface.
  std::unique_ptr<QMenu> contextMenu();

  // The control panel, disabled while a digit settings box is open.
  void setControlPanel(QWidget* panel) { m_controlPanel = panel; }

  // Handlers.
  void Degit_DblClick(int index);
  void Timer1_Timer();

  // FareBoard.
  void setDegitValue(int position, const DigitValue& value) override;
  void resetDegit(int position, bool light) override;
  void setChimei(const QString& name) override;


  // A key pressed on the board; true when it was taken (the control panel's keys).
  std::function<bool(QKeyEvent*)> keyPressed;

  // Starts the window system's move of the board; returns false when it cannot. Replaceable
  // for tests, which have no window system to move anything.
  std::function<bool()> systemMove;

 signals:
  // The user entered or left full screen (F11, Escape, the context menu).
  void fullScreenChanged(bool on);
  // The user chose a zoom from the context menu.
  void zoomChoiceChanged(qreal choice);
  // The window system asked to close the board (Alt+F4, a taskbar menu). The board stays:
  // only the control panel's confirmed close ends the program, so the request is passed on.
  void closeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void createParts();
  void nameFareParts();
  void layoutParts();
  void applyZoom(qreal zoom);
  void userSetsFullScreen(bool on);
  void placeLabel(int n);
  // The board's own surface under the parts, within r.
  void paintBackground(QPainter& p, const QRect& r);
  quint64 backgroundKey();
  // The background picture at the present zoom and pixel ratio.
  const QPixmap& zoomedPicture();

  SupportLibrary& m_support;
  Clock& m_clock;
  QWidget* m_controlPanel = nullptr;
  QPixmap m_picture;
  // Fallback drag when the window system cannot move the window itself.
  bool m_dragging = false;
  QPoint m_dragOffset;
  qreal m_zoom = 1;
  qreal m_zoomChoice = 1;
  bool m_fullScreen = false;
  bool m_fourDigits = false;
  QPoint m_windowPlace;  // where the window stood before full screen
  // Where the normal-size board's (0, 0) stands in the window.
  QPoint m_origin;
  // The labels' type size in points and top edge at the normal size.
  std::array<double, kFareParts + 1> m_labelPoints{};
  std::array<int, kFareParts + 1> m_labelTop{};
  QPixmap m_zoomedPicture;
  qint64 m_zoomedFrom = 0;
  qreal m_zoomedAt = 0;
};
