#pragma once

#include "platform/db/value.h"

namespace payslip::db {

// Orders values as the database sorts them: null, then numbers by value, then
// text by bytes without trailing blanks (as fixed-width columns compare), then
// blobs. Answers <0, 0 or >0.
int CompareValues(const Value& a, const Value& b);

}  // namespace payslip::db
