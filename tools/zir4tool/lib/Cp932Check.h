#pragma once
// Finds bytes that are no Shift_JIS (code page 932) character. The converter turns them into
// substitutes quietly (U+001A, U+FFFD, or nothing for a lead byte at the end), so a check
// has to look at the bytes themselves.
#include <QByteArray>

namespace Cp932Check {

// Offset of the first byte that does not start a valid character, or -1.
qsizetype firstInvalid(const QByteArray& bytes);

}  // namespace Cp932Check
