// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ServerStrip.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <sys/socket.h>

namespace {

// Draws a window's frames through XCB from a strip image held as a server-side pixmap. Both
// factories end in make(), which checks the window's depth and visual and creates the graphics
// context that later requests share. load() has to succeed before show() copies pixels; until then
// show() only fills. Clean-up depends on who owns the connection: an owned one is simply closed,
// while on Qt's the pixmap and context are freed one by one.
constexpr int kMaxPixmapSide = 32767;

// True when a pixel of this depth is an RGB32 image's 32-bit word, red in bits 16-23.
bool takesRgb32(xcb_connection_t* c, xcb_visualid_t visual, uint8_t depth) {
  // Pixels are sent in memory order without swapping, so the server's byte order has to match this
  // machine's.
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST
                                                    : setup->image_byte_order != XCB_IMAGE_ORDER_MSB_FIRST)
    return false;
  // The format must spend 32 bits on a pixel even at depth 24. With a packed 24-bit format a row
  // would be width * 3 bytes, but the strip's rows hold width * 4.
  bool format = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == depth) format = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  if (!format) return false;
  for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
      if (d.data->depth != depth) continue;
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
        if (v.data->visual_id == visual)
          return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                 v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
    }
  return false;
}

}  // namespace

std::unique_ptr<ServerStrip> ServerStrip::create(QWidget* widget) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !widget) return nullptr;
  return make(x11->connection(), uint32_t(widget->window()->winId()), false);
}

std::unique_ptr<ServerStrip> ServerStrip::open(QWidget* widget) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !widget) return nullptr;
  // The server Qt uses: the one DISPLAY names, as Qt's own connection was opened to it.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  // xcb_connect() returns an object even when it fails, so the error state is what tells, and the
  // failed object still has to be released.
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  auto strip = make(c, uint32_t(widget->window()->winId()), true);
  // make() takes the connection over only when it succeeds; on null it is still this function's to
  // close.
  if (!strip) xcb_disconnect(c);
  return strip;
}

std::unique_ptr<ServerStrip> ServerStrip::make(xcb_connection_t* c, uint32_t window, bool ownsConnection) {
  // Either reply is null when its request fails, for example for a window that no longer exists.
  // The depth is copied out before the replies are freed.
  auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  const bool usable = attributes && geometry && (geometry->depth == 24 || geometry->depth == 32) &&
                      takesRgb32(c, attributes->visual, geometry->depth);
  const uint8_t depth = geometry ? geometry->depth : 0;
  std::free(attributes);
  std::free(geometry);
  if (!usable) return nullptr;
  std::unique_ptr<ServerStrip> strip(new ServerStrip);
  strip->m_connection = c;
  strip->m_ownsConnection = ownsConnection;
  strip->m_window = window;
  strip->m_depth = depth;
  strip->m_gc = xcb_generate_id(c);
  // No exposure events: a copy from a pixmap never needs one, and each would wake the program.
  const uint32_t values[] = {0, 0};
  // The values follow the order of the mask's bits: foreground first, then graphics exposures.
  xcb_create_gc(c, strip->m_gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
  return strip;
}

ServerStrip::~ServerStrip() {
  if (m_ownsConnection) {
    // The server frees what the connection made when it closes.
    xcb_disconnect(m_connection);
    return;
  }
  // Qt's connection goes with the application: nothing is left to free on a server gone.
  if (!qGuiApp || !m_connection) return;
  freePixmap();
  xcb_free_gc(m_connection, m_gc);
  xcb_flush(m_connection);
}

bool ServerStrip::lost() const { return xcb_connection_has_error(m_connection) != 0; }

bool ServerStrip::sync() {
  // The focus itself is of no interest. A server handles one connection's requests in order, so
  // the arrival of this reply proves that the earlier ones are done.
  std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
  dropErrors();
  return !lost();
}

void ServerStrip::dropErrors() {
  // Qt reads its own connection's; nothing else arrives on this one (no events are selected).
  if (m_ownsConnection)
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection)) std::free(e);
}

// Shutting the socket down, rather than closing it, leaves the descriptor and the connection
// object valid for lost() and the destructor.
void ServerStrip::breakConnectionForTest() { ::shutdown(xcb_get_file_descriptor(m_connection), SHUT_RDWR); }

// Clearing m_loaded along with the pixmap keeps load() from matching a key whose pixels are gone.
void ServerStrip::freePixmap() {
  if (m_pixmap) xcb_free_pixmap(m_connection, m_pixmap);
  m_pixmap = 0;
  m_loaded = false;
}

bool ServerStrip::load(const QImage& strip, qint64 cacheKey) {
  // Only the key is compared, not the pixels: changed pixels have to come with a new key.
  if (m_loaded && m_loadedKey == cacheKey) return true;
  // Freed before the checks, so a rejected strip leaves nothing loaded and show() cannot copy from
  // the previous one.
  freePixmap();
  if (strip.isNull() || strip.width() > kMaxPixmapSide || strip.height() > kMaxPixmapSide ||
      strip.format() != QImage::Format_RGB32)
    return false;
  m_pixmap = xcb_generate_id(m_connection);
  // The pixmap takes the window's depth because xcb_copy_area() demands equal depths on both
  // sides.
  xcb_create_pixmap(m_connection, m_depth, m_pixmap, m_window, uint16_t(strip.width()), uint16_t(strip.height()));
  // In bands that each fit one request.
  const uint64_t maxBytes = uint64_t(xcb_get_maximum_request_length(m_connection)) * 4;
  const int line = int(strip.bytesPerLine());
  // The request limit counts 4-byte units, and 64 bytes are set aside for the request's header.
  // With a limit of 65535 units (262140 bytes) and rows of 4000 bytes, 262076 / 4000 gives 65 rows
  // a band. The lower bound of 1 keeps the loop advancing.
  const int rows = int(std::clamp<uint64_t>((maxBytes - 64) / uint64_t(line), 1, uint64_t(strip.height())));
  for (int y = 0; y < strip.height(); y += rows) {
    const int n = std::min(rows, strip.height() - y);
    // y fits int16_t because the height was limited to kMaxPixmapSide above.
    xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_pixmap, m_gc, uint16_t(strip.width()), uint16_t(n), 0,
                  int16_t(y), 0, m_depth, uint32_t(n * line), strip.constScanLine(y));
  }
  // Loaded here means queued: no reply is awaited, and show()'s flush sends whatever is still
  // buffered.
  m_loaded = true;
  m_loadedKey = cacheKey;
  return true;
}

void ServerStrip::show(const QRect& band, const QPoint& source, const QRegion& fill, QRgb colour) {
  if (!fill.isEmpty()) {
    if (colour != m_gcColour) {
      // At depth 32 the top byte is alpha and is forced opaque; at depth 24 it is cleared.
      // 0x80102030 becomes 0xFF102030 or 0x102030. m_gcColour keeps the colour as passed, so that
      // the comparison above works at either depth.
      const uint32_t value = m_depth == 32 ? colour | 0xFF000000 : colour & 0xFFFFFF;
      xcb_change_gc(m_connection, m_gc, XCB_GC_FOREGROUND, &value);
      m_gcColour = colour;
    }
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : fill)
      rects.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    xcb_poly_fill_rectangle(m_connection, m_window, m_gc, uint32_t(rects.size()), rects.data());
  }
  // Sent after the fill, so the strip's pixels win wherever band and fill overlap.
  if (m_loaded && !band.isEmpty())
    xcb_copy_area(m_connection, m_pixmap, m_window, m_gc, int16_t(source.x()), int16_t(source.y()), int16_t(band.x()),
                  int16_t(band.y()), uint16_t(band.width()), uint16_t(band.height()));
  xcb_flush(m_connection);
}
