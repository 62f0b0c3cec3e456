// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Error numbers and descriptions as the program reports them in its message boxes.
#include <QString>
#include <stdexcept>

namespace VbError {

enum Number : int {
  Overflow = 6,
  SubscriptOutOfRange = 9,
  TypeMismatch = 13,
  BadFileName = 52,
  FileNotFound = 53,
  DeviceIo = 57,
  DiskFull = 61,
  InputPastEnd = 62,
  PermissionDenied = 70,
  PathFileAccess = 75,
  PathNotFound = 76,
  InvalidPropertyValue = 380,
  InvalidPicture = 481,
};

QString description(int number);

// Classifies why path cannot be opened for reading: 53, 76, 75 or 70.
int openFailure(const QString& path);

// An error raised to the caller, carrying its number and description.
class Error : public std::runtime_error {
 public:
  Error(int number, const QString& description);
  explicit Error(int number) : Error(number, VbError::description(number)) {}
  int number() const { return m_number; }
  QString text() const { return m_text; }

 private:
  int m_number;
  QString m_text;
};

}  // namespace VbError
