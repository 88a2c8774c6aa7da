#pragma once

#include "platform/ui/item_list.h"

namespace payslip::util {

// A drop-down list to fill (the form model's interface, seen from here).
using ItemList = ui::ItemList;

// Replaces the items of `list` by the twelve periods of `year` (display text and stored
// value both the period code) and selects the period of `month`.
void FillPeriodList(ItemList& list, int year, int month);

}  // namespace payslip::util
