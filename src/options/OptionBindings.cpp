// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionBindings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "options/OptionWidgets.h"

// Ties dialog controls to fields of the settings record in both directions. Each call connects a
// control's change signal to a write into the field and adds a row to m_show that copies the field
// back; show() runs those rows in order. Fields are captured by reference, so the record must
// outlive the connections and the rows.
void OptionBindings::text(QLineEdit* edit, QString& field) {
  if (!edit) return;
  QObject::connect(edit, &QLineEdit::textChanged, m_owner, [&field](const QString& t) { field = t; });
  m_show.push_back([edit, &field] {
    if (edit->text() != field) edit->setText(field);
  });
}

void OptionBindings::check(VbCheckBox* box, Check& field, std::function<void()> reaction) {
  QObject::connect(box, &QCheckBox::clicked, m_owner, [box, &field, reaction] {
    field = box->Value();
    if (reaction) reaction();
  });
  m_show.push_back([box, &field] {
    // Blocking the signals keeps other listeners of the box from taking a redisplay for a change.
    const QSignalBlocker block(box);
    box->setValue(field);
  });
}

void OptionBindings::index(QComboBox* list, Index& field, Index shownWhenNone) {
  QObject::connect(list, &QComboBox::currentIndexChanged, m_owner, [this, &field](int i) {
    if (!quiet) field = Index(i);
  });
  m_show.push_back([list, &field, shownWhenNone] {
    const QSignalBlocker block(list);
    // With field -1 and shownWhenNone 0 the list shows its first entry while the record keeps -1.
    // An index past the end, such as 7 in a list of 5, shows no entry.
    const Index shown = field < 0 ? shownWhenNone : field;
    list->setCurrentIndex(shown >= 0 && shown < list->count() ? shown : -1);
  });
}

void OptionBindings::select(std::span<QRadioButton* const> buttons, OptionArray array,
                            std::span<const bool> values, OptionSettings& settings,
                            std::function<void(int)> reaction) {
  for (size_t i = 0; i < buttons.size(); ++i)
    QObject::connect(buttons[i], &QRadioButton::toggled, m_owner, [this, array, &settings, i, reaction](bool on) {
      // toggled fires for the button going off as well as the one going on; only the latter
      // counts, so one choice makes one select() call.
      if (!on || quiet) return;
      settings.select(array, int(i));
      if (reaction) reaction(int(i));
    });
  // Both spans are captured as views, so the button array and the record's values must stay in
  // place as long as this row exists.
  m_show.push_back([buttons, values] {
    // "None selected" included: an exclusive group would refuse to clear its chosen button.
    for (size_t i = 0; i < buttons.size() && i < values.size(); ++i) {
      if (!buttons[i]) continue;
      QButtonGroup* group = buttons[i]->group();
      if (group) group->setExclusive(false);
      {
        const QSignalBlocker block(buttons[i]);
        buttons[i]->setChecked(values[i]);
      }
      if (group) group->setExclusive(true);
    }
  });
}

void OptionBindings::show() {
  const QScopedValueRollback<bool> showing(quiet, true);
  for (const auto& row : m_show) row();
}
