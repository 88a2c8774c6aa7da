/*
 * A radio group whose choice lives in a private index when unbound, or in the field's value when
 * bound. ItemIndex derives the index by matching the field's text against each item's stored
 * value. SetItemIndex writes back through the same ValueOf mapping and fires onClick only on a
 * real change. SetFromText turns a person's text, either an index or a caption, into a
 * SetItemIndex call.
 */
#include "platform/ui/radio_group.h"

#include "platform/db/field.h"
#include "platform/ui/text_value.h"

namespace payslip::ui {

RadioGroup::RadioGroup(Form& owner, std::string name, std::string caption)
    : Control(owner, std::move(name), ControlKind::kRadioGroup) {
  this->caption = std::move(caption);
}

std::string RadioGroup::ValueOf(int index) const {
  // Values replace the captions as stored values only when at least one is given. An index past
  // the stored list yields empty text.
  const auto& stored = values.empty() ? items : values;
  if (index < 0 || index >= static_cast<int>(stored.size())) return {};
  return stored[index];
}

int RadioGroup::ItemIndex() const {
  // An unbound index left beyond a shortened items list reads as none.
  if (!field.Bound()) return itemIndex_ < static_cast<int>(items.size()) ? itemIndex_ : -1;
  const db::Field* current = field.Current();
  if (current == nullptr || current->IsNull()) return -1;
  // Trailing blanks are dropped before comparing, and a value that matches several items chooses
  // the first of them.
  const std::string value(TrimTrailing(current->AsText()));
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (ValueOf(i) == value) return i;
  }
  return -1;
}

void RadioGroup::SetItemIndex(int index) {
  // -1 is accepted here because the program may clear the choice.
  if (index < -1 || index >= static_cast<int>(items.size())) {
    Refuse(std::to_string(index) + " is not an item index (0 to " +
           std::to_string(static_cast<int>(items.size()) - 1) + ")");
  }
  // An unchanged choice writes nothing to the field and does not fire onClick.
  if (index == ItemIndex()) return;
  if (field.Bound()) {
    db::Field& target = field.ForEdit();
    if (index < 0) {
      target.Clear();
    } else {
      target.SetText(ValueOf(index));
    }
  } else {
    itemIndex_ = index;
  }
  if (onClick) onClick();
}

std::string RadioGroup::ValueText() const { return std::to_string(ItemIndex()); }

void RadioGroup::SetFromText(std::string_view text) {
  const int count = static_cast<int>(items.size());
  if (auto index = ParseIndex(text)) {
    // A person can choose an item but not clear the choice.
    if (*index < 0 || *index >= count) {
      Refuse(std::string(text) + " is not an item index (0 to " + std::to_string(count - 1) + ")");
    }
    return SetItemIndex(*index);
  }
  for (int i = 0; i < count; ++i) {
    // A match on either the stored caption or its DisplayCaption form is accepted, and the first
    // matching item wins.
    if (items[i] == text || DisplayCaption(items[i]) == text) return SetItemIndex(i);
  }
  Refuse("'" + std::string(text) + "' is neither an item index (0 to " + std::to_string(count - 1) +
         ") nor an item");
}

}  // namespace payslip::ui
