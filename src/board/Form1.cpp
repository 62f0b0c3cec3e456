// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/Form1.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QSysInfo>
#include <QWindow>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <zlib.h>

#include "board/BoardGeometry.h"
#include "board/BoardLayout.h"
#include "board/PanelArt.h"
#include "board/SeirikenNum.h"
#include "board/TileLabel.h"
#include "digit/M_Degit.h"
#include "scroller/ChimeiCtl_B.h"
#include "scroller/Faces.h"
#include "settings/ExtraSettings.h"
#include "settings/OptionSettings.h"
#include "support/Clock.h"
#include "support/ScreenPlace.h"
#include "support/Twips.h"
#include "support/VbError.h"
#include "widgets/MessageBox.h"
#include "widgets/WindowPlace.h"

// Resources of a static library must be registered by name from outside any namespace.
static void initBoardResources() { Q_INIT_RESOURCE(board); }

namespace {

constexpr int kClockIntervalMs = 1000;
constexpr double kLabelPoints = 17.25;

QFont labelFont(double points) {
  QFont f(Faces::installedFamily(Faces::kPGothic));
  f.setPointSizeF(points);
  return f;
}

}  // namespace

Form1::Form1(SupportLibrary& support, Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_support(support), m_clock(clock) {
  initBoardResources();
  Faces::installFaceSubstitutions();
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  createParts();
  systemMove = [this] { return windowHandle() && windowHandle()->startSystemMove(); };
}

Form1::~Form1() = default;

void Form1::createParts() {
  using namespace BoardLayout;

  // The stop-name display lies below the fare parts and labels in the stacking order.
  ChimeiCtl = new ChimeiCtl_B(this, &m_clock);
  ChimeiCtl->ReadProperties(ChimeiCtl_B::boardStoredProperties());
  ChimeiCtl->setGeometry(chimeiRect());

  for (int n = 1; n <= kFareParts; ++n) {
    M_Degit* d = new M_Degit(this);
    d->setSupportLibrary(&m_support);
    d->setKeta(3);
    d->setDegitSize(2);
    d->setDegitStyle(1);
    d->move(degitRect(n).topLeft());
    connect(d, &M_Degit::DblClick, this, [this, n] { Degit_DblClick(n); });
    Degit[n] = d;
  }

  // Index 0 is the design-time template of the label array; it stays hidden.
  const auto labelLayer = std::make_shared<TileLabel::Layer>();
  for (int n = 0; n <= kFareParts; ++n) {
    auto* l = new TileLabel(QStringLiteral("10"), this);
    l->setBackground({[this](QPainter& p, const QRect& r) { paintBackground(p, r); }, [this] { return backgroundKey(); },
                      labelLayer});
    l->setObjectName(QStringLiteral("lblSeiriNum%1").arg(n));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setAutoFillBackground(false);
    l->setFont(labelFont(kLabelPoints));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    if (n == 0) {
      l->setGeometry(0, kHeight, px(kLabelWidth), px(kLabelHeight));
      l->hide();
    } else {
      l->setGeometry(labelRect(n));
    }
    m_labelPoints[n] = kLabelPoints;
    m_labelTop[n] = l->y();
    lblSeiriNum[n] = l;
  }

  for (int i = 0; i < 2; ++i) {
    M_Degit* t = new M_Degit(this);
    t->setSupportLibrary(&m_support);
    t->setKeta(2);
    t->setGeometry(timeRect(i));
    t->hide();
    TimeDegit[i] = t;
  }

  nameFareParts();

  Timer1 = m_clock.createTimer(this);
  Timer1->setInterval(kClockIntervalMs);
  connect(Timer1, &ClockTimer::timeout, this, &Form1::Timer1_Timer);
}

QImage Form1::packedPanelPicture() {
  initBoardResources();
  // zlib-packed little-endian 0xAARRGGBB words (tools/panelart): decoding needs no image
  // plug-in, which keeps the first start quick.
  QFile f(QStringLiteral(":/board/panel.rgb.z"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  // qCompress's layout, the unpacked size (4 bytes, big-endian) then a zlib stream, inflated
  // straight into the picture: start-up neither allocates nor copies a second one.
  const QByteArray packed = f.readAll();
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  const auto bytes = uLongf(img.sizeInBytes());
  if (packed.size() < 4 || qFromBigEndian<quint32>(packed.constData()) != bytes) return {};
  uLongf size = bytes;
  const auto* in = reinterpret_cast<const Bytef*>(packed.constData()) + 4;
  if (uncompress(img.bits(), &size, in, uLong(packed.size() - 4)) != Z_OK || size != bytes) return {};
  if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
    // The words are little-endian.
    auto* words = reinterpret_cast<quint32*>(img.bits());
    for (qsizetype i = 0; i < img.sizeInBytes() / 4; ++i) words[i] = qFromLittleEndian(words[i]);
  }
  return img;
}

QPixmap Form1::builtInPanelPicture(qreal devicePixelRatio) {
  if (devicePixelRatio > 1.0) return QPixmap::fromImage(drawPanelArt(devicePixelRatio));
  QImage packed = packedPanelPicture();
  return QPixmap::fromImage(packed.isNull() ? drawPanelArt() : std::move(packed));
}

void Form1::setPicture(const QPixmap& picture) {
  m_picture = picture;
  updateBoard();
  // An opaque child is not painted again with its parent: the labels' tiles hold the old picture.
  for (QLabel* l : lblSeiriNum)
    if (l) l->update();
}

void Form1::updateBoard() { update(faceRect()); }

void Form1::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Rectangle by rectangle of what is to be painted: drawn through the region the parts cut
  // out, the raster engine would hand its spans to a pool of threads, woken at every paint.
  for (const QRect& r : event->region()) paintBackground(p, r);
}

void Form1::paintBackground(QPainter& p, const QRect& r) {
  const QColor buttonFace = QApplication::palette().color(QPalette::Button);
  p.setClipRect(r);
  if (m_zoom == 1 && m_origin.isNull()) {
    p.fillRect(r, buttonFace);
    if (!m_picture.isNull()) p.drawPixmap(0, 0, m_picture);
    return;
  }
  // Each pixel is written once: a full-screen board is most of a large screen.
  const QRect face = faceRect();
  const QPixmap* picture = m_picture.isNull() ? nullptr : &zoomedPicture();
  const QRect covered =
      picture ? QRect(face.topLeft(), (QSizeF(picture->size()) / picture->devicePixelRatio()).toSize()).intersected(face)
              : QRect();
  const QRegion bare = picture && !picture->hasAlphaChannel() ? QRegion(face) - covered : QRegion(face);
  for (const QRect& b : QRegion(r) - face) p.fillRect(b, Qt::black);
  for (const QRect& b : bare & r) p.fillRect(b, buttonFace);
  if (picture && r.intersects(face)) {
    p.setClipRect(r & face);
    p.drawPixmap(face.topLeft(), *picture);
  }
}

quint64 Form1::backgroundKey() {
  // Everything the background under a part depends on.
  const QRect face = faceRect();
  // At the normal size the picture itself is drawn: no zoomed one is made for the key.
  const bool normal = m_zoom == 1 && m_origin.isNull();
  const qint64 picture = m_picture.isNull() ? 0 : normal ? m_picture.cacheKey() : zoomedPicture().cacheKey();
  return qHashMulti(0, picture, face.x(), face.y(), face.width(), face.height(), m_zoom, m_origin.x(), m_origin.y(),
                    QApplication::palette().color(QPalette::Button).rgba());
}

const QPixmap& Form1::zoomedPicture() {
  const qreal dpr = devicePixelRatioF();
  if (m_zoomedFrom == m_picture.cacheKey() && m_zoomedAt == m_zoom * dpr) return m_zoomedPicture;
  bool builtIn = false;
  for (const QPixmap& holder : imgRes)
    builtIn = builtIn || (!holder.isNull() && holder.cacheKey() == m_picture.cacheKey());
  QImage img;
  if (builtIn) {
    // The panel art is drawn again for the size, so its captions and segments stay sharp.
    img = drawPanelArt(dpr * m_zoom);
  } else {
    const QSizeF logical = m_picture.deviceIndependentSize() * m_zoom * dpr;
    img = m_picture.toImage().scaled(
        QSize(int(std::lround(logical.width())), int(std::lround(logical.height()))), Qt::IgnoreAspectRatio,
        Qt::SmoothTransformation);
  }
  img.setDevicePixelRatio(dpr);
  m_zoomedPicture = QPixmap::fromImage(std::move(img));
  m_zoomedFrom = m_picture.cacheKey();
  m_zoomedAt = m_zoom * dpr;
  return m_zoomedPicture;
}

QPoint Form1::zoomed(const QPoint& p) const { return BoardGeometry::zoomed(p, {m_zoom, m_origin}); }

QRect Form1::zoomed(const QRect& r) const { return BoardGeometry::zoomed(r, {m_zoom, m_origin}); }

void Form1::setZoom(qreal zoom) {
  zoom = std::clamp<qreal>(zoom, ExtraSettings::kMinZoom, ExtraSettings::kMaxZoom);
  // In full screen the size follows the screen; the choice waits for the window.
  if (zoom == m_zoom || m_fullScreen) return;
  applyZoom(zoom);
}

void Form1::applyZoom(qreal zoom) {
  // Where the board stood is painted again too: black, where the new one does not reach.
  const QRect before = faceRect();
  m_zoom = zoom;
  if (!m_fullScreen) {
    m_origin = QPoint();
    setFixedSize(BoardGeometry::faceSize(zoom));
  }
  layoutParts();
  if (!m_fullScreen && !mask().isEmpty()) applyShape();
  update(QRegion(before) | faceRect());
}

void Form1::setFullScreenBoard(bool on) {
  if (on == m_fullScreen) return;
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (on) {
    m_windowPlace = pos();
    m_fullScreen = true;
    const QRect area = s ? s->geometry() : QRect(0, 0, kWidth, kHeight);
    clearMask();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(area);
    setWindowState(windowState() | Qt::WindowFullScreen);
    const BoardGeometry::Placement placed = BoardGeometry::fullScreen(area.size());
    m_origin = placed.origin;
    applyZoom(placed.zoom);
  } else {
    m_fullScreen = false;
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    m_origin = QPoint();
    const qreal choice = m_zoomChoice;
    m_zoom = 0;  // laid out again whatever the choice
    setZoomChoice(choice);
    move(m_windowPlace);
    applyShape();
  }
  if (isVisible()) show();
}

void Form1::userSetsFullScreen(bool on) {
  if (on == m_fullScreen) return;
  setFullScreenBoard(on);
  emit fullScreenChanged(on);
}

void Form1::setFourDigits(bool on) {
  if (on == m_fourDigits) return;
  m_fourDigits = on;
  for (int n = 1; n <= kFareParts; ++n) {
    M_Degit* d = Degit[n];
    const int16_t shift = d->Shift(), fillZero = d->FillZero();
    d->setKeta(on ? 4 : 3);
    d->setCellScale(on ? 3.0 / 4.0 : 1.0);
    // Within the cells there are now; a shift of the fourth cell becomes the third's.
    d->setShift(shift);
    d->setFillZero(fillZero);
    d->setValue(d->Value());
  }
}

void Form1::setZoomChoice(qreal choice) {
  m_zoomChoice = choice;
  if (choice != ExtraSettings::kFitToScreen) return setZoom(choice);
  setZoom(BoardGeometry::fitZoom(screenArea().size()));
}

QRect Form1::screenArea() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, kWidth, kHeight);
}

void Form1::layoutParts() {
  using namespace BoardLayout;
  ChimeiCtl->setZoom(m_zoom);
  ChimeiCtl->move(zoomed(chimeiRect().topLeft()));
  for (int n = 1; n <= kFareParts; ++n) {
    Degit[n]->setZoom(m_zoom);
    Degit[n]->move(zoomed(degitRect(n).topLeft()));
    placeLabel(n);
  }
  for (int i = 0; i < 2; ++i) {
    TimeDegit[i]->setZoom(m_zoom);
    TimeDegit[i]->move(zoomed(timeRect(i).topLeft()));
  }
  for (QLabel* l : lblSeiriNum)
    if (auto* tile = dynamic_cast<TileLabel*>(l)) tile->siblingsMoved();
}

void Form1::placeLabel(int n) {
  QRect r = BoardLayout::labelRect(n);
  r.moveTop(m_labelTop[n]);
  lblSeiriNum[n]->setGeometry(zoomed(r));
  lblSeiriNum[n]->setFont(labelFont(m_labelPoints[n] * m_zoom));
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
  // Only the bare surface, as for dragging.
  if (childAt(event->pos())) {
    event->ignore();
    return;
  }
  event->accept();
  std::unique_ptr<QMenu> menu = contextMenu();
  menu->exec(event->globalPos());
}

std::unique_ptr<QMenu> Form1::contextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  auto* sizes = new QActionGroup(menu.get());
  const QSize area = screenArea().size();
  for (qreal choice : ExtraSettings::zoomChoices()) {
    QAction* a = menu->addAction(ExtraSettings::zoomChoiceText(choice));
    a->setCheckable(true);
    a->setChecked(choice == m_zoomChoice);
    // Sizes the board's screen cannot hold are shown but not offered.
    a->setEnabled(choice == ExtraSettings::kFitToScreen || BoardGeometry::fits(choice, area));
    sizes->addAction(a);
    connect(a, &QAction::triggered, this, [this, choice] {
      setZoomChoice(choice);
      emit zoomChoiceChanged(choice);
    });
  }
  menu->addSeparator();
  QAction* full = menu->addAction(tr("全画面表示"));
  full->setShortcut(QKeySequence(Qt::Key_F11));
  full->setCheckable(true);
  full->setChecked(m_fullScreen);
  connect(full, &QAction::triggered, this, [this](bool on) { userSetsFullScreen(on); });
  return menu;
}

void Form1::closeEvent(QCloseEvent* event) {
  event->ignore();
  emit closeRequested();
}

void Form1::FareDegitSet() {
  for (int n = 1; n <= kFareParts; ++n) {
    Degit[n]->setDegitStyle(1);
    Degit[n]->ResetDegit(false);
  }
}

void Form1::PanelDefaultSet(OptionSettings& settings, const std::function<void()>& applyDisplaySettings) {
  settings.Check1 = 1;
  settings.Command5 = {0x00FFFFFF, 0x00C0FFC0, 0x0080C0FF};
  imgRes[0] = builtInPanelPicture(devicePixelRatioF());
  setPicture(imgRes[0]);
  imgRes[1] = imgRes[0];
  imgRes[2] = imgRes[0];
  if (applyDisplaySettings) applyDisplaySettings();
}

void Form1::nameFareParts() {
  // Assistive technology names each fare part by the ticket number above it, in plain
  // digits where the label draws full-width or circled ones.
  for (int n = 1; n <= kFareParts; ++n)
    if (Degit[n] && lblSeiriNum[n])
      Degit[n]->setAccessibleName(
          tr("整理券番号 %1").arg(lblSeiriNum[n]->text().normalized(QString::NormalizationForm_KC)));
}

void Form1::SeirikenNumSet(const int16_t& nStyle, const int16_t& nZeroPad) {
  try {
    const SeirikenNum::Numbering numbering = SeirikenNum::numbering(nStyle, nZeroPad);
    QLabel* first = lblSeiriNum[1];
    if (!first) throw VbError::Error(VbError::SubscriptOutOfRange);
    m_labelPoints[1] = numbering.label1.pointSize;
    m_labelTop[1] = numbering.label1.top;
    placeLabel(1);
    for (int n = 1; n <= kFareParts; ++n) {
      if (!numbering.captions[n]) continue;
      if (!lblSeiriNum[n]) throw VbError::Error(VbError::SubscriptOutOfRange);
      lblSeiriNum[n]->setText(*numbering.captions[n]);
    }
    nameFareParts();
  } catch (const VbError::Error& e) {
    MessageBox::show(
        this,
        tr("エラーです！\r\n\r\nコード：%1\r\n\r\n内容：%2\r\n\r\nモジュール：IniIO-SeirikenNumSet( )")
            .arg(e.number())
            .arg(e.text()),
        tr("エラー！"), QMessageBox::Critical, QMessageBox::Ok);
  }
}

mdlIniIo::FormInfo Form1::GetFormInfo() const {
  // In full screen the board's place is the window's it will return to.
  const QPoint p = m_fullScreen ? m_windowPlace : pos();
  return {pixelsToTwips(p.x()), pixelsToTwips(p.y())};
}

void Form1::SetFormInfo(const mdlIniIo::FormInfo& info) {
  // Whole pixels, nearest to the stored twips.
  const QPoint place =
      keptOnScreen(QRect(QPoint(twipsToPixels(info.left), twipsToPixels(info.top)), size()), WindowPlace::screenAreas());
  if (m_fullScreen)
    m_windowPlace = place;
  else
    move(place);
}

QPoint Form1::keptOnScreen(const QRect& wanted, const QList<QRect>& screens) {
  // The board has no title bar: once it lies off every screen nothing can bring it back. A
  // place saved with another monitor arrangement keeps a grip of it in view, or the board
  // returns to the first screen's top-left corner.
  if (screens.isEmpty() || ScreenPlace::withinReach(wanted, screens)) return wanted.topLeft();
  return screens.first().topLeft();
}

QRegion Form1::roundedShape(int width, int height, qreal radius) {
  // A 2 x 2 corner ellipse trims exactly the corner pixel of each corner; a zoomed board
  // trims each row of a corner to the ellipse of the zoomed radius.
  QRegion r(0, 0, width, height);
  const int rows = std::max(1, int(std::ceil(radius - 0.01)));
  const qreal rr = std::max<qreal>(radius, 1);
  for (int y = 0; y < rows; ++y) {
    const qreal dy = rr - y;
    const int inset = std::max(y == 0 ? 1 : 0,
                               int(std::ceil(rr - std::sqrt(std::max<qreal>(0, rr * rr - dy * dy)) - 0.01)));
    if (inset <= 0) continue;
    r -= QRegion(0, y, inset, 1);
    r -= QRegion(width - inset, y, inset, 1);
    r -= QRegion(0, height - 1 - y, inset, 1);
    r -= QRegion(width - inset, height - 1 - y, inset, 1);
  }
  return r;
}

void Form1::applyShape() {
  setMask(roundedShape(width(), height(), m_zoom));
  updateBoard();
}

void Form1::Degit_DblClick(int index) {
  if (index < 1 || index > kFareParts) return;
  M_Degit* part = Degit[index];
  if (!part->UserSet()) return;

  if (m_controlPanel) m_controlPanel->setEnabled(false);
  if (part->ShowSetDlg() == 1) {
    const int16_t zeroMode = part->ZeroMode();
    const int16_t shift = part->Shift();
    const int16_t fillZero = part->FillZero();
    for (int i = 1; i <= kFareParts; ++i) {
      const DigitValue v = Degit[i]->Value();
      Degit[i]->setShift(shift);
      Degit[i]->setFillZero(fillZero);
      Degit[i]->setZeroMode(zeroMode);
      Degit[i]->setValue(v);
    }
  }
  if (m_controlPanel) m_controlPanel->setEnabled(true);
}

void Form1::Timer1_Timer() {
  const QString t = m_clock.timeText();
  TimeDegit[0]->setValue(t.mid(0, 2).toInt());
  TimeDegit[1]->setValue(t.mid(3, 2).toInt());
}

void Form1::setDegitValue(int position, const DigitValue& value) {
  if (position >= 1 && position <= kFareParts) Degit[position]->setValue(value);
}

void Form1::resetDegit(int position, bool light) {
  if (position >= 1 && position <= kFareParts) Degit[position]->ResetDegit(light);
}

void Form1::setChimei(const QString& name) { ChimeiCtl->SetChimei(name); }

void Form1::mousePressEvent(QMouseEvent* event) {
  // Only the bare surface moves the board: presses on the labels reach here too.
  if (event->button() != Qt::LeftButton || m_fullScreen || childAt(event->position().toPoint())) {
    event->ignore();
    return;
  }
  event->accept();
  if (systemMove && systemMove()) return;
  // Window systems without a system move: follow the mouse ourselves.
  m_dragging = true;
  m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) return;
  move(event->globalPosition().toPoint() - m_dragOffset);
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_dragging = false;
}

void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
    userSetsFullScreen(!m_fullScreen);
    return;
  }
  if (event->key() == Qt::Key_Escape && m_fullScreen) {
    userSetsFullScreen(false);
    return;
  }
  if (keyPressed && keyPressed(event)) return;
  QWidget::keyPressEvent(event);
}
