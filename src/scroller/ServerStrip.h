// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scroll frames drawn by the X server itself. The strip's pixels are sent once into a pixmap
// the server keeps; each frame is then a copy on the server, one small request with no image
// sent and no reply awaited. A frame painted through the window's backing store sends its
// pixels and waits for the server to have read them, which costs more than the drawing.
// Only on X, in a window whose pixels are laid out as an RGB32 image's.
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <memory>

class QWidget;
struct xcb_connection_t;

class ServerStrip {
 public:
  // Null when widget's window is not on an X server or its pixels are not RGB32's.
  static std::unique_ptr<ServerStrip> create(QWidget* widget);
  // The same on a connection of its own to the application's X server, for drawing from
  // another thread (one thread at a time). Null where create() is, or when no connection opens.
  static std::unique_ptr<ServerStrip> open(QWidget* widget);
  ~ServerStrip();
  ServerStrip(const ServerStrip&) = delete;
  ServerStrip& operator=(const ServerStrip&) = delete;

  // The X window drawn on.
  uint32_t window() const { return m_window; }
  // Sends an opaque RGB32 strip, unless the one sent last had the same cache key. False when
  // the server cannot hold it (taller than a pixmap can be).
  bool load(const QImage& strip, qint64 cacheKey);
  // Copies the loaded strip's pixels from source into band of the window, fills fill with
  // colour, and sends both at once. band and fill are in the window's pixels.
  void show(const QRect& band, const QPoint& source, const QRegion& fill, QRgb colour);
  // True once the connection broke (the server went away): nothing is drawn any more.
  bool lost() const;
  // Waits until the server has done every request sent so far, and drops the errors it sent
  // back (a window destroyed under a frame). False when the connection broke.
  bool sync();
  // Drops the errors the server sent back on a connection of its own, without waiting.
  void dropErrors();
  // Breaks the connection as a server going away would, for tests.
  void breakConnectionForTest();

 private:
  ServerStrip() = default;
  static std::unique_ptr<ServerStrip> make(xcb_connection_t* c, uint32_t window, bool ownsConnection);
  void freePixmap();

  xcb_connection_t* m_connection = nullptr;
  uint32_t m_window = 0;
  uint32_t m_gc = 0;
  uint32_t m_pixmap = 0;
  uint8_t m_depth = 0;
  QRgb m_gcColour = 0;
  qint64 m_loadedKey = 0;
  bool m_loaded = false;
  bool m_ownsConnection = false;
};
