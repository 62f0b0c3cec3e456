// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InterfaceFont.h"

#include <QApplication>
#include <QFontInfo>
#include <QStringList>

#include "scroller/Faces.h"

namespace InterfaceFont {

QFont resolved(const QFont& platform, const QString& japanese) {
  QFont font = platform;
  // QFontInfo names the face actually matched; platform.family() would only give back the
  // requested name, which may be generic.
  QStringList families{QFontInfo(platform).family()};
  // An empty japanese, or one equal to the resolved face, leaves a single family.
  if (!japanese.isEmpty() && !families.contains(japanese)) families << japanese;
  font.setFamilies(families);
  return font;
}

void install() {
  QApplication::setFont(resolved(QApplication::font(), Faces::installedFamily(Faces::kPGothic)));
}

}  // namespace InterfaceFont
