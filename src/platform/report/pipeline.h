#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types/date_time.h"
#include "platform/types/money.h"

namespace payslip::db {
class DataSet;
}

namespace payslip::report {

enum class FieldKind { kText, kNumber, kDate };

// One field value of the current record, as the engine prints and sums it.
struct FieldValue {
  FieldKind kind = FieldKind::kText;
  std::string text;          // the value as stored ("2024-06-28", "1234.5")
  Money number;              // kNumber
  std::optional<Date> date;  // kDate
};

// The engine's only way to data: a cursor over records. The engine never sees SQL.
class Pipeline {
 public:
  explicit Pipeline(std::string name) : name_(std::move(name)) {}
  virtual ~Pipeline() = default;
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  const std::string& Name() const { return name_; }

  virtual void First() = 0;
  // Moves on; at the end Eof() turns true and the last record stays current.
  virtual void Next() = 0;
  virtual void Prior() = 0;
  virtual bool Eof() = 0;
  // True when the records have a field `name`.
  virtual bool HasField(std::string_view name) = 0;
  // The field of the current record. Throws ReportError naming a missing field:
  // a payslip with a silently empty field is a wrong payslip.
  virtual FieldValue Value(std::string_view name) = 0;

 private:
  std::string name_;
};

// A pipeline over a data set of the database client. The data set stays owned
// by its creator and must be open when the report prints.
class DataSetPipeline final : public Pipeline {
 public:
  DataSetPipeline(std::string name, db::DataSet& dataSet)
      : Pipeline(std::move(name)), dataSet_(dataSet) {}
  db::DataSet& DataSet() const { return dataSet_; }

  void First() override;
  void Next() override;
  void Prior() override;
  bool Eof() override;
  bool HasField(std::string_view name) override;
  FieldValue Value(std::string_view name) override;

 private:
  db::DataSet& dataSet_;
};

}  // namespace payslip::report
