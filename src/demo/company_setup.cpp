/*
 * Writes the demo company's setup rows for one year through RowWriter. These are payslip print
 * flags and labels, the company row for the year, a few custom parameters, two stored employee
 * queries with their criteria, and the field catalogue those queries draw on. WriteCompanySetup
 * calls the five writers in a fixed order, and none of them reads another's output. The rows still
 * depend on each other: each criterion's CODE names a QUERYHD row, and its FIELDNO and TYPE match
 * an RTABLE entry. Those values have to be kept in step by hand.
 */
#include "demo/company_setup.h"

#include <string>

#include "demo/row_writer.h"

namespace payslip::demo {

namespace {

// Writes a single PAYPARA row of print switches and labels, then a single PAYPARA2 row. The year
// is used only in PAYPARA2.
void WritePrintSettings(db::Connection& connection, int year) {
  // Each column listed here is set exactly once in the chain below, so a column added to one place
  // needs adding to the other.
  RowWriter settings(connection, "PAYPARA", {"IS_PRN_ADDRESS",  "IS_PRN_BANKDETAIL",
                                             "IS_PRN_BASIC",    "IS_PRN_BENEFIT",
                                             "IS_PRN_CATEGORY", "IS_PRN_CPF",
                                             "IS_PRN_CPF_ER",   "IS_PRN_DEPT",
                                             "IS_PRN_EMP_NO",   "IS_PRN_FWL",
                                             "IS_PRN_MSO",      "IS_PRN_NETTWAGE",
                                             "IS_PRN_NRIC",     "IS_PRN_OCCP",
                                             "IS_PRN_PERIOD",   "IS_PRN_PWD",
                                             "IS_PRN_SDF",      "IS_PRN_WORKING_DAY",
                                             "IS_PRN_YTD",      "IS_PRN_ZEROAMT",
                                             "BASIC",           "TOTAL_NPL",
                                             "TOTAL_OT",        "TOTAL_SHIFT",
                                             "TOTAL_RESTDAY",   "CHAR1",
                                             "CHAR2",           "PAYSLIP_FOOTER",
                                             "PAYSLIP_NAME",    "IS_OVERTIME",
                                             "BOOLEAN5"});
  // Values are given by column name, so the chain does not follow the list's order; IS_OVERTIME
  // and BOOLEAN5 come before the text columns.
  settings.Flag("IS_PRN_ADDRESS", true)
      .Flag("IS_PRN_BANKDETAIL", true)
      .Flag("IS_PRN_BASIC", true)
      .Flag("IS_PRN_BENEFIT", false)
      .Flag("IS_PRN_CATEGORY", true)
      .Flag("IS_PRN_CPF", true)
      .Flag("IS_PRN_CPF_ER", false)
      .Flag("IS_PRN_DEPT", false)
      .Flag("IS_PRN_EMP_NO", true)
      .Flag("IS_PRN_FWL", true)
      .Flag("IS_PRN_MSO", false)
      .Flag("IS_PRN_NETTWAGE", true)
      .Flag("IS_PRN_NRIC", true)
      .Flag("IS_PRN_OCCP", true)
      .Flag("IS_PRN_PERIOD", false)
      .Flag("IS_PRN_PWD", false)
      .Flag("IS_PRN_SDF", true)
      .Flag("IS_PRN_WORKING_DAY", true)
      .Flag("IS_PRN_YTD", true)
      .Flag("IS_PRN_ZEROAMT", false)
      .Flag("IS_OVERTIME", true)
      .Flag("BOOLEAN5", false)
      .Text("BASIC", "BASIC PAY")
      .Text("TOTAL_NPL", "NO-PAY LEAVE")
      .Text("TOTAL_OT", "OVERTIME")
      .Text("TOTAL_SHIFT", "SHIFT ALLOWANCE")
      .Text("TOTAL_RESTDAY", "REST DAY PAY")
      // MVC option "None", CPF option "Print Both EE.CPF/ ER.CPF".
      .Text("CHAR1", "4")
      .Text("CHAR2", "4")
      .Text("PAYSLIP_FOOTER",
            "This is a computer generated payslip. Please contact Human Resources at "
            "6788 1234 should there be any discrepancy.")
      .Text("PAYSLIP_NAME", "PAYSLIP")
      .Insert();
  // A temporary writer for the one-column table. The year is stored as text, so 2024 becomes
  // "2024".
  RowWriter(connection, "PAYPARA2", {"YEAR"}).Text("YEAR", std::to_string(year)).Insert();
}

// Writes the one PAYPARA1 row for the year. YEAR is text here, as in PAYPARA2.
void WriteCompanyYear(db::Connection& connection, int year) {
  RowWriter company(connection, "PAYPARA1",
                    {"YEAR",
                     "COMPANY",
                     "CO_REG",
                     "CADDR1",
                     "CADDR2",
                     "CADDR3",
                     "CPOSTAL_CODE",
                     "LOCAL_CURR_CODE",
                     "DAYRATE_FMLR_CODE",
                     "NPLRATE_FMLR_CODE",
                     "SDF",
                     "RESTDAY_FUND",
                     "PAY_MESSAGE1",
                     "PAY_MESSAGE2",
                     "PAYSLIP_GAP",
                     "PAYSLIP_SORT",
                     "PAYSLIP_MSG",
                     "PAYSLIP_ANLV_FLAG",
                     "PAYSLIP_SKLV_FLAG",
                     "PAYSLIP_LAST_LINE",
                     "PAYSLIP_PRN_YTD",
                     "PAYSLIP_PRN_BNKCODE",
                     "PAYSLIP_PRN_OTRATE",
                     "PAYSLIP_CTRL_SIZE",
                     "MASTER",
                     "PRORATE_MEDICAL",
                     "MVC",
                     "G_DATEFORMAT"});
  // COMPANY comes from the shared kCompanyName constant. MASTER is a literal that equals
  // kAdminUser rather than the constant itself. SDF holds 0.25, the same percentage
  // SkillsDevelopmentLevy applies as 25 basis points.
  company.Text("YEAR", std::to_string(year))
      .Text("COMPANY", kCompanyName)
      .Text("CO_REG", "201012345K")
      .Text("CADDR1", "21 TAMPINES INDUSTRIAL AVENUE 5")
      .Text("CADDR2", "#04-12 MERLION TECHNOPARK")
      .Text("CADDR3", "SINGAPORE")
      .Text("CPOSTAL_CODE", "528622")
      .Text("LOCAL_CURR_CODE", "SGD")
      .Text("DAYRATE_FMLR_CODE", "1")
      .Text("NPLRATE_FMLR_CODE", "1")
      .Real("SDF", 0.25)
      .Text("RESTDAY_FUND", "O")
      .Text("PAY_MESSAGE1", "Thank you for your hard work this month.")
      .Text("PAY_MESSAGE2", "Staff dinner and dance: 15 December, 7 pm.")
      .Integer("PAYSLIP_GAP", 0)
      .Text("PAYSLIP_SORT", "0")
      .Text("PAYSLIP_MSG", "1")
      .Flag("PAYSLIP_ANLV_FLAG", true)
      .Flag("PAYSLIP_SKLV_FLAG", true)
      .Integer("PAYSLIP_LAST_LINE", 0)
      .Flag("PAYSLIP_PRN_YTD", true)
      .Flag("PAYSLIP_PRN_BNKCODE", true)
      .Flag("PAYSLIP_PRN_OTRATE", true)
      .Integer("PAYSLIP_CTRL_SIZE", 8)
      .Text("MASTER", "ADMIN")
      .Flag("PRORATE_MEDICAL", false)
      .Flag("MVC", false)
      .Text("G_DATEFORMAT", "dd/MM/yyyy")
      .Insert();
}

// Writes one CUSTOM row per table entry. An entry sets either PROGRAM, or MODULE together with
// PARAMETER, and leaves the other fields as empty text.
void WriteCustomParameters(db::Connection& connection) {
  RowWriter custom(connection, "CUSTOM",
                   {"ID", "PROGRAM", "DESC", "MODULE", "PARAMETER", "PARAMETER_VALUE"});
  struct Parameter {
    std::string_view program, description, module, parameter, value;
  };
  // Settings that change nothing a payslip shows: the e-payslip folder, the
  // amount format and the CPF wage labels at their defaults.
  constexpr Parameter kParameters[] = {
      {"PDFPATH", "E-payslip output folder", "", "", "c:\\TEMP\\PAYSLIP\\"},
      {"DISPFMT", "Amount display format", "", "", "0.00"},
      {"", "Hide CPF wage labels", "PAYSLIP", "HIDE_CPFWAGE", "NO"},
  };
  // Pre-increment numbers the rows 1, 2 and 3 in table order.
  int id = 0;
  for (const Parameter& parameter : kParameters) {
    custom.Integer("ID", ++id)
        .Text("PROGRAM", parameter.program)
        .Text("DESC", parameter.description)
        .Text("MODULE", parameter.module)
        .Text("PARAMETER", parameter.parameter)
        .Text("PARAMETER_VALUE", parameter.value)
        .Insert();
  }
}

// Writes two query headers and then their criteria, linked by CODE. HIGHSAL has a single test:
// NEW_SALARY greater than 5000, of type N. ENGFEM has two tests. STATUS "(" on the first opens a
// group, RELATION "AND" joins it to the next test, and STATUS2 ")" on the second closes the group.
// Together they read as DEPARTMENT equal to ENG and SEX equal to F.
void WriteStoredQueries(db::Connection& connection) {
  RowWriter header(connection, "QUERYHD", {"CODE", "DESCRIPTION"});
  // Each chain ends in Insert, so the one writer produces both header rows in turn.
  header.Text("CODE", "HIGHSAL").Text("DESCRIPTION", "Salary above 5,000").Insert();
  header.Text("CODE", "ENGFEM").Text("DESCRIPTION", "Female engineering staff").Insert();

  RowWriter criteria(connection, "QUERY",
                     {"CODE", "ID", "STATUS", "FIELDNO", "DESCRIPTION", "OP", "VALUE", "STATUS2",
                      "RELATION", "TYPE", "FIELD"});
  // The fields are filled by position from the table below, so their order must match the braced
  // values.
  struct Criterion {
    std::string_view code, status;
    int fieldNo;
    std::string_view description, op, value, status2, relation, type, field;
  };
  // FIELDNO 41, 12 and 25 are the NO2 numbers of the same fields in the catalogue written by
  // WriteFieldCatalogue.
  constexpr Criterion kCriteria[] = {
      {"HIGHSAL", "", 41, "Current Salary", ">", "5000", "", "", "N", "NEW_SALARY"},
      {"ENGFEM", "(", 12, "Department", "=", "ENG", "", "AND", "A", "DEPARTMENT"},
      {"ENGFEM", "", 25, "Sex", "=", "F", ")", "", "A", "SEX"},
  };
  // The ID runs across all criteria rather than restarting for each query, giving 1, 2 and 3.
  int id = 0;
  for (const Criterion& criterion : kCriteria) {
    criteria.Text("CODE", criterion.code)
        .Integer("ID", ++id)
        .Text("STATUS", criterion.status)
        .Integer("FIELDNO", criterion.fieldNo)
        .Text("DESCRIPTION", criterion.description)
        .Text("OP", criterion.op)
        .Text("VALUE", criterion.value)
        .Text("STATUS2", criterion.status2)
        .Text("RELATION", criterion.relation)
        .Text("TYPE", criterion.type)
        .Text("FIELD", criterion.field)
        .Insert();
  }
}

// The query editor's field catalogue: the employee columns a stored query may test.
void WriteFieldCatalogue(db::Connection& connection) {
  // NO2 numbers have gaps and are what a criterion's FIELDNO refers to. In TYPE1, D appears on
  // date columns, N on numeric ones and A on the rest. DATABASE1 names the table that holds the
  // column, EMPLOYEE or EMPSERV.
  RowWriter catalogue(connection, "RTABLE", {"NO2", "HEADING", "FIELD", "TYPE1", "DATABASE1"});
  struct Entry {
    int no;
    std::string_view heading, field, type, table;
  };
  constexpr Entry kFields[] = {
      {1, "Employee No", "EMP_NO", "A", "EMPLOYEE"},
      {2, "Employee Name", "EMP_NAME", "A", "EMPLOYEE"},
      {5, "Hired Date", "HIRED_DATE", "D", "EMPLOYEE"},
      {6, "Termination Date", "TERMINATION_DATE", "D", "EMPLOYEE"},
      {7, "Date of Birth", "DOB", "D", "EMPLOYEE"},
      {8, "Pay Group", "PAY_GROUP", "A", "EMPLOYEE"},
      {9, "Last Payment Date", "LAST_PAYMENT_DATE", "D", "EMPLOYEE"},
      {12, "Department", "DEPARTMENT", "A", "EMPSERV"},
      {13, "Category", "CATEGORY", "A", "EMPSERV"},
      {14, "Cost Centre", "COST_CENTRE", "A", "EMPSERV"},
      {15, "Occupation", "OCCUPATION", "A", "EMPSERV"},
      {20, "Pay Type", "PAY_TYPE", "A", "EMPLOYEE"},
      {21, "Fund / Levy Class", "FUND_LEVY", "A", "EMPLOYEE"},
      {25, "Sex", "SEX", "A", "EMPLOYEE"},
      {26, "Marital Status", "MARITAL_STATUS", "A", "EMPLOYEE"},
      {30, "Age", "AGE", "N", "EMPSERV"},
      {31, "Service (Years)", "LEN_OF_SVS_YRS", "N", "EMPSERV"},
      {40, "Previous Salary", "OLD_SALARY", "N", "EMPSERV"},
      {41, "Current Salary", "NEW_SALARY", "N", "EMPSERV"},
  };
  // One row per entry, in table order.
  for (const Entry& entry : kFields) {
    catalogue.Integer("NO2", entry.no)
        .Text("HEADING", entry.heading)
        .Text("FIELD", entry.field)
        .Text("TYPE1", entry.type)
        .Text("DATABASE1", entry.table)
        .Insert();
  }
}

}  // namespace

// Each helper opens its own writers. The year reaches only the print settings and the company row.
void WriteCompanySetup(db::Connection& connection, int year) {
  WritePrintSettings(connection, year);
  WriteCompanyYear(connection, year);
  WriteCustomParameters(connection);
  WriteStoredQueries(connection);
  WriteFieldCatalogue(connection);
}

}  // namespace payslip::demo
