// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code page 932 (Shift_JIS, Windows mapping) conversion. Every text that crosses a file
// of the program is CP932 bytes; inside the program text is QString.
#include <QByteArray>
#include <QString>

namespace Cp932 {

// True for a byte that starts a two-byte character.
constexpr bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Decodes CP932 bytes. 0x8160 becomes U+FF5E (the Windows mapping); invalid bytes become U+FFFD.
QString decode(const QByteArray& bytes);

// Offset of the first byte that does not start a valid CP932 character, or -1. The converter
// turns such bytes into substitutes quietly (U+001A, U+FFFD), so a check looks at the bytes.
qsizetype firstInvalid(const QByteArray& bytes);

// Encodes to CP932. The JIS mapping's forms of the characters CP932 maps elsewhere (〜 U+301C,
// − U+2212, …) take the same bytes as the code page's forms. A character CP932 cannot hold is
// written as '?'; *ok tells whether every character could be encoded.
QByteArray encode(const QString& text, bool* ok = nullptr);

// True when every character of text has a CP932 form.
bool canEncode(const QString& text);

}  // namespace Cp932
