// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen plug-in kept parsed, and the support library's plug-in calls on it.
#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "ticket/Ticket.h"

namespace TicketPlugin {

const Plugin* KeptPlugin::get(const QString& path) {
  // One look at the file's size and time per call; reading and parsing only when they moved.
  const QFileInfo file(path);
  const qint64 size = file.exists() ? file.size() : -1;
  const QDateTime modified = file.exists() ? file.lastModified() : QDateTime();
  if (!m_valid || path != m_path || size != m_size || modified != m_modified) {
    m_plugin = load(path);
    m_path = path;
    m_size = size;
    m_modified = modified;
    m_valid = true;
    ++m_reads;
  }
  return m_plugin ? &*m_plugin : nullptr;
}

KeptPlugin& keptPlugin() {
  static KeptPlugin kept;
  return kept;
}

void DrawSeiriken(const QString& path, QPainter& dc, const QString& stopName, const QString& date,
                  const QString& time, int32_t route, int16_t ticket, int16_t stop, int16_t company) {
  const Plugin* plugin = keptPlugin().get(path);
  if (!plugin) return;
  draw(*plugin, dc, Ticket{stopName, date, time, route, ticket, stop, company});
}

int GetPlgInfo(const QString& path, PlgInfo& info) {
  const Plugin* plugin = keptPlugin().get(path);
  if (!plugin) return 0;
  info = plugin->info;
  return 1;
}

void SetPlgComment(const QString& path, QPlainTextEdit* box) {
  const Plugin* plugin = keptPlugin().get(path);
  if (plugin && box) box->setPlainText(plugin->notes);
}

void SetCorpAddList(const QString& path, QComboBox* list) {
  const Plugin* plugin = keptPlugin().get(path);
  if (plugin && list) list->addItems(plugin->companies);
}

}  // namespace TicketPlugin
