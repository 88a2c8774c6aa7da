/*
 * Reads the fixed 100-byte SQLite header directly, without opening the engine, to judge whether a
 * file is a database, whether its length agrees with the header, and which application id it
 * carries. Each function reads the header on its own. The access() helpers tell whether a
 * database's folder and file can be written, and phrase why not.
 */
#include "platform/db/database_file.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace payslip::db {
namespace fs = std::filesystem;
namespace {

// sizeof counts the literal's terminating zero, which the header stores too.
constexpr char kMagic[] = "SQLite format 3";  // with its zero byte: 16 bytes
constexpr std::size_t kHeaderSize = 100;

// Reads `count` bytes as one big-endian unsigned number, as the header stores its integers; bytes
// 0x10 0x00 give 4096.
std::uint32_t BigEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

FileVerdict ExamineDatabaseFile(const std::string& file) {
  std::error_code ec;
  const std::uintmax_t length = fs::file_size(file, ec);
  std::array<unsigned char, kHeaderSize> header{};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), kHeaderSize);
  const auto read = static_cast<std::size_t>(in.gcount());
  // A file too short for the magic, or whose size cannot be read, counts as foreign, so an empty
  // file is kForeign, not kCutShort.
  if (ec || read < sizeof kMagic || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
    return FileVerdict::kForeign;
  }
  if (read < kHeaderSize) return FileVerdict::kCutShort;
  // Pages waiting in a write-ahead log or a journal are the engine's to put back:
  // the file's length says nothing until it has.
  for (const char* side : {"-wal", "-journal"}) {
    if (fs::file_size(file + side, ec) > 0 && !ec) return FileVerdict::kSound;
  }
  // Page size: 1 stands for 65536. The page count is trusted only while the
  // "version valid for" number equals the change counter.
  std::uint32_t pageSize = BigEndian(&header[16], 2);
  if (pageSize == 1) pageSize = 65536;
  const std::uint32_t pages = BigEndian(&header[28], 4);
  const bool pagesValid = BigEndian(&header[92], 4) == BigEndian(&header[24], 4);
  // With 4096-byte pages a file of 8192 bytes holds whole pages, but if a valid header counts 3
  // pages, 8192 < 12288 and the file is cut short.
  if (pageSize < 512 || length % pageSize != 0) return FileVerdict::kCutShort;
  if (pagesValid && length < static_cast<std::uintmax_t>(pages) * pageSize) {
    return FileVerdict::kCutShort;
  }
  return FileVerdict::kSound;
}

std::optional<std::uint32_t> HeaderApplicationId(const std::string& file) {
  std::array<unsigned char, kHeaderSize> header{};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), kHeaderSize);
  // Unlike ExamineDatabaseFile, a header shorter than 100 bytes gives nullopt here.
  if (static_cast<std::size_t>(in.gcount()) < kHeaderSize ||
      std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  return BigEndian(&header[68], 4);
}

std::string FolderOf(const std::string& file) {
  const fs::path parent = fs::path(file).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

bool CanWriteDatabase(const std::string& file) {
  return access(FolderOf(file).c_str(), W_OK | X_OK) == 0 && access(file.c_str(), W_OK) == 0;
}

std::string ReadOnlyReason(const std::string& file) {
  // The same checks as CanWriteDatabase, in the same order; when both pass, the read-only state
  // must come from how the connection was opened.
  if (access(FolderOf(file).c_str(), W_OK | X_OK) != 0) {
    return "its folder " + FolderOf(file) + " is read-only";
  }
  if (access(file.c_str(), W_OK) != 0) return "the file is read-only";
  return "it was opened for reading only";
}

}  // namespace payslip::db
