// payslip-gui's command line: the module options, usage errors, and a call that ends
// before the main window with the module's own message.
#include "desktop_host.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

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

// Runs `arguments` of the payslip-gui program with no display at all; answers the
// exit status and fills `output` with what it wrote.
int RunWithoutDisplay(const std::string& arguments, std::string& output) {
  const std::string command = "env -u DISPLAY QT_QPA_PLATFORM=xcb " +
                              std::string(PAYSLIP_GUI_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopHostProgram, HelpAndUsageErrorsNeedNoDisplay) {
  std::string help, usage;
  EXPECT_EQ(RunWithoutDisplay("--help", help), 0);
  EXPECT_NE(help.find("usage: payslip-gui --db PATH"), std::string::npos) << help;
  EXPECT_NE(help.find("--company-name NAME"), std::string::npos) << help;
  EXPECT_EQ(RunWithoutDisplay("--db x.add --period 202406", usage), 2);
  EXPECT_NE(usage.find("payslip-gui: option --user is required"), std::string::npos) << usage;
}

}  // namespace
}  // namespace payslip::gui
