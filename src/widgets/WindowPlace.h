// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving a top-level window by its frame (title bar and border included), the place the
// settings file keeps. Until the window manager has put its frame around a shown window, Qt
// can only place the window's inside: a saved frame place taken as the inside's leaves the
// window off by the frame's size, and saved again it creeps at every start.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace WindowPlace {

// The available areas of every screen.
QList<QRect> screenAreas();

// The size the window's frame has, or will have once shown: a window not framed yet is
// given the frame margins that like (a framed window of the same kind) has.
QSize frameSize(const QWidget& window, const QWidget* like = nullptr);

// Puts the window's frame at place(frame size). A shown window whose frame the window
// manager has not put on yet is placed by its inside now and again once its frame is known,
// with the real frame size. A later call replaces a place still waiting.
void placeFrame(QWidget& window, std::function<QPoint(const QSize& frame)> place);
void moveFrame(QWidget& window, const QPoint& topLeft);

// Whether the window system has still to frame the window (a place is waiting for it).
bool waitingForFrame(const QWidget& window);

}  // namespace WindowPlace
