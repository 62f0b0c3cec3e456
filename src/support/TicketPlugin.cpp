#include "support/TicketPlugin.h"

namespace TicketPlugin {

// Not yet a reader: every file is "not a plug-in" until the .4SP format lands.
int GetPlgInfo(const QString&, PlgInfo&) { return 0; }
void SetPlgComment(const QString&, QPlainTextEdit*) {}
void SetCorpAddList(const QString&, QComboBox*) {}
void DrawSeiriken(const QString&, QPainter&, const QString&, const QString&, const QString&, int32_t, int16_t,
                  int16_t, int16_t) {}

}  // namespace TicketPlugin
