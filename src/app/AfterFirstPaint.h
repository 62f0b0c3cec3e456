// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that can wait until a window is on screen: it runs once, from the event loop, after the
// window's first paint, so start-up does not wait for it.
#include <QWidget>
#include <functional>

void afterFirstPaint(QWidget* window, std::function<void()> work);
