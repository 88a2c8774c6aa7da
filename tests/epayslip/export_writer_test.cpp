/*
 * Tests ExportWriter, which writes one heading and one line per employee from a section's EXPORT
 * rows. It draws field values from the employee list query and expands formula tags through
 * TDataModulePageProducer1. The fixture adds three employees, opens their query with the table
 * password, and passes a callback that gives period sums only for E2. Each test adds columns,
 * writes the file and reads it back.
 */
#include "epayslip/export_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "epayslip/epayslip_error.h"
#include "epayslip/template_expander.h"
#include "payroll/table_password.h"
#include "platform/db/query.h"
#include "support/payroll_database.h"

namespace payslip::epayslip {
namespace {

// Binary mode keeps the CRLF line ends intact; a file that cannot be opened reads as an empty
// string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three employees as the run's list; export rows added per test.
class ExportWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* empNo : {"E1", "E2", "E3"}) {
      database_.Insert("EMPLOYEE", {{"EMP_NO", empNo}, {"EMP_NAME", std::string("NAME ") + empNo}});
    }
    employees_.sql.Add("SELECT EMP_NO, EMP_NAME FROM EMPLOYEE ORDER BY EMP_NO");
    // The query must have the table password before Open() to read the encrypted table.
    employees_.EnableEncryption(std::string(payroll::kTablePassword));
    employees_.Open();
    // Formula tags take their fields from the employee query, and date tags take the payment date
    // set here.
    expander_.fieldSource = &employees_;
    expander_.paymentDate =
        Date{std::chrono::year{2024}, std::chrono::month{2}, std::chrono::day{27}};
  }

  // Inserts one column of the PAYSLIP section, with NO setting its place. Format, formula and
  // fixed value default to empty.
  void Column(const char* no, const char* field, const char* heading, const char* delimiter,
              const char* format = "", const char* formula = "", const char* value = "") {
    database_.Insert("EXPORT", {{"SECTION", "PAYSLIP"},
                                {"NO", no},
                                {"FIELD NAME", field},
                                {"DESCRIPTION", heading},
                                {"DELIMITER", delimiter},
                                {"FORMAT", format},
                                {"FORMULA", formula},
                                {"VALUE", value}});
  }

  ExportWriter Writer() {
    return ExportWriter(database_.Connection(), expander_, "202402",
                        [](const std::string& empCode) -> std::optional<PeriodSums> {
                          if (empCode != "E2") return std::nullopt;
                          return PeriodSums{Money::Parse("3500.50"), Money::Parse("3000.25")};
                        });
  }

  payslip::testing::PayrollDatabase database_;
  db::Query employees_{database_.Connection(), "AdsQueryRPT"};
  TDataModulePageProducer1 expander_{database_.Connection(), "202402", "ACME01"};
};

TEST_F(ExportWriterTest, OneHeadingAndOneLinePerEmployee) {
  Column("1", "LINE", "No", ",");
  Column("2", "EMP_NO", "Employee", ",");
  Column("3", "NETT_WAGE", "Nett", ",");
  Column("4", "PAYPERIOD_END_DATE", "End", ",", "DDMMYYYY");
  Column("5", "FIXED", "Bank", ",", "", "", "DBS");
  // An empty delimiter on the last column ends the line with no trailing separator. The formula
  // expands tags per employee using the payment date.
  Column("6", "X", "File", "", "", "<#EMP_NO>_<#DDMMYYYY>.pdf");
  const std::string file = database_.Dir().File("export.csv");
  Writer().WriteExport(file, "PAYSLIP");
  // Example for E2: line number 2, its number, its nett sum, the period end date in DDMMYYYY form,
  // the fixed VALUE, then the expanded file name.
  EXPECT_EQ(ReadText(file),
            "No,Employee,Nett,End,Bank,File\r\n"
            "1,E1,0.00,29022024,DBS,E1_27022024.pdf\r\n"
            "2,E2,3000.25,29022024,DBS,E2_27022024.pdf\r\n"
            "3,E3,0.00,29022024,DBS,E3_27022024.pdf\r\n");
}

TEST_F(ExportWriterTest, AnEmptySectionGivesEmptyLines) {
  const std::string file = database_.Dir().File("export.csv");
  Writer().WriteExport(file, "");
  // With no columns, the heading and each of the three employees produce an empty line, giving
  // four CRLFs.
  EXPECT_EQ(ReadText(file), "\r\n\r\n\r\n\r\n");
}

TEST_F(ExportWriterTest, AnErrorKeepsTheOldFileAndLeavesNoHalfFile) {
  Column("1", "EMP_NO", "Employee", ",");
  Column("2", "NO_SUCH_COLUMN", "Bad", ",");
  const std::string file = database_.Dir().File("export.csv");
  std::ofstream(file) << "last month";
  // An unknown field throws, and the write must leave the earlier content unchanged.
  EXPECT_ANY_THROW(Writer().WriteExport(file, "PAYSLIP"));
  EXPECT_EQ(ReadText(file), "last month");
  for (const auto& entry : std::filesystem::directory_iterator(database_.Dir().Path())) {
    // No temporary file named after the target may remain after the failure.
    EXPECT_EQ(entry.path().filename().string().find("export.csv."), std::string::npos);
  }
  // A target in a missing folder is reported as EPayslipError.
  EXPECT_THROW(Writer().WriteExport(database_.Dir().File("no/such/folder.csv"), "PAYSLIP"),
               EPayslipError);
}

}  // namespace
}  // namespace payslip::epayslip
