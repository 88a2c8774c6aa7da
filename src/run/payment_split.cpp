/*
 * Writes each employee's bank, cheque and cash split to EMP_BKDS for the user's print. Build opens
 * a summed query of amounts per employee, a grouped cheque-number query indexed by EMPCODE, and
 * the EMP_BNK table. Then, in one transaction, it deletes the rows of the user's employees and
 * walks the employees. For each employee, ReadAccounts ranges the accounts, SplitBankTotal divides
 * the bank amount, and AddDistribution merges the amounts into rows that are then inserted.
 * allowanceSum must be set before Build for the BANKPAYMENT rule to see allowance totals.
 */
#include "run/payment_split.h"

#include <exception>
#include <utility>

#include "data/progress.h"
#include "data/table_access.h"
#include "host/call_context.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/ui_services.h"
#include "run/bank_account_split.h"
#include "run/preview_statements.h"
#include "run/rpt_param_payslip.h"
#include "util/text.h"

namespace payslip::run {
namespace {

// Limits a query to the employees in the user's PAYSLIP lines; it starts with AND so that it
// follows a WHERE condition.
constexpr const char* kUserEmployees =
    " AND EMPCODE IN (SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID=:USERID )";

// The build condition of the selected cycles, joined to a WHERE clause by " and ".
void AddCycleCondition(std::vector<std::string>& lines, const payroll::CycleChoice& cycles) {
  std::vector<std::string> condition =
      payroll::BuildCycleCondition(cycles, payroll::CycleConditionTable::kHeader);
  // The first condition line gets " and " in front and loses its own leading blanks, so it joins
  // the PERIOD test written before it.
  condition.front() = " and  " + util::TrimLeftSpaces(condition.front());
  for (std::string& line : condition) lines.push_back(std::move(line));
}

// One row of EMP_BKDS: the amounts paid one way, summed as AddDistribution does.
struct Distribution {
  std::string bankId;
  std::string branch;
  std::string accountNo;
  Money amount;
};

// Zero amounts add no row. A repeated bank, branch and account adds into the existing row, so
// accounts of 100 and 50 with the same three keys give one row of 150.
void AddDistribution(std::vector<Distribution>& rows, const std::string& bankId,
                     const std::string& branch, Money amount, const std::string& accountNo) {
  if (amount.IsZero()) return;
  for (Distribution& row : rows) {
    if (row.bankId == bankId && row.branch == branch && row.accountNo == accountNo) {
      row.amount += amount;
      return;
    }
  }
  rows.push_back({bankId, branch, accountNo, amount});
}

std::vector<BankAccount> ReadAccounts(db::Table& accounts, const std::string& empCode) {
  // The range is set on EMP_CODE, the first index field, so only this employee's accounts are
  // read, in index order.
  accounts.SetRange({db::Value(empCode)}, {db::Value(empCode)});
  std::vector<BankAccount> result;
  for (accounts.First(); !accounts.Eof(); accounts.Next()) {
    result.push_back(
        {accounts.FieldByName("BANK_ID").AsText(), accounts.FieldByName("BANK_BRANCH").AsText(),
         accounts.FieldByName("BANK_AC_NO").AsText(), accounts.FieldByName("BANK_CODE").AsText(),
         accounts.FieldByName("AMOUNT").AsMoney(), accounts.FieldByName("PERCENT").AsDouble()});
  }
  return result;
}

std::vector<std::string> ChequesOf(db::Query& cheques, const std::string& empCode) {
  std::vector<std::string> numbers;
  // FindKey places the cursor on the employee's first row in the EMPCODE index, and the loop reads
  // on until the code changes.
  if (!cheques.FindKey({db::Value(empCode)})) return numbers;
  for (; !cheques.Eof() && cheques.FieldByName("EMPCODE").AsText() == empCode; cheques.Next()) {
    numbers.push_back(cheques.FieldByName("CHEQNO").AsText());
  }
  return numbers;
}

}  // namespace

PaymentSplit::PaymentSplit(db::Connection& connection, PaymentSplitOptions options)
    : connection_(connection), options_(std::move(options)) {}

std::vector<std::string> PaymentSplit::EmployeeQueryLines(const payroll::CycleChoice& cycles) {
  // NETT_WAGE here is the sum of BANKAMT, so Build reads the bank total under that name; the
  // actual nett wage is returned as NETTPAY.
  std::vector<std::string> lines = {
      "SELECT EMPCODE ,Sum( NETT_WAGE)  as NETTPAY ,  sum( BANKAMT )  as NETT_WAGE ,",
      "\tsum( CHEQAMT  )  as CHEQAMT ,",
      "\tsum( CASHAMT  )  as CASHAMT",
      " From P_HTRX WHERE PERIOD=:PERIOD ",
  };
  AddCycleCondition(lines, cycles);
  lines.push_back(kUserEmployees);
  lines.push_back("GROUP BY");
  lines.push_back("EMPCODE");
  lines.push_back("ORDER BY EMPCODE");
  return lines;
}

std::vector<std::string> PaymentSplit::ChequeQueryLines(const payroll::CycleChoice& cycles) {
  std::vector<std::string> lines = {
      "SELECT P_HTRX.\"EMPCODE\" ,P_HTRX.\"CHEQNO\" ",
      "From P_HTRX ",
      " Where PERIOD=:PERIOD ",
  };
  AddCycleCondition(lines, cycles);
  // Zero cheque numbers are left out by the database; ChequeNumbers also drops numbers made only
  // of zeros.
  lines.push_back(" AND CHEQNO <> 0");
  lines.push_back(kUserEmployees);
  // Grouped, the rows are read once into memory and searched there, rather than
  // asked of the database employee by employee; a number comes once.
  lines.push_back(" GROUP BY EMPCODE,CHEQNO");
  lines.push_back(" order by EMPCODE,CHEQNO");
  return lines;
}

void PaymentSplit::Build() {
  // Without bank detail, or with multiple periods, EMP_BKDS is left exactly as it was.
  if (!options_.printBankDetail || options_.multiplePeriods) return;
  // The allowance sum starts at zero here and is filled in per employee inside the loop.
  const AccountSplitRule baseRule{options_.clientProfile1 == "BANKPAYMENT", Money()};

  db::Query employees(connection_, "QueryEmpTrxMain");
  data::EnableTablePassword(employees);
  SetQueryLines(employees, EmployeeQueryLines(options_.cycles));
  employees.ParamByName("PERIOD").SetText(options_.period);
  employees.ParamByName("USERID").SetText(options_.userId);
  data::ProgressShow(1, "Opening Query : QueryEmpTrxMain.");
  try {
    employees.Open();
  } catch (const std::exception& error) {
    data::ProgressHide();
    ui::Ui().ShowMessage(error.what() + std::string(" SQL ") + employees.sql.Text());
    return;
  }
  data::ProgressShow(1, "Opening Query : QueryEmpTrxMain Opened.");
  // An empty result only produces a message; the DELETE below still runs, and no rows are
  // inserted.
  if (employees.IsEmpty() || employees.FieldByName("EMPCODE").AsText().empty()) {
    ui::Ui().ShowMessage("Query return zero count!");
  }

  db::Query cheques(connection_, "tmpQueryEmpTrxCHEQ");
  data::EnableTablePassword(cheques);
  SetQueryLines(cheques, ChequeQueryLines(options_.cycles));
  cheques.ParamByName("PERIOD").SetText(options_.period);
  cheques.ParamByName("USERID").SetText(options_.userId);
  cheques.Open();
  // The index is set so that ChequesOf can use FindKey on each employee.
  cheques.SetIndexFieldNames("EMPCODE");

  db::Table accounts(connection_, "TableEmpBank");
  accounts.tableName = "EMP_BNK";
  data::EnableTablePassword(accounts);
  // EMP_CODE comes first in the index, which lets ReadAccounts range on the employee code alone.
  accounts.SetIndexFieldNames("EMP_CODE;BANK_ID;BANK_AC_NO;CYCLE");
  accounts.Open();

  db::Query clear(connection_, "AdsQueryDelBKDS");
  data::EnableTablePassword(clear);
  clear.sql.Add(
      "DELETE FROM EMP_BKDS WHERE EMPCODE IN (SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE "
      "USERID=:USERID)");
  clear.ParamByName("USERID").SetText(options_.userId);
  db::Query insert(connection_, "tmpEmpBankDistribution");
  data::EnableTablePassword(insert);
  insert.sql.Add(
      "INSERT INTO EMP_BKDS (EMPCODE,BANK_ID,BANK_BRANCH,BANK_AC_NO,AMOUNT) "
      "VALUES (:EMPCODE,:BANK_ID,:BANK_BRANCH,:BANK_AC_NO,:AMOUNT)");

  data::ProgressShow(1, "Processing Query : QueryEmpTrxMain.");
  // The delete and every insert share one transaction, so an error that escapes rolls all of them
  // back.
  connection_.BeginTransaction();
  try {
    clear.ExecSQL();
    // The record count is passed as the progress maximum with each step.
    const int count = static_cast<int>(employees.RecordCount());
    employees.First();
    // When ProgressStep answers false the loop ends, and the rows already inserted are then
    // committed.
    while (!employees.Eof() && data::ProgressStep()) {
      const std::string empCode = employees.FieldByName("EMPCODE").AsText();
      data::ProgressShow(count, "Open Query : QueryEmpTrx. Employee : " + empCode);
      const std::vector<BankAccount> bank = ReadAccounts(accounts, empCode);
      AccountSplitRule rule = baseRule;
      // The callback is asked only under BANKPAYMENT; when it is unset, allowanceSum stays zero.
      if (rule.bankPayment && allowanceSum) rule.allowanceSum = allowanceSum(empCode);
      const AccountSplit split =
          SplitBankTotal(empCode, employees.FieldByName("NETT_WAGE").AsMoney(), bank, rule);
      // The amounts are still written; AddDistribution skips only zero, so a negative remainder on
      // the rest account is inserted as it is.
      if (split.fixedExceedsTotal) {
        ui::Ui().ShowMessage("Employee #" + empCode +
                             " Fixed Amount cannot greater than nett wages!");
      }
      std::vector<Distribution> rows;
      for (std::size_t i = 0; i < bank.size(); ++i) {
        AddDistribution(rows, bank[i].bankId, bank[i].branch, split.amounts[i], bank[i].accountNo);
      }
      // The cheque row has bank id CHEQ, an empty branch, and the joined cheque numbers as its
      // account number.
      AddDistribution(rows, "CHEQ", "", employees.FieldByName("CHEQAMT").AsMoney(),
                      ChequeNumbers(ChequesOf(cheques, empCode)));
      AddDistribution(rows, "CASH", "", employees.FieldByName("CASHAMT").AsMoney(), "");
      for (const Distribution& row : rows) {
        // Each row has its own catch, so a failed insert is reported, the other rows go on, and
        // the transaction later commits without it.
        try {
          insert.ParamByName("EMPCODE").SetText(empCode);
          insert.ParamByName("BANK_ID").SetText(row.bankId);
          insert.ParamByName("BANK_BRANCH").SetText(row.branch);
          insert.ParamByName("BANK_AC_NO").SetText(row.accountNo);
          insert.ParamByName("AMOUNT").SetMoney(row.amount);
          insert.ExecSQL();
        } catch (const std::exception& error) {
          // One row that cannot be written is reported; the split goes on.
          ui::Ui().ShowMessage(error.what() + std::string(" Employee#") + empCode);
        }
      }
      employees.Next();
    }
    connection_.Commit();
  } catch (...) {
    connection_.Rollback();
    data::ProgressHide();
    throw;
  }
  data::ProgressHide();
}

// User and period come from the call context, and the cycles come from the dialog's line options,
// so the split covers the same rows as the built lines.
PaymentSplitOptions PaymentSplitOptionsOf(const TRptParamPaySlip& dialog) {
  PaymentSplitOptions options;
  options.userId = dialog.Context().userId;
  options.period = dialog.Context().period;
  options.cycles = dialog.LineOptions().cycles;
  options.clientProfile1 = dialog.Context().clientProfile1;
  options.printBankDetail = dialog.CheckBoxBank.Checked();
  options.multiplePeriods = dialog.wwCheckBoxMultiplePeriod.Checked();
  return options;
}

}  // namespace payslip::run
