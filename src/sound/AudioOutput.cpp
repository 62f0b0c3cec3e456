// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/AudioOutput.h"

#include <gst/gst.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "sound/GstSupport.h"

namespace AudioOutput {

std::vector<Candidate> platformCandidates() {
  return {{QStringLiteral("pulsesink"), false},
          {QStringLiteral("pipewiresink"), false},
          {QStringLiteral("alsasink"), true},
          {QStringLiteral("openalsink"), true}};
}

bool listsASoundCard(const QByteArray& procAsoundCards) {
  // A card's line starts with its number and its id in brackets: " 0 [PCH            ]: …".
  static const QRegularExpression card(QStringLiteral("^\\s*\\d+\\s+\\["),
                                       QRegularExpression::MultilineOption);
  return card.match(QString::fromLatin1(procAsoundCards)).hasMatch();
}

bool machineHasSoundCard() {
  QFile cards(QStringLiteral("/proc/asound/cards"));
  // The list is a few lines per card; the bound keeps a strange file from costing anything.
  return cards.open(QIODevice::ReadOnly) && listsASoundCard(cards.read(64 * 1024));
}

namespace {

// Builds the sink and opens its device, as autoaudiosink tries its candidates.
bool opens(const QString& description) {
  GstElement* sink = GstSupport::makeAudioSink(description);
  if (!sink) return false;
  gst_object_ref_sink(sink);
  const bool ok = gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
  gst_element_set_state(sink, GST_STATE_NULL);
  gst_object_unref(sink);
  return ok;
}

}  // namespace

QString choose(const std::vector<Candidate>& candidates, bool soundCard,
               const std::function<void(const QString&)>& notice) {
  for (const Candidate& c : candidates) {
    if (c.needsSoundCard && !soundCard) continue;
    if (opens(c.description)) return c.description;
  }
  if (notice)
    notice(QCoreApplication::translate("AudioOutput",
                                       "音声出力の装置が見つかりません。音は鳴らさずに進みます。"));
  return QString::fromLatin1(kSilentSink);
}

QString sinkForThisRun() {
  static const QString chosen = choose(platformCandidates(), machineHasSoundCard(),
                                       [](const QString& why) { qInfo("%s", qUtf8Printable(why)); });
  return chosen;
}

}  // namespace AudioOutput
