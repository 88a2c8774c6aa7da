// Home and host currency split (client profile MARISCOVE): the work table
// P_HISTRPT1 computed when the form is created, and the region that prints it.

#include "data/table_access.h"
#include "platform/ui/ui_services.h"
#include "report/amount_field_rules.h"
#include "report/form_payslip.h"
#include "report/handler_support.h"
#include "report/home_host_rules.h"
#include "report/write_unit.h"
#include "util/number_format.h"

namespace payslip::slip {
namespace {

// The employees to split: foreign-currency employees of the user with a header of
// the period in any of the four main cycles, under the call's selection clauses.
void PrepareSplitEmployees(db::Query& employees, const host::CallContext& context) {
  // The query is rebuilt on each call, so it is closed and its text cleared first; otherwise an
  // earlier statement's lines would be appended to.
  employees.Close();
  employees.sql.Clear();
  employees.sql.Add(
      "SELECT employee.bank_id,EMPLOYEE.BANK_BRANCH_CODE,EMPLOYEE.BANK_AC_NO,EMPLOYEE.FCURR_CODE,"
      "EMPLOYEE.EMP_NAME,EMPLOYEE.EMP_NO,SUM(P_HTRX.total_npl) AS total_npl,SUM(P_HTRX.BASIC) AS "
      "BASIC,SUM(P_HTRX.NETT_WAGE) AS NETT_WAGE");
  employees.sql.Add("FROM P_HTRX,EMPLOYEE,EMPSERV                              ");
  employees.sql.Add("WHERE P_HTRX.PERIOD=:PERIOD                                ");
  employees.sql.Add("AND EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID     ");
  employees.sql.Add("AND P_HTRX.EMPCODE=EMPLOYEE.EMP_NO                         ");
  // A null FCURR_CODE also fails this comparison in SQL, so employees without a currency code are
  // not selected either.
  employees.sql.Add("AND EMPLOYEE.FCURR_CODE <>'SGD'");
  employees.sql.Add("AND (P_HTRX.CYCLE=:CYCLE1                                         ");
  employees.sql.Add("OR P_HTRX.CYCLE=:CYCLE2                                           ");
  employees.sql.Add("OR P_HTRX.CYCLE=:CYCLE3                                           ");
  employees.sql.Add("OR P_HTRX.CYCLE=:CYCLE4)                                          ");
  // Both clauses land after the cycle condition and before GROUP BY, so each has to be empty or
  // continue the WHERE, for example with a leading AND.
  employees.sql.Add(context.queryClause);
  employees.sql.Add(context.accessClause);
  employees.sql.Add(
      "GROUP BY employee.bank_id,EMPLOYEE.BANK_BRANCH_CODE,EMPLOYEE.BANK_AC_NO,"
      "EMPLOYEE.FCURR_CODE,EMPLOYEE.EMP_NAME,EMPLOYEE.EMP_NO");
  employees.sql.Add("ORDER BY EMPLOYEE.EMP_NO");
  employees.ParamByName("PERIOD").SetText(context.period);
  employees.ParamByName("USERID").SetText(context.userId);
  // The four cycle codes are bound to CYCLE1 to CYCLE4 in this order, and the SUMs above add an
  // employee's header rows from all four cycles into one nett wage.
  const char* cycles[] = {"E", "B", "S", "M"};
  for (int i = 0; i < 4; ++i) {
    employees.ParamByName("CYCLE" + std::to_string(i + 1)).SetText(cycles[i]);
  }
  data::EnableTablePassword(employees);
}

// The user's rows of the work table, as a live result in EMP_NO order.
void OpenWorkTable(db::Query& work, const std::string& userId) {
  work.Close();
  work.sql.Clear();
  // The EMP_NO index set below is what lets the print handler find an employee's row with FindKey.
  work.sql.Add("SELECT * FROM  P_HISTRPT1 WHERE USERID=:USERID order by emp_no ");
  work.ParamByName("USERID").SetText(userId);
  data::EnableTablePassword(work);
  work.SetIndexFieldNames("EMP_NO");
  work.Open();
}

}  // namespace

void TFormPayslip::ComputeHomeHostSplit() {
  ppDBCalc3->dataField = "ARATE1";
  ppDBCalc4->dataField = "ARATE2";

  // Standing items of period "999999" are paid every period, as the payslip lines
  // print them.
  AdsQueryOallw.Close();
  AdsQueryOallw.sql.Clear();
  AdsQueryOallw.sql.Add("SELECT * FROM P_DTRXF");
  AdsQueryOallw.sql.Add("WHERE PERIOD=:PERIOD OR PERIOD=:PERIOD2");
  AdsQueryOallw.ParamByName("PERIOD").SetText(Context.period);
  AdsQueryOallw.ParamByName("PERIOD2").SetText("999999");
  // SumForeignPayCodes relies on this index: with EMP_NO first, one employee's items lie together,
  // and its FindKey by employee number lands among them.
  AdsQueryOallw.SetIndexFieldNames("EMP_NO;PERIOD;ALLOWANCE");
  data::EnableTablePassword(AdsQueryOallw);
  AdsQueryOallw.Open();
  AdsQueryEmpMisc.Close();
  data::EnableTablePassword(AdsQueryEmpMisc);
  // SplitNettPay later finds each employee in this query by key, and the loop below reads further
  // fields from that same row.
  AdsQueryEmpMisc.Open();
  PrepareSplitEmployees(AdsQueryQHTRX, Context);
  AdsQueryQHTRX.Open();

  // The user's split is replaced as a whole: an invalid method keeps the last one.
  WriteUnit unit(connection_);
  db::Query clear(connection_, "AdsQueryDeleteSplit");
  clear.sql.Add("DELETE FROM  P_HISTRPT1 WHERE USERID=:USERID");
  clear.ParamByName("USERID").SetText(Context.userId);
  // The delete runs before the work table opens, so the live result holds none of the user's old
  // rows when the new ones are appended.
  clear.ExecSQL();
  OpenWorkTable(AdsQueryTMPTABLE, Context.userId);

  for (AdsQueryQHTRX.First(); !AdsQueryQHTRX.Eof(); AdsQueryQHTRX.Next()) {
    const std::string empNo = AdsQueryQHTRX.FieldByName("EMP_NO").AsText();
    const Money nett = AdsQueryQHTRX.FieldByName("NETT_WAGE").AsMoney();
    const ForeignPaySums sums = SumForeignPayCodes(empNo);
    const std::optional<NettSplit> split = SplitNettPay(empNo, nett);
    // Without split settings there is nothing to split by: the payslip prints the
    // region with zeros rather than another employee's split.
    if (!split) continue;
    // SplitNettPay has just left AdsQueryEmpMisc on this employee's settings row, and every
    // settings read below depends on that position.
    db::Query& settings = AdsQueryEmpMisc;
    const std::string method = settings.FieldByName("METHOD").AsText();
    db::Query& work = AdsQueryTMPTABLE;
    work.Append();
    work.FieldByName("USERID").SetText(Context.userId);
    work.FieldByName("EMP_NO").SetText(empNo);
    work.FieldByName("EMP_NAME").SetText(AdsQueryQHTRX.FieldByName("EMP_NAME").AsText());
    work.FieldByName("CURR_CODE").SetText(AdsQueryQHTRX.FieldByName("FCURR_CODE").AsText());
    work.FieldByName("EX_RATE").SetDouble(settings.FieldByName("EX_RATE").AsDouble());
    work.FieldByName("HOME_CTRY").SetText(settings.FieldByName("HOME_CTRY").AsText());
    work.FieldByName("HOST_CTRY").SetText(settings.FieldByName("HOST_CTRY").AsText());
    work.FieldByName("NETTPAY").SetMoney(nett);
    work.FieldByName("HOME_NETT").SetMoney(split->home);
    work.FieldByName("HOST_NETT").SetMoney(split->host);
    work.FieldByName("TOTAL_HOME_ALLWDED").SetMoney(sums.totalHome);
    work.FieldByName("HOME_ALLW").SetMoney(sums.homeAllow);
    work.FieldByName("HOME_DEDUCT").SetMoney(sums.homeDeduct);
    work.FieldByName("TOTAL_HOST_ALLWDED").SetMoney(sums.totalHost);
    work.FieldByName("HOST_ALLW").SetMoney(sums.hostAllow);
    work.FieldByName("HOST_DEDUCT").SetMoney(sums.hostDeduct);
    // The final amounts add the item sums as stored. For example, a home part of 300 and home
    // items of 50 give 350; the host part was converted by the rate before the host items are
    // added.
    work.FieldByName("FINAL_HOME_NETT").SetMoney(split->home + sums.totalHome);
    work.FieldByName("FINAL_HOST_NETT").SetMoney(split->host + sums.totalHost);
    // Only method P stores its percentage here; a fixed-amount split stores zero.
    work.FieldByName("HOME_SPLIT%")
        .SetMoney(method == "P" ? settings.FieldByName("INPUT_AMOUNT").AsMoney() : Money());
    work.Post();
  }
  // All appended rows are committed together, after the loop; a throw from the split leaves the
  // loop before reaching this point.
  unit.Commit();
  // The work table is closed here, so the print handler reopens it when it finds the table closed.
  AdsQueryTMPTABLE.Close();
}

ForeignPaySums TFormPayslip::SumForeignPayCodes(const std::string& empNo) {
  ForeignPaySums sums;
  db::Query& items = AdsQueryOallw;
  // An employee with no item rows gets all six sums at zero.
  if (!items.FindKey({empNo})) return sums;
  // Walks forward from the found row while EMP_NO still matches, so the period's items and the
  // standing items are summed alike.
  for (; !items.Eof() && items.FieldByName("EMP_NO").AsText() == empNo; items.Next()) {
    sums.Add(items.FieldByName("currency").AsText(), items.FieldByName("amount").AsMoney());
  }
  return sums;
}

std::optional<NettSplit> TFormPayslip::SplitNettPay(const std::string& empNo, Money nett) {
  db::Query& settings = AdsQueryEmpMisc;
  if (!settings.FindKey({empNo})) {
    ui::Ui().ShowMessage("EMPMISC Unable to Locate Employee " + empNo);
    return std::nullopt;
  }
  return SplitNett(settings.FieldByName("METHOD").AsText(),
                   settings.FieldByName("INPUT_AMOUNT").AsMoney(),
                   settings.FieldByName("EX_RATE").AsDouble(), nett);
}

void TFormPayslip::ppRegion3Print() {
  if (!ppRegion3->visible) return;
  db::Query& work = AdsQueryTMPTABLE;
  if (!work.Active()) OpenWorkTable(work, Context.userId);
  // Employees skipped during the split have no row here, so they print an empty currency and
  // zeros.
  if (!work.FindKey({RowText("EMP_NO")})) {
    ppLabelFCURR->caption.clear();
    for (report::Label* label :
         {ppLabel_HOME, ppLabel_HOST1, ppLabel_HOST2, ppLabel_HOST3, ppLabel_HOST4, ppLabelNETT}) {
      label->caption = "0.00";
    }
    return;
  }
  auto money = [&](const char* field) { return work.FieldByName(field).AsMoney(); };
  auto text = [](Money amount) { return util::FormatFloat(kCountPattern, amount); };
  ppLabelFCURR->caption = work.FieldByName("CURR_CODE").AsText();
  ppLabel_HOME->caption = text(money("FINAL_HOME_NETT"));
  // Prints the host share before conversion: a nett of 1000 with a home part of 300 prints 700,
  // while HOST3 prints the converted share plus the host items.
  ppLabel_HOST1->caption = text(money("NETTPAY") - money("HOME_NETT"));
  ppLabel_HOST2->caption = util::FormatFloat("0.0000", money("EX_RATE"));
  ppLabel_HOST3->caption = text(money("FINAL_HOST_NETT"));
  ppLabel_HOST4->caption = text(money("TOTAL_HOST_ALLWDED"));
  // Prints the whole nett pay plus the home items, without conversion.
  ppLabelNETT->caption = text(money("NETTPAY") + money("TOTAL_HOME_ALLWDED"));
}

}  // namespace payslip::slip
