// Report::Print on the screen: the host's preview when it installed one, PNG
// pages in a fresh folder otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/report/device.h"
#include "platform/report/report.h"

namespace payslip::report {
namespace {

// Counts pages into an int owned by the test through a reference. The int must outlive the device,
// so the test keeps it on its own stack for the whole Print call.
class CountingPreview final : public PreviewDevice {
 public:
  explicit CountingPreview(int& pages) : pages_(pages) {}
  std::string Location() const override { return "window"; }
  void PrintPage(const Page&) override { ++pages_; }

 private:
  int& pages_;
};

// Leaves no preview factory behind, whatever the test installed.
class ScreenTest : public ::testing::Test {
 protected:
  // The preview factory is global. Clearing it here stops a factory from one test, such as one
  // whose lambda captures a local by reference, from reaching the next test.
  void TearDown() override { SetPreviewDeviceFactory(nullptr); }

  static void Fill(Report& report) {
    Label& label = report.DetailBand().Add<Label>("ppLabel1");
    label.caption = "MSG";
    label.width = 20;
    label.height = 4;
  }

  // Runs `report` on the screen; returns what it wrote on standard error.
  static std::string PrintOnScreen(Report& report) {
    ::testing::internal::CaptureStderr();
    // Selects the screen path, so the result depends only on whether a preview factory is
    // installed and what it returns.
    report.deviceType = "Screen";
    try {
      report.Print();
    } catch (...) {
      ::testing::internal::GetCapturedStderr();
      throw;
    }
    return ::testing::internal::GetCapturedStderr();
  }

  static void ExpectPngPreview(const std::string& notice) {
    const std::string prefix = "preview: ";
    ASSERT_TRUE(notice.starts_with(prefix)) << notice;
    ASSERT_TRUE(notice.ends_with("\n")) << notice;
    // The notice has the form "preview: <folder>\n". Dropping the prefix and the final newline
    // leaves just the folder path.
    std::filesystem::path folder = notice.substr(prefix.size(), notice.size() - prefix.size() - 1);
    EXPECT_EQ(folder.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_TRUE(folder.filename().string().starts_with("payslip-preview-ppReportLog-"));
    // Fill makes one small label, so the run must produce exactly one page: page-0001.png exists
    // and page-0002.png does not.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "page-0001.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "page-0002.png"));
    // Removes the folder so repeated runs do not fill the temporary directory.
    std::filesystem::remove_all(folder);
  }
};

TEST_F(ScreenTest, HeadlessPreviewWritesPngPagesAndPrintsTheFolder) {
  Report report("ppReportLog");
  Fill(report);
  ExpectPngPreview(PrintOnScreen(report));
}

TEST_F(ScreenTest, EveryRunGetsAFreshFolder) {
  Report report("ppReportLog");
  Fill(report);
  std::string first = PrintOnScreen(report);
  std::string second = PrintOnScreen(report);
  // Two runs of the same report print different notices, which means each run got its own folder.
  EXPECT_NE(first, second);
  ExpectPngPreview(first);
  ExpectPngPreview(second);
}

TEST_F(ScreenTest, TheHostsPreviewIsUsedWhenInstalled) {
  int pages = 0;
  SetPreviewDeviceFactory([&pages](Report&) { return std::make_unique<CountingPreview>(pages); });
  Report report("ppReportLog");
  Fill(report);
  // With a host preview in use, nothing is written to standard error, and the single page went to
  // the counting device.
  EXPECT_EQ(PrintOnScreen(report), "");
  EXPECT_EQ(pages, 1);
}

TEST_F(ScreenTest, AHostThatDeclinesLeavesThePngPreview) {
  // The factory returns an empty pointer, which declines the preview, so Print falls back to
  // writing PNG pages.
  SetPreviewDeviceFactory([](Report&) { return std::unique_ptr<PreviewDevice>(); });
  Report report("ppReportLog");
  Fill(report);
  ExpectPngPreview(PrintOnScreen(report));
}

}  // namespace
}  // namespace payslip::report
