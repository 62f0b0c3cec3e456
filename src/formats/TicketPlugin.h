// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ticket plug-ins (.4SP): a versioned JSON document that describes a ticket — the information
// record, notes, company names and drawing items (texts with placeholders, lines, boxes,
// barcodes). A plug-in is data: reading one never runs anything from it.
//
//   { "format": "Zir4 ticket plug-in", "version": 1,
//     "info": { "previewWidth": 160, "previewHeight": 220, "printsDate": 1, ... },
//     "notes": "text" or ["line", ...], "companies": ["name", ...], "paper": "#ffffff",
//     "items": [ {"type": "text", "x": 8, "y": 4, "text": "{company}", "size": 12, ...},
//                {"type": "line", "x": 4, "y": 24, "x2": 156, "y2": 24},
//                {"type": "box", "x": 4, "y": 30, "w": 60, "h": 40, "fill": "#000000"},
//                {"type": "barcode", "symbology": "nw7", "data": "A{route:4}{stopNo:3}A", ...} ] }
//
// Placeholders: {stop} {date} {time} {route} {ticket} {stopNo} {company}, and the date's and
// time's parts {year} {month} {day} {hour} {minute}; a number may be zero-padded as {ticket:3};
// "{{" and "}}" are literal braces.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "support/SupportLibrary.h"

namespace TicketPlugin {

inline const QString kFormatName = QStringLiteral("Zir4 ticket plug-in");
inline constexpr int kVersion = 1;
inline constexpr qint64 kMaxFileSize = 1 << 20;
inline constexpr int kMaxPreviewSide = 2000;

struct TextStyle {
  QString font = QStringLiteral("ＭＳ ゴシック");
  int size = 12;  // pixels
  bool bold = false;
  bool fit = false;  // with a width: the size shrinks until the text fits it
  QColor colour = Qt::black;
  Qt::Alignment align = Qt::AlignLeft;
};

struct Item {
  enum class Kind { Text, Line, Box, Barcode };
  Kind kind = Kind::Text;
  int x = 0, y = 0;
  int w = 0, h = 0;    // text: box for alignment (0 = as wide as needed); box, barcode: size
  int x2 = 0, y2 = 0;  // line end
  int penWidth = 1;
  QColor colour = Qt::black;   // lines, box outlines, bars
  std::optional<QColor> fill;  // box
  QString text;                // text template, or barcode data template
  TextStyle style;
  int symbology = 0;    // Zint symbology of a barcode
  bool square = false;  // a two-dimensional symbol keeps its aspect ratio in its box
  bool showText = false;
};

struct Plugin {
  PlgInfo info;
  QString notes;
  QStringList companies;
  std::optional<QColor> paper;
  std::vector<Item> items;
};

struct ParseError {
  QString where;  // "items[2].x", or empty for the document as a whole
  QString reason;
  QString message() const { return where.isEmpty() ? reason : where + ": " + reason; }
};

// Bytes of a .4SP file to a plug-in, or the first reason it is not one.
std::optional<Plugin> parse(const QByteArray& bytes, ParseError* error = nullptr);
// Reads and parses a file (at most kMaxFileSize bytes).
std::optional<Plugin> load(const QString& path, ParseError* error = nullptr);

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

// The support library's plug-in calls.
int GetPlgInfo(const QString& path, PlgInfo& info);
void SetPlgComment(const QString& path, QPlainTextEdit* box);
void SetCorpAddList(const QString& path, QComboBox* list);
void DrawSeiriken(const QString& path, QPainter& dc, const QString& stopName, const QString& date,
                  const QString& time, int32_t route, int16_t ticket, int16_t stop, int16_t company);

}  // namespace TicketPlugin
