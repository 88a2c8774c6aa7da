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
// The dialog's Generate Payslip, "View Payslip Info" and "Clear PaySlip".
int RunGenerate(const std::vector<std::string>& args);
int RunViewAdvice(const std::vector<std::string>& args);
int RunClearAdvice(const std::vector<std::string>& args);
// The payslip lines a build left, read straight from the database.
int RunLines(const std::vector<std::string>& args);
// The condition Query Selection builds for a stored query, on one line.
int RunQueryClause(const std::vector<std::string>& args);
// The query editor, one gesture per command (list, show, new, save, save-as,
// delete, test, preview).
int RunQuery(const std::vector<std::string>& args);
// F10 of the dialog: purge resigned staff from the remote pay advice database.
int RunPurgeRemote(const std::vector<std::string>& args);

}  // namespace payslip::cli
