#pragma once

#include <string>

#include "platform/db/data_set.h"

namespace payslip::db {

// A table opened by name ("EMP_BNK.ADT" or "EMP_BNK"), read in its index order.
class Table : public DataSet {
 public:
  using DataSet::DataSet;

  std::string tableName;

 protected:
  std::unique_ptr<RowSource> MakeSource() override;
  void CheckAccess() override;
};

}  // namespace payslip::db
