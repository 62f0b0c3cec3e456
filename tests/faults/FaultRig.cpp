// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultRig.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "route/KeypadEntry.h"
#include "route/frmCtl.h"
#include "scroller/ChimeiCtl_B.h"
#include "settings/mdlIniIo.h"
#include "sound/EspeakEngine.h"
#include "sound/TapeSettings.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"
#include "TestClock.h"
#include "widgets/QtSupportLibrary.h"

// The real library; only the file chooser, a modal dialog, answers from the test.
class FaultSupport final : public QtSupportLibrary {
 public:
  // Path the next file chooser returns; it stays empty until chooseFile sets it.
  QString next;
  QString Kf3FileDlg(QWidget*, int, const QByteArray&, const QString&, const QString&) override { return next; }
};

// The real clock, except that the lamp test's three seconds pass at once.

// The tape's sound settings are the program's settings record, known once Metrica exists.
class FaultTapeSettings final : public TapeSettings {
 public:
  // Borrowed from Metrica and null until the rig has built it; meanwhile the answers are false or
  // an empty text.
  const OptionSettings* settings = nullptr;
  bool alwaysAnnouncementSound() const override { return settings && settings->Option2[2]; }
  QString selectSound(int index) const override {
    // The sign is tested before the cast, because -1 as size_t would become a huge index.
    return settings && index >= 0 && index < int(settings->txtSelectSound.size()) ? settings->txtSelectSound[size_t(index)]
                                                                                  : QString();
  }
  bool waitAnnouncementSound() const override { return settings && settings->Option7[0]; }
};

// Builds a whole program on temporary folders. Services are created first and handed over to
// Metrica, while the rig keeps plain pointers to those the tests still need to reach.
FaultRig::FaultRig(const QString& settingsFolder, Pace pace)
    : m_settingsFolder(settingsFolder.isEmpty() ? m_dir.filePath("settings") : settingsFolder) {
  QDir(m_dir.path()).mkpath("fare");
  QDir().mkpath(m_settingsFolder);
  // Never the settings file beside the test program.
  mdlIniIo::setFolderOverride(m_settingsFolder);
  // Message boxes are recorded and answered at once, Yes where it is offered and Ok otherwise, so
  // none waits for a user. The hook captures this rig and must not outlive it.
  MessageBox::setHook([this](const MessageBox::Shown& shown) {
    m_shown.push_back(shown);
    return shown.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
  });

  Metrica::Services services;
  auto support = std::make_unique<FaultSupport>();
  m_support = support.get();
  services.support = std::move(support);
  const bool held = pace == Pace::Held;
  if (held)
    services.clock = std::make_unique<SimulatedClock>();
  else
    services.clock = std::make_unique<NoWaitClock>();
  // Held sounds are played an hour late: rendering waits on the pipeline's clock until then.
  const QString sink = held ? QStringLiteral("fakesink sync=true ts-offset=3600000000000")
                            : QStringLiteral("fakesink sync=true");
  auto sound = std::make_unique<mdlSndAPI::GstSoundChannels>(mdlSndAPI::ChannelOptions{sink, QStringLiteral("zir4faults")});
  m_sound = sound.get();
  m_tapeSettings = std::make_unique<FaultTapeSettings>();
  // The tape borrows the support library, sound and settings by plain pointer. Moving their owners
  // into the services later does not move the objects, so the pointers stay valid.
  auto tape = std::make_unique<mdlM_Tape::Tape>(mdlM_Tape::TapeServices{
      m_support, m_sound, m_tapeSettings.get(), nullptr, espeakEngineFactory(sink)});
  m_tape = tape.get();
  services.tape = std::move(tape);
  services.sound = std::move(sound);

  m_metrica = std::make_unique<Metrica>(std::move(services));
  // Connected before start(), so the tape can already read the settings while the program starts.
  m_tapeSettings->settings = &m_metrica->settings;
  m_metrica->start();
  // Set after start(), so nothing start() puts into the record can replace the test folder.
  m_metrica->settings.Text2[0] = fareFolder();
  m_metrica->settings.Text2[1] = fareFolder();
}

FaultRig::~FaultRig() {
  // Metrica goes first, while the message hook, the settings folder override and the tape settings
  // it may still use are in place.
  m_metrica.reset();
  MessageBox::setHook(nullptr);
  mdlIniIo::setFolderOverride(QString());
  // Whatever a test left read-only goes with the folder.
  QDir(m_dir.path()).removeRecursively();
}

void FaultRig::chooseFile(const QString& path) { m_support->next = path; }

std::vector<DataIo::StopRecord> FaultRig::route(int stops) {
  std::vector<DataIo::StopRecord> records(static_cast<size_t>(stops));
  for (int s = 1; s <= stops; ++s) {
    DataIo::StopRecord& r = records[size_t(s - 1)];
    r.Chimei = QStringLiteral("停留所%1").arg(s);
    r.SeiriNum = int16_t(s);
    // Encodes stop and column in each fare: stop 2, column 3 holds 23. Single numbers can repeat
    // between stops, but whole rows differ, which is what the tests compare.
    for (int k = 1; k <= 32; ++k) r.Data[size_t(k - 1)] = int16_t(10 * s + k);
  }
  return records;
}

QByteArray FaultRig::routeBytes(int stops) { return DataIo::writeHy3(route(stops)); }

bool FaultRig::writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // A failed or short write also counts as failure, since the written length must match.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void FaultRig::writeRoute(int number, int stops) {
  QDir().mkpath(fareFolder());
  ASSERT_TRUE(writeFile(QDir(fareFolder()).filePath(QString::number(number) + ".hy3"), routeBytes(stops)));
}

// Enters the numbers as a user would: route key, its digits, section key, its digits, then the
// button that performs the reset. Route 12 is typed as 1 and then 2.
void FaultRig::reset(int route, int section) {
  frmCtl& panel = m().panel();
  auto key = [&](int index) { panel.CommandButton1[size_t(index)]->click(); };
  key(KeypadEntry::kRouteKey);
  for (QChar c : QString::number(route)) key(c.digitValue());
  key(KeypadEntry::kSectionKey);
  for (QChar c : QString::number(section)) key(c.digitValue());
  panel.Command1[1]->click();
}

// Index 1 steps forward and index 0 steps back.
void FaultRig::step(int index) { m().panel().Command2[size_t(index)]->click(); }

QString FaultRig::fares(int first) const {
  QStringList out;
  // Trimming removes the blanks of the cells, leaving text comparable with faresOf. Degit is
  // indexed by the column number itself, unlike Data, which starts at 0.
  for (int k = first; k <= 32; ++k) out << m_metrica->board().Degit[size_t(k)]->shownText().trimmed();
  return out.join(' ');
}

QString FaultRig::faresOf(int stop, int first) {
  QStringList out;
  for (int k = first; k <= 32; ++k) out << QString::number(10 * stop + k);
  return out.join(' ');
}

QImage FaultRig::chimeiDots() const { return m_metrica->board().ChimeiCtl->strip(); }

// Returns each message once: m_taken remembers how far earlier calls have read, so a second call
// in a row gives an empty list.
QStringList FaultRig::takeMessages() {
  QStringList out;
  for (; m_taken < m_shown.size(); ++m_taken) out << m_shown[m_taken].text;
  return out;
}

bool FaultRig::quit() {
  int how = -1;
  // A zero timer fires only once exec() is running, so the panel closes inside the event loop that
  // this close is expected to end.
  QTimer::singleShot(0, [this] { m().panel().close(); });
  // A quit that never comes ends the loop with a code of its own.
  QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
  how = QApplication::exec();
  return how == 0;
}

void FaultRig::expectStillWorks() {
  SCOPED_TRACE("the program still works");
  // Discards messages left by the fault under test, so the check below sees only new ones.
  takeMessages();
  // A loaded settings file may have named other folders.
  m().settings.Text2[0] = m().settings.Text2[1] = fareFolder();
  writeRoute(77, 4);
  reset(77, 2);
  EXPECT_EQ(takeMessages(), QStringList());
  EXPECT_EQ(fares(2), faresOf(2, 2));
  step(1);
  step(1);
  step(1);  // past the last stop: nothing
  // The stop index starts at 0. Section 2 is index 1; two steps reach 3, the last of four stops,
  // and the third changes nothing.
  EXPECT_EQ(m().route.g_nCurStop, 3);
  EXPECT_EQ(fares(2), faresOf(4, 2));
  step(0);
  EXPECT_EQ(fares(2), faresOf(3, 2));
  EXPECT_EQ(takeMessages(), QStringList());
}

AsOrdinaryUser::AsOrdinaryUser() {
  if (geteuid() != 0) return;
  // The file-system user of this thread only; dropping it from root also drops the
  // capabilities that bypass permission bits.
  setfsuid(65534);
  // setfsuid reports no error and returns the previous user, so a second call with an invalid id
  // reads back whether the switch took effect.
  m_switched = setfsuid(uid_t(-1)) == 65534;
}

AsOrdinaryUser::~AsOrdinaryUser() {
  // Only a successful switch is undone; under an ordinary user there is nothing to restore.
  if (m_switched) setfsuid(0);
}

// Creates a named pipe and frees whoever blocks on opening it for reading: after waitMs a thread
// opens the writing end and closes it again, and the reader gets an end of file.
PipeWatchdog::PipeWatchdog(const QString& path, int waitMs) {
  const QByteArray name = QFile::encodeName(path);
  EXPECT_EQ(::mkfifo(name.constData(), 0644), 0);
  m_thread = std::thread([this, name, waitMs] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!m_stop) {
      // Short sleeps keep the stop flag checked, so the destructor waits about 20 ms at most and
      // not the full waitMs.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (std::chrono::steady_clock::now() < until) continue;
      // Opening without blocking succeeds only while someone waits to read.
      const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        m_fired = true;
        ::close(fd);
      }
    }
  });
}

PipeWatchdog::~PipeWatchdog() {
  // Has to be set before the join, as the thread's loop ends on nothing else.
  m_stop = true;
  m_thread.join();
}
