/*
 * Checks what a report writes through Print and PrintToDevice: PDF files, PNG preview pages and
 * the tab-separated text dump. Files are read back as raw bytes, and markers are counted in them.
 * The fixture supplies a temporary folder and sample data lines that it opens into the report.
 * pdf::InspectFile checks that a protected file opens only with the user password and carries the
 * expected revision and permissions. Bad output targets must fail with a ReportError. Where the
 * file cannot be opened, the test expects this before any page is generated.
 */
#include "platform/report/pdf_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "demo/sample_logo.h"
#include "platform/pdf/pdf_encryptor.h"
#include "platform/report/png_preview_device.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "report_fixture.h"

namespace payslip::report::testing {
namespace {

// Binary mode keeps the PDF bytes unchanged so that markers can be searched in them.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each search restarts one byte past the last match, so overlapping matches count too: "aa" in
// "aaa" counts 2.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(ReportTest, PdfStoresTheLogoOnceAsJpegAndEmbedsLiberationSubsets) {
  std::string logo = dir_.File("logo.jpg");
  demo::WriteSampleLogo(logo);
  Report report("ppReport1");
  report.twoPass = true;
  Band& detail = report.DetailBand();
  // A 200 mm band leaves room for only one record on the page, so the three data lines give three
  // pages.
  detail.height = 200;  // one record a page
  Image& image = detail.Add<Image>("ppImage3");
  image.LoadFromFile(logo);
  image.width = 40;
  image.height = 20;
  image.stretch = true;
  Label& label = detail.Add<Label>("ppLabel9");
  label.caption = "DEMO PTE LTD";
  label.top = 30;
  label.width = 60;
  label.height = 5;
  label.font.bold = true;
  for (int i = 0; i < 3; ++i) AddLine("E" + std::to_string(i), 1, "BASIC", "1");
  OpenLines(report);
  std::string path = dir_.File("three.pdf");
  report.textFileName = path;
  report.deviceType = "PDF";
  report.Print();
  EXPECT_EQ(report.PageCount(), 3);
  std::string pdf = ReadAll(path);
  ASSERT_TRUE(pdf.starts_with("%PDF-"));
  // All three pages show the image, yet one JPEG stream is expected, so the picture is written
  // once and shared.
  EXPECT_EQ(Count(pdf, "/DCTDecode"), 1);
  // The trailing newline or space keeps "/Type /Pages" out of the count. The two spellings
  // together must equal the page count.
  EXPECT_EQ(Count(pdf, "/Type /Page\n") + Count(pdf, "/Type /Page "), 3);
  EXPECT_NE(pdf.find("LiberationSans-Bold"), std::string::npos);
  // A subset font name carries a tag before a plus sign, so this shows that the regular face was
  // subset.
  EXPECT_NE(pdf.find("+LiberationSans"), std::string::npos);  // a subset
}

TEST_F(ReportTest, PdfSecuritySettingsProtectTheFile) {
  Report report("ppReport1");
  report.DetailBand().Add<Label>("ppLabel1").caption = "x";
  report.deviceType = "PDF";
  report.textFileName = dir_.File("locked.pdf");
  report.pdfSettings.enabled = true;
  report.pdfSettings.ownerPassword = "7395802R1";
  report.pdfSettings.userPassword = "S7654321A";
  report.Print();
  // A user password is set, so opening without one must fail.
  EXPECT_THROW(pdf::InspectFile(report.textFileName), pdf::PdfError);
  pdf::SecurityInfo info = pdf::InspectFile(report.textFileName, "S7654321A");
  // Revision 6 is the PDF standard security handler revision for AES-256.
  EXPECT_EQ(info.revision, 6);
  // Printing stays allowed while copying, changing and annotating are off.
  EXPECT_TRUE(info.permissions.print);
  EXPECT_FALSE(info.permissions.copy);
  EXPECT_FALSE(info.permissions.change);
  EXPECT_FALSE(info.permissions.annotate);
}

TEST_F(ReportTest, ScreenDeviceWritesPngPagesAndTellsWhere) {
  Report report("ppReportLog");
  report.DetailBand().Add<Label>("ppLabel1").caption = "x";
  std::ostringstream notice;
  PngPreviewDevice preview(dir_.File("preview"), 50, &notice);
  report.PrintToDevice(preview);
  EXPECT_EQ(preview.PagesWritten(), 1);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("preview/page-0001.png")));
  // Pages are numbered from 0001 in the given folder. The folder is reported once on the notice
  // stream, ending with a newline.
  EXPECT_EQ(notice.str(), "preview: " + dir_.File("preview") + "\n");
}

TEST_F(ReportTest, UnknownDeviceAndUnwritableFileAreErrors) {
  Report report("r");
  report.deviceType = "Fax";
  // An unrecognised device type is rejected by Print.
  EXPECT_THROW(report.Print(), ReportError);
  report.deviceType = "PDF";
  report.textFileName = dir_.File("no/such/folder/x.pdf");
  try {
    report.Print();
    FAIL();
  } catch (const ReportError& error) {
    // The message must contain the path so that the user sees which file failed.
    EXPECT_NE(std::string(error.what()).find(report.textFileName), std::string::npos);
  }
}

TEST_F(ReportTest, TextDumpBesidesTheChosenDevice) {
  Report report("r");
  Label& label = report.DetailBand().Add<Label>("ppLabel1");
  label.caption = "line one\nline two";
  label.width = 30;
  report.deviceType = "PDF";
  report.textFileName = dir_.File("x.pdf");
  report.textDumpFileName = dir_.File("x.txt");
  report.Print();
  EXPECT_EQ(ReadAll(dir_.File("x.txt")),
            "1\tDetailBand\tppLabel1\t12.70\t6.35\tline one\\nline two\n");
}

// A protected document past the in-memory limit goes on in an anonymous
// temporary file and comes out protected just the same.
TEST_F(ReportTest, BigProtectedPdfIsEncryptedFromATemporaryFile) {
  std::string logo = dir_.File("logo.jpg");
  demo::WriteSampleLogo(logo);
  // Bytes after the end-of-image marker are stored with the JPEG and never read.
  std::string bytes = ReadAll(logo) + std::string(9 << 20, 'x');
  Report report("ppReport1");
  Image& image = report.DetailBand().Add<Image>("ppImage3");
  image.picture = LoadImageBytes(bytes, "padded logo");
  image.width = 40;
  image.height = 20;
  report.deviceType = "PDF";
  report.textFileName = dir_.File("big.pdf");
  report.pdfSettings.enabled = true;
  report.pdfSettings.ownerPassword = "7395802R1";
  report.pdfSettings.userPassword = "S7654321A";
  report.Print();
  EXPECT_GT(std::filesystem::file_size(report.textFileName), 9u << 20);
  EXPECT_THROW(pdf::InspectFile(report.textFileName), pdf::PdfError);
  EXPECT_EQ(pdf::InspectFile(report.textFileName, "S7654321A").revision, 6);
  // Apart from the result, no .pdf or .part file may remain in the folder once Print returns.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "big.pdf" || !(name.ends_with(".pdf") || name.ends_with(".part"))) << name;
  }
}

TEST_F(ReportTest, ProtectedPdfIntoAMissingFolderFailsBeforeAnyPage) {
  Report report("ppReport1");
  report.DetailBand().Add<Label>("ppLabel1").caption = "x";
  bool generated = false;
  // beforePrint marks the start of generation. It must stay false, because the folder is checked
  // first.
  report.beforePrint = [&generated] { generated = true; };
  report.deviceType = "PDF";
  report.textFileName = dir_.File("no/such/folder/x.pdf");
  report.pdfSettings.enabled = true;
  report.pdfSettings.userPassword = "S7654321A";
  try {
    report.Print();
    FAIL();
  } catch (const ReportError& error) {
    // The exact message is expected here, naming the full path.
    EXPECT_EQ(std::string(error.what()), "Cannot write the PDF file " + report.textFileName);
  }
  EXPECT_FALSE(generated);
}

}  // namespace
}  // namespace payslip::report::testing
