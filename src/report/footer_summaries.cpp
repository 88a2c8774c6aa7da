// Footer summary handlers: leave information, bank lines, the payslip, overtime
// and payment dates, the daily-rated line and the working days.

#include "data/table_access.h"
#include "lines/leave_helpers.h"
#include "report/amount_field_rules.h"
#include "report/footer_rules.h"
#include "report/form_payslip.h"
#include "report/handler_support.h"
#include "util/number_format.h"

namespace payslip::slip {
namespace {

// A leave figure of the current row, in "0.00".
std::string LeaveText(TFormPayslip& form, const char* leaveCode, char letter) {
  // Each call makes sure the three tables LeaveFigure reads are open with their password. The
  // footer calls this once per figure.
  OpenWithTablePassword(form.TableLvset);
  OpenWithTablePassword(form.AdsQueryCode);
  OpenWithTablePassword(form.TableLVTX);
  lines::LeaveFigureRequest request;
  // The current row supplies employee, period, leave scheme and hire date; `letter` selects which
  // figure LeaveFigure returns.
  request.employee = form.RowText("EMP_NO");
  request.leaveCode = leaveCode;
  request.period = form.RowText("PERIOD");
  request.leaveScheme = form.RowText("LEAVE_SCHEME");
  request.hireDate = form.RowDate("HIRED_DATE");
  request.letter = letter;
  request.clientProfile = form.Context.clientProfile;
  const Money figure =
      lines::LeaveFigure(form.TableLvset, form.AdsQueryCode, form.TableLVTX, request);
  return util::FormatFloat(kCountPattern, figure);
}

// The rows of the bank split work table for one employee, in the table's order.
std::vector<BankSplitRow> BankSplitRows(db::Table& split, const std::string& empNo) {
  OpenWithTablePassword(split);
  // This order makes FindKey land on the employee's first split row, so the loop reads that
  // employee's rows one after another.
  UseOrder(split, "EMPCODE;BANK_ID;BANK_BRANCH;BANK_AC_NO");
  std::vector<BankSplitRow> rows;
  // An employee with no split rows gets an empty list, which means no bank lines and a zero total.
  if (!split.FindKey({empNo})) return rows;
  // Stops at the end of the table or at the first row of another employee.
  for (; !split.Eof() && split.FieldByName("EMPCODE").AsText() == empNo; split.Next()) {
    rows.push_back(
        {split.FieldByName("BANK_ID").AsText(), split.FieldByName("BANK_BRANCH").AsText(),
         split.FieldByName("BANK_AC_NO").AsText(), split.FieldByName("AMOUNT").AsMoney()});
  }
  return rows;
}

// The second account of the "BANK" profile: the miscellaneous fields of the
// employee and the amount of the profile's pay code.
void FillSecondAccountLine(TFormPayslip& form, const std::string& empNo) {
  // Both captions are cleared first, so an employee with no MISC row or no amount shows nothing on
  // this line.
  form.ppLabel8->caption.clear();
  form.ppLabel16->caption.clear();
  OpenWithTablePassword(form.AdsTableMISC);
  UseOrder(form.AdsTableMISC, "EMP_NO");
  if (form.AdsTableMISC.FindKey({empNo})) {
    auto text = [&](const char* name) { return form.AdsTableMISC.FieldByName(name).AsText(); };
    form.ppLabel8->caption = BankLineText(text("char11"), text("char12"), text("char13"));
  }
  if (LocateIfOpen(form.adsqryAW, {{"EMPCODE", empNo}})) {
    Money amount = form.adsqryAW.FieldByName("AMOUNT").AsMoney();
    // A negative sum prints as its magnitude, so -250 shows as 250.00.
    if (amount < Money()) amount = -amount;
    form.ppLabel16->caption = util::FormatFloat(kBankPattern, amount);
  }
}

}  // namespace

void TFormPayslip::ppGroupFooterBand2BeforeGenerate() {
  // Fills the footer's summaries in turn from the current group row before the footer band is
  // generated.
  FillLeaveSummary();
  FillBankDetail();
  FillPayCodeSums();
  FillPeriodDates();
  FillEsppOrDailyDates();
}

void TFormPayslip::FillLeaveSummary() {
  // The leave lines and headers show when either the annual or the sick leave region is visible.
  const bool leaveRows = prgnANNULV->visible || prgnSICKLV->visible;
  SetVisible(leaveRows,
             {plnLV1, plnLV2, plblLV_Info, plblLV_Header1, plblLV_Header2, plblLV_Header3});
  if (prgnLEAVEINFO->visible) {
    // The region grows to hold the table it is given.
    prgnLEAVEINFO->height = 0;
    plblBF->caption = LeaveText(*this, "ANNU", 'F');
    plblTAKEN->caption = LeaveText(*this, "ANNU", 'X');
    plblENTITLE->caption = LeaveText(*this, "ANNU", 'T');
    plblADJUST->caption = LeaveText(*this, "ANNU", 'A');
    plblBAL->caption = LeaveText(*this, "ANNU", 'Z');
  }
  // These captions are filled whatever the leave info region's visibility, so the leave tables are
  // read for every employee.
  LabelANNUYTD->caption = LeaveText(*this, "ANNU", 'X');
  LabelANNUCUR->caption = LeaveText(*this, "ANNU", 'C');
  LabelANNUBAL->caption = LeaveText(*this, "ANNU", 'Z');
  LabelSICKYTD->caption = LeaveText(*this, "SICK", 'X');
  LabelSICKCUR->caption = LeaveText(*this, "SICK", 'C');
  LabelSICKBAL->caption = LeaveText(*this, "SICK", 'Z');
  // The medical pay code row is filled only for ULMSTEDER. The entitlement is filled only when a
  // first claim code is set.
  if (Context.clientProfile2 == "ULMSTEDER") FillMedicalPayCodeRow(RowText("PERIOD"));
  if (!claimCodes[0].empty()) FillMedicalEntitlement(RowText("PERIOD"));
}

void TFormPayslip::FillBankDetail() {
  // All eight bank captions and the total are reset first, so bank detail turned off or fewer than
  // four split rows leaves empty lines, not the previous employee's.
  for (report::Label* label :
       {ppLabel20, ppLabel1, ppLabel2, ppLabel5, ppLabel6, ppLabel7, ppLabel8, ppLabel16}) {
    label->caption.clear();
  }
  bankTotal = Money();
  const std::string empNo = RowText("EMP_NO");
  // Multiple-period runs skip the split entirely, and bankTotal stays zero.
  if (Options.printBankDetail && !Options.multiplePeriod) {
    const BankLines lines = ComposeBankLines(BankSplitRows(tmpEmpBankDistribution, empNo));
    const std::array<std::pair<report::Label*, report::Label*>, 4> labels = {
        {{ppLabel20, ppLabel1}, {ppLabel2, ppLabel5}, {ppLabel6, ppLabel7}, {ppLabel8, ppLabel16}}};
    // Line i goes to the i-th pair of text and amount labels. Lines past the split rows are
    // default empty strings.
    for (std::size_t i = 0; i < labels.size(); ++i) {
      labels[i].first->caption = lines.lines[i].text;
      labels[i].second->caption = lines.lines[i].amount;
    }
    bankTotal = lines.total;
    // The tally runs only when the employee is found in AdsQueryHTRX. A NETT_WAGE of 3,000.00
    // against a split total of 2,950.00 shows the message, and the lines still print.
    if (LocateIfOpen(AdsQueryHTRX, {{"EMPCODE", empNo}}) &&
        AdsQueryHTRX.FieldByName("NETT_WAGE").AsMoney() != bankTotal) {
      ShowGroupMessage(BankTallyMessage(empNo, bankTotal));
    }
  }
  // Runs after the split lines, so for the BANK profile the second account replaces the fourth
  // line's labels, ppLabel8 and ppLabel16.
  if (Context.clientProfile1 == "BANK") FillSecondAccountLine(*this, empNo);
}

void TFormPayslip::plbl2GetText(std::string& text) {
  text.clear();
  // The caption appears only for employees found in AdsQueryHTRX.
  if (Options.printWorkingDays && LocateIfOpen(AdsQueryHTRX, {{"EMPCODE", RowText("EMP_NO")}})) {
    text = "WORKING DAYS";
  }
}

void TFormPayslip::ppLabel33GetText(std::string& text) {
  text.clear();
  if (!Options.printWorkingDays) return;
  // The PAYDAY amount is the default. Only the PAYSLIP_GAP profile replaces it with the period's
  // payday from P_HTRX.
  text = GetAmountText("PAYDAY", "C2");
  if (formProfileCode != "PAYSLIP_GAP") return;
  AdsQueryPHTRX.Close();
  data::GiveTablePassword(AdsQueryPHTRX, "P_HTRX");
  AdsQueryPHTRX.ParamByName("empcode").SetText(RowText("EMP_NO"));
  AdsQueryPHTRX.ParamByName("period").SetText(RowText("PERIOD"));
  AdsQueryPHTRX.Open();
  // With no P_HTRX row for the employee and period, the count prints as zero rather than the
  // PAYDAY amount.
  const Money days =
      AdsQueryPHTRX.IsEmpty() ? Money() : AdsQueryPHTRX.FieldByName("payday").AsMoney();
  AdsQueryPHTRX.Close();
  text = util::FormatFloat(kCountPattern, days);
}

}  // namespace payslip::slip
