// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QWindow>
#include <QtEndian>
#include <cstring>

#include "board/BoardLayout.h"
#include "board/PanelArt.h"
#include "board/SeirikenNum.h"
#include "digit/M_Degit.h"
#include "options/OptionSettings.h"
#include "scroller/ChimeiCtl_B.h"
#include "scroller/Faces.h"
#include "support/MessageBox.h"
#include "support/UiClock.h"
#include "support/VbError.h"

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

Form1::Form1(SupportLibrary& support, UiClock& clock, QWidget* parent)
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
  ChimeiCtl = new ChimeiCtl_B(this);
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
  for (int n = 0; n <= kFareParts; ++n) {
    QLabel* l = new QLabel(QStringLiteral("10"), this);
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

  Timer1 = new QTimer(this);
  Timer1->setInterval(kClockIntervalMs);
  connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

QImage Form1::packedPanelPicture() {
  initBoardResources();
  // zlib-packed little-endian 0xAARRGGBB words (tools/panelart): decoding needs no image
  // plug-in, which keeps the first start quick.
  QFile f(QStringLiteral(":/board/panel.rgb.z"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray raw = qUncompress(f.readAll());
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  if (raw.size() != img.sizeInBytes()) return {};
  auto* out = reinterpret_cast<quint32*>(img.bits());
  const auto* in = reinterpret_cast<const uchar*>(raw.constData());
  if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    std::memcpy(out, in, size_t(raw.size()));  // the words are already in this machine's order
  } else {
    const qsizetype words = raw.size() / 4;
    for (qsizetype i = 0; i < words; ++i) out[i] = qFromLittleEndian<quint32>(in + 4 * i);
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
  update();
}

void Form1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QApplication::palette().color(QPalette::Button));
  if (!m_picture.isNull()) p.drawPixmap(0, 0, m_picture);
}

void Form1::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (closeRequested) closeRequested();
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
    first->setFont(labelFont(numbering.label1.pointSize));
    first->move(first->x(), numbering.label1.top);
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
  const QPoint p = pos();
  return {int32_t(p.x()) * kTwipsPerPixel, int32_t(p.y()) * kTwipsPerPixel};
}

void Form1::SetFormInfo(const mdlIniIo::FormInfo& info) {
  // Whole pixels, nearest to the stored twips.
  auto toPx = [](int32_t twips) {
    return int((int64_t(twips) + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel);
  };
  move(keptOnScreen(QRect(QPoint(toPx(info.left), toPx(info.top)), size()), screenAreas()));
}

QList<QRect> Form1::screenAreas() {
  QList<QRect> areas;
  for (const QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
  return areas;
}

QPoint Form1::keptOnScreen(const QRect& wanted, const QList<QRect>& screens) {
  // The board has no title bar: once it lies off every screen nothing can bring it back. A
  // place saved with another monitor arrangement keeps a grip of it in view, or the board
  // returns to the first screen's top-left corner.
  constexpr int kGrip = 24;
  for (const QRect& area : screens) {
    const QRect seen = area.intersected(wanted);
    if (seen.width() >= kGrip && seen.height() >= kGrip) return wanted.topLeft();
  }
  return screens.isEmpty() ? wanted.topLeft() : screens.first().topLeft();
}

QRegion Form1::roundedShape(int width, int height) {
  // A 2 x 2 corner ellipse trims exactly the corner pixel of each corner.
  QRegion r(0, 0, width, height);
  r -= QRegion(0, 0, 1, 1);
  r -= QRegion(width - 1, 0, 1, 1);
  r -= QRegion(0, height - 1, 1, 1);
  r -= QRegion(width - 1, height - 1, 1, 1);
  return r;
}

void Form1::applyShape() {
  setMask(roundedShape(width(), height()));
  update();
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
  if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) {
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
  if (keyPressed && keyPressed(event)) return;
  QWidget::keyPressEvent(event);
}
