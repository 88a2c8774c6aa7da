/*
 * Tests IniFile against Windows INI rules. Section and key names match regardless of case, blanks
 * and quotes are stripped, and CRLF endings and a UTF-8 byte-order mark are accepted. The first of
 * duplicate keys wins, and only the first block of a section is read. Comment lines, lines without
 * '=' and keys before any section are skipped, and a missing file reads as empty.
 */
#include "platform/os/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace payslip::os {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  IniFile Write(const std::string& text) {
    const std::string path = dir_.File("ORVIK.Ini");
    // The file is written in binary mode so the CR and byte-order-mark bytes reach it exactly as
    // given.
    std::ofstream(path, std::ios::binary) << text;
    return IniFile(path);
  }

  testing::TempDir dir_;
};

TEST_F(IniFileTest, MissingFileReadsAsEmpty) {
  IniFile ini(dir_.File("NOFILE.INI"));
  EXPECT_EQ(ini.ReadString("SETTING", "ALIGNMENT"), "");
  // The third argument is the default returned when the key is absent.
  EXPECT_EQ(ini.ReadString("SETTING", "ALIGNMENT", "LEFT"), "LEFT");
  EXPECT_FALSE(ini.ValueExists("SETTING", "ALIGNMENT"));
}

struct LookupCase {
  const char* name;
  const char* section;
  const char* key;
  const char* expected;
};

constexpr LookupCase kLookups[] = {
    {"exact names", "SETTING", "ALIGNMENT", "RIGHT"},
    {"section in lower case", "setting", "ALIGNMENT", "RIGHT"},
    {"key in mixed case", "SETTING", "communicationtype", "tcpip"},
    {"blanks around key and value", "SETTING", "POSITION", "2.5"},
    {"quoted value loses its quotes", "PATH", "REMOTE_DIR", "c:\\remote data\\"},
    {"missing key", "SETTING", "NOSUCHKEY", ""},
    {"missing section", "NOSECTION", "ALIGNMENT", ""},
    {"first of two keys wins", "SETTING", "DUP", "first"},
    {"later repeat of a section is not read", "PATH", "LATE", ""},
    {"value may hold '='", "PATH", "EXPR", "a=b"},
    {"empty value", "PATH", "EMPTY", ""},
    {"comment line is skipped", "PATH", ";HIDDEN", ""},
};

TEST_F(IniFileTest, FollowsTheWindowsRules) {
  // The text opens with a UTF-8 byte-order mark; the bracketed [ PATH ] with blanks still names
  // the PATH section.
  IniFile ini = Write(
      "\xEF\xBB\xBF[Setting]\r\n"
      "Alignment=RIGHT\r\n"
      "  POSITION  =  2.5  \r\n"
      "CommunicationType=tcpip\r\n"
      "DUP=first\r\n"
      "dup=second\r\n"
      "line without equals\r\n"
      "[ PATH ]\n"
      "REMOTE_DIR=\"c:\\remote data\\\"\n"
      "; HIDDEN=yes\n"
      "EXPR=a=b\n"
      "EMPTY=\n"
      "[SETTING]\n"
      "ALIGNMENT=LEFT\n"
      "[path]\n"
      "LATE=yes\n");
  for (const LookupCase& lookup : kLookups) {
    EXPECT_EQ(ini.ReadString(lookup.section, lookup.key), lookup.expected) << lookup.name;
  }
  // An empty value still counts as present, unlike a missing key.
  EXPECT_TRUE(ini.ValueExists("PATH", "EMPTY"));
}

TEST_F(IniFileTest, KeysBeforeAnySectionAreIgnored) {
  IniFile ini = Write("ALIGNMENT=CENTER\n[SETTING]\nPOSITION=3\n");
  EXPECT_EQ(ini.ReadString("SETTING", "ALIGNMENT"), "");
  EXPECT_EQ(ini.ReadString("SETTING", "POSITION"), "3");
}

}  // namespace
}  // namespace payslip::os
