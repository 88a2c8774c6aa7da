/*
 * Fills a drop-down with one year's twelve period codes, then selects the requested month's entry;
 * month 1 selects index 0.
 */
#include "util/period_list.h"

#include "util/period.h"

namespace payslip::util {

void FillPeriodList(ItemList& list, int year, int month) {
  list.ClearItems();
  for (int m = 1; m <= 12; ++m) list.AddItem(PeriodCode(year, m), PeriodCode(year, m));
  list.ApplyItems();
  list.SetItemIndex(month - 1);
}

}  // namespace payslip::util
