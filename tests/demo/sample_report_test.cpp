// The payslip-shaped sample report of the demo, printed through the report engine.
#include "demo/sample_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "demo/sample_logo.h"
#include "platform/pdf/pdf_encryptor.h"
#include "platform/report/components.h"
#include "platform/report/pdf_batch.h"
#include "platform/report/pdf_device.h"
#include "platform/report/report_error.h"
#include "platform/report/text_shaper.h"
#include "support/temp_dir.h"

namespace payslip::demo {
namespace {

using namespace report;

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each newline, so a line ends with its last character.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Texts are drawn in runs per font; a reader still gets every text, where it
// stands, and the underlined and the opaque ones too.
TEST(SamplePayslips, PdfTextReadsBackInPlace) {
  // std::system returns 0 only when the shell finds pdftotext. Without it the test fails with the
  // hint instead of passing unchecked.
  ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0)
      << "pdftotext (poppler-utils, scripts/install-deps.sh) is needed";
  payslip::testing::TempDir dir;
  std::string logo = dir.File("logo.jpg");
  WriteSampleLogo(logo);
  SamplePayslips sample(2, logo);
  Report& report = sample.GetReport();
  // The two extra header labels test underlined and opaque (transparent = false) text. At top 30
  // and 35 with height 4 they fill 30 to 34 and 35 to 39, so they do not overlap.
  Label& underlined = report.HeaderBand().Add<Label>("plblUnderlined");
  underlined.caption = "CONFIDENTIAL";
  underlined.font.underline = true;
  underlined.left = 150;
  underlined.top = 30;
  underlined.width = 40;
  underlined.height = 4;
  Label& boxed = report.HeaderBand().Add<Label>("plblBoxed");
  boxed.caption = "BOXED";
  boxed.transparent = false;
  boxed.left = 150;
  boxed.top = 35;
  boxed.width = 40;
  boxed.height = 4;
  std::string path = dir.File("sample.pdf");
  {
    PdfDevice pdf(path);
    report.PrintToDevice(pdf);
  }
  std::string text = dir.File("sample.txt");
  // -layout keeps horizontal positions, so a caption and its value drawn on one row stay on one
  // text line.
  ASSERT_EQ(std::system(("pdftotext -layout " + path + " " + text).c_str()), 0);
  std::string words = ReadAll(text);
  for (const char* expected : {"PAYSLIP ADVICE", "EMPLOYEE NUMBER 1", "EMPLOYEE NUMBER 2",
                               "TOTAL EARNINGS", "CONFIDENTIAL", "BOXED", "Working Days"}) {
    EXPECT_NE(words.find(expected), std::string::npos) << expected << " not in:\n" << words;
  }
  std::vector<std::string> lines = Lines(words);
  // The first line holding NAME must also hold the first employee's number. Otherwise the value
  // was drawn away from its caption.
  auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("NAME") != std::string::npos;
  });
  ASSERT_NE(line, lines.end());
  // The value stays on its caption's line.
  EXPECT_NE(line->find("EMPLOYEE NUMBER 1"), std::string::npos) << *line;
}

TEST(SamplePayslips, ProtectedPayslipsOnTwoWorkers) {
  payslip::testing::TempDir dir;
  std::string logo = dir.File("logo.jpg");
  WriteSampleLogo(logo);
  PdfSettings security;
  security.enabled = true;
  security.ownerPassword = "7395802R1";
  std::vector<std::string> paths;
  // PdfBatch(2) renders 4 payslips. The first lambda is called with a TextShaper and returns a
  // render function for an index, and the last lambda collects each returned path.
  PdfBatch batch(2);
  batch.Run(
      4,
      [&](TextShaper& shaper) -> PdfBatch::Render {
        auto sample = std::make_shared<SamplePayslips>(1, logo);
        // The SamplePayslips is held by shared_ptr, so it outlives the factory call. shaper,
        // security and dir are captured by reference and must outlive the batch run.
        return [sample, &shaper, &security, &dir](int index) {
          PdfSettings mine = security;
          mine.userPassword = "S000000" + std::to_string(index);
          std::string path = dir.File("payslip-" + std::to_string(index) + ".pdf");
          // Index i prints only employee i + 1, under its own user password "S000000" followed by
          // i.
          sample->SelectEmployees(1, index + 1);
          PdfDevice pdf(path, mine, &shaper);
          sample->GetReport().PrintToDevice(pdf, &shaper);
          return path;
        };
      },
      [&](int, const std::string& path) { paths.push_back(path); });
  ASSERT_EQ(paths.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // paths[i] is checked with index i's password, so the sink must have received the paths in
    // index order. Opening without a password must throw, and with the right one the file must
    // report revision 6 and leave no .part file.
    EXPECT_THROW(pdf::InspectFile(paths[i]), pdf::PdfError);
    pdf::SecurityInfo info = pdf::InspectFile(paths[i], "S000000" + std::to_string(i));
    EXPECT_EQ(info.revision, 6);
    EXPECT_FALSE(std::filesystem::exists(paths[i] + ".part"));
  }
}

TEST(SampleLogo, IntoAMissingFolderIsAnErrorNamingTheFile) {
  payslip::testing::TempDir dir;
  std::string path = dir.File("no/such/folder/logo.jpg");
  try {
    WriteSampleLogo(path);
    // FAIL is reached only if no exception is thrown. The caught message must contain the full
    // path that was asked for.
    FAIL();
  } catch (const ReportError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace payslip::demo
