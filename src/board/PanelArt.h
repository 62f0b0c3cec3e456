// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The face of the board, 643 x 240, with its cells at the places of the board's grid. Drawn
// once by tools/panelart into the packed picture the board ships, and at run time for
// screens of more than one device pixel per pixel, where the packed one would be blurred.
#include <QImage>

QImage drawPanelArt(qreal devicePixelRatio = 1.0);
