#include "platform/db/user_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "db_fixture.h"
#include "platform/db/db_error.h"

namespace payslip::db::testing {
namespace {

class UserLockTest : public DbTest {};

TEST_F(UserLockTest, OneHolderPerUserAndJob) {
  Connection other;
  other.connectPath = path_;
  other.Open();
  std::unique_ptr<UserLock> admin = TryLockUser(connection_, "lines", "ADMIN");
  ASSERT_NE(admin, nullptr);
  EXPECT_EQ(admin->UserId(), "ADMIN");
  // Another connection, and the same user written with trailing blanks: refused.
  EXPECT_EQ(TryLockUser(other, "lines", "ADMIN"), nullptr);
  EXPECT_EQ(TryLockUser(connection_, "lines", "ADMIN   "), nullptr);
  // Other users, and other jobs of the same user, go on.
  EXPECT_NE(TryLockUser(other, "lines", "CLERK"), nullptr);
  EXPECT_NE(TryLockUser(other, "lines", "admin"), nullptr);
  EXPECT_NE(TryLockUser(other, "advice", "ADMIN"), nullptr);
  // Released with its holder.
  admin.reset();
  EXPECT_NE(TryLockUser(other, "lines", "ADMIN"), nullptr);
}

TEST_F(UserLockTest, DiesWithAKilledProcess) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child only takes the lock: it makes no database call on the parent's handle.
    std::unique_ptr<UserLock> lock;
    try {
      lock = TryLockUser(connection_, "lines", "ADMIN");
    } catch (const DbError&) {
    }
    const char state = lock ? 'Y' : 'N';
    (void)!write(ready[1], &state, 1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  close(ready[0]);
  EXPECT_EQ(state, 'Y');
  EXPECT_EQ(TryLockUser(connection_, "lines", "ADMIN"), nullptr);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  // A server learns of its client's death a moment after the process is gone.
  std::unique_ptr<UserLock> after;
  for (int attempt = 0; attempt < 200 && !after; ++attempt) {
    after = TryLockUser(connection_, "lines", "ADMIN");
    if (!after) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(after, nullptr);
}

TEST_F(UserLockTest, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
  const std::string file = UserLockFile(connection_.DatabaseFile(), "lines", "ADMIN");
  std::filesystem::create_directory(file);
  try {
    TryLockUser(connection_, "lines", "ADMIN");
    FAIL() << "no error";
  } catch (const DbError& error) {
    EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
  }
}

TEST(UserLockFile, NamesTheDatabaseTheJobAndTheUser) {
  struct Case {
    const char* user;
    const char* file;
  };
  const Case cases[] = {
      {"ADMIN", "/data/payroll.db.lines-ADMIN.lock"},
      {"ADMIN   ", "/data/payroll.db.lines-ADMIN.lock"},
      {"J.DOE_1-2", "/data/payroll.db.lines-J%2EDOE_1-2.lock"},
      {"a/b c", "/data/payroll.db.lines-a%2Fb%20c.lock"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserLockFile("/data/payroll.db", "lines", c.user), c.file) << c.user;
  }
}

}  // namespace
}  // namespace payslip::db::testing
