// SPDX-License-Identifier: GPL-3.0-or-later
// Draws and synthesises the sample pack's sounds and user panel pictures, so that every
// binary file of data/samples can be made again from source. Usage: zir4-samplegen OUTDIR
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "sound/MidiFile.h"
#include "sound/WavFile.h"

namespace {

constexpr int kRate = 22050;

// One struck bell: a few inharmonic partials, each dying away exponentially.
struct Strike {
  double at;     // seconds
  double freq;   // Hz
  double decay;  // seconds to fall to 1/e
  double gain;
};

std::vector<int16_t> render(const std::vector<Strike>& strikes, double seconds) {
  std::vector<double> mix(size_t(seconds * kRate), 0.0);
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {2.76, 0.18}, {5.4, 0.06}};
  for (const Strike& s : strikes) {
    const size_t start = size_t(s.at * kRate);
    for (size_t i = start; i < mix.size(); ++i) {
      const double t = double(i - start) / kRate;
      const double attack = std::min(1.0, t / 0.004);  // no click at the strike
      double v = 0;
      for (const auto& p : partials)
        v += p[1] * std::exp(-t * p[0] / s.decay) * std::sin(2 * std::numbers::pi * s.freq * p[0] * t);
      mix[i] += s.gain * attack * v;
    }
  }
  double peak = 1e-9;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    const double fade = std::min(1.0, double(mix.size() - i) / (0.02 * kRate));  // silent end
    pcm[i] = int16_t(std::lround(mix[i] / peak * 0.7 * 32767 * fade));
  }
  return pcm;
}

QByteArray wav(const std::vector<int16_t>& pcm) { return WavFile::bytes(pcm, kRate); }

bool save(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// ---- panel pictures: the board's face lit from behind, cells where the board's parts sit ----

constexpr int kWidth = 643, kHeight = 240;
// Left edges of the fare columns and tops of the rows, in pixels (board twips / 15).
constexpr double kFareLeft[8] = {124, 186.8, 249.6, 312.4, 375.2, 438, 500.8, 564};
constexpr double kFareTop[4] = {40, 91, 142, 194};
constexpr double kLabelTop[4] = {18, 69, 120, 172};
constexpr double kFareW = 57, kFareH = 29, kLabelW = 54, kLabelH = 21;
const QRectF kChimei(34, 23, 35, 192);

struct Lighting {
  QColor panelTop, panelBottom;  // the face
  QColor glow;                   // the backlight behind the ticket-number strips
  QColor ink;                    // captions
};

QImage panel(const Lighting& light) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient face(0, 0, 0, kHeight);
  face.setColorAt(0, light.panelTop);
  face.setColorAt(1, light.panelBottom);
  p.fillRect(img.rect(), face);

  // Frame of the stop-name display and its caption.
  p.setPen(QPen(QColor(150, 150, 150), 1.5));
  p.setBrush(QColor(128, 128, 128));
  p.drawRoundedRect(kChimei.adjusted(-4, -4, 4, 4), 3, 3);
  QFont caption(QStringLiteral("IPAGothic"));
  caption.setPixelSize(10);
  p.setFont(caption);
  p.setPen(light.ink);
  p.drawText(QRectF(20, 2, 64, 14), Qt::AlignCenter, QStringLiteral("停留所"));

  // Caption column: ticket-number heading, the vertical title and the children's note.
  p.drawText(QRectF(76, 18, 46, 21), Qt::AlignCenter, QStringLiteral("整理券"));
  QFont title = caption;
  title.setPixelSize(22);
  title.setBold(true);
  p.setFont(title);
  const QString fare = QStringLiteral("運賃");
  for (int k = 0; k < fare.size(); ++k)
    p.drawText(QRectF(80, 70 + k * 34, 26, 30), Qt::AlignCenter, fare.mid(k, 1));
  p.setFont(caption);
  const QString note = QStringLiteral("小児半額");
  for (int k = 0; k < note.size(); ++k)
    p.drawText(QRectF(106, 70 + k * 14, 14, 14), Qt::AlignCenter, note.mid(k, 1));

  // The 4 x 8 cells: a lit strip for the ticket number over a dark field for the digits.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 8; ++c) {
      const QRectF strip(kFareLeft[c], kLabelTop[r], kLabelW + 3, kLabelH);
      QLinearGradient g(strip.topLeft(), strip.bottomLeft());
      g.setColorAt(0, light.glow.lighter(130));
      g.setColorAt(1, light.glow);
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawRoundedRect(strip, 2, 2);
      p.setBrush(QColor(8, 8, 8));
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.drawRect(QRectF(kFareLeft[c] - 1, kFareTop[r] - 1, kFareW + 2, kFareH + 2));
    }
  }
  p.setPen(light.ink);
  p.drawText(QRectF(124, 226, 490, 13), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("みなと台交通"));
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zir4-samplegen OUTDIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.filePath("sounds"));
  QDir().mkpath(out.filePath("panels"));
  const double E5 = 659.26, C5 = 523.25, G5 = 783.99, C6 = 1046.5, A4 = 440.0;
  bool ok = true;
  // Route set (ピッ) and keypad key (short tick).
  ok &= save(out.filePath("sounds/route_set.wav"), wav(render({{0, 1760, 0.05, 1}}, 0.25)));
  ok &= save(out.filePath("sounds/key.wav"), wav(render({{0, 2093, 0.02, 1}}, 0.1)));
  // Step sounds: the fixed one, and one per code of column 40.
  ok &= save(out.filePath("sounds/step.wav"), wav(render({{0, C6, 0.15, 1}}, 0.5)));
  ok &= save(out.filePath("sounds/step1.wav"), wav(render({{0, G5, 0.2, 1}}, 0.6)));
  ok &= save(out.filePath("sounds/step2.wav"), wav(render({{0, G5, 0.2, 1}, {0.18, C6, 0.25, 1}}, 0.9)));
  constexpr uint32_t q = MidiFile::kTicksPerQuarter;
  ok &= save(out.filePath("sounds/step3.mid"),
             MidiFile::bytes(14, {{72, q}, {76, q}, {79, q}, {84, 2 * q}}));  // tubular bells
  // Pre-announcement chimes: ピンポーン, a rising three-note chime (made into mp3), the terminal chime.
  ok &= save(out.filePath("sounds/chime1.wav"), wav(render({{0, E5, 0.5, 1}, {0.45, C5, 0.8, 1}}, 2.0)));
  ok &= save(out.filePath("sounds/chime2.wav"),
             wav(render({{0, C5, 0.4, 1}, {0.25, E5, 0.4, 1}, {0.5, G5, 0.7, 1}}, 1.8)));
  ok &= save(out.filePath("sounds/chime3.wav"),
             wav(render({{0, G5, 0.5, 1}, {0.4, E5, 0.5, 1}, {0.8, C5, 0.5, 1}, {1.2, A4, 0.9, 0.8}}, 2.8)));

  const Lighting on1{QColor(24, 30, 26), QColor(8, 10, 9), QColor(30, 72, 40), QColor(190, 230, 190)};
  const Lighting on2{QColor(32, 26, 20), QColor(10, 8, 6), QColor(90, 56, 18), QColor(255, 200, 140)};
  ok &= panel(on1).save(out.filePath("panels/panel_on1.bmp"), "BMP");
  ok &= panel(on2).save(out.filePath("panels/panel_on2.jpg"), "JPG", 92);
  return ok ? 0 : 1;
}
