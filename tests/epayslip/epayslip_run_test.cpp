/*
 * Runs whole generations under a PDF name template set through Custom() entries of the PAYSLIP
 * program. The tests check file names, passwords, PDF text, stored rows, archives and the export
 * file. Many of them reset with fs::remove_all(Out()) and by deleting TPAYSLIP so the next
 * Generate() starts from nothing. Several run the same case with one and three workers to show the
 * worker count changes neither the output nor the employee at which a failure stops the run. The
 * last test checks that the employee list query never inlines the mailbox.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "epayslip/run_statements.h"
#include "pdf_fixture.h"
#include "run_fixture.h"

namespace payslip::epayslip {
namespace {

namespace fs = std::filesystem;

// The completion text as the fixture records it in shown_, with the count given two decimals.
std::string Completed(int count) {
  return "message: Generate payslip completed. Total count : " + std::to_string(count) + ".00";
}

class NameTemplateRunTest : public EPayslipRunTest {
 protected:
  std::vector<std::string> Employees() {
    return Column("SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID='ADMIN' ORDER BY EMP_NO");
  }
  // Names that the template "<#EMP_NO>_<#YR><#MMM>.pdf" gives in the period folder, in the order
  // given. For example, employee E1 gives PAYSLIP/202406/E1_2024JUN.pdf.
  std::vector<std::string> ExpectedFiles(const std::vector<std::string>& employees) {
    std::vector<std::string> files;
    for (const std::string& empNo : employees)
      files.push_back("PAYSLIP/202406/" + empNo + "_2024JUN.pdf");
    return files;
  }
};

TEST_F(NameTemplateRunTest, WritesOneProtectedReadablePdfPerEmployeeAndStoresIt) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>_<#YR><#MMM>.pdf");
  // PWD=YES protects each file with that employee's password.
  Custom("PAYSLIP", "PWD", "YES");
  Generate();
  const std::vector<std::string> employees = Employees();
  ASSERT_GE(employees.size(), 3u);
  EXPECT_EQ(Files(), ExpectedFiles(employees));
  for (const std::string& empNo : employees) {
    const std::string file = RunFolder() + empNo + "_2024JUN.pdf";
    // Each file opens only with its own employee's password, not with a wrong or a blank one.
    EXPECT_TRUE(OpensWith(file, Password(empNo))) << empNo;
    EXPECT_FALSE(OpensWith(file, "wrong")) << empNo;
    EXPECT_FALSE(OpensWith(file, "")) << empNo;
    // The decrypted text names the employee, so each file holds its own employee's advice and not
    // someone else's.
    EXPECT_NE(PdfText(file, Password(empNo)).find("Employee # " + empNo), std::string::npos);
  }
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP WHERE PERIOD='202406' AND CYCLE='E' AND "
                   "USERID='ADMIN' ORDER BY EMPCODE"),
            employees);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(shown_.back(), Completed(static_cast<int>(employees.size())));
}

TEST_F(NameTemplateRunTest, WritesTheSameWhateverTheNumberOfThreads) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>_<#YR><#MMM>.pdf");
  Custom("PAYSLIP", "PWD", "YES");
  Generate(1);
  const std::vector<std::string> files = Files();
  // Copies are taken before the second run overwrites shown_ and the output.
  const std::vector<std::string> shown = shown_;
  const std::vector<std::string> rows =
      Column("SELECT EMPCODE || CYCLE || USERID FROM TPAYSLIP ORDER BY rowid");
  fs::remove_all(Out());
  Execute("DELETE FROM TPAYSLIP");
  Generate(3);
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(shown_, shown);
  EXPECT_EQ(Column("SELECT EMPCODE || CYCLE || USERID FROM TPAYSLIP ORDER BY rowid"), rows);
}

TEST_F(NameTemplateRunTest, AFailureEndsTheRunAtTheSameEmployeeWhateverTheThreads) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>_<#YR><#MMM>.pdf");
  Custom("PAYSLIP", "PWD", "YES");
  Generate(1);
  const std::vector<std::string> employees = Employees();
  // At least seven employees are needed so that some lie past the failing sixth, where workers
  // running ahead could already be preparing them.
  ASSERT_GE(employees.size(), 7u);
  // A blank E_PASS on the sixth employee (index 5) gives a blank password, which ends the run
  // there.
  Execute("UPDATE EMPLOYEE SET E_PASS='' WHERE EMP_NO='" + employees[5] + "'");
  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    fs::remove_all(Out());
    Execute("DELETE FROM TPAYSLIP");
    Generate(workers);
    // Under either worker count exactly the first five files and rows remain, and nothing prepared
    // past index 5 is kept.
    EXPECT_EQ(Files(), ExpectedFiles({employees.begin(), employees.begin() + 5}));
    EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP").size(), 5u);
    EXPECT_EQ(errors_, std::vector<std::string>{"Invalid blank password!"});
  }
  // A file that cannot take its name fails while later employees are being drawn:
  // what was drawn past it goes.
  Execute("UPDATE EMPLOYEE SET E_PASS='pw' WHERE EMP_NO='" + employees[5] + "'");
  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    fs::remove_all(Out());
    Execute("DELETE FROM TPAYSLIP");
    fs::create_directories(RunFolder() + employees[5] + "_2024JUN.pdf/in-the-way");
    Generate(workers);
    EXPECT_EQ(Files(), ExpectedFiles({employees.begin(), employees.begin() + 5}));
    EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP").size(), 5u);
    // Only one error is reported, even though workers may already have drawn later employees.
    EXPECT_EQ(errors_.size(), 1u);
  }
}

TEST_F(NameTemplateRunTest, ATemplateCannotWriteOutsideTheRunFolder) {
  Custom("PAYSLIP", "PDFNAME", "../../<#EMP_NO>.pdf");
  Generate();
  for (const std::string& file : Files()) {
    // The expected prefix shows that "../../" loses its slashes and stays in the name as "....",
    // so every file lands inside the run folder.
    EXPECT_EQ(file.rfind("PAYSLIP/202406/....", 0), 0u) << file;
  }
  EXPECT_EQ(Files().size(), Employees().size());
}

TEST_F(NameTemplateRunTest, EnabledPasswordProfileKeepsProtectionUnderANameTemplate) {
  // Client profile 2 set to ENABLED_PWD protects the files even though no PWD entry is set.
  context_.clientProfile2 = "ENABLED_PWD";
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>_<#YR><#MMM>.pdf");
  Generate();
  const std::vector<std::string> employees = Employees();
  for (const std::string& empNo : employees) {
    const std::string file = RunFolder() + empNo + "_2024JUN.pdf";
    EXPECT_FALSE(OpensWith(file, "")) << empNo;
    EXPECT_TRUE(OpensWith(file, Password(empNo))) << empNo;
  }
}

TEST_F(NameTemplateRunTest, BlankPasswordEndsTheRunAndWritesNothingForThatEmployee) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>_<#YR><#MMM>.pdf");
  Custom("PAYSLIP", "PWD", "YES");
  Generate();  // builds the lines, so the employees are known
  std::vector<std::string> employees = Employees();
  fs::remove_all(Out());
  Execute("DELETE FROM TPAYSLIP");
  Execute("UPDATE EMPLOYEE SET E_PASS='' WHERE EMP_NO='" + employees[2] + "'");
  Generate();
  EXPECT_EQ(errors_, std::vector<std::string>{"Invalid blank password!"});
  // Employees before the third are written and stored; the third and those after it are not.
  EXPECT_EQ(Files(), ExpectedFiles({employees[0], employees[1]}));
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP ORDER BY EMPCODE"),
            (std::vector<std::string>{employees[0], employees[1]}));
  // A starts-with check: the last shown line is the error, not a completion message.
  EXPECT_NE(shown_.back().rfind("error: ", 0), std::string::npos);
}

TEST_F(NameTemplateRunTest, ANameUsedTwiceEndsTheRunNamingTheTemplate) {
  // <#EMPNO> is not a tag the run fills, so every employee gets payslip.pdf. The second employee
  // collides with the first and ends the run, with the error quoting the template.
  Custom("PAYSLIP", "PDFNAME", "payslip<#EMPNO>.pdf");
  Generate();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("payslip<#EMPNO>.pdf"), std::string::npos) << errors_[0];
  EXPECT_EQ(Files(), std::vector<std::string>{"PAYSLIP/202406/payslip.pdf"});
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP").size(), 1u);
}

TEST_F(NameTemplateRunTest, ArchiveTakesExactlyTheFilesOfTheRun) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>_<#YR><#MMM>.pdf");
  Custom("PAYSLIP", "ZIPFILE", "pay_<#YR>.zip");
  fs::create_directories(RunFolder());
  // A file the run did not write must be left alone and kept out of the archive.
  std::ofstream(RunFolder() + "other.pdf") << "another program's file";
  Generate();
  // After archiving, the run's PDFs are gone from the folder and only the foreign file and the zip
  // remain.
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"PAYSLIP/202406/other.pdf", "PAYSLIP/202406/pay_2024.zip"}));
  std::string listing;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(
      popen(("unzip -Z1 '" + RunFolder() + "pay_2024.zip'").c_str(), "r"), pclose);
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) listing += buffer;
  std::string expected;
  // Entries come in employee order, one per line, each under its bare file name.
  for (const std::string& empNo : Employees()) expected += empNo + "_2024JUN.pdf\n";
  EXPECT_EQ(listing, expected);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(NameTemplateRunTest, AFailedArchiveKeepsThePdfs) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>_<#YR><#MMM>.pdf");
  Custom("PAYSLIP", "ZIPFILE", "pay.zip");
  // A non-empty directory at the archive's path makes writing the zip fail.
  fs::create_directories(RunFolder() + "pay.zip/in-the-way");
  Generate();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(" zip file :" + RunFolder() + "pay.zip"), std::string::npos);
  const std::vector<std::string> files = Files();
  for (const std::string& expected : ExpectedFiles(Employees())) {
    EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
  }
  // The archive failure is reported, yet the PDFs stay and the run still ends with its completion
  // message.
  EXPECT_EQ(shown_.back(), Completed(static_cast<int>(Employees().size())));
}

TEST_F(NameTemplateRunTest, AnArchiveNamedLikeAPayslipIsRefusedAndThePdfsStay) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  Generate();  // the employees are known after the first run
  const std::vector<std::string> employees = Employees();
  fs::remove_all(Out());
  // The archive name equals the first employee's payslip name, so writing it would overwrite that
  // PDF.
  Custom("PAYSLIP", "ZIPFILE", employees[0] + ".pdf");
  Generate();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("gives the name of a payslip"), std::string::npos) << errors_[0];
  EXPECT_EQ(Files().size(), employees.size());
  // Without PWD the file has no protection and opens with a blank password. This also shows it was
  // not overwritten.
  EXPECT_TRUE(OpensWith(RunFolder() + employees[0] + ".pdf", ""));
}

TEST_F(NameTemplateRunTest, ExportFileHasAHeadingAndOneLinePerEmployee) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  Custom("PAYSLIP", "EXPORTCSV", Out() + "export_<#YR>.csv");
  // These EXPORT rows have an empty SECTION, which the run uses here since no CSVTEMPLATE is set.
  Execute(
      "INSERT INTO EXPORT (SECTION, NO, \"FIELD NAME\", DESCRIPTION, DELIMITER) VALUES "
      "('', 1, 'LINE', 'No', ';'), ('', 2, 'EMP_NO', 'Employee', ';'), "
      "('', 3, 'NETT_WAGE', 'Nett', ';')");
  Generate();
  std::ifstream in(Out() + "export_2024.csv", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<std::string> employees = Employees();
  // The heading is every DESCRIPTION followed by its delimiter, and each line ends with CRLF.
  std::string expected = "No;Employee;Nett;\r\n";
  for (std::size_t i = 0; i < employees.size(); ++i) {
    const std::string nett =
        Column("SELECT printf('%.2f', COALESCE(SUM(NETT_WAGE), 0)) FROM P_HTRX WHERE EMPCODE='" +
               employees[i] + "' AND PERIOD='202406' AND CYCLE='E'")[0];
    expected += std::to_string(i + 1) + ";" + employees[i] + ";" + nett + ";\r\n";
  }
  EXPECT_EQ(text, expected);
}

TEST_F(NameTemplateRunTest, AWrongExportSectionIsShownAndNothingIsWritten) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  Custom("PAYSLIP", "EXPORTCSV", Out() + "export.csv");
  // A CSVTEMPLATE other than PAYSLIP is rejected before any export file is created.
  Custom("PAYSLIP", "CSVTEMPLATE", "BANK");
  Generate();
  EXPECT_EQ(errors_,
            std::vector<std::string>{"Invalid Payslip Template#. Please setup the parameter as "
                                     "[CSVTEMPLATE=PAYSLIP]"});
  EXPECT_FALSE(fs::exists(Out() + "export.csv"));
}

TEST(EmployeeListQuery, TheMailboxIsAParameter) {
  // The lines hold no '@' and no quote, so the mailbox cannot be written into the query as a
  // literal.
  for (const std::string& line : EmployeeListQueryLines(true)) {
    EXPECT_EQ(line.find('@'), std::string::npos) << line;
    EXPECT_EQ(line.find('\''), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace payslip::epayslip
