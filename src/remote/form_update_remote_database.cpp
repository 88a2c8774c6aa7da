/*
 * Implements the remote pay advice window's connection and per-employee upload. The constructor
 * finds the remote path and tries one connect. After that, every operation reconnects con1 through
 * Connect and closes it when done, so the remote database is open only while an operation runs.
 * Upload writes one employee into the remote EMPLOYEE, INTPASS and TPAYSLIP tables and into the
 * local EMAIL table. It logs each added record to Memo1, and ShowLog displays those lines at the
 * end of the run.
 */
#include "remote/form_update_remote_database.h"

#include <fstream>
#include <iterator>

#include "data/table_access.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/ui_services.h"
#include "remote/password_generator.h"
#include "remote/remote_database.h"

namespace payslip::remote {
namespace {

// Reads the whole PDF as raw bytes. A file that cannot be opened becomes a DbError, which Upload
// catches around the PDF step, so only that employee fails.
db::Blob ReadFileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw db::DbError("Cannot read the file " + file);
  db::Blob blob;
  blob.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return blob;
}

// Copies one field through its text form. The source and target names are given separately because
// the run's data set uses lower-case names in places (new_ic to NEW_IC).
void Copy(db::DataSet& from, const char* source, db::DataSet& to, const char* target) {
  to.FieldByName(target).SetText(from.FieldByName(source).AsText());
}

}  // namespace

TForm_UpdateRemoteDatabase::TForm_UpdateRemoteDatabase(db::Connection& payroll,
                                                       const host::CallContext& context)
    : ui::Form("TForm_UpdateRemoteDatabase"), payroll_(payroll), context_(context) {
  caption = "Form_UpdateRemoteDatabase";
  centred = true;
  bounds = {0, 0, 520, 400};
  Memo1Text.bounds = {8, 8, 504, 384};
  // Connecting and then closing checks the path now; con1 then stays closed between operations.
  try {
    remotePath_ = RemoteDatabasePath(payroll_, context_.hostFolder, context_.companyId);
    if (context_.userId == "WOLFRAMZ") ui::Ui().ShowMessage("ConnectPath : " + remotePath_);
    Connect();
    con1.Close();
  } catch (const std::exception& error) {
    ui::Ui().ShowError(std::string(error.what()) + " Connection : " + remotePath_);
  }
}

void TForm_UpdateRemoteDatabase::Connect() {
  // Closes first, so a connection left open is replaced by one on remotePath_; OpenRemoteDatabase
  // also checks that the remote tables are there.
  con1.Close();
  OpenRemoteDatabase(con1, remotePath_);
}

bool TForm_UpdateRemoteDatabase::Upload(db::DataSet& employee, const std::string& period,
                                        const std::string& pdfFile, const std::string& cycle) {
  const std::string empNo = employee.FieldByName("emp_no").AsText();
  // Writes to the status label only when the dialog set lbl1; without it the upload runs silently.
  auto status = [&](const std::string& text) {
    if (lbl1) lbl1("Upload Employeee : " + empNo + text);
  };
  bool stored = false;
  int step = 0;
  try {
    if (context_.userId == "WOLFRAMZ") ui::Ui().ShowMessage("uploading  empno : " + empNo);
    Connect();
    step = 1;
    status(" In progress!");
    db::Query emp(con1, "adsqryEmp");
    emp.sql.Add(
        "SELECT EMP_NO,EMP_NAME,PAY_GROUP,HIRED_DATE,TERMINATION_DATE,DEPARTMENT_CODE,"
        "COST_CENTRE_CODE,");
    emp.sql.Add("EMP_ALIAS,E_PASS,EMAIL_AC_NO,INCOME_TAX_AC_NO,NEW_IC,PASSPORT_NO ,EMP_PASS_AC_NO");
    emp.sql.Add("FROM EMPLOYEE WHERE EMP_NO=:EMP_NO");
    emp.ParamByName("EMP_NO").SetText(empNo);
    emp.Open();
    // An existing remote employee is updated. A missing one is added, and only such a new row gets
    // a freshly generated password.
    if (!emp.IsEmpty()) {
      emp.Edit();
    } else {
      step = 2;
      emp.Append();
      emp.FieldByName("EMP_NO").SetText(empNo);
      emp.FieldByName("E_PASS").SetText(GeneratePassword());
      Copy(employee, "new_ic", emp, "NEW_IC");
      Memo1.push_back("EMPLOYEE : " + empNo + " EMPLOYEE ADDED");
    }
    step = 6;
    for (const char* column :
         {"NEW_IC", "PAY_GROUP", "EMP_ALIAS", "INCOME_TAX_AC_NO", "EMP_PASS_AC_NO", "PASSPORT_NO",
          "EMP_NAME", "EMAIL_AC_NO", "DEPARTMENT_CODE", "COST_CENTRE_CODE"}) {
      Copy(employee, column, emp, column);
    }
    emp.FieldByName("HIRED_DATE").SetDate(employee.FieldByName("hired_date").AsDate());
    emp.FieldByName("TERMINATION_DATE").SetDate(employee.FieldByName("termination_date").AsDate());
    emp.Post();
    // Read after Post: an existing employee keeps the password already stored remotely, and that
    // same value goes into EMAIL and INTPASS below.
    const std::string password = emp.FieldByName("E_PASS").AsText();

    // The local EMAIL record has its own catch: a failure there is shown and the upload goes on to
    // INTPASS and the PDF.
    try {
      db::Query email(payroll_, "AdsQryEmail");
      email.sql.Add("select  * from  EMAIL WHERE EMP_NO=:EMP_NO");
      data::EnableTablePassword(email);
      email.ParamByName("EMP_NO").SetText(empNo);
      email.Open();
      // Existing EMAIL and INTPASS records are left as they are, so a password already recorded is
      // not overwritten here.
      if (email.IsEmpty()) {
        step = 3;
        email.Append();
        email.FieldByName("EMP_NO").SetText(empNo);
        email.FieldByName("PERIOD").SetText(period);
        email.FieldByName("E_PASS").SetText(password);
        step = 4;
        email.Post();
        step = 5;
        Memo1.push_back("EMPLOYEE : " + empNo + " PASSWORD ADDED");
      }
    } catch (const std::exception& error) {
      ui::Ui().ShowError(error.what());
    }

    db::Query login(con1, "adsqryEmpINTPASS");
    login.sql.Add("SELECT * FROM INTPASS WHERE ID=:EMP_NO");
    login.ParamByName("EMP_NO").SetText(empNo);
    login.Open();
    if (login.IsEmpty()) {
      step = 8;
      login.Append();
      login.FieldByName("ID").SetText(empNo);
      login.FieldByName("PASSWORD").SetText(password);
      login.FieldByName("REPASSWORD").SetText("1");
      login.FieldByName("COMPANY").SetText(context_.remoteCompanyCode);
      login.Post();
      Memo1.push_back("EMPLOYEE : " + empNo + " INT PASSWORD ADDED");
      step = 9;
    }

    db::Query advice(con1, "adsqryEmpPV");
    advice.sql.Add(
        "select * FROM TPAYSLIP WHERE EMPCODE=:EMP_NO AND PERIOD=:PERIOD AND CYCLE=:CYCLE");
    advice.ParamByName("EMP_NO").SetText(empNo);
    advice.ParamByName("PERIOD").SetText(period);
    advice.ParamByName("CYCLE").SetText(cycle);
    advice.Open();
    // There is one TPAYSLIP row per employee, period and cycle, so uploading the same three again
    // replaces the stored PDF.
    if (!advice.IsEmpty()) {
      advice.Edit();
    } else {
      step = 10;
      advice.Append();
      advice.FieldByName("EMPCODE").SetText(empNo);
    }
    step = 11;
    advice.FieldByName("PERIOD").SetText(period);
    advice.FieldByName("CYCLE").SetText(cycle);
    // The PDF step is caught on its own so that its error names the path and the file; stored
    // turns true only after Post succeeds.
    try {
      advice.FieldByName("TPAYSLIP").SetBlob(ReadFileBytes(pdfFile));
      advice.Post();
      Memo1.push_back("EMPLOYEE : " + empNo + " TPAYSLIP ADDED");
      step = 12;
      stored = true;
    } catch (const std::exception& error) {
      ui::Ui().ShowError(std::string(error.what()) + " PATH " + remotePath_ + " FILE " + pdfFile);
    }
  } catch (const std::exception& error) {
    ui::Ui().ShowError(std::string(error.what()) + "  Line " + std::to_string(step));
  }
  // A failed upload says so: the run counts it.
  status(stored ? " Success." : " Failed.");
  // Reached on every path, since both catches fall through to here, so the remote connection is
  // always closed.
  con1.Close();
  return stored;
}

void TForm_UpdateRemoteDatabase::ShowLog() {
  con1.Close();
  std::string text;
  // Joins the lines with newlines; the first line is the design text "Memo1".
  for (const std::string& line : Memo1) text += (text.empty() ? "" : "\n") + line;
  Memo1Text.caption = text;
  ShowModal();
}

}  // namespace payslip::remote
