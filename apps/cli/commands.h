#pragma once

#include <string>
#include <vector>

namespace payslip::cli {

// Each command takes the words after its name and returns the exit status:
// 0 when it ran, 1 when an error ended it, 2 for a usage error (UsageError).
// "--help" among the words prints the command's own help and returns 0.
int RunInitDb(const std::vector<std::string>& args);
int RunDemoDb(const std::vector<std::string>& args);
int RunRenderSample(const std::vector<std::string>& args);
// Commands of the module: they call DLLFmPayForm as a desktop host does.
int RunInfo(const std::vector<std::string>& args);
int RunBuildLines(const std::vector<std::string>& args);
// The payslip dialog's Preview: lines, checksum, bank split and the payslips.
int RunPreview(const std::vector<std::string>& args);
// The payslip lines a build left, read straight from the database.
int RunLines(const std::vector<std::string>& args);
int RunPurgeRemote(const std::vector<std::string>& args);

}  // namespace payslip::cli
