/*
 * Checks a batch runner that renders numbered documents on a fixed number of workers and hands
 * each result to a callback on the calling thread, in index order. Run takes a count, a factory
 * given a worker's own text shaper that returns the render for an index, and that callback. A
 * failure, in a render or in the callback, is rethrown from Run. Only the documents before it
 * reach the callback, and no later document is left on disk.
 */
#include "platform/report/pdf_batch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/pdf/pdf_encryptor.h"
#include "platform/report/pdf_device.h"
#include "platform/report/report_error.h"
#include "platform/report/text_shaper.h"
#include "support/temp_dir.h"

namespace payslip::report {
namespace {

// Writes a small file named after the index and returns its path. Whether it exists later shows
// whether that document survived the batch.
std::string Touch(const payslip::testing::TempDir& dir, int index) {
  std::string path = dir.File("doc-" + std::to_string(index) + ".pdf");
  std::ofstream(path) << index;
  return path;
}

TEST(PdfBatch, HandsResultsBackInOrderOnTheCallingThread) {
  payslip::testing::TempDir dir;
  std::mutex mutex;
  std::set<const TextShaper*> shapers;
  std::vector<int> order;
  std::thread::id caller = std::this_thread::get_id();
  PdfBatch batch(2);
  batch.Run(
      24,
      [&](TextShaper& shaper) -> PdfBatch::Render {
        {
          std::lock_guard lock(mutex);
          shapers.insert(&shaper);
        }
        // The returned render runs on a worker. The set above counts distinct shaper addresses,
        // and two are expected for two workers.
        return [&](int index) {
          // Uneven work, so that later documents often finish first.
          std::this_thread::sleep_for(std::chrono::milliseconds(index % 3 == 0 ? 4 : 0));
          return Touch(dir, index);
        };
      },
      [&](int index, const std::string& path) {
        // Results must come back on the thread that called Run, not on a worker.
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(path, dir.File("doc-" + std::to_string(index) + ".pdf"));
        order.push_back(index);
      });
  std::vector<int> expected(24);
  for (int i = 0; i < 24; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  EXPECT_EQ(shapers.size(), 2u);  // a shaper of its own per worker
}

// Table: the batch stops at a failed document as a loop would, on one worker
// and on several.
struct FailureCase {
  int workers;
  int failAt;
};
// Covers a failure on the first document and in the middle, on one, two and three workers.
const FailureCase kFailureCases[] = {{1, 0}, {1, 5}, {2, 0}, {2, 7}, {3, 13}};

TEST(PdfBatch, AFailureStopsTheBatchAsALoopWould) {
  for (const FailureCase& c : kFailureCases) {
    SCOPED_TRACE("workers " + std::to_string(c.workers) + ", failure at " +
                 std::to_string(c.failAt));
    payslip::testing::TempDir dir;
    std::vector<int> taken;
    PdfBatch batch(c.workers);
    try {
      batch.Run(
          30,
          [&](TextShaper&) -> PdfBatch::Render {
            return [&](int index) {
              // Only the document at failAt throws. On several workers, later indices may already
              // be in progress when it does.
              if (index == c.failAt)
                throw ReportError("Cannot write payslip " + std::to_string(index));
              return Touch(dir, index);
            };
          },
          [&](int index, const std::string&) { taken.push_back(index); });
      FAIL() << "no error";
    } catch (const ReportError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot write payslip " + std::to_string(c.failAt));
    }
    // Exactly the documents before the failure reach the callback, for example indices 0 to 6 for
    // {2, 7}.
    ASSERT_EQ(static_cast<int>(taken.size()), c.failAt);
    for (int i = 0; i < 30; ++i) {
      // A file may remain only below failAt, whichever worker took the later indices.
      EXPECT_EQ(std::filesystem::exists(dir.File("doc-" + std::to_string(i) + ".pdf")),
                i < c.failAt)
          << "document " << i;
    }
  }
}

TEST(PdfBatch, AnErrorOfTheCallerStopsTheBatch) {
  payslip::testing::TempDir dir;
  PdfBatch batch(2);
  int taken = 0;
  EXPECT_THROW(batch.Run(
                   20,
                   [&](TextShaper&) -> PdfBatch::Render {
                     return [&](int index) { return Touch(dir, index); };
                   },
                   [&](int index, const std::string&) {
                     ++taken;
                     // Index 3 is counted before the throw, so taken ends at 4 (indices 0 to 3).
                     if (index == 3) throw ReportError("stop");
                   }),
               ReportError);
  EXPECT_EQ(taken, 4);
  // No document after the one where the caller stopped may remain on disk.
  for (int i = 4; i < 20; ++i)
    EXPECT_FALSE(std::filesystem::exists(dir.File("doc-" + std::to_string(i) + ".pdf")));
}

}  // namespace
}  // namespace payslip::report
