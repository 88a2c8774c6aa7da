/*
 * Checks that TFormCompany reads logo alignment, logo position and communication type from the
 * SETTING section of the ini file it is given, and keeps fixed defaults for anything the file
 * lacks. It also checks that the form does not connect when it is built, and that FormCompany()
 * returns it only while it is alive.
 */
#include "host/form_company.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace payslip::host {
namespace {

struct IniCase {
  const char* name;
  const char* text;  // nullptr: no file
  const char* alignment;
  const char* position;
  CommunicationType communication;
};

TEST(TFormCompany, ReadsTheHostsIniFile) {
  // Key names match in any case, but only the upper-case value TCPIP selects kTcpIp. A value such
  // as tcpip or UDP leaves kDefault, and keys under another section are ignored.
  const IniCase cases[] = {
      {"no ini file", nullptr, "", "", CommunicationType::kDefault},
      {"logo settings and TCP/IP",
       "[SETTING]\nALIGNMENT=RIGHT\nPOSITION=5.25\nCommunicationType=TCPIP\n", "RIGHT", "5.25",
       CommunicationType::kTcpIp},
      {"key names in any case", "[setting]\nalignment=CENTER\ncommunicationtype=TCPIP\n", "CENTER",
       "", CommunicationType::kTcpIp},
      {"CommunicationType value in lower case leaves the default",
       "[SETTING]\nCommunicationType=tcpip\n", "", "", CommunicationType::kDefault},
      {"another communication type leaves the default", "[SETTING]\nCommunicationType=UDP\n", "",
       "", CommunicationType::kDefault},
      {"settings of another section are not read", "[PATH]\nALIGNMENT=RIGHT\n", "", "",
       CommunicationType::kDefault},
  };
  for (const IniCase& c : cases) {
    SCOPED_TRACE(c.name);
    payslip::testing::TempDir dir;
    const std::string path = dir.File("ORVIK.Ini");
    // Each case gets a fresh temp dir, so with a null text no file exists at the path and the
    // constructor must still give the defaults.
    if (c.text != nullptr) std::ofstream(path) << c.text;
    TFormCompany company(path);
    EXPECT_EQ(company.LogoAlignment, c.alignment);
    EXPECT_EQ(company.LogoPosition, c.position);
    EXPECT_EQ(company.communicationType, c.communication);
    EXPECT_EQ(company.dateFormat, "dd/MM/yyyy");
    EXPECT_FALSE(company.AdsConnection1.Connected());
  }
}

TEST(TFormCompany, IsTheModulesConnectionHolderWhileItLives) {
  payslip::testing::TempDir dir;
  EXPECT_EQ(FormCompany(), nullptr);
  {
    TFormCompany company(dir.File("ORVIK.Ini"));
    EXPECT_EQ(FormCompany(), &company);
  }
  EXPECT_EQ(FormCompany(), nullptr);
}

TEST(HostIniPath, IsOrvikIniInTheHostFolder) {
  const std::string path = HostIniPath();
  EXPECT_NE(path.find("/"), std::string::npos);
  // The last nine characters, the length of ORVIK.Ini, must be exactly that file name, and the
  // path must contain a slash somewhere.
  EXPECT_EQ(path.substr(path.size() - 9), "ORVIK.Ini");
}

}  // namespace
}  // namespace payslip::host
