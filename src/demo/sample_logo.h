#pragma once

#include <string>

namespace payslip::demo {

// Writes a small company logo as a JPEG file (drawn at run time, so no picture
// file ships). Throws report::ReportError naming the file when it cannot be written.
void WriteSampleLogo(const std::string& path);

}  // namespace payslip::demo
