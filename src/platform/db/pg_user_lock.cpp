#include "platform/db/pg_user_lock.h"

#include "platform/db/names.h"
#include "platform/db/pg_session.h"
#include "platform/db/server_path.h"

namespace payslip::db {
namespace {

class ServerUserLock : public UserLock {
 public:
  ServerUserLock(std::unique_ptr<PgSession> session, std::string userId)
      : session_(std::move(session)), userId_(std::move(userId)) {}

  const std::string& UserId() const override { return userId_; }

 private:
  // Closing the session releases the lock.
  std::unique_ptr<PgSession> session_;
  std::string userId_;
};

}  // namespace

std::unique_ptr<UserLock> TryLockServerUser(const std::string& connectPath, std::string_view job,
                                            std::string_view userId) {
  auto session = std::make_unique<PgSession>(ParseServerPath(connectPath).conninfo);
  const std::string user(TrimRight(userId));
  // The key names the schema too: databases of two companies on one server never meet.
  std::optional<std::string> taken = session->Scalar(
      "SELECT pg_try_advisory_lock(hashtextextended("
      "coalesce(current_schema(), '') || '/payslip/' || $1 || '/' || $2, 0))",
      {std::string(job), user});
  if (!taken || *taken != "t") return nullptr;
  return std::make_unique<ServerUserLock>(std::move(session), user);
}

}  // namespace payslip::db
