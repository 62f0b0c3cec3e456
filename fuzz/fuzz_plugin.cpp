// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_ticket
// The ticket plug-in reader and its drawing: any document is either refused with a reason or
// draws without fault.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

#include "ticket/Ticket.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  TicketPlugin::ParseError error;
  std::optional<TicketPlugin::Plugin> plugin = TicketPlugin::parse(bytes, &error);
  if (!plugin) {
    if (error.message().isEmpty()) __builtin_trap();
    return 0;
  }
  QImage image(200, 300, QImage::Format_RGB32);
  QPainter painter(&image);
  TicketPlugin::Ticket ticket{QStringLiteral("市役所前"), "03-07-2026", "09:05:03", 12, 3, 4, 1};
  TicketPlugin::draw(*plugin, painter, ticket);
  return 0;
}
