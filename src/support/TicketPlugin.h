#pragma once
// Ticket plug-ins (.4SP): data files that describe a ticket; nothing in them is executed.
#include <QString>

#include "support/SupportLibrary.h"

namespace TicketPlugin {

int GetPlgInfo(const QString& path, PlgInfo& info);
void SetPlgComment(const QString& path, QPlainTextEdit* box);
void SetCorpAddList(const QString& path, QComboBox* list);
void DrawSeiriken(const QString& path, QPainter& dc, const QString& stopName, const QString& date,
                  const QString& time, int32_t route, int16_t ticket, int16_t stop, int16_t company);

}  // namespace TicketPlugin
