// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog's binding table: one row per setting, tying the control that shows it
// to its field in the settings record. A row makes the user's change write the field (and
// run the control's reaction), and show() puts every field back into its control, so adding
// a setting is one row.
#include <QObject>
#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "settings/OptionSettings.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class VbCheckBox;

class OptionBindings {
 public:
  explicit OptionBindings(QObject* owner) : m_owner(owner) {}

  void text(QLineEdit* edit, QString& field);
  void check(VbCheckBox* box, Check& field, std::function<void()> reaction = {});
  // A list with no entry chosen in the record shows shownWhenNone; the record keeps -1.
  void index(QComboBox* list, Index& field, Index shownWhenNone = -1);
  // An option array of the record (values is its member); reaction gets the index chosen.
  void select(std::span<QRadioButton* const> buttons, OptionArray array, std::span<const bool> values,
              OptionSettings& settings, std::function<void(int)> reaction = {});

  // Every field into its control, in the order of the rows, running no reaction.
  void show();

  // While set, changes of lists and option groups are the dialog's own (filling the lists,
  // showing the record), not the user's: they write nothing.
  bool quiet = false;

 private:
  QObject* m_owner;
  std::vector<std::function<void()>> m_show;
};
