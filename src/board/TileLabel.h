// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label of plain text over a background its parent paints, kept as an opaque tile: the
// label's rectangle of that background with the text drawn on it. Text above the glyph
// cache's size is filled as outlines at every paint; a tile is one blit. The tile is made
// again whenever anything it shows changes, and gives the pixels drawing the label directly
// gives.
#include <QImage>
#include <QLabel>
#include <functional>
#include <memory>

class TileLabel : public QLabel {
 public:
  // What the parent paints under the label (in the parent's coordinates), and a key that
  // changes whenever that does.
  // The labels of one parent draw their tiles into one picture the size of the paint's
  // device, each at the very device pixels it is shown at: outlines are rounded by where
  // they stand, so a tile drawn anywhere else would differ at the edges of its text. Only
  // the labels' rows of it are ever written.
  struct Layer {
    QImage image;
    qint64 generation = 0;
  };
  struct Background {
    std::function<void(QPainter&, const QRect&)> paint;
    std::function<quint64()> key;
    std::shared_ptr<Layer> layer;
  };

  TileLabel(const QString& text, QWidget* parent);

  // Without one the label is a plain label, transparent over its parent.
  void setBackground(Background background);
  // The parts below the label moved: whether any reaches under it decides again whether it
  // paints opaquely.
  void siblingsMoved();
  // How many tiles were made, for tests and benchmarks.
  qint64 tilesMade() const { return m_tilesMade; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Key {
    QString text;
    QString font;
    QRgb colour = 0;
    int brushStyle = 0;
    int flags = 0;
    bool enabled = false;
    QRect place;     // in the parent
    QRect onDevice;  // in device pixels
    QTransform transform;
    int dpiX = 0, dpiY = 0;
    int format = 0;
    qint64 layer = 0;
    quint64 background = 0;
    bool operator==(const Key&) const = default;
  };

  // Whether a part lower in the stacking order reaches under the label.
  bool overSibling() const;
  // Opaque where nothing but the background lies under the label; true when that changed.
  bool updateOpaque();
  // Whether the label is one the tile reproduces: plain text with nothing around it.
  bool plainText() const;
  int textFlags() const;
  void drawText(QPainter& p) const;
  void makeTile(const Key& key);
  // The background, then the text as a plain label draws it.
  void drawDirectly(QPainter& p, QPaintEvent* event);

  Background m_background;
  Key m_key;
  qint64 m_tilesMade = 0;
};
