// SPDX-License-Identifier: GPL-3.0-or-later
// A ticket's texts: the plug-in's templates with what the ticket shows put in.
#include <QRegularExpression>
#include <QStringList>

#include "ticket/Ticket.h"

namespace TicketPlugin {

QString companyName(const Plugin& plugin, int index) {
  if (index >= 0 && index < plugin.companies.size()) return plugin.companies[index];
  return plugin.companies.value(0);
}

namespace {

// The ticket date comes as "mm-dd-yyyy" (today's or the reset's date) or as the fixed
// "yyyy/mm/dd"; its parts let a ticket print one form whatever the date rule.
struct DateParts {
  int year = -1, month = -1, day = -1;
};
DateParts dateParts(const QString& date) {
  static const QRegularExpression us(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{4})$"));
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
  if (auto m = us.match(date); m.hasMatch())
    return {m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt()};
  if (auto m = iso.match(date); m.hasMatch())
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
  return {};
}

}  // namespace

QString expand(const QString& templ, const Plugin& plugin, const Ticket& t) {
  auto tokens = tokenize(templ, nullptr);
  if (!tokens) return templ;
  QString out;
  for (const Token& tok : *tokens) {
    if (!tok.field) {
      out += tok.literal;
      continue;
    }
    auto number = [&](qint64 n) {
      return tok.width ? QStringLiteral("%1").arg(n, tok.width, 10, QChar('0')) : QString::number(n);
    };
    // A part the text does not hold prints nothing.
    auto part = [&](int n) { return n < 0 ? QString() : number(n); };
    const QStringList clock = t.time.split(':');
    switch (*tok.field) {
      case Field::Stop:
        out += t.stopName;
        break;
      case Field::Date:
        out += t.date;
        break;
      case Field::Time:
        out += t.time;
        break;
      case Field::Route:
        out += number(t.route);
        break;
      case Field::Ticket:
        out += number(t.ticket);
        break;
      case Field::StopNo:
        out += number(t.stop);
        break;
      case Field::Company:
        out += companyName(plugin, t.company);
        break;
      case Field::Year:
        out += part(dateParts(t.date).year);
        break;
      case Field::Month:
        out += part(dateParts(t.date).month);
        break;
      case Field::Day:
        out += part(dateParts(t.date).day);
        break;
      case Field::Hour:
      case Field::Minute: {
        const int i = *tok.field == Field::Hour ? 0 : 1;
        bool ok = false;
        const int n = clock.size() >= 2 ? clock[i].toInt(&ok) : -1;
        out += part(ok ? n : -1);
        break;
      }
    }
  }
  return out;
}

}  // namespace TicketPlugin
