/*
 * Tests the payslip parameter dialog against a fresh payroll database in a temporary folder, one
 * database and one DialogDriver per test. Each driver_.Show call runs its callback on a shown
 * dialog, and the dialog is gone once Show returns. Values the dialog stored are then read back
 * with ReadSetting. Print options live in the single PAYPARA row, while sort, message and leave
 * choices live in the PAYPARA1 row of the dialog's year. Context fields set before Show change the
 * caption, what is visible and what gets cleared, and the old-database tests check what happens
 * when the dialog's columns or tables are absent.
 */
#include "run/rpt_param_payslip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payslip_dialog_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/ui_error.h"
#include "support/payroll_database.h"

namespace payslip::run {
namespace {

// Expected caption of one control, found by its name.
struct CaptionCase {
  const char* control;
  const char* caption;
};

// Captions are compared exactly, trailing and doubled spaces included.
const CaptionCase kCaptions[] = {
    {"RadioGroup1", "Select Pay Period"},
    {"BonusBox", "Bonus "},
    {"SpecBox", "Special "},
    {"CheckBoxCLAIM1", "Claim 1"},
    {"CheckBoxCLAIM2", "Claim 2"},
    {"Week1", "Week1"},
    {"Week5", "Week5"},
    {"DBRadioGroupSort", "Sort Payslip By :"},
    {"wwCheckBoxZeroAmt", "Print Zero amount?"},
    {"wwCheckBoxCategory", "Print Category?"},
    {"CheckBoxBank", "Print Bank Detail?"},
    {"CheckBoxMSO", "Print MSO?"},
    {"DBCheckBoxBenefit", "Excludes  Benefits entry ?"},
    {"CheckBoxNETT", "Excludes Net Salaries <= 0 ?"},
    {"chkCPF", "Print CPF Indicator"},
    {"chkCPF_ER", "Print ER.CPF only?"},
    {"chkPassword", "Print Password?"},
    {"chkWDAY", "Print Working Days?"},
    {"CheckBoxNRIC", "Print NRIC? "},
    {"CheckBoxFWL", "Print FWL"},
    {"CheckBoxAddr", "Print Employee's Address?"},
    {"chkEMP", "Print Employee# on Address?"},
    {"chkDept", "Print Department  on Adrdress?"},
    {"chkPrd", "Print Period on Address?"},
    {"CheckBoxOccp", "Print Occupation?"},
    {"CheckBoxYTD", "Print YTD amount?"},
    {"CheckBoxSDF", "Print SDF"},
    {"chkSHOWOT", "Print Overtime Period"},
    {"chkBASIC", "Print Basic Salaries"},
    {"chkAdvanceMidMonthAdvance", "Print Mid Month Advance?"},
    {"wwCheckBoxAnnu", "Print Annual Leave?"},
    {"wwCheckBoxSick", "Print Sick Leave?"},
    {"DBRadioGroupMsg", "Payslip Msg from:"},
    {"LabelMVC", "MVC option"},
    {"LabelCPF", "CPF option"},
    {"LabelFormat", "Payslip option"},
    {"LabelFooter", "Message Footer"},
    {"TabSheet1", "Parameter"},
    {"TabSheet2", "Footer Message"},
    {"TabSheet3", "Free Fields"},
    {"TabSheet4", "Casual Payment Period"},
    {"LabelBASIC", "BASIC"},
    {"LabelNPL", "TOTAL NPL"},
    {"LabelOT", "TOTAL OT"},
    {"LabelShift", "TOTAL SHIFT"},
    {"LabelRestDay", "TOTAL REST DAY"},
    {"LabelGiroDate", "Giro Date"},
    {"wwCheckBoxMultiplePeriod", "Print Multiple Period Payslip?"},
    {"LabelFromPeriod", "From Period"},
    {"LabelToPeriod", "To Period"},
    {"LabelPaymentFrom", "Payment From"},
    {"LabelPaymentTo", "Payment To"},
    {"LabelLocation", "File Location :"},
    {"btnOutput", "..."},
    {"BitBtn5", "View Payslip Info"},
    {"BitBtn4", "Clear PaySlip"},
    {"SpeedButton1", "Payslip Desginer"},
    {"BitBtnGenerate", "Generate Payslip"},
    {"s", "Preview"},
};

// Every print option bound to PAYPARA, with its column.
struct OptionCase {
  // Name of the check box, looked up with ControlByName.
  const char* control;
  // PAYPARA column the box is bound to.
  const char* field;
  // True for options that stay unbound when IS_PRN_CATEGORY is absent, false for those that stay
  // unbound when IS_PRN_OCCP is absent, as the old-database tests check.
  bool groupA;
  // State the box shows when it has no column to bind to.
  bool checkedWhileUnbound;
};

// The order here is only the order in which the tests walk the options.
const OptionCase kOptions[] = {
    {"wwCheckBoxZeroAmt", "IS_PRN_ZEROAMT", true, true},
    {"wwCheckBoxCategory", "IS_PRN_CATEGORY", true, false},
    {"CheckBoxBank", "IS_PRN_BANKDETAIL", true, false},
    {"CheckBoxMSO", "IS_PRN_MSO", true, false},
    {"DBCheckBoxBenefit", "IS_PRN_BENEFIT", true, false},
    {"CheckBoxNETT", "IS_PRN_NETTWAGE", true, true},
    {"chkCPF", "IS_PRN_CPF", true, false},
    {"chkCPF_ER", "IS_PRN_CPF_ER", true, false},
    {"chkPassword", "IS_PRN_PWD", true, false},
    {"chkWDAY", "IS_PRN_WORKING_DAY", true, false},
    {"CheckBoxNRIC", "IS_PRN_NRIC", true, false},
    {"CheckBoxFWL", "IS_PRN_FWL", true, false},
    {"CheckBoxAddr", "IS_PRN_ADDRESS", true, false},
    {"chkEMP", "IS_PRN_EMP_NO", true, false},
    {"chkDept", "IS_PRN_DEPT", true, false},
    {"chkPrd", "IS_PRN_PERIOD", true, false},
    {"CheckBoxOccp", "IS_PRN_OCCP", false, true},
    {"CheckBoxYTD", "IS_PRN_YTD", false, true},
    {"CheckBoxSDF", "IS_PRN_SDF", false, false},
    {"chkSHOWOT", "IS_OVERTIME", false, true},
    {"chkBASIC", "IS_PRN_BASIC", false, true},
    {"chkAdvanceMidMonthAdvance", "BOOLEAN5", false, false},
};

// Answers the text of `field` in the first row of an encrypted table, or the row whose YEAR equals
// `year` when one is given. It answers "<no row>" when that year has no row or the table is empty.
std::string ReadSetting(db::Connection& connection, const std::string& table,
                        const std::string& field, const std::string& year = {}) {
  db::Table setup(connection, "ReadSetting");
  setup.tableName = table;
  setup.EnableEncryption(std::string(payroll::kTablePassword));
  setup.Open();
  // The year is located first, so an empty table with a year given also ends here.
  if (!year.empty() && !setup.Locate({{"YEAR", db::Value(year)}})) return "<no row>";
  if (setup.IsEmpty()) return "<no row>";
  return setup.FieldByName(field).AsText();
}

// The database member is declared first, so it is built before the driver that takes its
// connection.
class PayslipDialogTest : public ::testing::Test {
 protected:
  payslip::testing::PayrollDatabase database_;
  DialogDriver driver_{database_.Connection()};
};

// Every listed control must exist before its caption is compared; the close button is compared in
// its displayed form.
TEST_F(PayslipDialogTest, ControlsCarryTheirCaptions) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    for (const CaptionCase& expected : kCaptions) {
      const ui::Control* control = dialog.FindControl(expected.control);
      ASSERT_NE(control, nullptr) << expected.control;
      EXPECT_EQ(control->caption, expected.caption) << expected.control;
    }
    EXPECT_EQ(ui::DisplayCaption(dialog.BitBtn1.caption), "Close");
  });
}

// The sort group's stored value is its index as text, so item 5 "Category" is stored as "5".
TEST_F(PayslipDialogTest, ChoicesCarryTheirItemsAndStoredValues) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    EXPECT_EQ(dialog.RadioGroup1.items,
              (std::vector<std::string>{"Mid Month", "End Month", "Special Period", "Bonus Period ",
                                        "Mid && End Month", "Week1", "Week2", "Week3", "Week4",
                                        "Week5", "Claim1", "Claim2"}));
    EXPECT_EQ(dialog.DBRadioGroupSort.items,
              (std::vector<std::string>{"Employee No", "Name", "Dept#", "Cost Centre", "Supervisor",
                                        "Category", "Division", "Section", "Dept+Cate+EmpNo",
                                        "Company+Name", "Company+Dept+Name", "Dept+Sect+Branch"}));
    // The loop covers all 12 sort items, indices 0 to 11.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(dialog.DBRadioGroupSort.ValueOf(i), std::to_string(i));
    EXPECT_EQ(dialog.DBRadioGroupMsg.items, (std::vector<std::string>{"Employee", "Global Setup"}));
    EXPECT_EQ(dialog.DBRadioGroupMsg.values, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(
        dialog.wwDBComboBoxMVC.Items(),
        (std::vector<ui::ComboItem>{
            {"MVC", "1"}, {"Basic+MVC", "2"}, {"Basic+MVC%", "3"}, {"None", "4"}, {"MVC%", "5"}}));
    EXPECT_EQ(dialog.CPFContributionChk.Items(),
              (std::vector<ui::ComboItem>{{"Cur Total CPF/ YTD CPF", "3"},
                                          {"Print Both EE.CPF/ ER.CPF", "4"}}));
    EXPECT_EQ(dialog.wwDBComboBoxFORMAT.Items(),
              (std::vector<ui::ComboItem>{{"Std format", "STD"}, {"Custom 1", "CUSTOM1"}}));
    EXPECT_EQ(dialog.wwDBComboBoxFORMAT.Value(), "STD");
  });
}

// A pay period choice, given as an item index or a caption, and the cycle code it must yield.
struct CycleCase {
  const char* set;
  const char* selectedCycle;
};

// "Mid & End Month" matches the item written "Mid && End Month", where && displays as a single &,
// and yields "M,E" just as index 4 does. Index 12 lies past the 12 items, so setting it throws
// UiError.
TEST_F(PayslipDialogTest, SelectedCycleFollowsThePayPeriodChoice) {
  const CycleCase cases[] = {{"0", "M"},
                             {"1", "E"},
                             {"2", "S"},
                             {"3", "B"},
                             {"4", "M,E"},
                             {"5", "1"},
                             {"6", "2"},
                             {"7", "3"},
                             {"8", "4"},
                             {"9", "5"},
                             {"10", "C"},
                             {"11", "D"},
                             {"Mid & End Month", "M,E"},
                             {"Claim2", "D"}};
  driver_.Show([&](TRptParamPaySlip& dialog) {
    for (const CycleCase& cycle : cases) {
      dialog.SetControl("RadioGroup1", cycle.set);
      EXPECT_EQ(dialog.SelectedCycle, cycle.selectedCycle) << cycle.set;
    }
    EXPECT_THROW(dialog.SetControl("RadioGroup1", "12"), ui::UiError);
  });
}

// The dialog opens on the cycle of the call's context: "E" selects item 1 and "M" selects item 0.
// The same driver is shown twice, once for each code.
TEST_F(PayslipDialogTest, OpensOnTheCallsCycle) {
  for (const auto& [cycleCode, index] : {std::pair{"E", 1}, std::pair{"M", 0}}) {
    driver_.Context().cycleCode = cycleCode;
    driver_.Show([&](TRptParamPaySlip& dialog) {
      EXPECT_EQ(dialog.RadioGroup1.ItemIndex(), index);
      EXPECT_EQ(dialog.SelectedCycle, cycleCode);
    });
  }
}

// Checks only pairs of controls that share a parent. Tab sheets, menu items, popup menus and
// hidden controls are skipped. The client profile is set before the dialog is shown.
TEST_F(PayslipDialogTest, ControlsOfOnePlaceNeverOverlap) {
  driver_.Context().clientProfile2 = "CORVETTA";
  driver_.Show([](TRptParamPaySlip& dialog) {
    // Every control that can show, panels shown too, by container.
    const auto& controls = dialog.Controls();
    auto placed = [](const ui::Control* c) {
      return c->Kind() != ui::ControlKind::kTabSheet && c->Kind() != ui::ControlKind::kMenuItem &&
             c->Kind() != ui::ControlKind::kPopupMenu && c->visible;
    };
    // Each unordered pair is checked once, because j starts after i.
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const ui::Control* a = controls[i];
        const ui::Control* b = controls[j];
        if (a->parent != b->parent || !placed(a) || !placed(b)) continue;
        const ui::Bounds& p = a->bounds;
        const ui::Bounds& q = b->bounds;
        // Two rectangles are apart when one lies wholly left of, right of, above or below the
        // other. Edges that touch count as apart: a control at left 10 with width 20 ends at 30,
        // so one starting at 30 is apart from it.
        const bool apart = p.left + p.width <= q.left || q.left + q.width <= p.left ||
                           p.top + p.height <= q.top || q.top + q.height <= p.top;
        EXPECT_TRUE(apart) << a->Name() << " overlaps " << b->Name();
      }
    }
  });
}

// On a fresh database the first tab is active and the global RptParamPaySlip() points at the
// dialog only while it is shown. Showing and closing writes no row to either setup table.
TEST_F(PayslipDialogTest, CreationAndShowingOnAFreshDatabase) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    EXPECT_EQ(dialog.caption, "Payslip Parameter 8/12/2021");
    EXPECT_EQ(dialog.PageControl1.ActivePage(), &dialog.TabSheet1);
    EXPECT_EQ(RptParamPaySlip(), &dialog);
    ASSERT_NE(dialog.DataModuleEmp, nullptr);
    for (const ui::Control* shown : std::initializer_list<const ui::Control*>{
             &dialog.wwCheckBoxMultiplePeriod, &dialog.chkDept, &dialog.chkPrd, &dialog.LabelMVC,
             &dialog.wwDBComboBoxMVC, &dialog.LabelCPF, &dialog.CPFContributionChk,
             &dialog.BitBtnGenerate}) {
      EXPECT_TRUE(shown->Showing()) << shown->Name();
    }
    for (const ui::Control* hidden : std::initializer_list<const ui::Control*>{
             &dialog.chkCPF_ER, &dialog.PanelPeriod, &dialog.PanelLocation, &dialog.SpeedButton1}) {
      EXPECT_FALSE(hidden->Showing()) << hidden->Name();
    }
    // Every bottom button must end within the 610-pixel height.
    EXPECT_EQ(dialog.bounds.height, 610);
    // The buttons keep to the bottom edge of the lower window.
    for (const ui::Button* button : {&dialog.BitBtn5, &dialog.s, &dialog.BitBtn1}) {
      EXPECT_LE(button->bounds.top + button->bounds.height, dialog.bounds.height) << button->Name();
    }
    // No setup rows yet: nothing chosen, options read unchecked, codes of no category.
    EXPECT_EQ(dialog.DBRadioGroupSort.ItemIndex(), -1);
    EXPECT_FALSE(dialog.CheckBoxNETT.Checked());
    EXPECT_EQ(dialog.LabelFrom.caption, "From Code");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.Value(), "");
    EXPECT_EQ(dialog.wwDbEdtLocation.Text(), "");
    EXPECT_TRUE(dialog.wwDBDateTimePicker1.Empty());
  });
  EXPECT_EQ(RptParamPaySlip(), nullptr);
  EXPECT_EQ(database_.Count("PAYPARA"), 0);
  EXPECT_EQ(database_.Count("PAYPARA1"), 0);
}

// Each option is written T, then F, then T, each in its own Show, so both changes are seen to
// reach the column. The test expects a single PAYPARA row at the end, so each Show reuses the same
// row.
TEST_F(PayslipDialogTest, BoundOptionsWriteThroughToPaypara) {
  for (const OptionCase& option : kOptions) {
    SCOPED_TRACE(option.control);
    for (const char* value : {"T", "F", "T"}) {
      driver_.Show([&](TRptParamPaySlip& dialog) {
        auto& box = dynamic_cast<ui::CheckBox&>(dialog.ControlByName(option.control));
        EXPECT_TRUE(box.field.Bound());
        // Set directly: chkCPF_ER is hidden outside the casual payroll.
        box.SetFromText(value);
      });
      EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA", option.field), value);
    }
  }
  EXPECT_EQ(database_.Count("PAYPARA"), 1);
}

// The 2023 row is left alone. The dialog writes to a 2024 row, and a second Show reads those
// choices back.
TEST_F(PayslipDialogTest, SettingsOfTheYearPersistInItsCompanySetupRow) {
  database_.Insert("PAYPARA1", {{"YEAR", "2023"}, {"PAYSLIP_SORT", "3"}, {"PAYSLIP_MSG", "1"}});
  driver_.Show([](TRptParamPaySlip& dialog) {
    // 2023's row is not this year's: nothing is chosen.
    EXPECT_EQ(dialog.DBRadioGroupSort.ItemIndex(), -1);
    dialog.SetControl("DBRadioGroupSort", "5");
    dialog.SetControl("wwCheckBoxAnnu", "T");
    dialog.SetControl("wwCheckBoxSick", "T");
    // The later "F" wins, so PAYSLIP_SKLV_FLAG reads "F".
    dialog.SetControl("wwCheckBoxSick", "F");
    // The caption "Employee" is stored as "0".
    dialog.SetControl("DBRadioGroupMsg", "Employee");
  });
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA1", "PAYSLIP_SORT", "2024"), "5");
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA1", "PAYSLIP_ANLV_FLAG", "2024"), "T");
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA1", "PAYSLIP_SKLV_FLAG", "2024"), "F");
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA1", "PAYSLIP_MSG", "2024"), "0");
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA1", "PAYSLIP_SORT", "2023"), "3");
  driver_.Show([](TRptParamPaySlip& dialog) {
    EXPECT_EQ(dialog.DBRadioGroupSort.ItemIndex(), 5);
    EXPECT_TRUE(dialog.wwCheckBoxAnnu.Checked());
    EXPECT_EQ(dialog.DBRadioGroupMsg.ItemIndex(), 0);
  });
}

// A combo box takes either its caption ("Basic+MVC%" is stored as "3") or its stored value ("4").
// "7" is neither, so it throws. A page is chosen by caption or by sheet name before its editors
// are set.
TEST_F(PayslipDialogTest, ChoicesAndTextsOfPayparaPersist) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    dialog.SetControl("wwDBComboBoxMVC", "Basic+MVC%");
    dialog.SetControl("CPFContributionChk", "4");
    EXPECT_THROW(dialog.SetControl("wwDBComboBoxMVC", "7"), ui::UiError);
    dialog.SetControl("PageControl1", "Free Fields");
    dialog.SetControl("DBEdit1", "BASIC PAY");
    dialog.SetControl("DBEdit6", "OVERTIME");
    dialog.SetControl("PageControl1", "TabSheet2");
    dialog.SetControl("DBMemo1", "Thank you");
  });
  db::Connection& connection = database_.Connection();
  EXPECT_EQ(ReadSetting(connection, "PAYPARA", "CHAR1"), "3");
  EXPECT_EQ(ReadSetting(connection, "PAYPARA", "CHAR2"), "4");
  EXPECT_EQ(ReadSetting(connection, "PAYPARA", "BASIC"), "BASIC PAY");
  EXPECT_EQ(ReadSetting(connection, "PAYPARA", "TOTAL_OT"), "OVERTIME");
  EXPECT_EQ(ReadSetting(connection, "PAYPARA", "PAYSLIP_FOOTER"), "Thank you");
}

// A control on a page that is not active cannot be set until its page is chosen.
TEST_F(PayslipDialogTest, ControlsOnOtherPagesAreSetAfterChoosingThePage) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    EXPECT_THROW(dialog.SetControl("wdbdtmpckrTermDataC1", "2024-06-01"), ui::UiError);
    dialog.SetControl("PageControl1", "Casual Payment Period");
    dialog.SetControl("wdbdtmpckrTermDataC1", "2024-06-01");
    dialog.SetControl("wdbdtmpckrTermDataC2", "2024-06-30");
    EXPECT_EQ(dialog.wdbdtmpckrTermDataC1.ValueText(), "2024-06-01");
    EXPECT_EQ(dialog.wdbdtmpckrTermDataC2.ValueText(), "2024-06-30");
  });
}

// hideOvertime unchecks the overtime and basic options even when they are stored as T, and writes
// F back. The YTD option is left as stored.
TEST_F(PayslipDialogTest, HideOvertimeClearsOvertimeAndBasic) {
  database_.Insert("PAYPARA", {{"IS_OVERTIME", "T"}, {"IS_PRN_BASIC", "T"}, {"IS_PRN_YTD", "T"}});
  driver_.Context().hideOvertime = true;
  driver_.Show([](TRptParamPaySlip& dialog) {
    EXPECT_FALSE(dialog.chkSHOWOT.Checked());
    EXPECT_FALSE(dialog.chkBASIC.Checked());
    EXPECT_TRUE(dialog.CheckBoxYTD.Checked());
  });
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA", "IS_OVERTIME"), "F");
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA", "IS_PRN_BASIC"), "F");
}

// With this company id the dialog carries a different caption.
TEST_F(PayslipDialogTest, CompanyIdCoidRenamesTheDialog) {
  driver_.Context().companyId = "COID";
  driver_.Show([](TRptParamPaySlip& dialog) {
    EXPECT_EQ(dialog.caption, "Payslip Dialog CO version 8/12/2021");
  });
}

// In the casual payroll of this company, the employer-CPF box shows in place of the CPF label and
// combo box, and it writes IS_PRN_CPF_ER.
TEST_F(PayslipDialogTest, CasualPayrollShowsEmployerCpfOnlyInsteadOfTheCpfOption) {
  driver_.Context().companyId = "COID";
  driver_.Context().payrollKind = "CASUAL";
  driver_.Show([](TRptParamPaySlip& dialog) {
    EXPECT_TRUE(dialog.chkCPF_ER.Showing());
    EXPECT_FALSE(dialog.LabelCPF.Showing());
    EXPECT_FALSE(dialog.CPFContributionChk.Showing());
    dialog.SetControl("chkCPF_ER", "T");
  });
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA", "IS_PRN_CPF_ER"), "T");
}

// Checking the multiple period box hides the generate button and the giro date. It shows two
// period combo boxes, each with 12 months from 202401 to 202412, and both start on 202406.
// Unchecking the box brings the hidden controls back and hides the period panel again.
TEST_F(PayslipDialogTest, MultiplePeriodModeSwapsTheGiroDateForAPeriodRange) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    dialog.SetControl("wwCheckBoxMultiplePeriod", "T");
    EXPECT_FALSE(dialog.BitBtnGenerate.Showing());
    EXPECT_FALSE(dialog.wwDBDateTimePicker1.Showing());
    EXPECT_FALSE(dialog.LabelGiroDate.Showing());
    EXPECT_TRUE(dialog.wwDBComboBox1.Showing());
    ASSERT_EQ(dialog.wwDBComboBox1.Items().size(), 12u);
    EXPECT_EQ(dialog.wwDBComboBox1.Items().front().stored, "202401");
    EXPECT_EQ(dialog.wwDBComboBox2.Items().back().stored, "202412");
    EXPECT_EQ(dialog.wwDBComboBox1.Value(), "202406");
    EXPECT_EQ(dialog.wwDBComboBox2.Value(), "202406");
    dialog.SetControl("wwDBComboBox1", "202401");
    EXPECT_EQ(dialog.wwDBComboBox1.Text(), "202401");
    dialog.SetControl("wwCheckBoxMultiplePeriod", "F");
    EXPECT_TRUE(dialog.BitBtnGenerate.Showing());
    EXPECT_TRUE(dialog.wwDBDateTimePicker1.Showing());
    EXPECT_FALSE(dialog.PanelPeriod.Showing());
  });
}

// Choosing "Custom 1" stores CUSTOM1 and also checks the SDF and FWL options. "Std format" leaves
// SDF unchecked.
TEST_F(PayslipDialogTest, CustomFormatAlsoPrintsSdfAndFwl) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    dialog.SetControl("wwDBComboBoxFORMAT", "Std format");
    EXPECT_FALSE(dialog.CheckBoxSDF.Checked());
    dialog.SetControl("wwDBComboBoxFORMAT", "Custom 1");
    EXPECT_EQ(dialog.wwDBComboBoxFORMAT.Value(), "CUSTOM1");
    EXPECT_TRUE(dialog.CheckBoxSDF.Checked());
    EXPECT_TRUE(dialog.CheckBoxFWL.Checked());
  });
}

// F2 reveals the designer button, which is hidden on opening.
TEST_F(PayslipDialogTest, F2ShowsTheDesignerButton) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    dialog.KeyDown(ui::Key::kF2);
    EXPECT_TRUE(dialog.SpeedButton1.Showing());
  });
}

// The close button hides the dialog with a cancel result and still stores the sort choice in the
// 2024 row.
TEST_F(PayslipDialogTest, CloseStoresTheYearsSettings) {
  driver_.Show([](TRptParamPaySlip& dialog) {
    dialog.SetControl("DBRadioGroupSort", "2");
    dialog.ClickControl("BitBtn1");
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(dialog.GetModalResult(), ui::ModalResult::kCancel);
  });
  EXPECT_EQ(ReadSetting(database_.Connection(), "PAYPARA1", "PAYSLIP_SORT", "2024"), "2");
}

// Dropping IS_PRN_CATEGORY leaves group A unbound, and dropping IS_PRN_OCCP leaves group B
// unbound. An unbound box shows checkedWhileUnbound, and a click still toggles it. CheckBoxNETT
// starts checked when unbound, so a click clears it; when bound it starts unchecked on the empty
// table, so a click checks it. Either way it ends equal to groupABound. CheckBoxSDF starts
// unchecked in both states, so it always ends checked.
TEST(PayslipDialogOldDatabase, OptionGroupsStayUnboundWithoutTheirColumns) {
  struct Case {
    std::vector<std::string> missing;
    bool groupABound, groupBBound;
  };
  const Case cases[] = {{{"IS_PRN_CATEGORY"}, false, true},
                        {{"IS_PRN_OCCP"}, true, false},
                        {{"IS_PRN_CATEGORY", "IS_PRN_OCCP"}, false, false}};
  for (const Case& test : cases) {
    // Labels each case by its first missing column, adding " and more" when several are missing.
    SCOPED_TRACE(test.missing.front() + (test.missing.size() > 1 ? " and more" : ""));
    OldPayrollDatabase database(test.missing);
    DialogDriver driver(database.Connection());
    driver.Show([&](TRptParamPaySlip& dialog) {
      for (const OptionCase& option : kOptions) {
        auto& box = dynamic_cast<ui::CheckBox&>(dialog.ControlByName(option.control));
        const bool bound = option.groupA ? test.groupABound : test.groupBBound;
        EXPECT_EQ(box.field.Bound(), bound) << option.control;
        if (!bound) {
          EXPECT_EQ(box.Checked(), option.checkedWhileUnbound) << option.control;
        }
      }
      dialog.ClickControl("CheckBoxNETT");
      dialog.ClickControl("CheckBoxSDF");
      EXPECT_EQ(dialog.CheckBoxNETT.Checked(), test.groupABound);
      EXPECT_TRUE(dialog.CheckBoxSDF.Checked());
    });
    // PAYPARA stays empty only when both groups are unbound, because clicking a bound box stores a
    // row.
    db::Table paypara(database.Connection(), "paypara");
    paypara.tableName = "PAYPARA";
    paypara.Open();
    // Unbound options are not stored; bound ones are.
    EXPECT_EQ(paypara.IsEmpty(), !test.groupABound && !test.groupBBound);
  }
}

// Without IS_PRN_OCCP, the overtime and basic boxes are unbound and start checked. hideOvertime
// still unchecks them, while CheckBoxOccp keeps its unbound checked state.
TEST(PayslipDialogOldDatabase, HideOvertimeClearsTheUnboundOptions) {
  OldPayrollDatabase database({"IS_PRN_OCCP"});
  DialogDriver driver(database.Connection());
  driver.Show([](TRptParamPaySlip& dialog) {
    EXPECT_TRUE(dialog.chkSHOWOT.Checked());
    EXPECT_TRUE(dialog.chkBASIC.Checked());
  });
  driver.Context().hideOvertime = true;
  driver.Show([](TRptParamPaySlip& dialog) {
    EXPECT_FALSE(dialog.chkSHOWOT.Checked());
    EXPECT_FALSE(dialog.chkBASIC.Checked());
    EXPECT_TRUE(dialog.CheckBoxOccp.Checked());
  });
}

// Creating the dialog on free tables without PAYPARA must throw an error whose message names
// PAYPARA, and it leaves the global dialog pointer null.
TEST(PayslipDialogOldDatabase, MissingPrintOptionsTableStopsTheCreation) {
  payslip::testing::PayrollDatabase database(true, {"PAYPARA"});
  const host::CallContext context = DialogContext();
  try {
    TRptParamPaySlip dialog(database.Connection(), context);
    ADD_FAILURE() << "created without PAYPARA";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("PAYPARA"), std::string::npos) << error.what();
  }
  EXPECT_EQ(RptParamPaySlip(), nullptr);
}

}  // namespace
}  // namespace payslip::run
