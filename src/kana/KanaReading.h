// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Kana readings by MeCab: espeak-ng's Japanese voice cannot read kanji, so every line is turned
// into its pronunciation first (次は、市役所前です。 → ツギワ、シヤクショマエデス。).
#include <QString>
#include <memory>

class KanaReading {
 public:
  KanaReading();
  ~KanaReading();
  KanaReading(const KanaReading&) = delete;
  KanaReading& operator=(const KanaReading&) = delete;

  // True when a system dictionary can be found; loads nothing.
  static bool dictionaryFound();
  // Loads the dictionary; false when it cannot.
  bool load();
  bool loaded() const;
  // The pronunciation of text; words the dictionary does not know stay as written.
  QString reading(const QString& text);

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
