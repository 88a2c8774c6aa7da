// payslip-gui's command line: the module options, usage errors, and a call that ends
// before the main window with the module's own message.
#include "desktop_host.h"

#include <gtest/gtest.h>

#include "message_box_answerer.h"

namespace payslip::gui {
namespace {

TEST(DesktopHost, WrongUsageEndsWithStatus2AndNoWindow) {
  testing::MessageBoxAnswerer boxes;
  EXPECT_EQ(RunDesktopHost({"--user", "ADMIN", "--period", "202406"}), 2);
  EXPECT_EQ(RunDesktopHost({"--db", "x.add", "--user", "ADMIN", "--period", "2024-06"}), 2);
  // A person answers the questions: the command line's answer policy is not taken.
  EXPECT_EQ(RunDesktopHost({"--db", "x.add", "--user", "ADMIN", "--period", "202406", "--yes"}), 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(DesktopHost, ADatabaseThatDoesNotOpenShowsTheModulesMessage) {
  testing::MessageBoxAnswerer boxes;
  EXPECT_EQ(RunDesktopHost(
                {"--db", "/no/such/folder/payroll.add", "--user", "ADMIN", "--period", "202406"}),
            1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].rfind("Payslip: DBPATH : ", 0), 0u) << boxes.Boxes()[0];
}

}  // namespace
}  // namespace payslip::gui
