// The remote clear, view and purge of the remote pay advice window.
#include <map>
#include <set>

#include "data/error_log.h"
#include "data/operation_audit.h"
#include "data/progress.h"
#include "data/table_access.h"
#include "host/lookup_dialog.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/os/clock.h"
#include "platform/ui/ui_services.h"
#include "remote/form_update_remote_database.h"
#include "remote/remote_database.h"
#include "remote/remote_log_report.h"
#include "util/number_format.h"

namespace payslip::remote {
namespace {

// The cycle code of the dialog's pay period choice, as the local clear reads it.
std::string CycleOfChoice(const std::string& choice) {
  // Keys must match the dialog's item text exactly, spaces included. "Week3" gives "3", and any
  // text not in the table gives "E".
  static const std::map<std::string, std::string> kCycles = {
      {"Mid Month", "M"}, {"End Month", "E"}, {"Special Period", "S"}, {"Bonus Period ", "B"},
      {"Week1", "1"},     {"Week2", "2"},     {"Week3", "3"},          {"Week4", "4"},
      {"Week5", "5"},     {"Claim1", "C"},    {"Claim2", "D"}};
  auto found = kCycles.find(choice);
  return found == kCycles.end() ? "E" : found->second;
}

void Audit(db::Connection& payroll, const host::CallContext& context, const std::string& line) {
  // Each audit line opens AUDITDET afresh on the payroll database and is stamped with the call's
  // user, period and cycle and the system clock.
  db::Table audit(payroll, "AuditTable");
  audit.tableName = "AUDITDET";
  data::EnableTablePassword(audit);
  audit.Open();
  data::OperationAudit(audit, {context.userId, context.period, context.cycleCode}, line, "",
                       os::SystemClock());
}

}  // namespace

std::vector<std::string> TForm_UpdateRemoteDatabase::UserEmployees() {
  // The user's employees as the local clear and view select them: through EMPSERV and
  // the call's clauses, on the payroll database where those tables live.
  db::Query query(payroll_, "AdsQueryUserEmp");
  // DISTINCT keeps each employee once, however many EMPSERV rows the join gives them.
  query.sql.Add("SELECT DISTINCT EMPLOYEE.EMP_NO FROM EMPLOYEE,EMPSERV");
  query.sql.Add("where EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID");
  // The three clauses are added as lines in this order, each continuing the WHERE.
  for (const std::string* clause :
       {&context_.queryClause, &context_.accessClause, &context_.extraClause}) {
    query.sql.Add(*clause);
  }
  data::EnableTablePassword(query);
  query.ParamByName("USERID").SetText(context_.userId);
  query.Open();
  std::vector<std::string> employees;
  for (query.First(); !query.Eof(); query.Next()) {
    employees.push_back(query.FieldByName("EMP_NO").AsText());
  }
  return employees;
}

int TForm_UpdateRemoteDatabase::RemoteClear(const std::string& payPeriodChoice,
                                            const std::string& fromCode,
                                            const std::string& toCode) {
  // Nothing is read or changed before the Yes; -1 tells the caller that the clear did not run.
  if (!ui::Ui().Confirm("Delete Pay slip?")) return -1;
  // The employee list is read from the payroll database before the remote connect, and the first
  // audit line is written before any delete.
  const std::vector<std::string> employees = UserEmployees();
  const std::string cycle = CycleOfChoice(payPeriodChoice);
  Connect();
  Audit(payroll_, context_,
        "Clear Internet Pay Advice From Code :" + fromCode + " To Code : " + toCode);
  int count = 0;
  {
    // Both statements are prepared once and re-run per employee with new parameters; the block
    // ends them before con1 closes.
    db::Query stored(con1, "AdsQueryEmp");
    stored.sql.Add("SELECT COUNT(*) AS N FROM TPAYSLIP WHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD");
    db::Query remove(con1, "AdsQueryDEL");
    remove.sql.Add("DELETE FROM TPAYSLIP");
    remove.sql.Add("WHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD");
    remove.sql.Add("and CYCLE=:CYCLE");
    for (const std::string& empNo : employees) {
      stored.Close();
      stored.ParamByName("EMPCODE").SetText(empNo);
      stored.ParamByName("PERIOD").SetText(context_.period);
      stored.Open();
      // The check is on employee and period only, while the delete adds the cycle. An employee
      // counts when any row of the period is stored, so three such employees give "Total count :
      // 3.00".
      if (stored.FieldByName("N").AsInteger() == 0) continue;
      remove.ParamByName("EMPCODE").SetText(empNo);
      remove.ParamByName("PERIOD").SetText(context_.period);
      remove.ParamByName("CYCLE").SetText(cycle);
      remove.ExecSQL();
      ++count;
    }
  }
  con1.Close();
  Audit(payroll_, context_,
        "Clear payslip completed. Total count : " + util::FormatFloat("0.00", double(count)));
  ui::Ui().ShowMessage("You have selected the option to clear the Internat Pay Advice.!");
  return count;
}

void TForm_UpdateRemoteDatabase::OpenRemoteView(db::Query& view,
                                                const std::set<std::string>& mine) {
  view.sql.Add("SELECT EMPLOYEE.EMP_NO,EMP_NAME,TPAYSLIP.CYCLE FROM EMPLOYEE,TPAYSLIP");
  view.sql.Add("where EMPLOYEE.EMP_NO=TPAYSLIP.EMPCODE AND TPAYSLIP.PERIOD=:PERIOD");
  view.sql.Add(" order by emp_name");
  view.ParamByName("PERIOD").SetText(context_.period);
  // The remote database holds every user's employees; the user sees their own.
  view.onFilterRecord = [&mine](db::DataSet& row) {
    return mine.contains(row.FieldByName("EMP_NO").AsText());
  };
  // Filtering is on before Open, so only the user's employees are read. mine is held by reference,
  // so the query must be gone before the set is, as both callers' blocks ensure.
  view.filtered = true;
  view.Open();
  // ShowRemoteView passes this caption on to the lookup list.
  caption = "Records : " + std::to_string(view.RecordCount());
}

std::vector<RemoteViewRow> TForm_UpdateRemoteDatabase::RemoteView() {
  const std::vector<std::string> employees = UserEmployees();
  // A set makes each filter test a lookup instead of a scan of the list.
  const std::set<std::string> mine(employees.begin(), employees.end());
  Connect();
  std::vector<RemoteViewRow> rows;
  {
    db::Query view(con1, "AdsQueryEmp");
    OpenRemoteView(view, mine);
    for (view.First(); !view.Eof(); view.Next()) {
      rows.push_back({view.FieldByName("EMP_NO").AsText(), view.FieldByName("EMP_NAME").AsText(),
                      view.FieldByName("CYCLE").AsText()});
    }
  }
  con1.Close();
  return rows;
}

void TForm_UpdateRemoteDatabase::ShowRemoteView() {
  const std::vector<std::string> employees = UserEmployees();
  const std::set<std::string> mine(employees.begin(), employees.end());
  Connect();
  {
    db::Query view(con1, "AdsQueryEmp");
    OpenRemoteView(view, mine);
    host::TwwLookupDialog list(view, caption,
                               {{"EMP_NO", "EMP_NO", 10, true, {}},
                                {"EMP_NAME", "EMP_NAME", 40, true, {}},
                                {"CYCLE", "CYCLE", 5, true, {}}});
    list.Grid1.readOnly = true;
    list.Execute();
  }
  con1.Close();
}

bool TForm_UpdateRemoteDatabase::Purge() {
  if (!ui::Ui().Confirm("Purge data?")) return false;
  Connect();
  // The same cutoff applies to every employee of this purge.
  const std::string cutoff = PurgeCutoff(context_.period);
  {
    db::Query clearLog(con1, "AdsQueryLog");
    clearLog.sql.Add("DELETE FROM ERRORLOG WHERE USERID=:USERID");
    clearLog.ParamByName("USERID").SetText(context_.userId);
    // The user's old ERRORLOG rows are removed on the remote connection, and only when that
    // database has the table.
    if (con1.TableExists("ERRORLOG")) clearLog.ExecSQL();

    // New lines go both to Memo1 and, as rows of the user, to the payroll database's ERRORLOG
    // through this open query.
    db::Query log(payroll_, "AdsQuery1");
    log.sql.Add("SELECT * FROM ERRORLOG WHERE USERID=:USERID");
    data::EnableTablePassword(log);
    log.ParamByName("USERID").SetText(context_.userId);
    log.Open();
    auto write = [&](const std::string& line) {
      Memo1.push_back(line);
      data::AppendLogRow(log, context_.userId, line);
    };

    // Every remote employee is considered, not only the user's, and the list is read in full
    // before any row is deleted.
    std::vector<std::string> employees;
    {
      db::Query all(con1, "AdsQueryEmp");
      all.sql.Add("SELECT EMPLOYEE.EMP_NO FROM EMPLOYEE");
      all.Open();
      for (all.First(); !all.Eof(); all.Next())
        employees.push_back(all.FieldByName("EMP_NO").AsText());
    }
    db::Query recent(con1, "AdsQueryRecent");
    recent.sql.Add("select * from TPAYSLIP WHERE PERIOD>=:PERIOD AND EMPCODE=:EMPCODE");
    // Runs one delete for an employee; PERIOD is bound only for the statement that carries it.
    auto run = [&](const std::string& sql, const std::string& empNo, bool withCutoff) {
      db::Query statement(con1, "AdsQueryDEL");
      statement.sql.Add(sql);
      statement.ParamByName("EMPCODE").SetText(empNo);
      if (withCutoff) statement.ParamByName("PERIOD").SetText(cutoff);
      statement.ExecSQL();
    };
    data::ProgressShow(100, "Purging data in progress!");
    // The progress window goes however the purge ends.
    struct HideProgress {
      ~HideProgress() { data::ProgressHide(); }
    } hideProgress;
    for (const std::string& empNo : employees) {
      // A false step ends the loop: employees already handled stay purged and the rest are
      // untouched.
      if (!data::ProgressStep()) break;
      recent.Close();
      recent.ParamByName("PERIOD").SetText(cutoff);
      recent.ParamByName("EMPCODE").SetText(empNo);
      recent.Open();
      // Active means at least one TPAYSLIP row at or after the cutoff. Periods compare as "YYYYMM"
      // text, which orders them by date.
      const bool active = !recent.IsEmpty();
      recent.Close();
      // An active employee keeps the remote login and recent pay advice; only rows before the
      // cutoff go.
      if (active) {
        write("Employee# " + empNo + " Delete TPAYSLIP records with period before :" + cutoff);
        data::ProgressShow(100, "Remove Payslip data . Employee# " + empNo);
        run("DELETE from TPAYSLIP WHERE EMPCODE=:EMPCODE and PERIOD<:PERIOD", empNo, true);
        continue;
      }
      data::ProgressShow(100, "Purging data in progress. Employee# " + empNo);
      // The employee's remote rows go together or not at all; the local password
      // record only once they are gone.
      con1.BeginTransaction();
      try {
        run("DELETE from TPAYSLIP WHERE EMPCODE=:EMPCODE", empNo, false);
        run("DELETE FROM INTPASS WHERE ID=:EMPCODE", empNo, false);
        run("DELETE FROM EMPLOYEE WHERE EMP_NO=:EMPCODE", empNo, false);
        con1.Commit();
      } catch (...) {
        // The rollback undoes this employee's remote deletes before the error leaves Purge;
        // earlier employees stay committed.
        con1.Rollback();
        throw;
      }
      // The local EMAIL row is deleted after the commit, outside the remote transaction.
      db::Query email(payroll_, "AdsQryEmail");
      email.sql.Add("DELETE FROM EMAIL WHERE EMP_NO=:EMPCODE");
      data::EnableTablePassword(email);
      email.ParamByName("EMPCODE").SetText(empNo);
      email.ExecSQL();
      write("Employee# " + empNo +
            " Delete employee records with Non Active transaction since period :" + cutoff);
    }
  }
  con1.Close();
  ui::Ui().ShowMessage("You have selected the option to purge the Internat Pay Advice.!");
  // The log report shows this purge's lines together with the user's older ones.
  db::Query log(payroll_, "AdsQuery1");
  log.sql.Add("SELECT * FROM ERRORLOG WHERE USERID=:USERID");
  data::EnableTablePassword(log);
  log.ParamByName("USERID").SetText(context_.userId);
  log.Open();
  // The page count returned by PrintRemoteLog is not used; Purge reports only that it ran.
  PrintRemoteLog(log, logReportDevice, logReportClock);
  return true;
}

std::optional<std::vector<std::string>> PurgeResignedStaff(db::Connection& payroll,
                                                           const host::CallContext& context) {
  // Two Yes answers are needed: this one and Purge's "Purge data?".
  if (!ui::Ui().Confirm("Delete Resigned staff?")) return std::nullopt;
  // The window's constructor connects once and closes again; Purge makes its own connection.
  TForm_UpdateRemoteDatabase window(payroll, context);
  if (!window.Purge()) return std::nullopt;
  Audit(payroll, context, "Delete Resignee data.");
  // Skips Memo1's first line, the design text, so only the purge's log lines are returned.
  return std::vector<std::string>(window.Memo1.begin() + 1, window.Memo1.end());
}

}  // namespace payslip::remote
