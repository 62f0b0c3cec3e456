// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket preview picture: white, drawn into a persistent image that survives repaints,
// sized to the plug-in's ticket. A right-button press asks for the copy menu.
#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

class PreviewPicture : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewPicture(QWidget* parent = nullptr);

  // Resizes the widget and its image (pixels); the image starts white.
  void setPictureSize(const QSize& size);
  void clear();
  // Draws into the persistent image, then repaints.
  void draw(const std::function<void(QPainter&)>& paint);
  const QImage& image() const { return m_image; }

 signals:
  void rightPressed(const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void syncImage();
  QImage m_image;
};
