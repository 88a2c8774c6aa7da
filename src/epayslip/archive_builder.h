#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace payslip::epayslip {

// Packs the files an e-payslip run wrote into one zip archive: deflate at the
// fastest level, entries unencrypted, named relative to the base folder. The
// archive is written under a temporary name beside its final one and renamed
// into place only when complete, so a failure keeps the old archive and a
// half-written one never carries the name.
class ArchiveBuilder {
 public:
  // Classic zip limits (no Zip64): entries, and bytes an archive may span.
  static constexpr std::size_t kMaxEntries = 65535;
  static constexpr std::uint64_t kMaxBytes = 0xFFFFFFFFull;

  // Writes `archiveFile` holding `files` (in the order given); entries are named by
  // their path below `baseFolder`, or by their file name when outside it. Throws
  // EPayslipError with the library's or the file system's message, and when the
  // files pass the classic zip limits, before anything is written.
  // REQUIRES: `files` not empty.
  void BuildArchive(const std::string& archiveFile, const std::string& baseFolder,
                    const std::vector<std::string>& files);
};

// Deletes `files` (several at a time), ignoring those that are already gone;
// answers the files that could not be deleted, in the order given.
std::vector<std::string> DeleteFiles(const std::vector<std::string>& files);

}  // namespace payslip::epayslip
