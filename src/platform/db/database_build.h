#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/schema.h"

namespace payslip::db {

class ServerBuild;

// A new payroll database built beside the place it is meant for and moved there only
// when complete, so that an interrupted build (an error, Ctrl-C, a killed process)
// never leaves a half-made database under the final name nor harms the one it was to
// replace. The unfinished file is "<final file>.building-<process id>" in the same
// folder; one left by a process that no longer runs is removed by the next build.
class DatabaseBuild {
 public:
  // Checks `connectPath` (a ".add" file, or a folder whose database is payroll.db) and
  // creates `tables` in a new file beside it; encrypted tables take `tablePassword`.
  // An existing database is a DbError unless `overwrite` is set; a file that is not
  // a payroll database is never replaced.
  DatabaseBuild(const std::string& connectPath, const std::vector<TableSchema>& tables,
                const std::string& tablePassword, bool overwrite);
  // Removes the unfinished database unless Finish ran.
  ~DatabaseBuild();
  DatabaseBuild(const DatabaseBuild&) = delete;
  DatabaseBuild& operator=(const DatabaseBuild&) = delete;

  // Opens `connection` on the database being built, as the connect path's kind.
  void Open(Connection& connection) const;
  // Puts the finished database in place of any old one (with the old one's log
  // files). REQUIRES: every connection opened by Open is closed.
  void Finish();

  // The file being built.
  const std::filesystem::path& BuildingFile() const { return building_; }

 private:
  std::string connectPath_;
  std::filesystem::path final_;
  std::filesystem::path building_;
  ConnectionKind kind_;
  bool overwrite_;
  bool finished_ = false;
  // Set for a database on a server (a postgresql:// connect path).
  std::unique_ptr<ServerBuild> server_;
};

}  // namespace payslip::db
