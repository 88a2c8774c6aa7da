#pragma once

#include <string>

namespace payslip::run {

// Where the preview run saves the statement of a failed line query: the system's
// "c:\temp\ERROR.SQL", that is ERROR.SQL in the temporary folder (TMPDIR).
std::string ErrorSqlPath();

// Saves `sql` as ErrorSqlPath(): written under a fresh temporary name in the same
// folder and renamed over the old file, so a link planted under the final name is
// replaced, never followed. Answers false (nothing written) when the folder is
// missing or not writable; the run does not create it.
bool SaveErrorSql(const std::string& sql);

}  // namespace payslip::run
