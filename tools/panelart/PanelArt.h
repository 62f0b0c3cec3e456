#pragma once
#include <QImage>

// The face of the board, 643 x 240, with its cells at the places of the board's grid.
QImage drawPanelArt();
