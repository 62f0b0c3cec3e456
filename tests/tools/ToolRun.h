// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs zir4tool's commands in-process and reads and writes the files they work on.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "Zir4Tool.h"

struct ToolRun {
  int code;
  QByteArray out;
  QString err;
};

inline ToolRun tool(const QStringList& args) {
  QBuffer out, err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  const int code = Zir4Tool::run(args, out, err);
  return {code, out.data(), QString::fromUtf8(err.data())};
}

inline QByteArray readFile(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
