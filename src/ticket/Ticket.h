// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ticket drawn from a plug-in (formats/TicketPlugin.h): its placeholders filled with what the
// ticket shows, its items painted, and the plug-in the program has chosen kept parsed, since a
// ticket is drawn at every stop.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "formats/TicketPlugin.h"

class QColor;
class QComboBox;
class QPainter;
class QPlainTextEdit;

namespace TicketPlugin {

// What one ticket shows.
struct Ticket {
  QString stopName, date, time;
  int32_t route = 0;
  int16_t ticket = 0, stop = 0;
  int16_t company = -1;  // list position in the company list, -1 when none
};

// A template with its placeholders filled.
QString expand(const QString& templ, const Plugin& plugin, const Ticket& ticket);
// The company printed for a list position: that entry, else the first one.
QString companyName(const Plugin& plugin, int index);
// Draws the ticket with its top-left corner at the painter's origin.
void draw(const Plugin& plugin, QPainter& painter, const Ticket& ticket);
QColor toQColor(const Rgba& colour);

// The plug-in file last asked for, parsed once and kept. It is read again only when the path
// changes or the file's size or modification time does.
class KeptPlugin {
 public:
  // The plug-in at path, or nullptr when that is no usable plug-in.
  const Plugin* get(const QString& path);
  int reads() const { return m_reads; }  // how often a file was read and parsed

 private:
  QString m_path;
  qint64 m_size = -1;
  QDateTime m_modified;
  bool m_valid = false;
  std::optional<Plugin> m_plugin;
  int m_reads = 0;
};
// The one the support library's calls share.
KeptPlugin& keptPlugin();

// The support library's plug-in calls.
int GetPlgInfo(const QString& path, PlgInfo& info);
void SetPlgComment(const QString& path, QPlainTextEdit* box);
void SetCorpAddList(const QString& path, QComboBox* list);
void DrawSeiriken(const QString& path, QPainter& dc, const QString& stopName, const QString& date,
                  const QString& time, int32_t route, int16_t ticket, int16_t stop, int16_t company);

}  // namespace TicketPlugin
