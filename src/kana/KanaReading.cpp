// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana/KanaReading.h"

#include <mecab.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// ipadic's features: 品詞,細分類1,細分類2,細分類3,活用型,活用形,原形,読み,発音.
constexpr int kPronunciationField = 8;

// The variable replaces the system file and is not a first choice among two: if it names a file
// that cannot be opened, no dictionary is found.
QString rcFile() {
  const QString env = qEnvironmentVariable("MECABRC");
  if (!env.isEmpty()) return env;
  return QStringLiteral("/etc/mecabrc");
}

// The first dicdir line wins, and an unreadable file gives an empty string. "$(rcpath)" stands for
// the folder of the rc file, so in /etc/mecabrc "$(rcpath)/dic" becomes "/etc/dic".
QString dicdirOf(const QString& rc) {
  QFile f(rc);
  if (!f.open(QIODevice::ReadOnly)) return {};
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (line.startsWith(';') || line.startsWith('#')) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.left(eq).trimmed() != QLatin1String("dicdir")) continue;
    QString dir = line.mid(eq + 1).trimmed();
    dir.replace(QLatin1String("$(rcpath)"), QFileInfo(rc).absolutePath());
    return dir;
  }
  return {};
}

}  // namespace

struct KanaReading::Impl {
  mecab_t* tagger = nullptr;
  // Set by load() from the dictionary; reading() encodes its input and decodes the answer by it,
  // and the two must agree.
  bool utf8 = true;
  ~Impl() {
    if (tagger) mecab_destroy(tagger);
  }
};

KanaReading::KanaReading() : m(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
KanaReading::~KanaReading() = default;

bool KanaReading::dictionaryFound() {
  const QString dir = dicdirOf(rcFile());
  return !dir.isEmpty() && QFileInfo(QDir(dir).filePath("sys.dic")).isFile();
}

// Success is kept, but a failure is not remembered: each later call looks again, so a dictionary
// installed meanwhile is found.
bool KanaReading::load() {
  if (m->tagger) return true;
  if (!dictionaryFound()) return false;
  m->tagger = mecab_new2("");
  if (!m->tagger) return false;
  // Case and hyphens are ignored, so "UTF-8" and "utf8" are the same. Any other charset is handled
  // as EUC-JP.
  if (const mecab_dictionary_info_t* info = mecab_dictionary_info(m->tagger))
    m->utf8 = info->charset && QByteArray(info->charset).toLower().replace("-", "") == "utf8";
  return true;
}

bool KanaReading::loaded() const { return m->tagger != nullptr; }

QString KanaReading::reading(const QString& text) {
  if (!load()) return text;
  QByteArray input;
  if (m->utf8) {
    input = text.toUtf8();
  } else {
    QStringEncoder enc("EUC-JP");
    input = enc.encode(text);
  }
  auto decode = [&](const char* p, qsizetype n) {
    if (m->utf8) return QString::fromUtf8(p, n);
    QStringDecoder dec("EUC-JP");
    return QString(dec.decode(QByteArrayView(p, n)));
  };
  // The nodes belong to the tagger and their surfaces point into input, so input must outlive the
  // loop. A surface has no terminating zero, hence the length passed to decode().
  const mecab_node_t* node = mecab_sparse_tonode2(m->tagger, input.constData(), size_t(input.size()));
  if (!node) return text;
  QString out;
  for (; node; node = node->next) {
    if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
    const QString surface = decode(node->surface, qsizetype(node->length));
    // A space before the word is dropped by the tagger; keep it so pauses stay.
    if (node->rlength > node->length) out += QLatin1Char(' ');
    const QStringList features = decode(node->feature, qsizetype(qstrlen(node->feature))).split(',');
    // Words missing from the dictionary can have a shorter feature list, so the size is checked
    // before the field is read; they then keep their surface.
    const QString pron = features.size() > kPronunciationField ? features[kPronunciationField] : QString();
    out += (pron.isEmpty() || pron == QLatin1String("*")) ? surface : pron;
  }
  return out;
}
