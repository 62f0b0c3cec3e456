// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte-string helpers over the CP932 form of a text, as the stop-name layout needs them.
#include <QByteArray>
#include <QString>

namespace ByteString {

// Length of text in CP932 bytes.
int LenB_ASCII(const QString& text);

// count bytes of the CP932 form of text from byte position start (1-based); fewer or none
// past the end. A cut two-byte character decodes as U+FFFD.
QString MidB_ASCII(const QString& text, int start, int count);

// The same on raw bytes.
QByteArray midBytes(const QByteArray& bytes, int start, int count);

}  // namespace ByteString
