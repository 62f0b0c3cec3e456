// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stop-name display: a narrow dot-matrix column that shows a name in vertical writing.
// A name of up to six cells stands still, centred; a longer one scrolls upward pass after
// pass until the next SetChimei. The dots live on a retained strip image that SetChimei
// draws once; the scroll only moves the strip, paced by a frame timer on the UI thread, or on
// X in real time by a frame thread that has the server copy the strip.
#include <QImage>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "support/Clock.h"
#include "scroller/ScrollMotion.h"

class ServerStrip;
class ScrollThread;

class ChimeiCtl_B : public QWidget {
  Q_OBJECT
 public:
  using OleColour = uint32_t;  // 0x00BBGGRR

  static constexpr OleColour kLayoutBackColor = 0x00404040;
  static constexpr OleColour kLayoutForeColor = 0x0080C0FF;
  static constexpr int kWidth = 35;
  static constexpr int kHeight = 192;

  // clock paces the scroll; null means a steady clock of its own (tools and tests).
  explicit ChimeiCtl_B(QWidget* parent = nullptr, Clock* clock = nullptr);
  ~ChimeiCtl_B() override;
  // Paces the scroll by another clock (the program's, or a simulated one).
  void setClock(Clock* clock);

  // Shows the name (an empty one blanks the window) and returns at once. A name of seven
  // or more cells scrolls until the next call.
  void SetChimei(const QString& strText);
  // Repaints the strip.
  void Refresh();
  // Draws one cell's text as 16 × 16 dots with its top-left dot at (X, Y) of the strip.
  void DrawDot16(int X, int Y, const QString& strText);

  OleColour BackColor() const { return m_backColor; }
  void setBackColor(OleColour colour);  // erases the strip
  OleColour ForeColor() const { return m_foreColor; }
  void setForeColor(OleColour colour);  // for dots drawn from now on
  int16_t Speed() const { return m_speed; }
  void setSpeed(int16_t speed);
  int32_t ScrollStartWait() const { return m_scrollStartWait; }
  void setScrollStartWait(int32_t ms);
  int16_t Mode() const { return m_mode; }
  void setMode(int16_t mode);
  int16_t Appearance() const { return m_appearance; }
  void setAppearance(int16_t appearance);  // also resizes the viewport
  int16_t FontMode() const { return m_fontMode; }
  void setFontMode(int16_t mode);
  bool FontBold() const { return m_fontBold; }
  void setFontBold(bool bold);

  // Stored properties: reading takes the value assumed for a missing key; writing leaves
  // out a value equal to it.
  void ReadProperties(const QVariantMap& bag);
  QVariantMap WriteProperties() const;
  // True once a property was set since the last WriteProperties().
  bool propertiesChanged() const { return m_changed; }
  // What the board's instance has stored: dots 0x0080C0FF and a flat viewport.
  static QVariantMap boardStoredProperties();

  // What is shown, for the board, tools and tests.
  // The name last set, as far as the display shows it.
  const QString& shownName() const { return m_name; }
  bool isScrolling() const { return pull().motion.running(); }
  float stripTop() const { return pull().stripTop; }
  int stripHeight() const { return m_strip.height(); }
  QSize viewportSize() const { return m_viewport; }
  // The strip's dots: lit pixels opaque in their colour, the rest transparent.
  const QImage& strip() const { return m_strip; }
  // The window as it looks at a device pixel ratio (1: one pixel per dot; 2: round lamps).
  QImage renderViewport(qreal dpr) const;
  // The same drawn with no cached frame: the strip scaled and clipped by the painter.
  QImage renderViewportUncached(qreal dpr) const;
  // Frames that drew the scrolling name at another device row (a name out of view changes
  // no pixel and is not drawn), for the benchmark.
  qint64 scrollFrames() const { return pull().frames; }
  // Of those, the frames the X server drew from the strip it holds.
  qint64 serverFrames() const { return pull().serverFrames; }
  // True while the frame thread sends the frames.
  bool framesOnThread() const;
  // That thread while it has the frames, for tests.
  ScrollThread* frameThreadForTest() const { return m_onThread ? m_thread.get() : nullptr; }

  // Moves the scroll to the clock's present time and sleeps until the picture changes; the
  // frame timer calls it.
  void advanceScroll();
  // How often the frame timer woke the thread, for tests and the benchmark.
  qint64 scrollWakeUps() const { return pull().wakeUps; }

  QSize sizeHint() const override { return size(); }

  // The display drawn zoom times its size: the dots become round lamps of the new pitch and
  // the scroll keeps its speed in dots per second.
  qreal zoom() const { return m_zoom; }
  void setZoom(qreal zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void clearStrip(int height);
  void showFrame();
  bool showOnServer(const QRect& band, int row);
  void scheduleFrame();
  bool handToThread(qint64 nowUs);
  void takeBackFromThread();
  // Plans the frames again when the thread sends them (what they depend on changed).
  void planChanged();
  void threadCaughtUp();
  void moveToNow();
  ScrollMotion::Raster drawing() const;
  // A frame in device pixels: the strip drawn as shown on the background, and where in the
  // window it shows through. Built once per name, size, colour and pixel ratio, so that a
  // frame copies a band of it and fills the rest.
  struct Frames {
    QImage strip;  // opaque, read in device pixels whatever its own ratio
    bool stripBuilt = false;
    OleColour back = 0;
    QRect window;  // the viewport in device pixels, as the painter clips it
    qreal deviceRatio = 0;  // 0: no window found yet
    QSize size, viewport;
    qreal zoom = 0;
  };
  // Null when a frame is not a copy of the strip (a board drawn smaller than its dots).
  const Frames* frames(qreal deviceRatio) const;
  QRect paintersWindow(qreal deviceRatio) const;
  // Where the strip's top row stands in the window's device pixels.
  int stripRow(const Frames& f) const;
  // The device rectangle the strip covers in the window at row top.
  static QRect stripBand(const Frames& f, int top);
  void paintFrame(QPainter& painter, const Frames& f, qreal deviceRatio) const;
  void paintViewport(QPainter& painter, qreal dpr) const;
  QImage renderWith(void (ChimeiCtl_B::*paint)(QPainter&, qreal) const, qreal dpr) const;
  void paintUncached(QPainter& painter, qreal dpr) const;
  const QImage& lampStrip(qreal dpr) const;
  void changed() { m_changed = true; }

  std::unique_ptr<SteadyClock> m_ownClock;
  Clock* m_clock = nullptr;
  ClockTimer* m_frameTimer = nullptr;
  // The motion and its counters; the frame thread's copy is the live one while it runs.
  struct Scroll {
    ScrollMotion motion;
    float stripTop = 0;
    qint64 frames = 0;
    qint64 serverFrames = 0;
    qint64 wakeUps = 0;
    ScrollMotion::Beat beat;
    qint64 awaitedUs = 0;  // when the frame timer was set to wake
  };
  // The scroll as it stands, brought from the frame thread when it runs.
  const Scroll& pull() const;
  mutable Scroll m_scroll;
  ScrollMotion& m_motion = m_scroll.motion;
  float& m_stripTop = m_scroll.stripTop;

  OleColour m_backColor = kLayoutBackColor;
  OleColour m_foreColor = kLayoutForeColor;
  int16_t m_speed = 5;
  int32_t m_scrollStartWait = 1500;
  int16_t m_mode = 2;
  int16_t m_appearance = 1;
  int16_t m_fontMode = 0;
  bool m_fontBold = false;
  bool m_changed = false;

  QSize m_viewport{36, 192};  // Picture2
  QString m_name;
  QImage m_strip;  // Picture1, 37 wide
  QImage m_cell;                 // Picture3, the 16 × 16 glyph cell
  mutable QImage m_lamps;        // the strip drawn as lamps at m_lampDpr
  mutable QImage m_opaqueLamps;  // the same on the background colour
  mutable qreal m_lampDpr = 0;
  mutable Frames m_framesCache;
  int m_shownRow = 0;  // stripRow of the frame last painted
  std::unique_ptr<ServerStrip> m_server;
  quint64 m_serverTriedFor = 0;  // the window a server strip was last tried on
  bool m_serverAhead = false;    // the screen shows frames the backing store has not
  std::unique_ptr<ScrollThread> m_thread;
  quint64 m_threadTriedFor = 0;  // the window a frame thread was last tried on
  bool m_onThread = false;       // the thread has the plan
  qint64 m_threadFramesFrom = 0;  // serverFrames when the thread took the plan
  qreal m_zoom = 1;
};
