#pragma once

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/db/pg_schema.h"
#include "platform/db/pg_session.h"
#include "platform/db/server_path.h"

// The test server: its connect path is in PAYSLIP_TEST_PG (the test command starts one,
// see scripts/pg-test-server.sh). A test that needs it and finds none fails.
namespace payslip::testing {

inline std::string TestServerPath() {
  const char* path = std::getenv("PAYSLIP_TEST_PG");
  if (path == nullptr || *path == '\0') {
    throw std::runtime_error(
        "PAYSLIP_TEST_PG is not set: run the tests through ctest or "
        "scripts/pg-test-server.sh run COMMAND");
  }
  return path;
}

// A fresh, empty schema of the test server, answered as the connect path that reaches it
// (its tables as free tables when `freeTables`).
inline std::string FreshServerPath(bool freeTables = false) {
  static int counter = 0;
  const std::string base = TestServerPath();
  const std::string schema = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  db::PgSession session(base);
  session.Execute("DROP SCHEMA IF EXISTS " + db::PgName(schema) + " CASCADE");
  session.Execute("CREATE SCHEMA " + db::PgName(schema));
  return db::WithSearchPath(base, schema) + (freeTables ? "&tables=free" : "");
}

}  // namespace payslip::testing
