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
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/SupportLibrary.h"

namespace TicketPlugin {

// A colour as a plug-in names it, 16 bits a channel: "#rgb", "#rrggbb", "#aarrggbb",
// "#rrrgggbbb", "#rrrrggggbbbb", an SVG colour name or "transparent".
struct Rgba {
  uint16_t red = 0, green = 0, blue = 0, alpha = 0xffff;
  bool operator==(const Rgba&) const = default;
};
inline constexpr Rgba kBlack{};

inline const QString kFormatName = QStringLiteral("Zir4 ticket plug-in");
inline constexpr int kVersion = 1;
inline constexpr qint64 kMaxFileSize = 1 << 20;
inline constexpr int kMaxPreviewSide = 2000;

struct TextStyle {
  QString font = QStringLiteral("ＭＳ ゴシック");
  int size = 12;  // pixels
  bool bold = false;
  bool fit = false;  // with a width: the size shrinks until the text fits it
  Rgba colour = kBlack;
  Qt::Alignment align = Qt::AlignLeft;
};

struct Item {
  enum class Kind { Text, Line, Box, Barcode };
  Kind kind = Kind::Text;
  int x = 0, y = 0;
  int w = 0, h = 0;    // text: box for alignment (0 = as wide as needed); box, barcode: size
  int x2 = 0, y2 = 0;  // line end
  int penWidth = 1;
  Rgba colour = kBlack;       // lines, box outlines, bars
  std::optional<Rgba> fill;  // box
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
  std::optional<Rgba> paper;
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

// A colour name as the plug-in reader takes it, or nullopt.
std::optional<Rgba> parseColour(const QString& name);

// A template split into literal text and placeholders; nullopt and a reason when malformed.
enum class Field { Stop, Date, Time, Route, Ticket, StopNo, Company, Year, Month, Day, Hour, Minute };
struct Token {
  QString literal;
  std::optional<Field> field;
  int width = 0;  // zero-padding of a number, 0 for none
};
std::optional<std::vector<Token>> tokenize(const QString& templ, QString* reason = nullptr);

}  // namespace TicketPlugin
