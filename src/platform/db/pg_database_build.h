#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/schema.h"

namespace payslip::db {

class PgSession;

// A payroll database built on a server in a schema of its own beside the schema it is
// meant for, and moved there in one transaction only when complete: an error or an
// interruption leaves the old tables as they were and drops the unfinished schema.
class ServerBuild {
 public:
  // Checks the target schema of `connectPath` (a postgresql:// path): payroll tables
  // there are a DbError unless `overwrite` is set; a table of the same name that is
  // not a payroll table is never replaced. Then creates `tables` in the building schema.
  ServerBuild(const std::string& connectPath, const std::vector<TableSchema>& tables,
              const std::string& tablePassword, bool overwrite);
  ~ServerBuild();
  ServerBuild(const ServerBuild&) = delete;
  ServerBuild& operator=(const ServerBuild&) = delete;

  // The connect path that reaches the tables being built.
  const std::string& BuildingPath() const { return buildingPath_; }
  // Replaces the payroll tables of the target schema with the built ones.
  void Finish();

 private:
  std::unique_ptr<PgSession> session_;
  std::string connectPath_;
  std::string target_;
  std::string building_;
  std::string buildingPath_;
  bool overwrite_;
  bool finished_ = false;
};

}  // namespace payslip::db
