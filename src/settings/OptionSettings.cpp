// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OptionSettings.h"

#include <span>
#include <vector>

namespace {

// Keeps option buttons exclusive within their groups. An array name is turned into a writable view
// of the record's own flags, and a fixed table says which indices belong together, so selecting
// touches only that group.
std::span<bool> buttons(OptionSettings& s, OptionArray a) {
  switch (a) {
    case OptionArray::Option2: return s.Option2;
    case OptionArray::Option3: return s.Option3;
    case OptionArray::Option4: return s.Option4;
    case OptionArray::Option6: return s.Option6;
    case OptionArray::Option7: return s.Option7;
  }
  // An empty span makes both callers' bounds checks turn down the index.
  return {};
}

}  // namespace

std::vector<int> OptionSettings::optionGroup(OptionArray array, int index) {
  static const std::vector<std::vector<int>> option2{{0, 1}, {2, 3}};
  static const std::vector<std::vector<int>> option3{{0, 1}, {7, 6}, {3, 2}, {4, 5}};
  static const std::vector<std::vector<int>> option4{{0, 1, 2}};
  static const std::vector<std::vector<int>> pair{{0, 1}};
  const std::vector<std::vector<int>>* groups = &pair;
  if (array == OptionArray::Option2) groups = &option2;
  if (array == OptionArray::Option3) groups = &option3;
  if (array == OptionArray::Option4) groups = &option4;
  for (const auto& g : *groups)
    for (int i : g)
      if (i == index) return g;
  return {};
}

void OptionSettings::select(OptionArray array, int index) {
  std::span<bool> b = buttons(*this, array);
  if (index < 0 || index >= int(b.size())) return;
  // select(Option3, 6) finds the group {7, 6}, clears 7 and sets 6; the other three pairs stay as
  // they are.
  for (int i : optionGroup(array, index)) b[i] = (i == index);
}

bool OptionSettings::selected(OptionArray array, int index) const {
  // The cast only lets buttons() serve both callers; nothing is written through the span here.
  std::span<bool> b = buttons(const_cast<OptionSettings&>(*this), array);
  return index >= 0 && index < int(b.size()) && b[index];
}
