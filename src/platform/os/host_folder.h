#pragma once

#include <string>
#include <string_view>

namespace payslip::os {

// The folder of the running executable, with a trailing separator ("/opt/payroll/").
// Falls back to the current folder when the executable cannot be found.
std::string HostFolder();

// The system's folder for temporary files, with a trailing separator.
std::string TempFolder();

// A path the system composes in Windows form, as a path of this machine:
//  - "c:\TEMP\..." (any case) lies in TempFolder();
//  - "C:\BRAMBLE\TEMPLATE\..." (any case) lies in HostFolder() + "TEMPLATE/";
//  - every other "\" becomes the native separator.
std::string NativePath(std::string_view windowsPath);

// `folder` with the native separator appended unless it already ends in a separator
// ("/" or "\"); an empty folder stays empty.
std::string WithTrailingSeparator(std::string folder);

// The file `name` in `folder`: `name` itself when it exists there, otherwise the
// first entry whose name differs only in case (as Windows finds "orvik.ini" for
// "ORVIK.Ini"), otherwise `name` itself. `folder` ends in a separator.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace payslip::os
