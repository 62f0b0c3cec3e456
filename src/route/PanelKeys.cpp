// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/PanelKeys.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

namespace PanelKeys {
namespace {

// Where a key must lie: either anywhere, the main keys only, or the numeric keypad only.
enum class Where { Anywhere, Main, Pad };

// One row ties one key to one button, and a button may have several rows. Row order matters:
// pressFor takes the first match, and hint lists the names in this order.
struct Binding {
  Press press;
  int key;
  Where where;
  // A row with a null name still works as a key but is left out of the hint, so "Enter" is not
  // listed twice for the main keys.
  const char* name;  // a key cap; keypad keys are named with the keypad's word
};

constexpr Press keypad(int index) { return {Target::Keypad, index}; }

// clang-format off
constexpr std::array kBindings{
    Binding{keypad(0), Qt::Key_0, Where::Main, "0"}, Binding{keypad(0), Qt::Key_0, Where::Pad, "0"},
    Binding{keypad(1), Qt::Key_1, Where::Main, "1"}, Binding{keypad(1), Qt::Key_1, Where::Pad, "1"},
    Binding{keypad(2), Qt::Key_2, Where::Main, "2"}, Binding{keypad(2), Qt::Key_2, Where::Pad, "2"},
    Binding{keypad(3), Qt::Key_3, Where::Main, "3"}, Binding{keypad(3), Qt::Key_3, Where::Pad, "3"},
    Binding{keypad(4), Qt::Key_4, Where::Main, "4"}, Binding{keypad(4), Qt::Key_4, Where::Pad, "4"},
    Binding{keypad(5), Qt::Key_5, Where::Main, "5"}, Binding{keypad(5), Qt::Key_5, Where::Pad, "5"},
    Binding{keypad(6), Qt::Key_6, Where::Main, "6"}, Binding{keypad(6), Qt::Key_6, Where::Pad, "6"},
    Binding{keypad(7), Qt::Key_7, Where::Main, "7"}, Binding{keypad(7), Qt::Key_7, Where::Pad, "7"},
    Binding{keypad(8), Qt::Key_8, Where::Main, "8"}, Binding{keypad(8), Qt::Key_8, Where::Pad, "8"},
    Binding{keypad(9), Qt::Key_9, Where::Main, "9"}, Binding{keypad(9), Qt::Key_9, Where::Pad, "9"},
    Binding{keypad(10), Qt::Key_K, Where::Main, "K"}, Binding{keypad(10), Qt::Key_Slash, Where::Pad, "/"},
    Binding{keypad(11), Qt::Key_S, Where::Main, "S"}, Binding{keypad(11), Qt::Key_Asterisk, Where::Pad, "*"},
    // Some keyboards send the keypad's Enter without marking it as a keypad key.
    Binding{{Target::Reset}, Qt::Key_Return, Where::Anywhere, "Enter"},
    Binding{{Target::Reset}, Qt::Key_Enter, Where::Pad, "Enter"},
    Binding{{Target::Reset}, Qt::Key_Enter, Where::Main, nullptr},
    Binding{{Target::Forward}, Qt::Key_Right, Where::Anywhere, "→"},
    Binding{{Target::Forward}, Qt::Key_PageDown, Where::Anywhere, "Page Down"},
    Binding{{Target::Forward}, Qt::Key_Plus, Where::Pad, "+"},
    Binding{{Target::Back}, Qt::Key_Left, Where::Anywhere, "←"},
    Binding{{Target::Back}, Qt::Key_PageUp, Where::Anywhere, "Page Up"},
    Binding{{Target::Back}, Qt::Key_Minus, Where::Pad, "-"},
    Binding{{Target::TapeNext}, Qt::Key_N, Where::Main, "N"},
    Binding{{Target::TapeBack}, Qt::Key_B, Where::Main, "B"},
    Binding{{Target::TapeStop}, Qt::Key_Period, Where::Anywhere, "."},
    Binding{{Target::Clear}, Qt::Key_Delete, Where::Anywhere, "Delete"},
};
// clang-format on

bool lies(Where where, bool onPad) { return where == Where::Anywhere || (where == Where::Pad) == onPad; }

}  // namespace

// The key and its position must both match: "/" on the numeric keypad gives keypad index 10, while
// "/" among the main keys gives None.
Press pressFor(int key, Qt::KeyboardModifiers modifiers) {
  // Shift is allowed: some layouts need it for digits, and a letter is the same key with it.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  // On macOS Qt sets this flag for the arrow keys too; their rows use Anywhere and so match either
  // way.
  const bool onPad = modifiers & Qt::KeypadModifier;
  for (const Binding& b : kBindings)
    if (b.key == key && lies(b.where, onPad)) return b.press;
  return {};
}

// TapeNext and TapeBack are not among these, although they also move one line at a time.
bool repeats(Target target) { return target == Target::Forward || target == Target::Back; }

// Collects the named rows whose press equals this one. Reset has three rows but shows two names,
// "Enter" and the keypad's "Enter".
QString hint(Press press) {
  QStringList names;
  for (const Binding& b : kBindings) {
    // The comparison includes keypadIndex, so digit 3 does not pick up the keys of digit 4. For
    // other targets the index must stay 0, as in the table, or nothing matches.
    if (!(b.press == press) || !b.name) continue;
    // The arrow names are not ASCII, so the bytes have to be read as UTF-8.
    const QString name = QString::fromUtf8(b.name);
    names << (b.where == Where::Pad ? QCoreApplication::translate("PanelKeys", "テンキー %1").arg(name)
                                    : name);
  }
  // A button without keys gets an empty string, not the bare "キー：" prefix.
  if (names.isEmpty()) return {};
  return QCoreApplication::translate("PanelKeys", "キー：%1")
      .arg(names.join(QCoreApplication::translate("PanelKeys", "、", "between key names")));
}

}  // namespace PanelKeys
