/*
 * Packs a run's files into one zip archive and deletes files in bulk. BuildArchive first checks
 * the classic zip limits, so nothing is written when they fail. It then builds the archive under a
 * temporary name tagged with the process id, and moves it over the target only after the library
 * has closed it without error. Any throw before the close drops the half-built archive through the
 * owning pointer's deleter. DeleteFiles removes files on up to four threads and returns those that
 * could not be removed.
 */
#include "epayslip/archive_builder.h"

#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "epayslip/epayslip_error.h"

namespace payslip::epayslip {
namespace {

namespace fs = std::filesystem;

// Per entry: local header, central directory record and name, with room to spare.
constexpr std::uint64_t kEntryOverhead = 128;

// Deleter for the owning pointer: an archive left open by a throw is dropped without writing
// anything.
struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::string ZipMessage(zip_t* archive) { return zip_strerror(archive); }

// Gives the path relative to `base` with '/' separators. Falls back to the bare file name when no
// relative path can be formed, or when it starts with "..", meaning the file is outside `base`.
// Example: base /out, file /out/jun/a.pdf gives "jun/a.pdf"; file /tmp/b.pdf gives "b.pdf".
std::string EntryName(const fs::path& file, const fs::path& base) {
  std::error_code error;
  const fs::path relative = fs::relative(file, base, error);
  if (!error && !relative.empty() && *relative.begin() != "..") return relative.generic_string();
  return file.filename().string();
}

void CheckLimits(const std::vector<std::string>& files) {
  if (files.size() > ArchiveBuilder::kMaxEntries) {
    throw EPayslipError("A zip file holds at most 65535 files; this run wrote " +
                        std::to_string(files.size()));
  }
  // Estimate: each file's uncompressed size, plus 128 bytes of headers, plus its path length (an
  // entry name is never longer). A missing file throws here, before the archive exists.
  std::uint64_t total = 22;  // end of central directory
  for (const std::string& file : files) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) throw EPayslipError("Cannot read " + file + ": " + error.message());
    total += size + kEntryOverhead + file.size();
  }
  if (total > ArchiveBuilder::kMaxBytes) {
    throw EPayslipError("The files of this run exceed the 4 GB a zip file can hold");
  }
}

}  // namespace

void ArchiveBuilder::BuildArchive(const std::string& archiveFile, const std::string& baseFolder,
                                  const std::vector<std::string>& files) {
  CheckLimits(files);
  // The process id keeps two processes writing the same archive apart; a leftover file of that
  // name is removed first.
  const std::string partFile = archiveFile + ".part-" + std::to_string(::getpid());
  std::error_code ignored;
  fs::remove(partFile, ignored);
  int code = 0;
  std::unique_ptr<zip_t, ZipDiscard> archive(
      zip_open(partFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw EPayslipError(message);
  }
  const fs::path base(baseFolder);
  for (const std::string& file : files) {
    // Offset 0 and length -1 take the whole file.
    zip_source_t* source = zip_source_file(archive.get(), file.c_str(), 0, -1);
    if (source == nullptr) throw EPayslipError(ZipMessage(archive.get()) + " (" + file + ")");
    const std::string name = EntryName(fs::path(file), base);
    const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
      // A source the archive refused is still ours to free; once added, the archive owns it.
      zip_source_free(source);
      throw EPayslipError(ZipMessage(archive.get()) + " (" + file + ")");
    }
    // Level 1 is the fastest deflate.
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  // The handle stays valid after a failed close, so its message can be read; the owning pointer
  // then discards it.
  if (zip_close(archive.get()) != 0) {
    std::string message = ZipMessage(archive.get());
    fs::remove(partFile, ignored);
    throw EPayslipError(message);
  }
  // A successful close frees the handle, so the deleter must not see it.
  archive.release();  // closed
  std::error_code renamed;
  fs::rename(partFile, archiveFile, renamed);
  if (renamed) {
    fs::remove(partFile, ignored);
    throw EPayslipError("Cannot write " + archiveFile + ": " + renamed.message());
  }
}

// fs::remove with an error code sets no error for a file that is already gone, so such files are
// not reported. Up to 16 files are removed on this thread. Larger lists are split by stride among
// four threads: thread d takes d, d+4, d+8 and so on. Each thread writes only its own slots of
// `failed`, which is a vector of char rather than packed bool, so neighbouring writes do not
// clash. The threads join when `deleters` leaves scope, before `failed` is read.
std::vector<std::string> DeleteFiles(const std::vector<std::string>& files) {
  // Where the file system discards freed blocks as files go, one deletion waits
  // for the disk; several at once cost hardly more than one.
  constexpr std::size_t kDeleters = 4;
  constexpr std::size_t kAlone = 16;
  std::vector<char> failed(files.size(), 0);
  auto remove = [&](std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < files.size(); i += step) {
      std::error_code error;
      fs::remove(files[i], error);
      failed[i] = error ? 1 : 0;
    }
  };
  if (files.size() <= kAlone) {
    remove(0, 1);
  } else {
    std::vector<std::jthread> deleters;
    for (std::size_t d = 0; d < kDeleters; ++d) deleters.emplace_back(remove, d, kDeleters);
  }
  std::vector<std::string> left;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (failed[i] != 0) left.push_back(files[i]);
  }
  return left;
}

}  // namespace payslip::epayslip
