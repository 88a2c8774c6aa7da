// Stepping through a live query must cost the same however many rows lie outside
// its condition: the line builder steps per employee over tables of every employee.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "db_fixture.h"

namespace payslip::db::testing {
namespace {

class KeysetWalkTest : public DbTest {
 protected:
  // Writes `employees` employees with three codes each in `period`, cycle E.
  void AddPeriod(const std::string& period, int employees) {
    connection_.BeginTransaction();
    Query insert(connection_, "Insert");
    insert.sql.Add(
        "INSERT INTO TRX (PERIOD,CYCLE,EMPCODE,CODE,AMOUNT) "
        "VALUES (:PERIOD,'E',:EMPCODE,:CODE,-1)");
    insert.EnableEncryption(kPassword);
    insert.ParamByName("PERIOD").SetText(period);
    for (int i = 1; i <= employees; ++i) {
      for (const char* code : {"CDAC", "LOAN", "UNION"}) {
        insert.ParamByName("EMPCODE").SetText(Employee(i));
        insert.ParamByName("CODE").SetText(code);
        insert.ExecSQL();
      }
    }
    connection_.Commit();
  }

  static std::string Employee(int i) {
    std::string number = std::to_string(i);
    return "E" + std::string(5 - number.size(), '0') + number;
  }

  // The virtual machine steps the database took so far for the data sets' reads of
  // stored rows: a measure of rows visited that does not depend on the machine.
  std::int64_t ReadSteps() {
    auto statement = connection_.Db().Prepare(
        "SELECT coalesce(sum(nstep), 0) FROM sqlite_stmt WHERE sql LIKE 'SELECT rowid,%'");
    statement->Step();
    return std::get<std::int64_t>(statement->Column(0));
  }
};

// A deletion steps on to the next row of the order, here inside a period that the
// query's own condition fixes.
TEST_F(KeysetWalkTest, DeletingCostsTheSameInASmallAndALargePeriod) {
  AddPeriod("202405", 20);
  AddPeriod("202406", 2000);
  auto deleteCost = [&](const std::string& period, const std::string& employee) {
    Query lines(connection_, "Lines");
    lines.sql.Add("SELECT * FROM TRX WHERE PERIOD=:PERIOD");
    lines.EnableEncryption(kPassword);
    lines.ParamByName("PERIOD").SetText(period);
    lines.SetIndexFieldNames("PERIOD;CYCLE;EMPCODE;CODE");
    lines.Open();
    EXPECT_TRUE(lines.FindKey({period, "E", employee, "LOAN"}));
    const std::int64_t before = ReadSteps();
    lines.Delete();
    const std::int64_t cost = ReadSteps() - before;
    EXPECT_EQ(lines.FieldByName("EMPCODE").AsText(), employee);
    EXPECT_EQ(lines.FieldByName("CODE").AsText(), "UNION");
    return cost;
  };
  const std::int64_t small = deleteCost("202405", Employee(20));
  const std::int64_t large = deleteCost("202406", Employee(2000));
  EXPECT_LT(large, 2 * small + 100) << "small period " << small << ", large " << large;
}

// One employee's entries of one cycle, walked to their end as the deduction writer
// does once per employee.
TEST_F(KeysetWalkTest, WalkingOneEmployeeCostsTheSameWhateverFollows) {
  AddPeriod("202405", 20);
  AddPeriod("202406", 2000);
  auto walkCost = [&](const std::string& period) {
    Query entries(connection_, "Entries");
    entries.sql.Add("SELECT EMPCODE,CODE,AMOUNT FROM TRX");
    entries.sql.Add("WHERE AMOUNT < 0 AND PERIOD = :PERIOD AND EMPCODE=:EMPCODE and ");
    entries.sql.Add("   ( ( TRX.\"CYCLE\" = 'E' )     ");
    entries.sql.Add("  )");
    entries.sql.Add("order by EMPCODE,CODE");
    entries.EnableEncryption(kPassword);
    entries.ParamByName("PERIOD").SetText(period);
    entries.ParamByName("EMPCODE").SetText(Employee(1));
    const std::int64_t before = ReadSteps();
    entries.Open();
    std::vector<std::string> codes;
    for (; !entries.Eof(); entries.Next()) codes.push_back(entries.FieldByName("CODE").AsText());
    EXPECT_EQ(codes, (std::vector<std::string>{"CDAC", "LOAN", "UNION"}));
    return ReadSteps() - before;
  };
  const std::int64_t small = walkCost("202405");
  const std::int64_t large = walkCost("202406");
  EXPECT_LT(large, 2 * small + 100) << "small period " << small << ", large " << large;
}

// The walks that read arm by arm still see every row once, in order, both ways.
TEST_F(KeysetWalkTest, StepsAcrossPagesForwardAndBackward) {
  AddPeriod("202406", 100);  // 300 rows: more than two pages
  Query rows(connection_, "Rows");
  rows.sql.Add("SELECT * FROM TRX WHERE PERIOD=:PERIOD");
  rows.EnableEncryption(kPassword);
  rows.ParamByName("PERIOD").SetText("202406");
  rows.SetIndexFieldNames("PERIOD;CYCLE;EMPCODE;CODE");
  rows.Open();
  std::vector<std::string> forward, backward;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    forward.push_back(rows.FieldByName("EMPCODE").AsText() + rows.FieldByName("CODE").AsText());
  }
  for (rows.Last(); !rows.Bof(); rows.Prior()) {
    backward.insert(backward.begin(),
                    rows.FieldByName("EMPCODE").AsText() + rows.FieldByName("CODE").AsText());
  }
  ASSERT_EQ(forward.size(), 300u);
  EXPECT_EQ(forward.front(), "E00001CDAC");
  EXPECT_EQ(forward[4], "E00002LOAN");
  EXPECT_EQ(forward.back(), "E00100UNION");
  EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end()));
  EXPECT_EQ(backward, forward);
}

}  // namespace
}  // namespace payslip::db::testing
