/*
 * A cursor over the RowSource that MakeSource builds, with a current row, bof/eof flags, a state
 * (inactive, browse, edit, insert) and an edit buffer. Reading is lazy: Open and a master change
 * only mark the set unpositioned, and the first read calls EnsurePositioned. An onFilterRecord
 * handler is applied while stepping, by making each candidate current and asking it. A DataSource
 * links a data set to its details: each scroll runs NotifyLinks, then NotifyDetails, then
 * MasterChanged on each detail, which rebuilds its key bounds from the master's current values.
 * StageWrites swaps in a staging source until EndStaging writes it out and restores the live one.
 */
#include "platform/db/data_set.h"

#include <algorithm>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/row_source.h"
#include "platform/db/value_order.h"

namespace payslip::db {
namespace {

// Returned by reference when there is no record, so it must outlive every call.
const Value kNull{};

// Non-text on either side falls back to CompareValues. Text is trimmed on the right and may be
// upper-cased; partialKey asks for a prefix. E.g. stored "SMITH   " and wanted "sm", with both
// options on: "SMITH" starts with "SM", a match.
bool TextMatches(const Value& stored, const Value& wanted, LocateOptions options) {
  const auto* storedText = std::get_if<std::string>(&stored);
  const auto* wantedText = std::get_if<std::string>(&wanted);
  if (!storedText || !wantedText) return CompareValues(stored, wanted) == 0;
  std::string a(TrimRight(*storedText)), b(TrimRight(*wantedText));
  if (options.caseInsensitive) {
    a = UpperCase(a);
    b = UpperCase(b);
  }
  return options.partialKey ? a.rfind(b, 0) == 0 : a == b;
}

// Key values compare as the fixed-width columns store text: without trailing blanks.
std::vector<Value> StoredForm(std::vector<Value> key) {
  for (Value& value : key) {
    // E.g. "A01  " becomes "A01"; values that are not text are left as they are.
    if (auto* text = std::get_if<std::string>(&value)) text->resize(TrimRight(*text).size());
  }
  return key;
}

// The values of a Locate in index order when their fields are the leading fields of
// `order` (in any order); nullopt otherwise.
std::optional<std::vector<Value>> LeadingKey(
    const std::vector<std::pair<std::string, Value>>& values,
    const std::vector<std::string>& order) {
  // Nothing to search, or more values than there are index fields: no key.
  if (values.empty() || values.size() > order.size()) return std::nullopt;
  std::vector<Value> key;
  // For order EMPNO,PERIOD,CODE and values {PERIOD=3, EMPNO="A"}, the key is {"A",3}. With EMPNO
  // given twice and order EMPNO,PERIOD, PERIOD is never found, so the result is nullopt.
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto match = std::find_if(values.begin(), values.end(),
                              [&](const auto& value) { return SameName(value.first, order[i]); });
    if (match == values.end()) return std::nullopt;
    key.push_back(match->second);
  }
  return key;
}

}  // namespace

DataSet::DataSet(Connection& connection, std::string name)
    : connection_(connection), name_(std::move(name)), current_(std::make_unique<Row>()) {}

DataSet::~DataSet() {
  // Unlinks both ways so that neither the master nor a data source is left with a pointer to this
  // set.
  if (masterSource_) masterSource_->Detach(this);
  for (DataSource* source : linkedSources_) source->dataSet_ = nullptr;
}

void DataSet::Fail(const std::string& message) const {
  throw DbError(name_.empty() ? message : name_ + ": " + message);
}

void DataSet::CheckActive() const {
  if (!Active()) Fail("Cannot perform this operation on a closed dataset");
}

void DataSet::CheckEditable() const {
  CheckActive();
  // Either the readOnly flag or a source that cannot be edited refuses writes.
  if (readOnly || !source_->Editable()) Fail("Cannot modify a read-only dataset");
}

void DataSet::CheckBrowseMode() {
  CheckActive();
  // Moving away from edit or insert posts the buffer; it is not discarded.
  if (state_ == DataSetState::kEdit || state_ == DataSetState::kInsert) Post();
}

void DataSet::Open() {
  if (Active()) return;
  if (beforeOpen) beforeOpen(*this);
  source_ = MakeSource();
  if (keepKeySearches) source_->KeepKeySearches();
  BuildFields();
  // The order is set before the bounds, because ApplyBounds takes its link fields from the index
  // order.
  if (!indexFieldNames_.empty()) source_->SetOrder(SplitFieldNames(indexFieldNames_));
  ApplyBounds();
  state_ = DataSetState::kBrowse;
  positioned_ = false;
  // The first record is read only at the EnsurePositioned below, after afterOpen.
  hasRecord_ = false;
  // Handlers may give the table password here, before the first record is read.
  if (afterOpen) afterOpen(*this);
  EnsurePositioned();
}

void DataSet::Close() {
  if (!Active()) return;
  state_ = DataSetState::kInactive;
  fields_.clear();
  source_.reset();
  liveSource_.reset();
  edit_.reset();
  *current_ = Row();
  hasRecord_ = false;
  bof_ = eof_ = true;
  // Details see a closed master and reset their bounds to empty link values.
  NotifyLinks();
}

void DataSet::BuildFields() {
  fields_.clear();
  const std::vector<ColumnInfo>& columns = source_->Columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ColumnInfo& column = columns[i];
    // The field index is the column position in Row::values.
    fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(i), column.name, column.type,
                                              column.width));
  }
}

void DataSet::EnsurePositioned() {
  if (positioned_ || !Active()) return;
  CheckAccess();
  positioned_ = true;
  Row row;
  bool found = source_->First(row);
  Settle(found, std::move(row), true);
}

// Takes `row` (when found) as the current record, skips rows the filter rejects in
// the direction of travel, and tells handlers and details.
void DataSet::Settle(bool found, Row&& row, bool forward) {
  if (found) {
    *current_ = std::move(row);
    hasRecord_ = true;
    bof_ = eof_ = false;
    // When Step finds no further row, the current row stays on the last rejected one; the check
    // below clears it.
    while (!Accepts()) {
      if (!Step(forward)) break;
    }
  } else {
    *current_ = Row();
    hasRecord_ = false;
    bof_ = eof_ = true;
  }
  if (hasRecord_ && !Accepts()) {
    // Nothing in that direction passes the filter: the set is empty.
    *current_ = Row();
    hasRecord_ = false;
    bof_ = eof_ = true;
  }
  Scrolled();
}

bool DataSet::Accepts() {
  return !hasRecord_ || !filtered || !onFilterRecord || onFilterRecord(*this);
}

bool DataSet::Step(bool forward) {
  Row row;
  // Next and Prior are asked relative to the current row.
  bool found = forward ? source_->Next(*current_, row) : source_->Prior(*current_, row);
  if (found) *current_ = std::move(row);
  return found;
}

void DataSet::Scrolled() {
  if (afterScroll) afterScroll(*this);
  NotifyLinks();
}

// Details follow the record now current.
void DataSet::NotifyLinks() {
  for (DataSource* source : linkedSources_) source->NotifyDetails();
}

void DataSet::First() {
  CheckBrowseMode();
  // Reads the first row even when already positioned, unlike EnsurePositioned.
  CheckAccess();
  positioned_ = true;
  Row row;
  bool found = source_->First(row);
  Settle(found, std::move(row), true);
}

void DataSet::Last() {
  CheckBrowseMode();
  EnsurePositioned();
  Row row;
  bool found = source_->Last(row);
  Settle(found, std::move(row), false);
  // After Last, Next returns at once; bof_ stays false unless the set is empty.
  eof_ = true;
}

void DataSet::Next() {
  CheckBrowseMode();
  EnsurePositioned();
  // An empty set, or one already at its end, does not move.
  if (!hasRecord_ || eof_) return;
  // If no later row passes the filter, the last accepted row is restored and only eof_ changes,
  // with no scroll notice.
  Row saved = *current_;
  bool moved = false;
  while (Step(true)) {
    if (Accepts()) {
      moved = true;
      break;
    }
  }
  if (moved) {
    bof_ = false;
    Scrolled();
  } else {
    *current_ = std::move(saved);
    eof_ = true;
  }
}

void DataSet::Prior() {
  CheckBrowseMode();
  EnsurePositioned();
  if (!hasRecord_ || bof_) return;
  Row saved = *current_;
  bool moved = false;
  while (Step(false)) {
    if (Accepts()) {
      moved = true;
      break;
    }
  }
  if (moved) {
    eof_ = false;
    Scrolled();
  } else {
    *current_ = std::move(saved);
    bof_ = true;
  }
}

bool DataSet::Eof() {
  if (!Active()) return true;
  EnsurePositioned();
  return eof_;
}

bool DataSet::Bof() {
  if (!Active()) return true;
  EnsurePositioned();
  return bof_;
}

bool DataSet::IsEmpty() {
  if (!Active()) return true;
  EnsurePositioned();
  // During an insert the set counts as not empty even with no stored record.
  return !hasRecord_ && state_ != DataSetState::kInsert;
}

std::int64_t DataSet::RecordCount() {
  CheckActive();
  EnsurePositioned();
  if (!(filtered && onFilterRecord)) return source_->Count();
  // A filter is code: count by walking the records, keeping the current one.
  Row saved = *current_;
  const bool savedRecord = hasRecord_, savedBof = bof_, savedEof = eof_;
  std::int64_t count = 0;
  Row row;
  for (bool found = source_->First(row); found;) {
    *current_ = row;
    hasRecord_ = true;
    if (onFilterRecord(*this)) ++count;
    Row next;
    found = source_->Next(row, next);
    row = std::move(next);
  }
  *current_ = std::move(saved);
  hasRecord_ = savedRecord;
  bof_ = savedBof;
  eof_ = savedEof;
  return count;
}

void DataSet::StageWrites() {
  CheckActive();
  CheckBrowseMode();
  CheckEditable();
  // Already staging: nothing to do.
  if (liveSource_) return;
  std::unique_ptr<RowSource> staging = source_->Staging();
  if (!staging) Fail("The records of " + name_ + " cannot be staged");
  if (!IsEmpty()) Fail("Only a data set showing no record can stage its writes");
  if (!indexFieldNames_.empty()) staging->SetOrder(SplitFieldNames(indexFieldNames_));
  // The live source is parked in liveSource_ and the staging source takes its place, with the same
  // order and bounds.
  liveSource_ = std::move(source_);
  source_ = std::move(staging);
  ApplyBounds();
  First();
}

void DataSet::WriteStaged() {
  if (!liveSource_) return;
  CheckBrowseMode();
  // Writes the staged rows through the staging source and then rereads from the first record.
  source_->WriteStaged();
  First();
}

void DataSet::EndStaging() {
  if (!liveSource_) return;
  WriteStaged();
  source_ = std::move(liveSource_);
  // Invalidated because the live source may still hold rows read before the staged ones were
  // written.
  source_->Invalidate();
  if (!indexFieldNames_.empty()) source_->SetOrder(SplitFieldNames(indexFieldNames_));
  ApplyBounds();
  First();
}

void DataSet::Refresh() {
  CheckBrowseMode();
  source_->Invalidate();
  // Stays on the current record when it can still be reread; otherwise goes back to First.
  if (hasRecord_ && source_->Reread(*current_)) {
    Scrolled();
  } else {
    First();
  }
}

Field& DataSet::FieldByName(std::string_view name) {
  if (Field* field = FindField(name)) return *field;
  // Fail always throws, so no value is returned here.
  Fail("Field '" + std::string(name) + "' not found");
}

Field* DataSet::FindField(std::string_view name) {
  for (const auto& field : fields_) {
    if (SameName(field->FieldName(), name)) return field.get();
  }
  return nullptr;
}

const Value& DataSet::CurrentValue(int index) {
  if (state_ == DataSetState::kEdit || state_ == DataSetState::kInsert) {
    // Field reads during an edit see the unposted buffer.
    return edit_->values[index];
  }
  EnsurePositioned();
  return hasRecord_ ? current_->values[index] : kNull;
}

void DataSet::SetCurrentValue(int index, Value value) {
  if (state_ != DataSetState::kEdit && state_ != DataSetState::kInsert) {
    Fail("Dataset not in edit or insert mode");
  }
  edit_->values[index] = std::move(value);
}

void DataSet::Insert() {
  CheckBrowseMode();
  CheckEditable();
  EnsurePositioned();
  edit_ = std::make_unique<Row>();
  // One null per field; onNewRecord may fill in defaults. current_ is left unchanged until Post.
  edit_->values.assign(fields_.size(), Value{});
  state_ = DataSetState::kInsert;
  if (onNewRecord) onNewRecord(*this);
}

void DataSet::Append() { Insert(); }

void DataSet::Edit() {
  if (state_ == DataSetState::kEdit || state_ == DataSetState::kInsert) return;
  CheckEditable();
  EnsurePositioned();
  // Editing an empty set starts an insert instead.
  if (!hasRecord_) {
    Insert();
    return;
  }
  edit_ = std::make_unique<Row>(*current_);
  state_ = DataSetState::kEdit;
}

void DataSet::Post() {
  CheckActive();
  if (state_ != DataSetState::kEdit && state_ != DataSetState::kInsert) return;
  if (beforePost) beforePost(*this);
  Row row = *edit_;
  if (state_ == DataSetState::kInsert) {
    // An insert takes the new row id from the source; an update passes the stored values alongside
    // the new ones.
    row.rowId = source_->Insert(row.values);
  } else {
    source_->Update(current_->rowId, current_->values, row.values);
  }
  row.position = -1;
  // The posted row becomes current whether or not the filter accepts it.
  source_->Reread(row);
  *current_ = std::move(row);
  hasRecord_ = true;
  bof_ = eof_ = false;
  edit_.reset();
  state_ = DataSetState::kBrowse;
  Scrolled();
}

void DataSet::Cancel() {
  if (state_ != DataSetState::kEdit && state_ != DataSetState::kInsert) return;
  // Drops the buffer only; the current row and the details are untouched.
  edit_.reset();
  state_ = DataSetState::kBrowse;
}

void DataSet::Delete() {
  CheckEditable();
  if (state_ == DataSetState::kInsert) {
    // Deleting an unposted insert just discards it.
    Cancel();
    return;
  }
  Cancel();
  EnsurePositioned();
  if (!hasRecord_) Fail("Cannot perform this operation on an empty dataset");
  const Row deleted = *current_;
  source_->Delete(deleted.rowId);
  Row row;
  Row anchor = deleted;
  // A copy of the deleted row, with position -1, serves as the anchor for finding its neighbours.
  anchor.position = -1;
  // The cursor lands on the next row; failing that, on the prior row with eof_ set; failing both,
  // on an empty set.
  if (source_->Next(anchor, row)) {
    Settle(true, std::move(row), true);
  } else if (source_->Prior(anchor, row)) {
    Settle(true, std::move(row), false);
    eof_ = true;
  } else {
    Settle(false, Row(), true);
  }
}

bool DataSet::Locate(const std::vector<std::pair<std::string, Value>>& values,
                     LocateOptions options) {
  CheckBrowseMode();
  EnsurePositioned();
  std::vector<int> columns;
  for (const auto& [name, value] : values) columns.push_back(FieldByName(name).Index());
  // Exact values of the leading index fields: the first such record in order is
  // the one a key search finds, without reading the records before it.
  if (!options.caseInsensitive && !options.partialKey && !filtered) {
    if (std::optional<std::vector<Value>> key =
            LeadingKey(values, SplitFieldNames(indexFieldNames_))) {
      Row row;
      // When no row is found the current record is left as it was.
      if (!source_->Seek(StoredForm(*key), true, row)) return false;
      Settle(true, std::move(row), true);
      return hasRecord_;
    }
  }
  Row row;
  // Scans from the first row. values[i] pairs with columns[i]. A match is made current only to ask
  // the filter, and is restored if the filter rejects it.
  for (bool found = source_->First(row); found;) {
    bool matches = true;
    for (std::size_t i = 0; i < columns.size() && matches; ++i) {
      matches = TextMatches(row.values[columns[i]], values[i].second, options);
    }
    if (matches) {
      Row candidate = row;
      Row saved = *current_;
      *current_ = candidate;
      const bool savedRecord = hasRecord_;
      hasRecord_ = true;
      if (Accepts()) {
        bof_ = eof_ = false;
        Scrolled();
        return true;
      }
      *current_ = std::move(saved);
      hasRecord_ = savedRecord;
    }
    Row next;
    found = source_->Next(row, next);
    row = std::move(next);
  }
  return false;
}

void DataSet::SetIndexFieldNames(std::string fields) {
  // Kept even while closed; Open applies it.
  indexFieldNames_ = std::move(fields);
  if (!Active()) return;
  CheckBrowseMode();
  source_->SetOrder(SplitFieldNames(indexFieldNames_));
  ApplyBounds();
  if (!positioned_) return;
  // A set that has not been read yet reads nothing now. Otherwise it keeps the current record if
  // it can be reread, or goes to First.
  if (hasRecord_ && source_->Reread(*current_)) {
    current_->position = -1;
    bof_ = eof_ = false;
  } else {
    First();
  }
}

bool DataSet::FindKey(const std::vector<Value>& key) {
  CheckBrowseMode();
  EnsurePositioned();
  Row row;
  // The key is given in index order and trimmed as stored; a miss leaves the current record
  // unchanged.
  if (!source_->Seek(StoredForm(key), true, row)) return false;
  Settle(true, std::move(row), true);
  return hasRecord_;
}

void DataSet::FindNearest(const std::vector<Value>& key) {
  CheckBrowseMode();
  EnsurePositioned();
  Row row;
  // When the inexact seek finds no row, the cursor ends on Last.
  if (source_->Seek(StoredForm(key), false, row)) {
    Settle(true, std::move(row), true);
  } else {
    Last();
  }
}

void DataSet::SetRange(const std::vector<Value>& start, const std::vector<Value>& end) {
  hasRange_ = true;
  // Stored trimmed so that it compares as the columns store text; a closed set applies it on Open.
  rangeStart_ = StoredForm(start);
  rangeEnd_ = StoredForm(end);
  if (!Active()) return;
  CheckBrowseMode();
  ApplyBounds();
  First();
}

void DataSet::CancelRange() {
  hasRange_ = false;
  rangeStart_.clear();
  rangeEnd_.clear();
  if (!Active()) return;
  CheckBrowseMode();
  ApplyBounds();
  First();
}

void DataSet::ApplyBounds() {
  if (!source_) return;
  KeyBounds bounds;
  bounds.hasRange = hasRange_;
  bounds.rangeStart = rangeStart_;
  bounds.rangeEnd = rangeEnd_;
  DataSet* master = masterSource_ ? masterSource_->GetDataSet() : nullptr;
  if (master) {
    std::vector<std::string> masterNames = SplitFieldNames(masterFields);
    std::vector<std::string> order = SplitFieldNames(indexFieldNames_);
    bounds.linked = true;
    // The leading index fields, as many as there are master fields, when the order has enough.
    // E.g. master EMPNO with order EMPNO,PERIOD gives {EMPNO}. Otherwise the master's field names
    // are used.
    bounds.linkFields =
        order.size() >= masterNames.size()
            ? std::vector<std::string>(order.begin(), order.begin() + masterNames.size())
            : masterNames;
    // With no master record the detail stays linked, with empty link values.
    if (master->Active() && master->hasRecord_) {
      for (const std::string& name : masterNames) {
        bounds.linkValues.push_back(master->FieldByName(name).RawValue());
      }
      bounds.linkValues = StoredForm(std::move(bounds.linkValues));
      if (linkReadAhead > 0) {
        // Asked only on a read, rarely: the master's names are split again then.
        bounds.linkValuesAhead = [this, master] {
          return master->ValuesAhead(SplitFieldNames(masterFields), linkReadAhead - 1);
        };
      }
    }
  }
  source_->SetBounds(bounds);
}

std::vector<std::vector<Value>> DataSet::ValuesAhead(const std::vector<std::string>& names,
                                                     int count) {
  std::vector<std::vector<Value>> ahead;
  // A closed set or one with no record has no rows ahead.
  if (!source_ || !hasRecord_) return ahead;
  std::vector<int> indexes;
  for (const std::string& name : names) indexes.push_back(FieldByName(name).Index());
  for (const Row& row : source_->Following(*current_, count)) {
    std::vector<Value> values;
    for (int index : indexes) values.push_back(row.values[index]);
    ahead.push_back(StoredForm(std::move(values)));
  }
  return ahead;
}

void DataSet::SetMasterSource(DataSource* source) {
  // Re-setting the same source does nothing; otherwise the set detaches from the old master,
  // attaches to the new one and rebinds.
  if (masterSource_ == source) return;
  if (masterSource_) masterSource_->Detach(this);
  masterSource_ = source;
  if (masterSource_) masterSource_->Attach(this);
  MasterChanged();
}

void DataSet::MasterChanged() {
  if (!Active()) return;
  // A master change discards an unposted edit; it does not post it.
  Cancel();
  ApplyBounds();
  // Read lazily: a detail nobody looks at for this master record costs nothing.
  positioned_ = false;
  hasRecord_ = false;
  bof_ = eof_ = true;
  NotifyLinks();
}

void DataSet::EnableEncryption(std::string password) {
  encryptionPasswords_.push_back(std::move(password));
}

void DataSet::AddTablePassword(std::string table, std::string password) {
  tablePasswords_.emplace_back(TableKey(table), std::move(password));
}

std::vector<std::string> DataSet::PasswordsFor(std::string_view table) const {
  // The general passwords come first, then those given for this table only.
  std::vector<std::string> passwords = encryptionPasswords_;
  const std::string key = TableKey(table);
  for (const auto& [name, password] : tablePasswords_) {
    if (name == key) passwords.push_back(password);
  }
  return passwords;
}

DataSource::DataSource(DataSet* dataSet) { SetDataSet(dataSet); }

DataSource::~DataSource() {
  // Unlinks from its data set and clears masterSource_ of each detail so that none keeps a
  // dangling pointer.
  SetDataSet(nullptr);
  for (DataSet* detail : details_) detail->masterSource_ = nullptr;
}

void DataSource::SetDataSet(DataSet* dataSet) {
  if (dataSet_) {
    auto& sources = dataSet_->linkedSources_;
    sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
  }
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->linkedSources_.push_back(this);
  // Details rebind to the newly linked set.
  NotifyDetails();
}

void DataSource::Attach(DataSet* detail) {
  // A detail is attached at most once.
  if (std::find(details_.begin(), details_.end(), detail) == details_.end()) {
    details_.push_back(detail);
  }
}

void DataSource::Detach(DataSet* detail) {
  details_.erase(std::remove(details_.begin(), details_.end(), detail), details_.end());
}

void DataSource::NotifyDetails() {
  for (DataSet* detail : details_) detail->MasterChanged();
}

}  // namespace payslip::db
