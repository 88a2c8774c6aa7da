// The preview window: pages as they are generated, drawn on demand, saved as PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <memory>
#include <string>

#include "demo/sample_report.h"
#include "platform/report/report.h"
#include "preview_device.h"
#include "preview_window.h"
#include "support/temp_dir.h"

namespace payslip::gui {
namespace {

// Dark pixels of an image: ink on the white paper.
int InkOf(const QImage& image) {
  // Samples every second pixel in both directions, so the count is about a quarter of the dark
  // pixels. A gray level below 128 counts as ink.
  int ink = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      if (qGray(image.pixel(x, y)) < 128) ++ink;
    }
  }
  return ink;
}

// Returns the first visible preview among the top-level widgets, or null when none is shown. The
// tests use the null to see that the window has closed.
PreviewWindow* OpenPreview() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* preview = dynamic_cast<PreviewWindow*>(widget); preview && preview->isVisible()) {
      return preview;
    }
  }
  return nullptr;
}

// Returns all the command wrote to standard output, or an empty string when popen fails.
std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  return output;
}

TEST(PreviewWindow, ShowsPagesAsGeneratedAndSavesThemAsPdf) {
  demo::SamplePayslips sample(12, "");
  payslip::testing::TempDir dir;
  const std::string pdf = dir.File("saved.pdf");
  // The timer fills these in. Any left at its start value means the preview never finished, and
  // the expectations below then fail.
  int pagesAtTheEnd = 0, inkPage1 = 0, inkPage12 = 0, turnedTo = -1, lastShown = -1;
  QTimer inspect;
  QObject::connect(&inspect, &QTimer::timeout, [&] {
    PreviewWindow* preview = OpenPreview();
    if (preview == nullptr) return;
    // Inspection waits for the build to end so PageCount is final; until then the timer simply
    // fires again 5 ms later.
    if (!preview->Finished()) return;
    pagesAtTheEnd = preview->PageCount();
    inkPage1 = InkOf(preview->RenderPage(0, 96));
    // Two PageDown presses from page 0 land on page 2; End goes to the last page, index 11 of 12.
    QTest::keyClick(preview, Qt::Key_PageDown);
    QTest::keyClick(preview, Qt::Key_PageDown);
    turnedTo = preview->CurrentPage();
    QTest::keyClick(preview, Qt::Key_End);
    lastShown = preview->CurrentPage();
    // Page 12 is rendered at half the resolution used for page 1. Its image has fewer pixels, so
    // less ink is expected.
    inkPage12 = InkOf(preview->RenderPage(11, 48));
    preview->SavePdf(pdf, 0, pagesAtTheEnd - 1);
    preview->close();
  });
  inspect.start(5);
  {
    // The timer's work happens while Print runs, and the expectations after this block rely on its
    // values being set by then.
    ScopedPreviewWindows previews;
    sample.GetReport().deviceType = "Screen";
    sample.GetReport().Print();
  }
  EXPECT_EQ(pagesAtTheEnd, 12);
  EXPECT_GT(inkPage1, 500);
  EXPECT_GT(inkPage12, 100);
  EXPECT_EQ(turnedTo, 2);
  EXPECT_EQ(lastShown, 11);
  const std::string info = CommandOutput("pdfinfo " + pdf);
  // pdfinfo prints a "Pages:" line; the number six characters past its start is the saved file's
  // page count.
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 12);
  EXPECT_EQ(OpenPreview(), nullptr);
}

TEST(PreviewWindow, ClosedWhileGeneratingLetsTheRunEnd) {
  demo::SamplePayslips sample(40, "");
  int pagesWhenClosed = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    PreviewWindow* preview = OpenPreview();
    // The pagesWhenClosed check makes the closer act only once, at the first tick that finds at
    // least one page.
    if (preview == nullptr || preview->PageCount() == 0 || pagesWhenClosed > 0) return;
    pagesWhenClosed = preview->PageCount();
    preview->close();
  });
  closer.start(1);
  {
    ScopedPreviewWindows previews;
    sample.GetReport().deviceType = "Screen";
    sample.GetReport().Print();
  }
  EXPECT_GT(pagesWhenClosed, 0);
  // Closing the window does not cut the report short: its page count still reaches all 40.
  EXPECT_EQ(sample.GetReport().PageCount(), 40);
  EXPECT_EQ(OpenPreview(), nullptr);
}

}  // namespace
}  // namespace payslip::gui
