/*
 * Checks FillPeriodList, which fills an ItemList with the twelve period codes of a year, each
 * "YYYYMM" code both shown and stored, and selects the given month. FakeItemList keeps added items
 * pending until ApplyItems, so the tests see only applied items, and a second fill replaces the
 * first. A ui::ComboBox on a form is filled through the same interface.
 */
#include "util/period_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"

namespace payslip::util {
namespace {

// Keeps the items as a list control would: added items show only once applied.
class FakeItemList : public ItemList {
 public:
  void ClearItems() override { pending.clear(); }
  void AddItem(std::string display, std::string stored) override {
    pending.emplace_back(std::move(display), std::move(stored));
  }
  void ApplyItems() override { items = pending; }
  void SetItemIndex(int index) override { itemIndex = index; }

  // Items added since the last ClearItems, not yet visible.
  std::vector<std::pair<std::string, std::string>> pending;
  // The items as shown after the last ApplyItems; the tests read only these.
  std::vector<std::pair<std::string, std::string>> items;
  // Stays -1 until SetItemIndex is called.
  int itemIndex = -1;
};

TEST(FillPeriodList, ListsTheTwelvePeriodsOfTheYearAndSelectsTheMonth) {
  FakeItemList list;
  FillPeriodList(list, 2021, 3);

  ASSERT_EQ(list.items.size(), 12u);
  EXPECT_EQ(list.items.front(), std::make_pair(std::string("202101"), std::string("202101")));
  EXPECT_EQ(list.items[9], std::make_pair(std::string("202110"), std::string("202110")));
  EXPECT_EQ(list.items.back(), std::make_pair(std::string("202112"), std::string("202112")));
  // itemIndex is a zero-based position in items, here 2 for March.
  EXPECT_EQ(list.items[list.itemIndex].second, "202103");
}

TEST(FillPeriodList, ReplacesEarlierItems) {
  FakeItemList list;
  FillPeriodList(list, 2020, 12);
  FillPeriodList(list, 2021, 1);

  ASSERT_EQ(list.items.size(), 12u);
  EXPECT_EQ(list.items.front().first, "202101");
  EXPECT_EQ(list.itemIndex, 0);
}

TEST(FillPeriodList, FillsAComboBoxThroughItsItemList) {
  ui::Form form("TRptParamPaySlip");
  ui::ComboBox from(form, "wwDBComboBox1");
  FillPeriodList(from, 2024, 6);
  ASSERT_EQ(from.Items().size(), 12u);
  EXPECT_EQ(from.Text(), "202406");
  // June is the sixth item, so it sits at index 5.
  EXPECT_EQ(from.ItemIndex(), 5);
  // A drop-down box also takes typed text.
  from.SetFromText("202413");
  // Text outside the list, such as month 13, is kept as typed and clears the selection to -1.
  EXPECT_EQ(from.Text(), "202413");
  EXPECT_EQ(from.ItemIndex(), -1);
}

}  // namespace
}  // namespace payslip::util
