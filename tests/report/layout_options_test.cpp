/*
 * Checks how the form's layout methods rebind, rename, hide and move report components according
 * to the print options and CUSTOM settings. Each test sets options_ or adds a CUSTOM row, makes a
 * form and calls ApplyDialogLayout, ApplyCustom1Layout or ApplyCpfWageLayout. It then compares
 * field bindings, captions, visibility, and positions written as inches times 25.4.
 */
#include <gtest/gtest.h>

#include "report/form_fixture.h"

namespace payslip::slip {
namespace {

using testing::PayslipFormTest;

using LayoutOptionsTest = PayslipFormTest;

// sortIndex chooses the column the department line shows and its caption; 0, 1 and 10 keep the
// department. A new form is made for each case after options_ is set.
TEST_F(LayoutOptionsTest, SortChoiceDecidesTheDepartmentLine) {
  struct Case {
    int sort;
    const char* field;
    const char* caption;
  } cases[] = {{0, "DEPARTMENT_CODE", "DEPT"}, {1, "DEPARTMENT_CODE", "DEPT"},
               {3, "COST_CENTRE_CODE", "CTR"}, {4, "SUPERVISOR_CODE", "SUPP"},
               {5, "CATEGORY_CODE", "CATE"},   {6, "DIVISION_CODE", "DIVT"},
               {7, "SECTION_CODE", "SECT"},    {9, "COMPANY_CODE", "COMP"},
               {10, "DEPARTMENT_CODE", "DEPT"}};
  for (const Case& c : cases) {
    options_.sortIndex = c.sort;
    auto form = MakeForm();
    form->ApplyDialogLayout();
    EXPECT_EQ(form->ppDBTextDEPT->dataField, c.field) << c.sort;
    EXPECT_EQ(form->plblDEPT->caption, c.caption) << c.sort;
  }
}

// Sort 11 repurposes the occupation and category lines for section and branch, and shows them even
// with printOccupation and printCategory off.
TEST_F(LayoutOptionsTest, DepartmentSectionBranchShowsSectionAndBranchLines) {
  options_.sortIndex = 11;
  options_.printOccupation = false;
  options_.printCategory = false;
  auto form = MakeForm();
  form->ApplyDialogLayout();
  EXPECT_EQ(form->ppDBTextOccp->dataField, "SECTION_CODE");
  EXPECT_EQ(form->ppLabelOCCP->caption, "SECT");
  EXPECT_TRUE(form->ppDBTextOccp->visible);
  EXPECT_EQ(form->ppDBTextCategoryDesc->dataField, "BRANCH_CODE");
  EXPECT_EQ(form->pplabelCategory->caption, "BRH ");
  EXPECT_TRUE(form->plblCATE1->visible);
}

// printSickLeave shows the sick leave region and not the annual one. Resetting options_ to its
// defaults and making a new form hides the address and leave parts again.
TEST_F(LayoutOptionsTest, AddressAndLeaveRegionsFollowTheDialog) {
  options_.printAddress = true;
  options_.printSickLeave = true;
  auto form = MakeForm();
  form->ApplyDialogLayout();
  EXPECT_TRUE(form->ppRegionAddr->visible);
  EXPECT_TRUE(form->ppMemo1->visible);
  EXPECT_FALSE(form->prgnANNULV->visible);
  EXPECT_TRUE(form->prgnSICKLV->visible);
  EXPECT_TRUE(form->plnLV1->visible);
  EXPECT_TRUE(form->plblLV_Header3->visible);
  EXPECT_TRUE(form->prgnLogo->visible);
  EXPECT_EQ(form->ppRegionHeader->shiftRelativeTo, form->prgnLogo);

  options_ = {};
  auto plain = MakeForm();
  plain->ApplyDialogLayout();
  EXPECT_FALSE(plain->ppRegionAddr->visible);
  EXPECT_FALSE(plain->plnLV1->visible);
  EXPECT_FALSE(plain->plblLV_Info->visible);
}

// With default options, custom layout 1 hides the days column, shows a RATE/HR rate column, and
// turns the category line into the hired date in DD/MM/YYYY format.
TEST_F(LayoutOptionsTest, CustomOneLayout) {
  auto form = MakeForm();
  form->ApplyCustom1Layout();
  EXPECT_FALSE(form->ppLabel_DAYS->visible);
  EXPECT_EQ(form->ppLabelRATE->caption, "RATE/HR");
  EXPECT_TRUE(form->ppLabelRATE->visible);
  EXPECT_EQ(form->pplabelCategory->caption, "DATE OF JOINING");
  EXPECT_EQ(form->ppDBTextCategoryDesc->dataField, "HIRED_DATE");
  EXPECT_EQ(form->ppDBTextCategoryDesc->displayFormat, "DD/MM/YYYY");
  EXPECT_NEAR(form->ppDBTextCategoryDesc->left, 1.4 * 25.4, 1e-9);
  EXPECT_NEAR(form->plblCATE1->left, 1.35 * 25.4, 1e-9);
  EXPECT_EQ(form->ppLabelSTATUS->caption, "EMP STATUS");
  EXPECT_EQ(form->ppDBTextSTATUS->dataField, "CATEGORY_CODE");
  EXPECT_TRUE(form->ppDBTextSTATUS->visible);
  EXPECT_FALSE(form->ppDBTextDEPT->autoSize);
  EXPECT_TRUE(form->plblC7->visible);
  EXPECT_FALSE(form->plblDESC->visible);
  EXPECT_FALSE(form->plblDESCHRS->visible);
}

// A PAYSLIP HIDE_CPFWAGE row of YES hides the period and CPF wage labels and moves the CPF rows up
// to the given tops.
TEST_F(LayoutOptionsTest, HiddenCpfWageMovesTheCpfRowsUp) {
  SetCustom("PAYSLIP", "HIDE_CPFWAGE", "YES");
  auto form = MakeForm();
  form->ApplyCpfWageLayout();
  EXPECT_FALSE(form->ppLabelPERIOD->visible);
  EXPECT_FALSE(form->ppLabelPeriodDesc->visible);
  EXPECT_FALSE(form->ppLabelCPFWAGE->visible);
  EXPECT_FALSE(form->ppLabelCPFWAGEYTD->visible);
  EXPECT_NEAR(form->ppLabelCPFERCUR->top, 0.8644 * 25.4, 1e-9);
  EXPECT_NEAR(form->ppLabelEECPF1->top, 1.0206 * 25.4, 1e-9);
}

// With printYtd off, the current CPF wage label stays visible while every year-to-date CPF label
// is hidden.
TEST_F(LayoutOptionsTest, ShownCpfWageFollowsYearToDate) {
  options_.printYtd = false;
  auto form = MakeForm();
  form->ApplyCpfWageLayout();
  EXPECT_TRUE(form->ppLabelCPFWAGE->visible);
  EXPECT_FALSE(form->ppLabelCPFWAGEYTD->visible);
  EXPECT_FALSE(form->ppLabelCPFERYTD->visible);
  EXPECT_FALSE(form->ppLabelCPFEEYTD->visible);
}

}  // namespace
}  // namespace payslip::slip
