// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of a window as it stands. Where the platform paints windows into an image (the
// offscreen platform does), the picture is that image: only what changed is painted again, and
// a picture nothing was painted on since the last look is known to be the same. Elsewhere the
// window is rendered whole each time.
#include <QImage>
#include <QObject>

class QWidget;

class WindowPicture : public QObject {
 public:
  explicit WindowPicture(QWidget& window);
  ~WindowPicture() override;

  // Paints what is pending; true when anything of the window was painted since the last call
  // (always true where the picture is rendered whole).
  bool refresh();
  // Draws the picture at the top left of image.
  void drawInto(QImage& image) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QImage* backingImage() const;

  QWidget& m_window;
  bool m_painted = true;
};
