#include "payroll/column_builders.h"
#include "payroll/table_groups.h"

namespace payslip::payroll {

namespace {

using columns::AutoInc;
using columns::Code;
using columns::Date;
using columns::Flag;
using columns::Integer;
using columns::Join;
using columns::Key;
using columns::Memo;
using columns::Money;
using columns::Period;
using columns::Real;
using columns::SmallInt;
using columns::Text;
using columns::UniqueKey;
using columns::Year;

constexpr bool kEncrypted = true;
constexpr bool kPlain = false;

// Company setup of one payroll year, with the payslip settings the parameter
// dialog keeps per year.
std::vector<db::ColumnSchema> CompanySetupColumns() {
  return {
      Year(),
      Text("COMPANY", 40),
      Text("CO_REG", 20),
      Text("CADDR1", 40),
      Text("CADDR2", 40),
      Text("CADDR3", 40),
      Text("CPOSTAL_CODE", 8),
      Code("LOCAL_CURR_CODE"),
      Flag("DAYRATE_FMLR_CODE"),
      Flag("NPLRATE_FMLR_CODE"),
      Real("SDF"),
      Flag("RESTDAY_FUND"),
      Text("PAY_MESSAGE1", 50),
      Text("PAY_MESSAGE2", 50),
      SmallInt("PAYSLIP_GAP"),
      Text("PAYSLIP_SORT", 2),  // sort choice "0" … "11"
      Flag("PAYSLIP_MSG"),      // "0" employee messages, "1" global setup
      Flag("PAYSLIP_ANLV_FLAG"),
      Flag("PAYSLIP_SKLV_FLAG"),
      SmallInt("PAYSLIP_LAST_LINE"),
      Flag("PAYSLIP_PRN_YTD"),
      Flag("PAYSLIP_PRN_BNKCODE"),
      Flag("PAYSLIP_PRN_OTRATE"),
      SmallInt("PAYSLIP_CTRL_SIZE"),
      Text("MASTER", 12),
      Flag("PRORATE_MEDICAL"),
      Flag("MVC"),
      Text("G_DATEFORMAT", 20),
  };
}

// Payslip print options bound to the parameter dialog's check boxes ("T"/"F"),
// its MVC and CPF options, footer and line labels.
std::vector<db::ColumnSchema> PrintOptionColumns() {
  std::vector<db::ColumnSchema> options;
  for (const char* flag :
       {"IS_PRN_ADDRESS",  "IS_PRN_BANKDETAIL",  "IS_PRN_BASIC",  "IS_PRN_BENEFIT",
        "IS_PRN_CATEGORY", "IS_PRN_CPF",         "IS_PRN_CPF_ER", "IS_PRN_DEPT",
        "IS_PRN_EMP_NO",   "IS_PRN_FWL",         "IS_PRN_MSO",    "IS_PRN_NETTWAGE",
        "IS_PRN_NRIC",     "IS_PRN_OCCP",        "IS_PRN_PERIOD", "IS_PRN_PWD",
        "IS_PRN_SDF",      "IS_PRN_WORKING_DAY", "IS_PRN_YTD",    "IS_PRN_ZEROAMT",
        "IS_OVERTIME"}) {
    options.push_back(Flag(flag));
  }
  return Join({
      options,
      {
          Flag("BOOLEAN5"),   // print the mid-month advance
          Text("CHAR1", 10),  // MVC option "1" … "5"
          Text("CHAR2", 10),  // CPF option "3" or "4"
          Memo("PAYSLIP_FOOTER"),
          Text("PAYSLIP_NAME", 60),
          Text("BASIC", 30),  // label of the basic wage line
          Text("TOTAL_NPL", 30),
          Text("TOTAL_OT", 30),  // label of the overtime total line
          Text("TOTAL_SHIFT", 30),
          Text("TOTAL_RESTDAY", 30),
      },
  });
}

}  // namespace

std::vector<db::TableSchema> SetupTables() {
  return {
      {.name = "PAYPARA1",
       .columns = CompanySetupColumns(),
       .indexes = {Key("YEAR")},
       .encrypted = kEncrypted},
      {.name = "PAYPARA", .columns = PrintOptionColumns(), .indexes = {}, .encrypted = kPlain},
      {.name = "PAYPARA2", .columns = {Year()}, .indexes = {}, .encrypted = kPlain},
      {.name = "ALLOWNCE",
       .columns =
           {
               Code("ALLOW_CODE"),
               Year(),
               Text("DESC", 30),
               Flag("IS_FUND"),  // CPF wage type, printed as the line's type flag
               Flag("IS_OT"),
               Flag("IS_ABSENT"),  // "X" marks a benefit code
               Code("groupcode"),  // the code of the group it prints under
               Money("AMOUNT"),
               Integer("TRNNO"),
           },
       .indexes = {Key("ALLOW_CODE;YEAR")},
       .encrypted = kPlain},
      {.name = "PPARA_OT",
       .columns = {Year(), Integer("OTTYPE"), Text("OT_DESC", 10), Flag("IS_FUND")},
       .indexes = {Key("YEAR;OTTYPE;OT_DESC")},
       .encrypted = kPlain},
      {.name = "PPARA_SF",
       .columns = {Year(), Integer("SHIFT_STATUS"), Text("SHIFT_DESC", 10), Real("RATE"),
                   Flag("IS_FUND"), Flag("IS_OT")},
       .indexes = {Key("YEAR;SHIFT_STATUS;SHIFT_DESC")},
       .encrypted = kPlain},
      // Rest-day kinds; absent from some databases.
      {.name = "PPARA_RD",
       .columns = {Year(), Integer("RD_STATUS"), Text("RESTDAY_TYPE", 10), Text("RESTDAY_DESC", 30),
                   Text("RD_DESC", 30), Flag("RESTDAY_FUND"), Flag("FORMULA")},
       .indexes = {UniqueKey("YEAR;RESTDAY_TYPE"), Key("YEAR;RD_STATUS")},
       .encrypted = kPlain},
      {.name = "CODE",
       .columns = {Code("CODE"), Text("CATEGORY", 3), Text("DESC", 30), Flag("METHOD"),
                   Money("DAY"), Flag("SELECTED"), Flag("VAR_BUDGET"),
                   Code("MAPFIELD")},  // pay code a medical claim is booked under
       .indexes = {Key("CATEGORY;CODE"), Key("CODE;CATEGORY")},
       .encrypted = kPlain},
      {.name = "PAY_BANK",
       .columns = {Text("BANK_ID", 4), Text("BANK_BRANCH", 6), Text("BANK_NAME", 40),
                   Text("ADDR1", 40), Text("ADDR2", 40), Text("ADDR3", 40), Text("POSTAL_CODE", 8),
                   Text("TEL_NO", 20), Text("CONTACT", 40)},
       .indexes = {Key("BANK_ID;BANK_BRANCH")},
       .encrypted = kPlain},
      // Leave years, keyed by the leave year as four characters.
      {.name = "LEAVESET",
       .columns = {Year("PERIOD"), Date("START_DATE"), Date("END_DATE"), SmallInt("CUT_OFF_DATE"),
                   Flag("PRORATE_METHOD"), Flag("CATEGORY")},
       .indexes = {Key("PERIOD")},
       .encrypted = kPlain},
      {.name = "PGRP_HDR",
       .columns = {Code("PAY_GROUP"), Integer("YEAR"), Date("START_DATE"), Date("END_DATE")},
       .indexes = {Key("PAY_GROUP;YEAR")},
       .encrypted = kPlain},
      {.name = "PGRP_TRX",
       .columns = {Code("PAY_GROUP"), Integer("YEAR"), Period(), Date("START_DATE"),
                   Date("MID_DATE"), Date("END_DATE"), Date("OT_START_DATE"), Date("OT_MID_DATE"),
                   Date("OT_END_DATE"), Real("WORK_DAY1"), Real("WORK_DAY2"),
                   Real("TOTAL")},  // also the week number of the "WEEKLY" group
       .indexes = {Key("PAY_GROUP;PERIOD"), Key("PAY_GROUP;PERIOD;TOTAL")},
       .encrypted = kPlain},
      // Fund and levy classes; category "FWL" marks a foreign worker levy class.
      {.name = "FW_LEVY",
       .columns = {Year(), Code("CLASS"), Text("CATEGORY", 3), Text("DESC", 35),
                   Money("DAILY_RATE"), Text("PERIOD_PART", 6)},
       .indexes = {Key("CLASS"), Key("YEAR;CLASS;CATEGORY;PERIOD_PART")},
       .encrypted = kPlain},
      {.name = "EXRATE",
       .columns = {Code("CURR_CODE"), Period(), Real("EX_RATE")},
       .indexes = {Key("CURR_CODE;PERIOD")},
       .encrypted = kPlain},
      // Medical benefit schemes; TRNNO links a scheme row to its service bands.
      {.name = "MEDSCHEME",
       .columns = {Code("SCHEME_CODE"), Code("CLAIM_CODE"), Code("SUBCLAIM"), Code("CLAIMTYPE"),
                   AutoInc("TRNNO")},
       .indexes = {Key("SCHEME_CODE;CLAIM_CODE;SUBCLAIM;CLAIMTYPE")},
       .encrypted = kPlain},
      // Service bands of a scheme: the maximum claim for FROM … TO of service.
      {.name = "MEDTBL",
       .columns = {Integer("TRNNO"), AutoInc("ID"), Real("FROM"), Real("TO"), Money("MAX_CLAIM")},
       .indexes = {Key("TRNNO;ID")},
       .encrypted = kPlain},
      {.name = "CUSTOM",
       .columns = {Integer("ID"), Text("PROGRAM", 25), Text("DESC", 30), Text("MODULE", 30),
                   Text("PARAMETER", 30),
                   // Folders, name templates and connect strings: wide enough for real ones.
                   Text("PARAMETER_VALUE", 254)},
       .indexes = {Key("PROGRAM"), Key("MODULE;PARAMETER")},
       .encrypted = kPlain},
      // Columns of the export files, grouped in sections.
      {.name = "EXPORT",
       .columns = {Text("SECTION", 20), Integer("NO"), Text("FIELD NAME", 30),
                   Text("DESCRIPTION", 40), Text("DELIMITER", 5), Text("FORMULA", 200),
                   Text("VALUE", 60), Text("FORMAT", 20)},
       .indexes = {Key("SECTION;NO")},
       .encrypted = kPlain},
  };
}

}  // namespace payslip::payroll
