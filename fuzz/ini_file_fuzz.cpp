// Host ini files as people edit them, read back through the ini reader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/os/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/payslip-ini-fuzz-" + std::to_string(::getpid()) + ".ini";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  payslip::os::IniFile ini(path);
  // The keys the connection holder and the report read, and a few odd ones.
  for (const char* section : {"DATABASE", "Report", " logo ", "", "[", "]"}) {
    for (const char* key : {"TCPIP", "LogoAlignment", "LOGOPOSITION", "", "=", ";"}) {
      std::string value = ini.ReadString(section, key, "default");
      if (!ini.ValueExists(section, key) && value != "default") __builtin_trap();
    }
  }
  return 0;
}
