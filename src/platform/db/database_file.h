#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace payslip::db {

// What a database file says about itself before the engine reads it.
enum class FileVerdict {
  kSound,     // an SQLite database file whose length matches its header
  kForeign,   // not an SQLite database file at all (also an empty file)
  kCutShort,  // an SQLite database file shorter than its header says
};

// Looks at the header of `file` (the first 100 bytes) and its length.
// REQUIRES: `file` is a regular file that can be read.
FileVerdict ExamineDatabaseFile(const std::string& file);

// The application id stamped in the header of an SQLite database file; nullopt for
// any other file.
std::optional<std::uint32_t> HeaderApplicationId(const std::string& file);

// True when this process may create and change files in the folder of `file` and
// change `file` itself, as a database in WAL mode needs.
bool CanWriteDatabase(const std::string& file);

// Why the database at `file` can be read but not changed, for messages: "its folder
// /x is read-only", "the file is read-only", or "it was opened for reading only".
std::string ReadOnlyReason(const std::string& file);

// The folder that holds `file` ("." for a bare name).
std::string FolderOf(const std::string& file);

}  // namespace payslip::db
