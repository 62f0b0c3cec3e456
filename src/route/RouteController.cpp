// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/RouteController.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "settings/OptionSettings.h"
#include "route/KeypadEntry.h"
#include "route/MissingRoute.h"
#include "route/WideFares.h"
#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"
#include "support/ReadPrefix.h"
#include "support/SupportLibrary.h"
#include "support/Clock.h"
#include "support/VbError.h"
#include "widgets/MessageBox.h"

namespace {
constexpr int kFarePositions = 32;
constexpr int kLampTestMs = 3000;
// The count, then 301 records of the longest name a 16-bit length allows.
constexpr qint64 kLargestFareFile = 2 + qint64(DataIo::kMaxStops) * (DataIo::kRecordFixedBytes + 0xFFFF);

QString noRouteData() { return RouteController::tr("指定した系統のデータがありません..."); }
QString zeroStops() {
  return RouteController::tr("指定した系統はデータの数が0(未登録)の可能性があります...");
}
QString sectionTooLarge() {
  return RouteController::tr(
      "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
}
}  // namespace

RouteController::RouteController(DataIo::RouteState& state, RouteServices services, QObject* parent)
    : QObject(parent), m_state(state), m_services(services) {}

QString RouteController::stopName(int record) const {
  if (record < 1 || record > m_state.g_nStopCount || record > DataIo::kMaxStops) return QString();
  return m_state.g_FareTable(record).Chimei;
}

bool RouteController::canRun(Command command, QString* why) const {
  auto refuse = [why](const QString& text) {
    if (why) *why = text;
    return false;
  };
  const bool stepping = command == Command::Step || command == Command::Back || command == Command::Clear;
  if (stepping && !m_armed) return refuse(tr("系統がまだリセットされていません"));
  if (command == Command::TapeNext || command == Command::TapeBack) {
    if (!m_services.tape || !m_tapeFrame || !m_tapeButtons) return refuse(tr("音声放送を使えません"));
  }
  // A cleared display leaves only "表示消去" to switch it back on.
  if (m_cleared && command != Command::Clear) return refuse(tr("表示が消去されています"));
  if (why) why->clear();
  return true;
}

// --- Commands of the drivers ---

void RouteController::resetRoute(const QString& route, const QString& section) {
  if (!canRun(Command::Reset)) {
    m_lastResetLoaded = false;
    return;
  }
  // The keypad's own rules: digits past what it holds are dropped.
  KeypadEntry keyed;
  keyed.press(KeypadEntry::kRouteKey);
  for (QChar c : route)
    if (c >= '0' && c <= '9') keyed.press(c.unicode() - '0');
  keyed.press(KeypadEntry::kSectionKey);
  for (QChar c : section)
    if (c >= '0' && c <= '9') keyed.press(c.unicode() - '0');
  emit routeKeyed(route, section);
  reset(keyed.route, keyed.section);
}

void RouteController::step() {
  if (canRun(Command::Step)) step(1);
}

void RouteController::back() {
  if (canRun(Command::Back)) step(0);
}

void RouteController::setCleared(bool cleared) {
  if (cleared != m_cleared && canRun(Command::Clear)) applyCleared(cleared);
}

void RouteController::tapeNext() {
  if (canRun(Command::TapeNext)) pressTapeNext();
}

void RouteController::tapeBack() {
  if (canRun(Command::TapeBack)) pressTapeBack();
}

bool RouteController::tapePlays() const {
  return m_services.tape && m_services.tape->GetTapeCount() > 0 && canRun(Command::TapeNext);
}

int RouteController::nextSteppingLine() const {
  AnnouncementTape& tape = *m_services.tape;
  for (int line = tape.GetTapePos() + 1; line <= tape.GetTapeCount(); ++line)
    if (tape.GetTapeStepFlag(line) == 1) return line;
  return 0;
}

bool RouteController::stepOn() {
  const int line = tapePlays() ? nextSteppingLine() : 0;
  if (line == 0) {
    if (!canRun(Command::Step)) return false;
    step(1);
    return true;
  }
  // Lines before the stepping one are spoken on the way, as pressing "送り" through them would.
  AnnouncementTape& tape = *m_services.tape;
  while (tape.GetTapePos() < line) {
    const int before = tape.GetTapePos();
    pressTapeNext();
    if (tape.GetTapePos() == before) break;
  }
  return true;
}

void RouteController::announceOpening() {
  if (!tapePlays()) return;
  AnnouncementTape& tape = *m_services.tape;
  const int pos = tape.GetTapePos();
  if (pos < tape.GetTapeCount() && tape.GetTapeStepFlag(pos + 1) != 1) pressTapeNext();
}

void RouteController::continueAnnouncements() {
  if (!tapePlays() || m_services.tape->speaking()) return;
  AnnouncementTape& tape = *m_services.tape;
  const int next = tape.GetTapePos() + 1;
  // Only lines up to the next stepping one: that one waits for the departure.
  if (next <= tape.GetTapeCount() && tape.GetTapeStepFlag(next) != 1) pressTapeNext();
}

void RouteController::setBacklight(int mode) {
  if (mode < 0 || mode > 2) return;
  m_backlight = mode;
  emit backlightChanged(mode);
}

void RouteController::setLateNight(bool on) {
  if (on == m_lateNight) return;
  m_lateNight = on;
  emit lateNightChanged(on);
}

// --- What the panel's controls do ---

void RouteController::applyCleared(bool cleared) {
  m_cleared = cleared;
  if (cleared) {
    m_shownName.clear();
    if (FareBoard* board = m_services.board) {
      board->setChimei(QString());
      for (int i = 1; i <= kFarePositions; ++i) board->resetDegit(i, false);
    }
    emit clearedChanged(true);
    return;
  }
  // The panel's controls come back first; the stop then shows whole.
  m_tapeFrame = m_services.tape && m_services.tape->tapeUsable();
  emit clearedChanged(false);
  showStop(m_state.g_nCurStop + 1);
}

void RouteController::pressTapeNext() {
  AnnouncementTape* tape = m_services.tape;
  if (!tape) return;
  tape->NextTape();
  // A line whose step flag is 1 moves the fares on with it.
  if (tape->GetTapeStepFlag(tape->GetTapePos()) == 1) step(1);
}

void RouteController::pressTapeBack() {
  AnnouncementTape* tape = m_services.tape;
  if (!tape) return;
  tape->BackTape();
  if (tape->GetTapeStepFlag(tape->GetTapePos()) == 1) step(0);
}

void RouteController::setTapeButtonsEnabled(bool enabled) { m_tapeButtons = enabled; }
void RouteController::setTapeFrameEnabled(bool enabled) { m_tapeFrame = enabled; }

QString RouteController::withSeparator(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith('\\') || folder.endsWith('/')) return folder;
  return folder + '/';
}

qint64 RouteController::leadingNumber(const QString& text) {
  qint64 v = 0;
  for (QChar c : text) {
    if (c == ' ' || c == '\t') continue;
    if (c < '0' || c > '9') break;
    v = v * 10 + (c.unicode() - '0');
    if (v > 999999999) break;
  }
  return v;
}

QString RouteController::farePath(const QString& folder, const QString& route) {
  QString path = withSeparator(folder) + QString::number(leadingNumber(route)) + ".hy3";
  // Settings written on Windows name folders with backslashes.
  return path.replace('\\', '/');
}

void RouteController::report(const QString& text) {
  MessageBox::show(m_services.panel ? m_services.panel->window() : nullptr, text);
}

QString RouteController::ticketDate() const {
  const OptionSettings& o = *m_services.settings;
  if (o.Option4[0] || o.Option4[1]) return m_services.clock->dateText();
  return o.Label10;
}

void RouteController::reset(const QString& routeText, const QString& sectionText) {
  m_lastResetLoaded = false;
  const OptionSettings& o = *m_services.settings;
  const QString fareFolder = withSeparator(o.Text2[0]);
  const QString broadcastFolder = withSeparator(o.Text2[1]);
  m_services.sound->PlaySnd(o.txtSelectSound[0], "S1", false, 0);

  // The position variables describe the loaded table again whenever this reset is refused.
  const QString oldRoute = m_state.g_strRoute;
  const int16_t oldSection = m_state.g_nSection;
  const int16_t oldCount = m_state.g_nStopCount;
  auto refuse = [&](const QString& text) {
    m_state.g_strRoute = oldRoute;
    m_state.g_nSection = oldSection;
    m_state.g_nStopCount = oldCount;
    report(text);
    emit resetDone(false);
  };

  m_state.g_strRoute = routeText;
  qint64 section = leadingNumber(sectionText);
  if (section == 0) section = 1;
  if (section >= 301) section = 300;
  m_state.g_nSection = int16_t(section);
  const QString routeNumber = QString::number(leadingNumber(routeText));

  try {
    if (m_services.tape) m_services.tape->LoadTape(broadcastFolder, routeNumber);

    const QString path = farePath(fareFolder, routeNumber);
    // A pipe or a device would never end (or never open): only ordinary files are read.
    if (const QFileInfo info(path); info.exists() && !info.isFile() && !info.isDir())
      throw VbError::Error(VbError::PathFileAccess);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw VbError::Error(VbError::openFailure(path));
    // Nothing past the largest table the format can describe is ever read.
    const QByteArray bytes = readPrefix(file, kLargestFareFile);
    if (file.error() != QFileDevice::NoError) throw VbError::Error(VbError::DeviceIo);
    file.close();

    const int16_t count = DataIo::hy3Count(bytes);
    m_state.g_nStopCount = count;
    if (count == 0) return refuse(zeroStops());
    // A negative count is a damaged file, not a section too large for it.
    if (count < 0)
      return refuse(
          QCoreApplication::translate("RouteController", "停留所の件数が %1 です (1〜%2 のはずです)")
              .arg(count)
              .arg(DataIo::kMaxStops));
    if (count - 1 < m_state.g_nSection) return refuse(sectionTooLarge());

    if (const std::optional<DataIo::Hy3Error> error = DataIo::loadHy3(m_state, bytes))
      return refuse(error->reason);
    m_state.g_nCurStop = int16_t(m_state.g_nSection - 1);
  } catch (const VbError::Error& error) {
    refuse(error.number() == VbError::FileNotFound
               ? noRouteData() + '\n' +
                     MissingRoute::lookedFor(farePath(fareFolder, routeNumber), MissingRoute::installedSamplesFolder())
               : error.text());
    return;
  }

  // Lamp test and arming.
  m_lastResetLoaded = true;
  m_shownName.clear();
  FareBoard& board = *m_services.board;
  board.setChimei(QStringLiteral("系統選別中"));
  for (int i = 1; i <= kFarePositions; ++i) board.resetDegit(i, true);
  m_services.clock->processEvents();
  m_services.clock->sleep(kLampTestMs);
  // A clear clicked while the lamps were being painted keeps the board dark: the stop shows
  // when the display is switched back on.
  const bool cleared = m_cleared;
  if (!cleared)
    for (int i = 1; i <= kFarePositions; ++i) board.setDegitValue(i, 0);
  m_armed = true;
  emit steppingArmed();
  m_strSeirikenDate = ticketDate();
  if (!cleared) showStop(m_state.g_nCurStop + 1);
  warnOfWideFares(farePath(fareFolder, routeNumber));
  emit resetDone(true);
}

void RouteController::warnOfWideFares(const QString& path) {
  if (m_services.board->fareDigits() >= 4 || m_wideFaresTold.contains(path)) return;
  const std::optional<WideFares::Found> found =
      WideFares::firstOverThreeDigits(m_state.g_FareTable, m_state.g_nStopCount, m_state.g_nSection);
  if (!found) return;
  // Once a run for each route: the board goes on showing the lower digits, as it always has.
  m_wideFaresTold.insert(path);
  report(WideFares::warning(*found, m_state.g_FareTable(found->stop).Chimei));
}

void RouteController::step(int index) {
  const OptionSettings& o = *m_services.settings;
  if (index == 0) {
    if (m_state.g_nCurStop <= 0) return;
    --m_state.g_nCurStop;
  } else {
    if (m_state.g_nCurStop >= m_state.g_nStopCount - 1) return;
    ++m_state.g_nCurStop;
  }
  const int n = m_state.g_nCurStop + 1;
  QString sound;
  bool play = true;
  if (o.Option2[0]) {
    sound = o.txtSelectSound[7];
  } else {
    const int k = o.Combo1 + 1;
    const int v = (k >= 1 && k <= DataIo::kDataColumns) ? m_state.g_FareTable(n).data(k) : 0;
    if (v >= 1 && v <= 3)
      sound = o.txtSelectSound[size_t(7 + v)];
    else
      play = false;
  }
  if (play) m_services.sound->PlaySnd(sound, "S2", o.Option6[0], 0);
  showStop(n);
}

void RouteController::showStop(int n) {
  // A failure while showing a stop is told to the user; the program goes on.
  try {
    DispData(n);
  } catch (const VbError::Error& e) {
    report(e.text());
  } catch (const std::exception& e) {
    report(QString::fromLocal8Bit(e.what()));
  }
}

void RouteController::DispData(int n) {
  if (n < 1 || n > DataIo::kMaxStops) throw VbError::Error(VbError::SubscriptOutOfRange);
  const OptionSettings& o = *m_services.settings;
  const DataIo::StopRecord& stop = m_state.g_FareTable(n);
  FareBoard& board = *m_services.board;

  const bool lateNight = m_lateNight;
  for (int i = m_state.g_nSection; i <= kFarePositions; ++i) {
    if (i < 1) continue;
    const int f = stop.data(i);
    // A doubled fare beyond 16 bits is still shown as its true value.
    board.setDegitValue(i, lateNight && f != -1 ? f * 2 : f);
  }

  auto cell = [](Index combo) { return int(combo) + 1; };
  auto inCells = [](int p) { return p >= 1 && p <= kFarePositions; };
  if (isChecked(o.Check3[0]) && inCells(cell(o.Combo4[0])))
    board.setDegitValue(cell(o.Combo4[0]), isChecked(o.Check3[4]) ? n - 1 : n);
  if (isChecked(o.Check3[1]) && inCells(cell(o.Combo4[1])))
    board.setDegitValue(cell(o.Combo4[1]), int(stop.SeiriNum));
  if (isChecked(o.Check3[2]) && inCells(cell(o.Combo4[2])))
    board.setDegitValue(cell(o.Combo4[2]), m_state.g_strRoute);
  if (isChecked(o.Check3[3]) && inCells(cell(o.Combo4[3]))) {
    const int k = o.Combo4[4] + 1;
    const int v = (k >= 1 && k <= DataIo::kDataColumns) ? stop.data(k) : 0;
    board.setDegitValue(cell(o.Combo4[3]), v);
  }

  drawTicket(n);
  // The name goes up with the fares, so the board paints the whole stop at once. Clicks that
  // waited (those made during the lamp test) run last, each showing its own stop whole.
  board.setChimei(stop.Chimei);
  m_shownName = stop.Chimei;
  emit stopShown(n, stop.Chimei);
  m_services.clock->processEvents();
}

void RouteController::drawTicket(int n) {
  const OptionSettings& o = *m_services.settings;
  const DataIo::StopRecord& record = m_state.g_FareTable(n);
  QString date;
  if (o.Option4[0])
    date = m_services.clock->dateText();
  else if (o.Option4[1])
    date = m_strSeirikenDate;
  else
    date = o.Label10;

  if (m_services.panel) {
    m_services.panel->clearPreview();
    if (isChecked(o.chkUseSeiriPrev) && m_services.support) {
      const QString plugin = o.txtSeiriPlgDir;
      const QString time = m_services.clock->timeText();
      const int32_t route = int32_t(leadingNumber(m_state.g_strRoute));
      const int company = m_services.panel->companyIndex();
      m_services.panel->drawPreview([&](QPainter& dc) {
        m_services.support->KF4_DrawSeiriken(plugin, dc, record.Chimei, date, time, route, record.SeiriNum,
                                             int16_t(n), int16_t(company));
      });
    }
  }
}

void RouteController::redrawTicket() {
  // Nothing is shown before the first reset.
  if (m_state.g_nStopCount <= 0 || m_state.g_nCurStop < 0 || m_state.g_nCurStop >= DataIo::kMaxStops) return;
  try {
    drawTicket(m_state.g_nCurStop + 1);
  } catch (const VbError::Error& e) {
    report(e.text());
  } catch (const std::exception& e) {
    report(QString::fromLocal8Bit(e.what()));
  }
}
