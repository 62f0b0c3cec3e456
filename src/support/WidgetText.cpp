// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WidgetText.h"

namespace WidgetText {

// Replaces control characters one for one, so the text keeps its length.
QString oneLine(QString text) {
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = u' ';
  return text;
}

}  // namespace WidgetText
