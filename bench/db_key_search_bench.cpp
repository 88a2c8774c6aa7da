// Key searches and detail links on a large table: what the line builder does
// several times for every transaction row. Prints searches per second.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

using namespace payslip;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Codes are padded to six digits while i is below 900000, so string order matches numeric order.
// For example, i 42 gives E100042.
std::string Employee(int i) { return "E" + std::to_string(100000 + i); }

}  // namespace

int main(int argc, char** argv) {
  // Defaults to 10000 employees, which gives 300000 rows at 30 rows each.
  const int employees = argc > 1 ? std::stoi(argv[1]) : 10000;
  const int rowsPerEmployee = 30;
  const std::string path =
      (std::filesystem::temp_directory_path() / "payslip-key-search-bench.add").string();
  using enum db::FieldType;
  db::CreateDatabase(path,
                     {{"P_DTRXAW",
                       {{"PERIOD", kText, 6},
                        {"CYCLE", kText, 1},
                        {"EMPCODE", kText, 12},
                        {"ALLW_DED_CODE", kText, 8},
                        {"NO", kAutoInc},
                        {"AMOUNT", kMoney}},
                       {{"PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;NO"}},
                       false}},
                     "", true);
  db::Connection connection;
  connection.connectPath = path;
  connection.Open();

  auto start = Clock::now();
  {
    auto insert = connection.Db().Prepare(
        "INSERT INTO P_DTRXAW (PERIOD, CYCLE, EMPCODE, ALLW_DED_CODE, AMOUNT) "
        "VALUES ('202406', 'E', :E, :C, 12.5)");
    // A single transaction wraps all the inserts, so the fill timing is not dominated by a commit
    // per row.
    connection.BeginTransaction();
    for (int e = 0; e < employees; ++e) {
      insert->Bind("E", Employee(e));
      for (int r = 0; r < rowsPerEmployee; ++r) {
        insert->Reset();
        insert->Bind("C", "A" + std::to_string(r));
        insert->Step();
      }
    }
    connection.Commit();
  }
  const int rows = employees * rowsPerEmployee;
  std::printf("filled %d rows in %.2f s\n", rows, Seconds(start));

  db::Table table(connection, "TableDTrxAW");
  table.tableName = "P_DTRXAW";
  table.SetIndexFieldNames("PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;NO");
  table.Open();
  start = Clock::now();
  int found = 0;
  for (int e = 0; e < employees; ++e) {
    // Stepping by 7919 modulo the count scatters the lookups. With 10000 employees, e 1 gives
    // E107919 and e 2 gives E105838. A17 is one of the codes A0 to A29 inserted for every
    // employee, so every search should find a row.
    found += table.FindKey({"202406", "E", Employee((e * 7919) % employees), "A17"});
  }
  double elapsed = Seconds(start);
  std::printf("key search: %d searches (%d found) in %.3f s, %.0f per second\n", employees, found,
              elapsed, employees / elapsed);

  // One header row for each period, cycle and employee. Setting masterFields limits the table to
  // the current header's rows as the query moves.
  db::Query headers(connection, "QueryP_HTRX");
  headers.sql.Add("SELECT DISTINCT PERIOD, CYCLE, EMPCODE FROM P_DTRXAW ORDER BY EMPCODE");
  db::DataSource source(&headers);
  table.masterFields = "PERIOD;CYCLE;EMPCODE";
  table.SetMasterSource(&source);
  headers.Open();
  start = Clock::now();
  long long seen = 0;
  for (; !headers.Eof(); headers.Next()) {
    for (table.First(); !table.Eof(); table.Next()) ++seen;
  }
  elapsed = Seconds(start);
  std::printf("detail walk: %d masters, %lld detail rows in %.3f s, %.0f masters per second\n",
              employees, seen, elapsed, employees / elapsed);
  std::filesystem::remove(path);
  // The exit status is zero only when the detail walk visited exactly as many rows as were
  // inserted.
  return seen == rows ? 0 : 1;
}
