// Grids and lookup combos over real data sets: rows listed, a person's choice moves
// the data set or sets the value, and F4 in a grid reaches its handler.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTableWidget>
#include <QtTest/QTest>

#include "form_window.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/call_scope.h"
#include "platform/ui/controls.h"
#include "qt_ui.h"
#include "support/payroll_database.h"

namespace payslip::gui {
namespace {

// A form with one grid and one lookup combo, both bound to the same data set. A choice in either
// moves or edits the record the tests read back through the fixture's table.
class TQueryForm : public ui::Form {
 public:
  explicit TQueryForm(db::DataSet& queries) : ui::Form("TQueryForm") {
    bounds = {0, 0, 420, 300};
    Grid1.bounds = {8, 8, 400, 150};
    Grid1.dataSet = &queries;
    // Only the DESCRIPTION column has a pick list, so editing one of its cells offers a drop-down
    // of these two texts.
    Grid1.columns = {{"CODE", "", 8, false, {}},
                     {"DESCRIPTION", "", 30, false, {"Female engineers", "All staff"}}};
    // Only F4 is counted; any other key reaches the handler and leaves f4 unchanged.
    Grid1.onKeyDown = [this](ui::Key& key) {
      if (key == ui::Key::kF4) ++f4;
    };
    Lookup1.bounds = {8, 170, 140, 21};
    Lookup1.lookupTable = &queries;
    Lookup1.lookupField = "CODE";
    // The drop-down shows both CODE and DESCRIPTION, which is why the lookup test reads column 1
    // of the popup's model for a description.
    Lookup1.selected = {{"CODE", 8, ""}, {"DESCRIPTION", 30, ""}};
    Lookup1.style = ui::ComboStyle::kDropDownList;
    Lookup1.onChange = [this] { ++changes; };
  }
  ui::Grid Grid1{*this, "Grid1"};
  ui::LookupCombo Lookup1{*this, "Lookup1"};
  // F4 presses seen by Grid1's key handler; one press should make it 1.
  int f4 = 0;
  // Calls of Lookup1's onChange; one choice from the popup should make it 1.
  int changes = 0;
};

class DataWidgetsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the call scope and the UI are installed before the
  // database and the table. The form is made only after the table is open. The window, declared
  // last, is destroyed before the form it shows.
  DataWidgetsTest() : database_(false), queries_(database_.Connection(), "TableQUERYHD") {
    database_.Insert("QUERYHD", {{"CODE", "ENGFEM"}, {"DESCRIPTION", "Female engineers"}});
    database_.Insert("QUERYHD", {{"CODE", "HIGHSAL"}, {"DESCRIPTION", "Salary above 5,000"}});
    database_.Insert("QUERYHD", {{"CODE", "NEWHIRE"}, {"DESCRIPTION", "Hired this year"}});
    queries_.tableName = "QUERYHD";
    // With CODE as the index the rows run ENGFEM, HIGHSAL, NEWHIRE. The tests' row numbers depend
    // on this: row 1 is HIGHSAL and row 2 is NEWHIRE.
    queries_.SetIndexFieldNames("CODE");
    queries_.Open();
    form_ = std::make_unique<TQueryForm>(queries_);
    window_ = std::make_unique<FormWindow>(*form_);
    window_->show();
    // Waiting until the window is exposed makes visualRect give real cell positions for the
    // clicks.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  // The CODE of the table's current record shows where a grid click or a lookup choice moved the
  // data set.
  std::string CurrentCode() { return queries_.FieldByName("CODE").AsText(); }

  ui::CallScope scope_;
  QtUi ui_;
  ui::ScopedUi installed_{ui_};
  payslip::testing::PayrollDatabase database_;
  db::Table queries_;
  std::unique_ptr<TQueryForm> form_;
  std::unique_ptr<FormWindow> window_;
};

TEST_F(DataWidgetsTest, AGridListsTheRecordsAndAClickMovesTheDataSet) {
  auto* table = window_->findChild<QTableWidget*>("Grid1");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->item(2, 1)->text(), "Hired this year");
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "CODE");
  // Row 1, column 1 holds HIGHSAL's description. Clicking its centre should make HIGHSAL current
  // and the grid the active control.
  const QRect cell = table->visualRect(table->model()->index(1, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(CurrentCode(), "HIGHSAL");
  EXPECT_EQ(form_->Grid1.SelectedIndex(), 1);
  EXPECT_EQ(form_->ActiveControl(), &form_->Grid1);
}

TEST_F(DataWidgetsTest, APickListCellIsChosenFromItsDropDown) {
  auto* table = window_->findChild<QTableWidget*>("Grid1");
  ASSERT_NE(table, nullptr);
  const QModelIndex cell = table->model()->index(1, 1);
  table->setCurrentIndex(cell);
  // Editing opens the column's pick-list editor, a combo named PickList inside the viewport. Index
  // 1 in that list is "All staff".
  table->edit(cell);
  auto* box = table->viewport()->findChild<QComboBox*>("PickList");
  ASSERT_NE(box, nullptr);
  box->setCurrentIndex(1);
  QTest::keyClick(box, Qt::Key_Return);
  // The edit is committed once the key has been handled.
  QCoreApplication::processEvents();
  EXPECT_EQ(CurrentCode(), "HIGHSAL");
  EXPECT_EQ(queries_.FieldByName("DESCRIPTION").AsText(), "All staff");
  // Posting writes the edited record. No row had "All staff" before, so a count of exactly one
  // shows the edit reached the database.
  queries_.Post();
  EXPECT_EQ(database_.Count("QUERYHD", "DESCRIPTION", "All staff"), 1);
}

TEST_F(DataWidgetsTest, F4InAGridReachesItsHandler) {
  auto* table = window_->findChild<QTableWidget*>("Grid1");
  ASSERT_NE(table, nullptr);
  // A click on a cell puts the grid's column there and gives it the focus.
  const QRect cell = table->visualRect(table->model()->index(1, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  // Setting the focus explicitly makes sure the F4 press goes to the table widget.
  table->setFocus();
  QTest::keyClick(table, Qt::Key_F4);
  EXPECT_EQ(form_->f4, 1);
}

TEST_F(DataWidgetsTest, ALookupComboListsTheLookupRowsAndTakesTheChosenOne) {
  auto* combo = window_->findChild<QComboBox*>("Lookup1");
  ASSERT_NE(combo, nullptr);
  // Opening the popup fills its model with the three lookup rows, in CODE order.
  combo->showPopup();
  ASSERT_EQ(combo->model()->rowCount(), 3);
  EXPECT_EQ(combo->model()->index(1, 1).data().toString(), "Salary above 5,000");
  combo->view()->setCurrentIndex(combo->model()->index(2, 0));
  // Return on row 2 picks NEWHIRE. The combo's value, the data set's current record and the shown
  // text all follow, and onChange fires once.
  QTest::keyClick(combo->view(), Qt::Key_Return);
  EXPECT_EQ(form_->Lookup1.Value(), "NEWHIRE");
  EXPECT_EQ(CurrentCode(), "NEWHIRE");
  EXPECT_EQ(form_->changes, 1);
  EXPECT_EQ(combo->currentText(), "NEWHIRE");
}

}  // namespace
}  // namespace payslip::gui
