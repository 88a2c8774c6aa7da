#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/value.h"

namespace payslip::db {

class Connection;
class DataSource;
class RowSource;
struct Row;

enum class DataSetState { kInactive, kBrowse, kEdit, kInsert };

// Options of Locate.
struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // text values match as prefixes
};

// A set of records with a current record, as tables and queries share it:
// navigation, fields, editing that writes through, index orders with key
// searches and ranges, and master/detail links. Key searches and ranges use
// the index order (IndexFieldNames) and cost a lookup, not a scan.
class DataSet {
 public:
  explicit DataSet(Connection& connection, std::string name = {});
  virtual ~DataSet();
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  // Name used in messages ("TableCode").
  const std::string& Name() const { return name_; }
  Connection& GetConnection() const { return connection_; }

  // Events, called synchronously.
  std::function<void(DataSet&)> beforeOpen;
  std::function<void(DataSet&)> afterOpen;
  std::function<void(DataSet&)> afterScroll;
  std::function<void(DataSet&)> onNewRecord;
  std::function<void(DataSet&)> beforePost;
  // Row filter: rows it rejects are skipped while `filtered` is set.
  std::function<bool(DataSet&)> onFilterRecord;
  bool filtered = false;
  // A read-only data set refuses Insert, Append, Edit and Delete.
  bool readOnly = false;
  // A detail that reads ahead: on a master move to a record whose rows it has not
  // read, it reads those of this many master records from there in one statement
  // (a round trip to a database server each), and later moves within them read
  // nothing. For details no one writes while they are read; a Refresh or a write
  // through the detail reads again.
  int linkReadAhead = 0;
  // Set before Open on a data set no one writes while it is open (the settings a run
  // looks up again and again): an exact key search made before is answered from the
  // rows it read then, where each read is a round trip to a database server. A
  // Refresh reads again.
  bool keepKeySearches = false;

  void Open();
  void Close();
  bool Active() const { return state_ != DataSetState::kInactive; }
  DataSetState State() const { return state_; }

  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof();
  bool Bof();
  bool IsEmpty();
  // Number of records in the data set (within its range, link and filter).
  std::int64_t RecordCount();
  // Reads the records again, staying on the current record when it still exists.
  void Refresh();

  // Staging, for a run that fills a scope of a table it emptied itself and that no one
  // else writes (a user's lines under the user lock), where each write to a database
  // server would be a round trip: the records posted from now on are held in memory,
  // and only they are shown, until WriteStaged writes them together, in the order
  // they were first posted. Their row ids and auto-increment values are provisional.
  // Close drops what is staged. REQUIRES: an open live data set showing no record.
  void StageWrites();
  // Writes the staged records and forgets them; staging goes on.
  void WriteStaged();
  // Writes the staged records and shows the table again.
  void EndStaging();

  // Fields of the current record. FieldByName raises a DbError naming a missing
  // field; FindField answers nullptr.
  Field& FieldByName(std::string_view name);
  Field* FindField(std::string_view name);
  const std::vector<std::unique_ptr<Field>>& Fields() const { return fields_; }

  void Insert();
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();

  // Moves to the first record (in the current order) whose fields equal `values`.
  bool Locate(const std::vector<std::pair<std::string, Value>>& values, LocateOptions options = {});

  // Index order, as "FIELD1;FIELD2". Changing it keeps the current record.
  void SetIndexFieldNames(std::string fields);
  const std::string& IndexFieldNames() const { return indexFieldNames_; }
  // Key search on a prefix of the index order: moves to the first record whose
  // leading index fields equal `key` and answers true, or answers false and
  // leaves the current record where it was.
  bool FindKey(const std::vector<Value>& key);
  // Moves to the first record whose leading index fields are >= `key`.
  void FindNearest(const std::vector<Value>& key);
  // Restricts the records to those whose leading index fields lie between `start`
  // and `end` (inclusive, compared on as many fields as given).
  void SetRange(const std::vector<Value>& start, const std::vector<Value>& end);
  void CancelRange();

  // Master/detail: while attached, only records whose link fields equal the
  // master's `masterFields` ("PERIOD;CYCLE;EMPCODE") in the master's current
  // record are seen, and they follow the master as it moves. The link fields are
  // the leading fields of the index order, or the same names when it has fewer.
  std::string masterFields;
  void SetMasterSource(DataSource* source);
  DataSource* MasterSource() const { return masterSource_; }

  // Table passwords (free-table connections): for every encrypted table read.
  void EnableEncryption(std::string password);
  // For one table by name ("P_HTRX.ADT").
  void AddTablePassword(std::string table, std::string password);

 protected:
  // The record source the data set reads; made on Open.
  virtual std::unique_ptr<RowSource> MakeSource() = 0;
  // Raises a DbError unless the data set may read what it reads (table
  // passwords); called once per Open, before the first record is read.
  virtual void CheckAccess() {}
  // Passwords given to this data set that apply to `table`.
  std::vector<std::string> PasswordsFor(std::string_view table) const;

 private:
  friend class Field;
  friend class DataSource;
  void CheckActive() const;
  void CheckEditable() const;
  void CheckBrowseMode();
  void EnsurePositioned();
  void Settle(bool found, Row&& row, bool forward);
  void Scrolled();
  void NotifyLinks();
  void MasterChanged();
  void ApplyBounds();
  // The stored values of `names` in up to `count` records after the current one
  // that the source holds already.
  std::vector<std::vector<Value>> ValuesAhead(const std::vector<std::string>& names, int count);
  void BuildFields();
  const Value& CurrentValue(int index);
  void SetCurrentValue(int index, Value value);
  bool Accepts();
  bool Step(bool forward);
  [[noreturn]] void Fail(const std::string& message) const;

  Connection& connection_;
  std::string name_;
  DataSetState state_ = DataSetState::kInactive;
  std::string indexFieldNames_;
  DataSource* masterSource_ = nullptr;
  std::vector<DataSource*> linkedSources_;  // sources that make this a master
  std::vector<std::string> encryptionPasswords_;
  std::vector<std::pair<std::string, std::string>> tablePasswords_;
  std::unique_ptr<RowSource> source_;
  std::unique_ptr<RowSource> liveSource_;  // while staging
  std::vector<std::unique_ptr<Field>> fields_;
  std::unique_ptr<Row> current_;
  std::unique_ptr<Row> edit_;  // the record being edited or inserted
  bool hasRecord_ = false;
  bool bof_ = true;
  bool eof_ = true;
  bool positioned_ = false;  // first read done since Open or a master move
  bool hasRange_ = false;
  std::vector<Value> rangeStart_, rangeEnd_;
};

// Joins a master data set to its details: the details follow the master's
// current record.
class DataSource {
 public:
  explicit DataSource(DataSet* dataSet = nullptr);
  ~DataSource();
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  DataSet* GetDataSet() const { return dataSet_; }
  void SetDataSet(DataSet* dataSet);

 private:
  friend class DataSet;
  void Attach(DataSet* detail);
  void Detach(DataSet* detail);
  void NotifyDetails();

  DataSet* dataSet_ = nullptr;
  std::vector<DataSet*> details_;
};

}  // namespace payslip::db
