#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/row_source.h"
#include "platform/db/schema.h"

namespace payslip::db {

// Records of one stored table, read a page at a time in index order and found by
// key with the database's own indexes, so tables of any size cost little memory
// and a key search costs one index lookup. Writes go straight to the table.
class KeysetSource : public RowSource {
 public:
  // `where` and `whereParams`: a fixed condition in backend SQL (a live query's
  // WHERE), empty for a whole table.
  KeysetSource(Backend& backend, const TableSchema& table, std::string where,
               std::vector<std::pair<std::string, Value>> whereParams);

  const std::vector<ColumnInfo>& Columns() const override { return columns_; }
  bool First(Row& out) override;
  bool Last(Row& out) override;
  bool Next(const Row& from, Row& out) override;
  bool Prior(const Row& from, Row& out) override;
  bool Seek(const std::vector<Value>& key, bool exact, Row& out) override;
  std::int64_t Count() override;
  std::vector<Row> Following(const Row& from, int count) override;
  bool Reread(Row& row) override;
  void SetOrder(const std::vector<std::string>& fields) override;
  void SetBounds(const KeyBounds& bounds) override;
  void Invalidate() override { Forget(); }
  void KeepKeySearches() override { keepKeySearches_ = true; }
  bool Editable() const override { return true; }
  std::int64_t Insert(const std::vector<Value>& values) override;
  void Update(std::int64_t rowId, const std::vector<Value>& before,
              const std::vector<Value>& after) override;
  void Delete(std::int64_t rowId) override;
  std::unique_ptr<RowSource> Staging() override;

 private:
  // The rows of one master record's link values, read ahead.
  struct LinkGroup {
    std::vector<Value> linkValues;
    std::vector<Row> rows;
  };

  // The fixed, range and link conditions joined with AND ("1" when none); the
  // values of their placeholders are appended to `values`. Without `linked`, the
  // link condition is left out.
  std::string Restriction(std::vector<Value>& values, bool linked = true) const;
  // Whether the link fields lead the order, so a link group is a run of the order.
  bool LinkLeadsOrder() const;
  // Reads the link groups of the bounds' link values and those ahead, replacing
  // the groups held.
  void ReadLinkGroups();
  // The group of the bounds' link values, read ahead now if it is not held and
  // the bounds name master records ahead; null when the rows are read as usual.
  const LinkGroup* Group();
  // Puts the rows of Group(), if any, into the page.
  bool ServeGroup();
  // Drops the page, the link groups and the kept key searches.
  void Forget();
  // Compares the first `count` order fields with `key`.
  std::string KeyComparison(const char* op, const std::vector<Value>& key, std::size_t count,
                            std::vector<Value>& values) const;
  // Reads up to `limit` rows matching the restriction and `extra` (backend SQL or empty).
  std::vector<Row> Fetch(const std::string& extra, std::vector<Value> values, bool descending,
                         int limit, bool linked = true);
  // Up to `limit` rows after `from` in order (or before it, in descending order).
  std::vector<Row> FetchBeyond(const Row& from, bool forward, int limit);
  Statement& Prepared(const std::string& sql);
  Statement& Bound(const std::string& sql, const std::vector<Value>& values);
  std::vector<Value> KeyOf(const Row& row) const;
  int ColumnIndex(const std::string& name) const;
  std::string OrderExpression(std::size_t i) const;

  Backend& backend_;
  std::string table_;
  std::vector<ColumnInfo> columns_;
  std::vector<bool> nullable_;
  std::string where_;
  std::vector<std::pair<std::string, Value>> whereParams_;
  std::vector<int> order_;  // column indexes of the order fields
  KeyBounds bounds_;
  std::string selectList_;
  std::vector<Row> page_;
  // The page was read to the end of the data (it came back short).
  bool pageHoldsEnd_ = false;
  std::vector<LinkGroup> linkGroups_;
  struct KeyLess {
    bool operator()(const std::vector<Value>& a, const std::vector<Value>& b) const;
  };
  bool keepKeySearches_ = false;
  // The pages of exact key searches, while they are kept.
  std::map<std::vector<Value>, std::vector<Row>, KeyLess> keySearches_;
  std::map<std::string, std::unique_ptr<Statement>> statements_;
};

}  // namespace payslip::db
