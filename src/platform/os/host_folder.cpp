/*
 * Maps the program's Windows-style paths onto this machine. Temporary and template paths are
 * redirected into TempFolder() and HostFolder(), and other backslashes become '/'. The folder
 * results pass through WithTrailingSeparator.
 */
#include "platform/os/host_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace payslip::os {
namespace {

namespace fs = std::filesystem;

constexpr char kSeparator = '/';

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  });
}

std::string NativeSeparators(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', kSeparator);
  return native;
}

}  // namespace

std::string HostFolder() {
  std::error_code error;
  // /proc/self/exe is a Linux link to the running executable. If reading it fails and current_path
  // fails too, the folder is empty, and so is the result.
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  fs::path folder = error ? fs::current_path(error) : executable.parent_path();
  return WithTrailingSeparator(folder.string());
}

std::string TempFolder() {
  std::error_code error;
  fs::path folder = fs::temp_directory_path(error);
  return WithTrailingSeparator(error ? std::string("/tmp") : folder.string());
}

std::string NativePath(std::string_view windowsPath) {
  constexpr std::string_view kTemp = "c:\\TEMP\\";
  constexpr std::string_view kTemplates = "C:\\BRAMBLE\\TEMPLATE\\";
  if (StartsWithIgnoringCase(windowsPath, kTemp) ||
      (windowsPath.size() + 1 == kTemp.size() && StartsWithIgnoringCase(kTemp, windowsPath))) {
    if (windowsPath.size() < kTemp.size()) return TempFolder();
    return TempFolder() + NativeSeparators(windowsPath.substr(kTemp.size()));
  }
  if (StartsWithIgnoringCase(windowsPath, kTemplates)) {
    // For example, C:\BRAMBLE\TEMPLATE\pay\slip.rtf becomes HostFolder() +
    // "TEMPLATE/pay/slip.rtf".
    return HostFolder() + "TEMPLATE/" + NativeSeparators(windowsPath.substr(kTemplates.size()));
  }
  return NativeSeparators(windowsPath);
}

std::string WithTrailingSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != kSeparator && folder.back() != '\\') {
    folder += kSeparator;
  }
  return folder;
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(folder + name, error)) return name;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    // Equal length plus a case-insensitive prefix means the whole name matches. The first such
    // entry in directory order wins, and a listing error ends the search with `name`.
    if (candidate.size() == name.size() && StartsWithIgnoringCase(candidate, name)) {
      return candidate;
    }
  }
  return name;
}

}  // namespace payslip::os
