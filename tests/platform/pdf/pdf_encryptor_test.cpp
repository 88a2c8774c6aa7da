/*
 * Tests PDF encryption on a one-page file written by the report engine: AES-256 gives revision 6
 * and AES-128 revision 4, with the owner password passed before the user password. InspectFile
 * needs a correct password and reports the permissions, which round-trip except that revision 6
 * always allows accessibility. It also covers encrypting in place, from memory and from an open
 * file, the error messages, and reading the output with the external qpdf and pdftotext tools.
 */
#include "platform/pdf/pdf_encryptor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/report/pdf_device.h"
#include "platform/report/report.h"
#include "support/temp_dir.h"

namespace payslip::pdf {
namespace {

// A one-page PDF written by the report engine.
void WritePlainPdf(const std::string& path) {
  report::Report report("plain");
  report::Label& label = report.DetailBand().Add<report::Label>("ppLabel1");
  label.caption = "NETT PAY";
  label.width = 40;
  label.height = 5;
  report::PdfDevice device(path);
  report.PrintToDevice(device);
}

// Default Permissions allow printing, in both low and high quality, and nothing else.
Permissions PrintOnly() { return Permissions{}; }

TEST(PdfEncryptor, Aes256NeedsTheUserPasswordAndKeepsThePermissions) {
  payslip::testing::TempDir dir;
  std::string plain = dir.File("plain.pdf");
  WritePlainPdf(plain);
  // The plain file inspects without a password.
  EXPECT_FALSE(InspectFile(plain).encrypted);

  std::string locked = dir.File("locked.pdf");
  EncryptFile(plain, locked, "tulip..86420", "S1234567D", Strength::kAes256, PrintOnly());
  EXPECT_THROW(InspectFile(locked), PdfError);
  EXPECT_THROW(InspectFile(locked, "wrong"), PdfError);
  SecurityInfo info = InspectFile(locked, "S1234567D");
  EXPECT_TRUE(info.encrypted);
  EXPECT_EQ(info.revision, 6);
  // Revision 6 always lets accessibility tools extract text (PDF 2.0 ignores that flag).
  Permissions expected = PrintOnly();
  expected.copyForAccessibility = true;
  EXPECT_EQ(info.permissions, expected);
  EXPECT_TRUE(InspectFile(locked, "tulip..86420").encrypted);  // the owner password opens it
}

TEST(PdfEncryptor, Aes256KeepsEveryFlagAsSet) {
  payslip::testing::TempDir dir;
  std::string plain = dir.File("plain.pdf");
  WritePlainPdf(plain);
  Permissions none{false, false, false, false, false, false, false, false};
  Permissions lowPrintAndForms = none;
  lowPrintAndForms.print = lowPrintAndForms.fillForms = lowPrintAndForms.annotate = true;
  Permissions copyAndAssemble = PrintOnly();
  copyAndAssemble.copy = copyAndAssemble.assemble = copyAndAssemble.change = true;
  for (Permissions allow : {none, lowPrintAndForms, copyAndAssemble}) {
    std::string locked = dir.File("locked.pdf");
    EncryptFile(plain, locked, "owner", "user", Strength::kAes256, allow);
    // Revision 6 sets accessibility whatever was asked, so the expected value is raised to match.
    allow.copyForAccessibility = true;
    EXPECT_EQ(InspectFile(locked, "user").permissions, allow);
  }
}

TEST(PdfEncryptor, Aes128AndEveryFlagAsSet) {
  payslip::testing::TempDir dir;
  std::string plain = dir.File("plain.pdf");
  WritePlainPdf(plain);
  Permissions allow;
  allow.print = true;
  allow.printHighQuality = false;
  allow.copy = true;
  allow.change = false;
  allow.annotate = true;
  allow.fillForms = true;
  // At AES-128 every flag, accessibility included, comes back exactly as set.
  allow.copyForAccessibility = true;
  allow.assemble = false;
  std::string locked = dir.File("locked.pdf");
  EncryptFile(plain, locked, "owner", "user", Strength::kAes128, allow);
  SecurityInfo info = InspectFile(locked, "user");
  EXPECT_EQ(info.revision, 4);
  EXPECT_EQ(info.permissions, allow);
}

TEST(PdfEncryptor, EncryptsInPlaceWithoutLosingTheFile) {
  payslip::testing::TempDir dir;
  std::string path = dir.File("payslip.pdf");
  WritePlainPdf(path);
  // Input and output are the same path; the output goes through a .part file, which must be gone
  // afterwards.
  EncryptFile(path, path, "owner", "pw", Strength::kAes256, PrintOnly());
  EXPECT_TRUE(InspectFile(path, "pw").encrypted);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(PdfEncryptor, MissingInputIsAnErrorNamingIt) {
  payslip::testing::TempDir dir;
  try {
    EncryptFile(dir.File("none.pdf"), dir.File("out.pdf"), "o", "u", Strength::kAes256, {});
    FAIL();
  } catch (const PdfError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid Filename : " + dir.File("none.pdf"));
  }
}

TEST(PdfEncryptor, EncryptsADocumentHeldInMemoryOrInAnOpenFile) {
  payslip::testing::TempDir dir;
  WritePlainPdf(dir.File("plain.pdf"));
  std::ifstream in(dir.File("plain.pdf"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EncryptBytes(bytes, dir.File("memory.pdf"), "owner", "pw", Strength::kAes256, PrintOnly());
  EXPECT_EQ(InspectFile(dir.File("memory.pdf"), "pw").revision, 6);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  // The file pointer is rewound after writing so EncryptStream reads from its start.
  std::rewind(file);
  EncryptStream(file, dir.File("stream.pdf"), "owner", "pw", Strength::kAes128, PrintOnly());
  EXPECT_EQ(InspectFile(dir.File("stream.pdf"), "pw").revision, 4);
}

TEST(PdfEncryptor, BytesThatAreNoPdfAreAnErrorNamingTheOutput) {
  payslip::testing::TempDir dir;
  try {
    EncryptBytes("not a pdf", dir.File("out.pdf"), "o", "u", Strength::kAes256, PrintOnly());
    FAIL();
  } catch (const PdfError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Cannot load PDF " + dir.File("out.pdf")))
        << error.what();
  }
  // A failed load leaves neither the output nor its .part file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdf")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdf.part")));
}

TEST(PdfEncryptor, QpdfToolReadsTheProtection) {
  // The test fails rather than skips when qpdf is missing.
  ASSERT_EQ(std::system("command -v qpdf >/dev/null 2>&1"), 0)
      << "qpdf (scripts/install-deps.sh) is needed";
  payslip::testing::TempDir dir;
  std::string path = dir.File("p.pdf");
  WritePlainPdf(path);
  EncryptFile(path, path, "owner", "pw", Strength::kAes256, PrintOnly());
  std::string report = dir.File("show.txt");
  std::string command = "qpdf --password=pw --show-encryption " + path + " > " + report;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(report);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // qpdf must report revision 6, high-resolution printing allowed, and extraction and other
  // changes refused.
  EXPECT_NE(text.find("R = 6"), std::string::npos) << text;
  EXPECT_NE(text.find("print high resolution: allowed"), std::string::npos) << text;
  EXPECT_NE(text.find("extract for any purpose: not allowed"), std::string::npos) << text;
  EXPECT_NE(text.find("modify other: not allowed"), std::string::npos) << text;
}

// Other readers open the file with either password without a warning (a wrong
// /Perms or wrapped key would give one) and read the text back.
TEST(PdfEncryptor, OtherReadersOpenAes256WithEitherPassword) {
  ASSERT_EQ(std::system("command -v qpdf >/dev/null && command -v pdftotext >/dev/null"), 0)
      << "qpdf and pdftotext (scripts/install-deps.sh) are needed";
  payslip::testing::TempDir dir;
  std::string path = dir.File("p.pdf");
  WritePlainPdf(path);
  EncryptFile(path, path, "tulip..86420", "S1234567D", Strength::kAes256, PrintOnly());
  for (auto [password, option] :
       {std::pair<std::string, std::string>{"S1234567D", "-upw"}, {"tulip..86420", "-opw"}}) {
    // qpdf --check must exit with zero for both the user and the owner password.
    std::string check = "qpdf --password=" + password + " --check " + path + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << password;
    std::string text = dir.File("text.txt");
    std::string extract = "pdftotext " + option + " " + password + " " + path + " " + text;
    ASSERT_EQ(std::system(extract.c_str()), 0) << password;
    std::ifstream in(text);
    std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(words.find("NETT PAY"), std::string::npos) << password;
  }
  // The user password short by its last character must fail the check.
  EXPECT_NE(std::system(("qpdf --password=S1234567 --check " + path + " >/dev/null 2>&1").c_str()),
            0);
}

}  // namespace
}  // namespace payslip::pdf
