/*
 * Exercises container and list controls on a form. A PageControl lets only the active sheet's
 * children show, and a PopupMenu's items are clicked by name. A Grid fires its column-exit handler
 * before the selected column changes, and a ProgressBar's position is clamped by its range and
 * wraps when stepped past the maximum. TFormPages builds the page layout from its members and
 * parents two controls to sheets in its constructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/scripted_ui.h"
#include "platform/ui/ui_error.h"

namespace payslip::ui {
namespace {

// The first test expects TabSheetParameter, the first sheet declared, to be the active page at
// start.
class TFormPages : public Form {
 public:
  TFormPages() : Form("TFormPages") {
    wwCheckBoxZeroAmt.parent = &TabSheetParameter;
    DBMemo1.parent = &TabSheetFooter;
    // The footer sheet is marked visible, yet DBMemo1 still does not show until that sheet is the
    // active page.
    TabSheetFooter.visible = true;
  }
  PageControl PageControl1{*this, "PageControl1"};
  TabSheet TabSheetParameter{*this, "TabSheetParameter", PageControl1, "Parameter"};
  TabSheet TabSheetFooter{*this, "TabSheetFooter", PageControl1, "Footer Message"};
  CheckBox wwCheckBoxZeroAmt{*this, "wwCheckBoxZeroAmt", "Print Zero amount?"};
  Memo DBMemo1{*this, "DBMemo1"};
  PopupMenu PopupMenuQuery{*this, "PopupMenuQuery"};
  MenuItem QueryExpert1{*this, "QueryExpert1", PopupMenuQuery, "Query Expert"};
  MenuItem Query{*this, "Query", PopupMenuQuery, "Query Selection"};
  Grid wwDBGrid1{*this, "wwDBGrid1"};
};

TEST(PageControl, OnlyTheActivePageShows) {
  TFormPages form;
  EXPECT_EQ(form.PageControl1.ActivePage(), &form.TabSheetParameter);
  EXPECT_TRUE(form.wwCheckBoxZeroAmt.Showing());
  EXPECT_FALSE(form.DBMemo1.Showing());
  // Setting a control that is not showing throws, just as a person could not reach it.
  EXPECT_THROW(form.SetControl("DBMemo1", "x"), UiError);
  int changes = 0;
  form.PageControl1.onChange = [&] { ++changes; };
  // A page is chosen here by its caption and at the next step by its name; both fire onChange,
  // which gives the count of 2.
  form.SetControl("PageControl1", "Footer Message");
  EXPECT_TRUE(form.DBMemo1.Showing());
  form.SetControl("PageControl1", "TabSheetParameter");
  EXPECT_EQ(form.PageControl1.ValueText(), "TabSheetParameter");
  EXPECT_EQ(changes, 2);
  // A string that is neither a sheet's caption nor its name is refused.
  EXPECT_THROW(form.SetControl("PageControl1", "Casual Payment Period"), UiError);
}

TEST(PopupMenu, ItemsAreClickedByName) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  TFormPages form;
  std::vector<std::string> clicked;
  form.QueryExpert1.onClick = [&] { clicked.push_back("QueryExpert1Click"); };
  form.Query.onClick = [&] { clicked.push_back("QueryClick"); };
  ASSERT_EQ(form.PopupMenuQuery.Items().size(), 2u);
  form.PopupMenuQuery.Popup(10, 40);
  form.ClickControl("Query");
  EXPECT_EQ(clicked, std::vector<std::string>{"QueryClick"});
  // The popup is logged by the scripted UI with the menu name and the coordinates passed.
  EXPECT_EQ(ui.Lines(), std::vector<std::string>{"popup: PopupMenuQuery at 10,40"});
}

TEST(Grid, SelectedColumnChangesAfterItsExit) {
  TFormPages form;
  // SelectedField reports the first member of each column, e.g. VALUE for index 2.
  form.wwDBGrid1.columns = {{"STATUS", "(", 3, false, {}},
                            {"FIELDNO", "NO", 7, false, {}},
                            {"VALUE", "VALUE", 44, false, {}}};
  std::vector<std::string> exits;
  // The handler reads SelectedField while still inside the exit, so it sees the column being left:
  // moving 0 to 1 records STATUS and 1 to 2 records FIELDNO.
  form.wwDBGrid1.onColExit = [&] { exits.push_back(form.wwDBGrid1.SelectedField()); };
  form.wwDBGrid1.SetSelectedIndex(1);
  form.wwDBGrid1.SetSelectedIndex(2);
  EXPECT_EQ(form.wwDBGrid1.SelectedField(), "VALUE");
  EXPECT_EQ(exits, (std::vector<std::string>{"STATUS", "FIELDNO"}));
  // Index 3 is one past the three columns, so it throws.
  EXPECT_THROW(form.wwDBGrid1.SetSelectedIndex(3), UiError);
}

struct RangeCase {
  int position;
  int min, max;
  int expected;
};

TEST(ProgressBar, RangeLimitsThePosition) {
  Form form("TFormBar");
  ProgressBar bar(form, "ProgressBar1");
  const std::vector<RangeCase> cases = {
      {50, 0, 100, 50}, {50, 0, 5, 5}, {3, 0, 100, 3}, {-4, 0, 10, 0}, {7, 0, -3, 0}};
  for (const auto& c : cases) {
    bar.SetRange(0, 100);
    bar.SetPosition(c.position);
    bar.SetRange(c.min, c.max);
    EXPECT_EQ(bar.Position(), c.expected) << c.position << " in " << c.min << ".." << c.max;
  }
}

TEST(ProgressBar, StepPastTheMaximumStartsAgain) {
  Form form("TFormBar");
  ProgressBar bar(form, "ProgressBar1");
  bar.SetRange(0, 3);
  bar.step = 1;
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    bar.StepIt();
    seen.push_back(bar.Position());
  }
  // Range 0..3 with step 1 gives 1, 2, 3, then the step past 3 returns to 0 instead of stopping at
  // the maximum, and counting continues at 1.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
}

}  // namespace
}  // namespace payslip::ui
