/*
 * Exercises TPdfEncryptionUtil::EncryptFile on PDFs built by the fixture helpers. A valid file is
 * encrypted in place and must then open only with the given user password or the class's owner
 * password. It must carry revision 6 security that allows printing but denies copying and
 * changing, keep its text, and leave no extra file in the folder. A missing input, a blank
 * password and an input that is not a PDF must each raise EPayslipError with a set message and
 * produce no output file.
 */
#include "epayslip/pdf_encryption_util.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "epayslip/epayslip_error.h"
#include "pdf_fixture.h"
#include "support/temp_dir.h"

namespace payslip::epayslip {
namespace {

TEST(TPdfEncryptionUtil, ProtectsWithTheUserAndOwnerPasswords) {
  payslip::testing::TempDir dir;
  const std::string file = dir.File("slip.pdf");
  WriteSamplePdf(file, "NETT PAY 1234.50");
  // The sample starts unencrypted, so opening it with an empty password shows that the later
  // refusals come from EncryptFile.
  ASSERT_TRUE(OpensWith(file, ""));
  // Input and output are the same path, so the call must replace the file in place; it returns 1
  // when it succeeds.
  EXPECT_EQ(TPdfEncryptionUtil().EncryptFile("s3cret", file, file), 1);
  EXPECT_TRUE(OpensWith(file, "s3cret"));
  EXPECT_TRUE(OpensWith(file, TPdfEncryptionUtil::kOwnerPassword));
  EXPECT_FALSE(OpensWith(file, "wrong"));
  EXPECT_FALSE(OpensWith(file, ""));
  const pdf::SecurityInfo info = pdf::InspectFile(file, "s3cret");
  EXPECT_EQ(info.revision, 6);
  EXPECT_TRUE(info.permissions.print);
  EXPECT_TRUE(info.permissions.printHighQuality);
  EXPECT_FALSE(info.permissions.copy);
  EXPECT_FALSE(info.permissions.change);
  // The text survives encryption and can still be extracted with the user password.
  EXPECT_NE(PdfText(file, "s3cret").find("NETT PAY 1234.50"), std::string::npos);
  // Exactly one entry remains in the folder, so encrypting in place leaves no temporary or backup
  // file next to the result.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(TPdfEncryptionUtil, RefusesAMissingFileAndABlankPassword) {
  payslip::testing::TempDir dir;
  const std::string missing = dir.File("none.pdf");
  try {
    // Neither file exists, and the error text names the missing input path.
    TPdfEncryptionUtil().EncryptFile("pw", missing, missing);
    FAIL();
  } catch (const EPayslipError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid Filename : " + missing);
  }
  const std::string file = dir.File("slip.pdf");
  WriteSamplePdf(file, "x");
  try {
    TPdfEncryptionUtil().EncryptFile("", file, dir.File("out.pdf"));
    FAIL();
  } catch (const EPayslipError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid blank password!");
  }
  // The blank password is refused before anything is written, so out.pdf must not exist.
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdf")));
}

TEST(TPdfEncryptionUtil, ADamagedPdfFailsWithTheEncryptionMessage) {
  payslip::testing::TempDir dir;
  const std::string file = dir.File("bad.pdf");
  // Plain text with no PDF structure passes the file check but makes the encryption step itself
  // fail.
  std::FILE* out = std::fopen(file.c_str(), "w");
  std::fputs("not a pdf", out);
  std::fclose(out);
  try {
    TPdfEncryptionUtil().EncryptFile("pw", file, dir.File("out.pdf"));
    FAIL();
  } catch (const EPayslipError& error) {
    const std::string text = error.what();
    // rfind at position 0 checks that the message begins with the error-code prefix; the code
    // varies, so only the text around it is matched.
    EXPECT_EQ(text.rfind("Error code : ", 0), 0u) << text;
    EXPECT_NE(text.find(" Encryption fail! File " + file), std::string::npos) << text;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdf")));
}

}  // namespace
}  // namespace payslip::epayslip
