// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ChimeiCtl_B.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "scroller/ChimeiLayout.h"
#include "scroller/Faces.h"
#include "scroller/GlyphCell.h"
#include "scroller/GlyphRules.h"
#include "scroller/ScrollFrames.h"
#include "scroller/ScrollThread.h"
#include "scroller/ServerStrip.h"
#include "support/ByteString.h"
#include "widgets/AccessibleValue.h"
#include "widgets/Colour.h"

namespace {
constexpr int kStripWidth = 37;

// Values assumed for a missing key of the stored properties.
constexpr ChimeiCtl_B::OleColour kStoredBackColor = 0x00808080;
constexpr ChimeiCtl_B::OleColour kStoredForeColor = 0x0000BEFF;
constexpr int16_t kStoredSpeed = 5;
constexpr int32_t kStoredScrollStartWait = 1500;
constexpr int16_t kStoredMode = 2;
constexpr int16_t kStoredAppearance = 1;
constexpr int16_t kStoredFontMode = 0;

// A lamp's diameter as a share of the dot pitch of 2 pixels.
constexpr qreal kLampDiameter = 1.6;

QRgb opaque(ChimeiCtl_B::OleColour c) { return colourFromBgr(c).rgb(); }

template <typename T>
T readNumber(const QVariantMap& bag, const char* key, T fallback) {
  const auto it = bag.constFind(QLatin1String(key));
  if (it == bag.constEnd()) return fallback;
  bool ok = false;
  const qlonglong v = it->toLongLong(&ok);
  if (!ok || v < qlonglong(std::numeric_limits<T>::min()) || v > qlonglong(std::numeric_limits<T>::max()))
    return fallback;
  return T(v);
}
}  // namespace

ChimeiCtl_B::ChimeiCtl_B(QWidget* parent, Clock* clock) : QWidget(parent), m_clock(clock) {
  // Assistive technology reads the name last set, scrolling or not, as the display's value.
  static const bool registered = [] {
    AccessibleValue::registerClass(
        staticMetaObject.className(),
        [](const QObject* part) { return static_cast<const ChimeiCtl_B*>(part)->shownName(); }, "ChimeiCtl_B",
        QT_TRANSLATE_NOOP("ChimeiCtl_B", "停留所名"));
    return true;
  }();
  (void)registered;
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kWidth, kHeight);
  m_cell = GlyphCell::makeCell();
  clearStrip(ChimeiLayout::kViewportHeight);
  setClock(clock);
}

ChimeiCtl_B::~ChimeiCtl_B() {
  // Joined while the widget and its clock still stand.
  m_thread.reset();
}

void ChimeiCtl_B::setClock(Clock* clock) {
  if (!clock && !m_ownClock) m_ownClock = std::make_unique<SteadyClock>();
  Clock* next = clock ? clock : m_ownClock.get();
  if (next == m_clock && m_frameTimer) return;
  takeBackFromThread();
  // The thread reads the clock it was given.
  m_thread.reset();
  m_threadTriedFor = 0;
  const bool wasRunning = m_frameTimer && m_motion.running();
  delete m_frameTimer;
  m_clock = next;
  m_frameTimer = m_clock->createTimer(this);
  connect(m_frameTimer, &ClockTimer::timeout, this, &ChimeiCtl_B::advanceScroll);
  m_scroll.beat.onGrid = false;
  if (wasRunning) scheduleFrame();
}

void ChimeiCtl_B::clearStrip(int height) {
  if (m_strip.height() != height || m_strip.isNull())
    // Premultiplied, the form the painter blends from: a frame draws it without converting.
    // Its pixels are opaque dots or fully transparent, the same values in either format.
    m_strip = QImage(kStripWidth, height, QImage::Format_ARGB32_Premultiplied);
  m_strip.fill(Qt::transparent);
  m_lampDpr = 0;
  m_framesCache.stripBuilt = false;
}

void ChimeiCtl_B::SetChimei(const QString& strText) {
  // The last name set wins: whatever scrolls now ends here.
  takeBackFromThread();
  m_motion.stop();
  m_frameTimer->stop();
  clearStrip(m_strip.height());
  m_stripTop = 0;
  const QString name = ChimeiLayout::clippedName(strText);
  if (name != m_name) {
    m_name = name;
    AccessibleValue::notify(this, m_name);
  }
  if (!name.isEmpty()) {
    const int cells = ByteString::LenB_ASCII(name) / 2;
    clearStrip(ChimeiLayout::stripHeight(cells));
    const ChimeiLayout::Placement placement = ChimeiLayout::placementFor(cells, m_mode);
    const QStringList texts = ChimeiLayout::cellTexts(name);
    for (int k = 0; k < texts.size(); ++k)
      DrawDot16(ChimeiLayout::kGlyphLeft, ChimeiLayout::cellTop(placement, k), texts[k]);
    if (ChimeiLayout::scrolls(cells)) {
      m_motion.start(m_clock->nowUs(), m_viewport.height(), m_strip.height(), m_scrollStartWait);
      m_stripTop = m_motion.top();
      scheduleFrame();
    }
  }
  // Shown at once: callers may block the thread next (the reset's lamp test).
  if (isVisible())
    repaint();
  else
    update();
}

void ChimeiCtl_B::DrawDot16(int X, int Y, const QString& strText) {
  m_cell.fill(Qt::white);
  if (strText.isEmpty()) return;
  const GlyphRules::Plan plan = GlyphRules::planFor(strText, m_fontMode);
  const GlyphFace face = GlyphRules::faceFor(m_fontMode, plan.text);
  Faces::dotFace(face).print(m_cell, plan.text, plan.ox, plan.oy, m_fontBold);
  GlyphCell::Dots dots = GlyphCell::sample(m_cell);
  if (plan.transposed) dots = GlyphCell::transpose(dots);
  const QRgb colour = opaque(m_foreColor);
  for (int j = 0; j < GlyphCell::kSize; ++j) {
    const int y = Y + 2 * j;
    if (y < 0 || y >= m_strip.height() || !dots[j]) continue;
    auto* line = reinterpret_cast<QRgb*>(m_strip.scanLine(y));
    for (int i = 0; i < GlyphCell::kSize; ++i) {
      const int x = X + 2 * i;
      if (x >= 0 && x < m_strip.width() && GlyphCell::lit(dots, i, j)) line[x] = colour;
    }
  }
  m_lampDpr = 0;
  m_framesCache.stripBuilt = false;
  planChanged();
}

void ChimeiCtl_B::Refresh() { update(); }

void ChimeiCtl_B::setBackColor(OleColour colour) {
  m_backColor = colour;
  clearStrip(m_strip.height());
  update();
  changed();
  planChanged();
}

void ChimeiCtl_B::setForeColor(OleColour colour) {
  m_foreColor = colour;
  changed();
}

void ChimeiCtl_B::setSpeed(int16_t speed) {
  // The passes so far ran at the old speed.
  moveToNow();
  m_speed = speed;
  changed();
  scheduleFrame();
}

void ChimeiCtl_B::setScrollStartWait(int32_t ms) {
  m_scrollStartWait = ms;
  changed();
  planChanged();
}

void ChimeiCtl_B::setMode(int16_t mode) {
  m_mode = mode;
  changed();
}

void ChimeiCtl_B::setAppearance(int16_t appearance) {
  m_appearance = appearance;
  setBackColor(m_backColor);
  m_viewport = appearance != 0 ? QSize(37, 195) : QSize(35, 185);
  update();
  changed();
  scheduleFrame();
}

void ChimeiCtl_B::setFontMode(int16_t mode) {
  m_fontMode = mode;
  changed();
}

void ChimeiCtl_B::setFontBold(bool bold) {
  m_fontBold = bold;
  changed();
}

void ChimeiCtl_B::ReadProperties(const QVariantMap& bag) {
  m_backColor = readNumber<OleColour>(bag, "BackColor", kStoredBackColor);
  clearStrip(m_strip.height());
  m_foreColor = readNumber<OleColour>(bag, "ForeColor", kStoredForeColor);
  m_appearance = readNumber<int16_t>(bag, "Appearance", kStoredAppearance);
  m_speed = readNumber<int16_t>(bag, "Speed", kStoredSpeed);
  m_scrollStartWait = readNumber<int32_t>(bag, "ScrollStartWait", kStoredScrollStartWait);
  m_mode = readNumber<int16_t>(bag, "Mode", kStoredMode);
  m_fontMode = readNumber<int16_t>(bag, "FontMode", kStoredFontMode);
  const auto bold = bag.constFind(QStringLiteral("FontBold"));
  m_fontBold = bold != bag.constEnd() && bold->toBool();
  update();
  planChanged();
}

QVariantMap ChimeiCtl_B::WriteProperties() const {
  QVariantMap bag;
  auto put = [&bag](const char* key, auto value, auto assumed) {
    if (value != assumed) bag.insert(QLatin1String(key), QVariant::fromValue(value));
  };
  put("BackColor", m_backColor, kStoredBackColor);
  put("ForeColor", m_foreColor, kStoredForeColor);
  put("Speed", m_speed, kStoredSpeed);
  put("ScrollStartWait", m_scrollStartWait, kStoredScrollStartWait);
  put("Mode", m_mode, kStoredMode);
  put("Appearance", m_appearance, kStoredAppearance);
  put("FontMode", m_fontMode, kStoredFontMode);
  put("FontBold", m_fontBold, false);
  return bag;
}

QVariantMap ChimeiCtl_B::boardStoredProperties() {
  return {{QStringLiteral("ForeColor"), QVariant::fromValue(kLayoutForeColor)},
          {QStringLiteral("Appearance"), QVariant::fromValue(int16_t(0))}};
}

void ChimeiCtl_B::advanceScroll() {
  ++m_scroll.wakeUps;
  moveToNow();
  scheduleFrame();
}

void ChimeiCtl_B::moveToNow() {
  takeBackFromThread();
  if (!m_motion.running()) return;
  const int16_t speed = m_speed;
  const bool moved = m_motion.advance(m_clock->nowUs(), m_speed, m_scrollStartWait, m_scroll.awaitedUs);
  if (m_speed != speed) changed();  // a speed of 0 became 1
  if (moved) {
    const ScrollMotion::Raster raster = drawing();
    const bool redrawn = ScrollMotion::drawnRow(m_stripTop, raster) != ScrollMotion::drawnRow(m_motion.top(), raster);
    m_stripTop = m_motion.top();
    if (redrawn) ++m_scroll.frames;
    showFrame();
  }
}

void ChimeiCtl_B::showFrame() {
  const qreal ratio = devicePixelRatioF();
  const Frames* f = frames(ratio);
  if (!f) return update();
  // Only the rows the strip leaves and enters change.
  const int row = stripRow(*f);
  const QRect band = stripBand(*f, row);
  const QRect changed = (stripBand(*f, m_shownRow) | band).intersected(f->window);
  if (!changed.isEmpty() && ratio == 1 && !m_motion.pausing() && showOnServer(band, row)) {
    // No frame follows a name that left the view until it returns: the backing store catches up now.
    if (band.isEmpty()) update();
    return;
  }
  // Once nothing moves on the screen, the backing store catches up with the server's frames:
  // it is what an uncovered window shows.
  if (m_serverAhead) return update();
  if (!changed.isEmpty())
    update(QRectF(QPointF(changed.topLeft()) / ratio, QSizeF(changed.size()) / ratio).toAlignedRect());
}

bool ChimeiCtl_B::showOnServer(const QRect& band, int row) {
  QWidget* top = window();
  if (!isVisible() || !top->windowHandle() || !top->windowHandle()->isExposed()) return false;
  const quint64 id = quint64(top->winId());
  if (!m_server || m_server->window() != id) {
    if (m_serverTriedFor == id) return false;
    m_serverTriedFor = id;
    m_server = ServerStrip::create(this);
    if (!m_server) return false;
  }
  const Frames& f = m_framesCache;
  if (!m_server->load(f.strip, f.strip.cacheKey())) return false;
  // The window's pixels; at a ratio of 1 they are the widget's device pixels.
  const ScrollFrames::Frame frame = ScrollFrames::frameOf(f.window, band, row, mapTo(top, QPoint(0, 0)));
  m_server->show(frame.band, frame.source, frame.fill, colourFromBgr(m_backColor).rgb());
  m_shownRow = row;
  m_serverAhead = true;
  ++m_scroll.serverFrames;
  return true;
}

ScrollMotion::Raster ChimeiCtl_B::drawing() const {
  ScrollMotion::Raster r;
  if (const Frames* f = frames(devicePixelRatioF())) {
    r.scale = f->deviceRatio * m_zoom;
    r.windowTop = f->window.top();
    r.windowEnd = f->window.bottom() + 1;
    r.stripRows = f->strip.height();
  } else {
    // Drawn at the strip's whole dot rows, scaled down.
    r.windowEnd = m_viewport.height();
    r.stripRows = m_strip.height();
  }
  return r;
}

void ChimeiCtl_B::scheduleFrame() {
  if (!m_frameTimer) return;
  m_frameTimer->stop();
  takeBackFromThread();
  if (!m_motion.running()) return;
  const qint64 now = m_clock->nowUs();
  m_frameTimer->setSingleShot(true);
  // Frames keep the display's beat from the end of the pause; of its beats, only the first
  // at or after the picture changes wakes the thread.
  const QScreen* s = screen();
  const qreal rate = s && s->refreshRate() > 1 ? s->refreshRate() : 60.0;
  m_scroll.beat.periodUs = qint64(std::max(1, int(std::floor(1000.0 / rate)))) * 1000;
  if (handToThread(now)) return;
  const qint64 wake = m_motion.nextWakeUs(m_speed, drawing(), now, m_scroll.beat);
  if (wake == ScrollMotion::kNever) {
    // A speed of 0: nothing moves until setSpeed, so the backing store catches up with the
    // server's frames now, as an uncovered window shows it.
    if (m_serverAhead) update();
    return;
  }
  m_scroll.awaitedUs = wake;
  m_frameTimer->start(int(std::clamp<qint64>((wake - now + 999) / 1000, 0, 1 << 30)));
}

bool ChimeiCtl_B::handToThread(qint64 nowUs) {
  // Only a clock of real time can be slept on, and a speed of 0 waits for setSpeed.
  if (m_speed == 0 || !dynamic_cast<const SteadyClock*>(m_clock) || devicePixelRatioF() != 1) return false;
  QWidget* top = window();
  if (!isVisible() || !top->windowHandle() || !top->windowHandle()->isExposed()) return false;
  const Frames* f = frames(1);
  if (!f) return false;
  const quint64 id = quint64(top->winId());
  if (!m_thread || m_thread->window() != id) {
    if (m_threadTriedFor == id) return false;
    m_threadTriedFor = id;
    m_thread.reset();
    m_thread = ScrollThread::open(this, m_clock, [this] {
      QMetaObject::invokeMethod(this, &ChimeiCtl_B::threadCaughtUp, Qt::QueuedConnection);
    });
    if (!m_thread) return false;
  }
  if (m_thread->lost()) return false;
  ScrollFrames plan;
  plan.motion = m_motion;
  plan.speed = m_speed;
  plan.waitMs = m_scrollStartWait;
  plan.raster = drawing();
  plan.beat = m_scroll.beat;
  plan.awaitedUs = m_scroll.awaitedUs;
  plan.window = f->window;
  plan.at = mapTo(top, QPoint(0, 0));
  plan.strip = f->strip.size();
  plan.shownRow = m_shownRow;
  plan.frames = m_scroll.frames;
  plan.serverFrames = m_scroll.serverFrames;
  plan.wakeUps = m_scroll.wakeUps;
  m_thread->start(plan, f->strip, f->strip.cacheKey(), colourFromBgr(m_backColor).rgb(), nowUs);
  if (!m_thread->running()) return false;
  m_onThread = true;
  m_threadFramesFrom = m_scroll.serverFrames;
  // The frames are placed in the X window's pixels: a parent moving moves them.
  for (QWidget* p = parentWidget(); p && !p->isWindow(); p = p->parentWidget()) p->installEventFilter(this);
  return true;
}

void ChimeiCtl_B::takeBackFromThread() {
  if (!m_onThread) return;
  m_onThread = false;
  const ScrollFrames plan = m_thread->stop();
  m_motion = plan.motion;
  m_stripTop = plan.motion.top();
  m_scroll.frames = plan.frames;
  m_scroll.serverFrames = plan.serverFrames;
  m_scroll.wakeUps = plan.wakeUps;
  m_scroll.beat = plan.beat;
  m_scroll.awaitedUs = plan.awaitedUs;
  m_shownRow = plan.shownRow;
  if (plan.serverFrames != m_threadFramesFrom) m_serverAhead = true;
}

const ChimeiCtl_B::Scroll& ChimeiCtl_B::pull() const {
  if (m_onThread) {
    const ScrollFrames plan = m_thread->snapshot();
    m_scroll.motion = plan.motion;
    m_scroll.stripTop = plan.motion.top();
    m_scroll.frames = plan.frames;
    m_scroll.serverFrames = plan.serverFrames;
    m_scroll.wakeUps = plan.wakeUps;
  }
  return m_scroll;
}

bool ChimeiCtl_B::framesOnThread() const { return m_onThread && m_thread->running(); }

void ChimeiCtl_B::planChanged() {
  if (m_onThread) scheduleFrame();
}

void ChimeiCtl_B::threadCaughtUp() {
  if (!m_onThread) return;
  // The thread stopped by itself (the connection broke): the UI thread's timer goes on.
  if (!m_thread->running()) scheduleFrame();
  pull();
  update();
}

bool ChimeiCtl_B::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::WinIdChange:
    case QEvent::ScreenChangeInternal:
      if (m_onThread || (event->type() == QEvent::Show && m_motion.running())) scheduleFrame();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool ChimeiCtl_B::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move || event->type() == QEvent::ParentChange) planChanged();
  return QWidget::eventFilter(watched, event);
}

namespace {
// One lamp in device pixels, centred in a square of side 2 × ⌈radius⌉ + 2.
QImage lampSprite(QRgb colour, qreal dpr) {
  const qreal r = kLampDiameter / 2 * dpr;
  const int side = 2 * int(std::ceil(r)) + 2;
  QImage sprite(side, side, QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  QPainter painter(&sprite);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgb(colour));
  painter.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
  return sprite;
}
}  // namespace

const QImage& ChimeiCtl_B::lampStrip(qreal dpr) const {
  if (m_lampDpr == dpr && !m_lamps.isNull()) return m_lamps;
  // Drawn again into the same memory when the size stays (a new name of the same length): a
  // full-screen strip is megabytes, fresh pages each time.
  m_framesCache.strip = QImage();
  m_framesCache.stripBuilt = false;
  const QSize size(int(std::ceil(m_strip.width() * dpr)), int(std::ceil(m_strip.height() * dpr)));
  if (m_lamps.size() != size) m_lamps = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_lamps.fill(Qt::transparent);
  // Lamps are narrower than the dot pitch, so each is copied in whole; where rounding at a
  // fractional ratio makes two touch, the brighter edge pixel stays.
  QRgb spriteColour = 0;
  QImage sprite;
  for (int y = 0; y < m_strip.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(m_strip.constScanLine(y));
    for (int x = 0; x < m_strip.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      if (sprite.isNull() || line[x] != spriteColour) sprite = lampSprite(spriteColour = line[x], dpr);
      const int side = sprite.width();
      const int left = int(std::lround((x + 0.5) * dpr - side / 2.0));
      const int top = int(std::lround((y + 0.5) * dpr - side / 2.0));
      for (int sy = 0; sy < side; ++sy) {
        const int dy = top + sy;
        if (dy < 0 || dy >= m_lamps.height()) continue;
        const auto* src = reinterpret_cast<const QRgb*>(sprite.constScanLine(sy));
        auto* dst = reinterpret_cast<QRgb*>(m_lamps.scanLine(dy));
        for (int sx = 0; sx < side; ++sx) {
          const int dx = left + sx;
          if (dx >= 0 && dx < m_lamps.width() && qAlpha(src[sx]) > qAlpha(dst[dx])) dst[dx] = src[sx];
        }
      }
    }
  }
  // The same lamps on the background, so that a frame copies them rather than blends them.
  if (m_opaqueLamps.size() != size) m_opaqueLamps = QImage(size, QImage::Format_RGB32);
  m_opaqueLamps.fill(colourFromBgr(m_backColor));
  QPainter onBack(&m_opaqueLamps);
  onBack.drawImage(QPointF(0, 0), m_lamps);
  onBack.end();
  m_opaqueLamps.setDevicePixelRatio(dpr);
  m_lamps.setDevicePixelRatio(dpr);
  m_lampDpr = dpr;
  return m_lamps;
}

void ChimeiCtl_B::setZoom(qreal zoom) {
  if (zoom <= 0 || zoom == m_zoom) return;
  m_zoom = zoom;
  resize(int(std::lround(kWidth * zoom)), int(std::lround(kHeight * zoom)));
  m_lampDpr = 0;
  update();
  scheduleFrame();  // rows are another size now
}

void ChimeiCtl_B::paintUncached(QPainter& painter, qreal deviceRatio) const {
  const QColor back = colourFromBgr(m_backColor);
  painter.fillRect(QRect(QPoint(0, 0), size()), back);
  // Drawn in the display's own pixels from here on, at zoom times the ratio of the screen.
  const qreal dpr = deviceRatio * m_zoom;
  const QRect unzoomed(0, 0, int(std::lround(width() / m_zoom)), int(std::lround(height() / m_zoom)));
  if (m_zoom != 1) painter.scale(m_zoom, m_zoom);
  painter.setClipRect(QRect(QPoint(0, 0), m_viewport).intersected(unzoomed));
  const qreal y = std::round(m_stripTop * dpr) / dpr;
  if (dpr >= 1.5 || m_zoom > 1) {
    lampStrip(dpr);
    painter.drawImage(QPointF(0, y), m_opaqueLamps);
  } else {
    // Smaller than the dots: blend them rather than drop whole rows.
    if (m_zoom < 1) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, std::round(m_stripTop)), m_strip);
  }
}

const ChimeiCtl_B::Frames* ChimeiCtl_B::frames(qreal deviceRatio) const {
  const qreal dpr = deviceRatio * m_zoom;
  const bool lamps = dpr >= 1.5 || m_zoom > 1;
  // Below that the painter blends the dots at fractional places: no copy can stand for it.
  if (!lamps && dpr != 1) return nullptr;
  Frames& f = m_framesCache;
  const bool sameWindow = f.deviceRatio == deviceRatio && f.size == size() && f.viewport == m_viewport &&
                          f.zoom == m_zoom;
  if (sameWindow && f.stripBuilt && f.back == m_backColor) return &f;
  if (!sameWindow || !f.stripBuilt || f.back != m_backColor) {
    if (lamps) {
      lampStrip(dpr);
      f.strip = m_opaqueLamps;
    } else {
      f.strip = QImage(m_strip.size(), QImage::Format_RGB32);
      f.strip.fill(colourFromBgr(m_backColor));
      QPainter onBack(&f.strip);
      onBack.drawImage(QPoint(0, 0), m_strip);
    }
    f.stripBuilt = true;
    f.back = m_backColor;
  }
  if (!sameWindow) {
    f.window = paintersWindow(deviceRatio);
    f.deviceRatio = deviceRatio;
    f.size = size();
    f.viewport = m_viewport;
    f.zoom = m_zoom;
  }
  return &f;
}

QRect ChimeiCtl_B::paintersWindow(qreal deviceRatio) const {
  // The painter's own rounding of the viewport's clip at this size, found by filling through
  // it; the clip is one rectangle.
  const QSize device(int(std::ceil(width() * deviceRatio)), int(std::ceil(height() * deviceRatio)));
  QImage probe(device, QImage::Format_RGB32);
  probe.setDevicePixelRatio(deviceRatio);
  probe.fill(Qt::black);
  {
    QPainter painter(&probe);
    const QRect unzoomed(0, 0, int(std::lround(width() / m_zoom)), int(std::lround(height() / m_zoom)));
    if (m_zoom != 1) painter.scale(m_zoom, m_zoom);
    painter.setClipRect(QRect(QPoint(0, 0), m_viewport).intersected(unzoomed));
    painter.fillRect(QRect(-1, -1, width() + 2, height() + 2), Qt::white);
  }
  const QRgb black = qRgb(0, 0, 0);
  for (int y = 0; y < probe.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    int left = 0;
    while (left < probe.width() && line[left] == black) ++left;
    if (left == probe.width()) continue;
    int right = probe.width() - 1;
    while (line[right] == black) --right;
    int bottom = probe.height() - 1;
    while (bottom > y && reinterpret_cast<const QRgb*>(probe.constScanLine(bottom))[left] == black) --bottom;
    return QRect(QPoint(left, y), QPoint(right, bottom)).intersected(QRect(QPoint(0, 0), device));
  }
  return {};
}

int ChimeiCtl_B::stripRow(const Frames& f) const {
  const qreal dpr = f.deviceRatio * m_zoom;
  return dpr == 1 ? int(std::round(m_stripTop)) : int(std::round(m_stripTop * dpr));
}

QRect ChimeiCtl_B::stripBand(const Frames& f, int top) {
  return QRect(0, top, f.strip.width(), f.strip.height()).intersected(f.window);
}

void ChimeiCtl_B::paintFrame(QPainter& painter, const Frames& f, qreal deviceRatio) const {
  painter.save();
  // One painter unit per device pixel.
  if (deviceRatio != 1) painter.setTransform(QTransform::fromScale(1 / deviceRatio, 1 / deviceRatio));
  const int top = stripRow(f);
  const QRect band = stripBand(f, top);
  const QRect whole(0, 0, int(std::ceil(width() * deviceRatio)), int(std::ceil(height() * deviceRatio)));
  const QColor back = colourFromBgr(m_backColor);
  for (const QRect& r : QRegion(whole) - band) painter.fillRect(r, back);
  if (!band.isEmpty()) painter.drawImage(band, f.strip, band.translated(0, -top));
  painter.restore();
}

void ChimeiCtl_B::paintViewport(QPainter& painter, qreal deviceRatio) const {
  if (const Frames* f = frames(deviceRatio))
    paintFrame(painter, *f, deviceRatio);
  else
    paintUncached(painter, deviceRatio);
}

void ChimeiCtl_B::paintEvent(QPaintEvent* event) {
  pull();
  if (event->rect().contains(rect())) m_serverAhead = false;
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  paintViewport(painter, ratio);
  if (const Frames* f = frames(ratio)) m_shownRow = stripRow(*f);
}

QImage ChimeiCtl_B::renderWith(void (ChimeiCtl_B::*paint)(QPainter&, qreal) const, qreal dpr) const {
  QImage image(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)), QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  QPainter painter(&image);
  (this->*paint)(painter, dpr);
  painter.end();
  return image;
}

QImage ChimeiCtl_B::renderViewport(qreal dpr) const {
  pull();
  return renderWith(&ChimeiCtl_B::paintViewport, dpr);
}

QImage ChimeiCtl_B::renderViewportUncached(qreal dpr) const {
  pull();
  return renderWith(&ChimeiCtl_B::paintUncached, dpr);
}
