/*
 * Serves a statement's result through the RowSource interface while holding just two rows. Step
 * pulls one record into current_ and moves the old one to previous_. First, Next and Prior answer
 * from those two rows, and any request further back or any write throws a DbError.
 */
#include "platform/db/forward_source.h"

#include <string>

#include "platform/db/db_error.h"

namespace payslip::db {

ForwardSource::ForwardSource(Statement& statement) : statement_(statement) {
  const int count = statement.ColumnCount();
  for (int i = 0; i < count; ++i) {
    ColumnInfo column;
    column.name = statement.ColumnName(i);
    column.type = TypeOfDeclaration(statement.ColumnDeclaration(i), &column.width);
    columns_.push_back(std::move(column));
  }
}

void ForwardSource::Refuse(const char* what) const {
  throw DbError(std::string("A result read forward only cannot ") + what, statement_.Sql());
}

bool ForwardSource::Step() {
  // Once the statement has run out, it is not stepped again until First resets it.
  if (atEnd_) return false;
  stepped_ = true;
  if (!statement_.Step()) {
    atEnd_ = true;
    return false;
  }
  previous_ = std::move(current_);
  current_ = Row();
  // Positions count from 0, since position_ starts at -1.
  current_.position = ++position_;
  current_.values.reserve(columns_.size());
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    current_.values.push_back(statement_.Column(i));
  }
  return true;
}

bool ForwardSource::First(Row& out) {
  // At position 0 the held record is already the first. Otherwise the statement is reset, but only
  // if it was ever stepped, and is read again.
  if (position_ != 0) {
    if (stepped_) statement_.Reset();
    position_ = -1;
    atEnd_ = false;
    current_ = previous_ = Row();
    if (!Step()) return false;
  }
  out = current_;
  return true;
}

bool ForwardSource::Next(const Row& from, Row& out) {
  // A caller on previous_ gets current_ without stepping: with position_ 5, a row from 4 yields
  // the row at 5.
  if (from.position == position_ - 1) {
    out = current_;
    return true;
  }
  if (from.position != position_) Refuse("go back more than one record");
  if (!Step()) return false;
  out = current_;
  return true;
}

bool ForwardSource::Prior(const Row& from, Row& out) {
  if (from.position <= 0) return false;
  // Only the current record can go back, to previous_; the first record has none.
  if (from.position != position_) Refuse("go back more than one record");
  out = previous_;
  return true;
}

bool ForwardSource::Last(Row&) { Refuse("move to its last record"); }
bool ForwardSource::Seek(const std::vector<Value>&, bool, Row&) { Refuse("search by key"); }
std::int64_t ForwardSource::Count() { Refuse("count its records"); }

void ForwardSource::SetOrder(const std::vector<std::string>& fields) {
  if (!fields.empty()) Refuse("be ordered again");
}

void ForwardSource::SetBounds(const KeyBounds& bounds) {
  if (bounds.hasRange || bounds.linked) Refuse("take a range or a master");
}

std::int64_t ForwardSource::Insert(const std::vector<Value>&) {
  throw DbError("The result of this query is read-only");
}
void ForwardSource::Update(std::int64_t, const std::vector<Value>&, const std::vector<Value>&) {
  throw DbError("The result of this query is read-only");
}
void ForwardSource::Delete(std::int64_t) { throw DbError("The result of this query is read-only"); }

}  // namespace payslip::db
