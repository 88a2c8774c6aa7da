/*
 * Checks a page spool that keeps emitted pages, reads any one back by zero-based index while more
 * are still being added, fills texts waiting for the page count with the count passed to Read, and
 * replays every page to a device in emission order. Pages are told apart by the text of their
 * first item.
 */
#include "platform/report/page_spool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/report/device.h"

namespace payslip::report {
namespace {

// Every page gets the same 210 by 297 design and exactly two items, a text and then a line. The
// text's x is the page number only so that the items differ.
Page PageWith(int number, const std::string& text, DeferredText deferred = DeferredText::kNone) {
  Page page;
  page.number = number;
  page.width = 210;
  page.height = 297;
  TextItem item;
  item.band = "ppDetailBand1";
  item.component = "ppDBText1";
  item.x = number;
  item.text = text;
  item.deferred = deferred;
  page.items.push_back(item);
  page.items.push_back(LineItem{1, 2, 3, 4, 0.75, kBlack});
  return page;
}

// std::get throws unless the first item is a TextItem, so this also checks that the text stays in
// front.
std::string TextOf(const Page& page) { return std::get<TextItem>(page.items.front()).text; }

TEST(PageSpool, ReadsSinglePagesInAnyOrderWhileMoreAreAdded) {
  PageSpool spool;
  for (int p = 1; p <= 3; ++p) spool.Emit(PageWith(p, "E0000" + std::to_string(p)));
  EXPECT_EQ(spool.Pages(), 3);
  // Index 2 is the third emitted page. The second argument 0 is the count for waiting texts, and
  // there are none here.
  EXPECT_EQ(TextOf(spool.Read(2, 0)), "E00003");
  EXPECT_EQ(TextOf(spool.Read(0, 0)), "E00001");
  // Pages added after a read follow the earlier ones.
  spool.Emit(PageWith(4, "E00004"));
  const Page fourth = spool.Read(3, 0);
  EXPECT_EQ(fourth.number, 4);
  EXPECT_EQ(TextOf(fourth), "E00004");
  EXPECT_EQ(fourth.items.size(), 2u);
  EXPECT_EQ(TextOf(spool.Read(1, 0)), "E00002");
}

TEST(PageSpool, ReadGivesTheCountToTextsWaitingForIt) {
  PageSpool spool;
  spool.Emit(PageWith(1, "", DeferredText::kPageCount));
  spool.Emit(PageWith(2, "", DeferredText::kPageCount));
  // Reading with 2 writes "2" into the waiting text. The next read with 0 gives "" again, so the
  // stored page kept no earlier count.
  EXPECT_EQ(TextOf(spool.Read(0, 2)), "2");
  EXPECT_EQ(TextOf(spool.Read(0, 0)), "");
  // Index 2 is past the two emitted pages.
  EXPECT_THROW(spool.Read(2, 2), std::exception);
}

class CountingDevice final : public Device {
 public:
  void PrintPage(const Page& page) override { texts.push_back(TextOf(page)); }
  std::vector<std::string> texts;
};

TEST(PageSpool, ReplayStillHandsEveryPageInOrderAfterReads) {
  PageSpool spool;
  for (int p = 1; p <= 3; ++p) spool.Emit(PageWith(p, "E0000" + std::to_string(p)));
  // A read in the middle must neither consume nor reorder what Replay hands out.
  spool.Read(1, 0);
  CountingDevice device;
  spool.Replay(device);
  EXPECT_EQ(device.texts, (std::vector<std::string>{"E00001", "E00002", "E00003"}));
}

}  // namespace
}  // namespace payslip::report
