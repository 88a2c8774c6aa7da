// The link groups a detail reads ahead (KeyBounds::linkValuesAhead): on a database
// server, the rows of the coming master records in one statement.
#include <limits>

#include "platform/db/keyset_source.h"
#include "platform/db/statement_text.h"
#include "platform/db/value_order.h"

namespace payslip::db {

bool KeysetSource::LinkLeadsOrder() const {
  if (bounds_.linkFields.size() > order_.size()) return false;
  for (std::size_t i = 0; i < bounds_.linkFields.size(); ++i) {
    if (ColumnIndex(bounds_.linkFields[i]) != order_[i]) return false;
  }
  return true;
}

namespace {

bool SameLinkValues(const std::vector<Value>& a, const std::vector<Value>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (CompareValues(a[i], b[i]) != 0) return false;
  }
  return true;
}

}  // namespace

const KeysetSource::LinkGroup* KeysetSource::Group() {
  if (!backend_.StatementsAreRoundTrips() || !bounds_.linked || bounds_.linkValues.empty() ||
      bounds_.hasRange || !LinkLeadsOrder()) {
    return nullptr;
  }
  auto held = [&]() -> const LinkGroup* {
    for (const LinkGroup& group : linkGroups_) {
      if (SameLinkValues(group.linkValues, bounds_.linkValues)) return &group;
    }
    return nullptr;
  };
  if (const LinkGroup* group = held()) return group;
  if (!bounds_.linkValuesAhead) return nullptr;
  ReadLinkGroups();
  return held();
}

bool KeysetSource::ServeGroup() {
  const LinkGroup* group = Group();
  if (!group) return false;
  page_ = group->rows;
  pageHoldsEnd_ = true;
  return true;
}

void KeysetSource::ReadLinkGroups() {
  linkGroups_.clear();
  std::vector<std::vector<Value>> keys{bounds_.linkValues};
  for (const std::vector<Value>& ahead : bounds_.linkValuesAhead()) {
    bool held = false;
    for (const std::vector<Value>& key : keys) held = held || SameLinkValues(key, ahead);
    if (!held) keys.push_back(ahead);
  }
  // Keys sharing all but their last value make one arm, the last values a list: one
  // index range each. (An OR of whole keys lets the planner take the shared leading
  // values alone as the index range, and filter every row of the period.) Each list
  // is padded to a power of two, repeating its last value, so that a few statement
  // texts serve every read.
  const std::size_t last = bounds_.linkFields.size() - 1;
  auto samePrefix = [last](const std::vector<Value>& a, const std::vector<Value>& b) {
    for (std::size_t i = 0; i < last; ++i) {
      if (CompareValues(a[i], b[i]) != 0) return false;
    }
    return true;
  };
  std::vector<Value> values;
  std::string condition;
  std::vector<bool> placed(keys.size(), false);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (placed[k]) continue;
    std::string arm;
    for (std::size_t i = 0; i < last; ++i) {
      arm += Quoted(columns_[order_[i]].name) + " = " + Placeholder(values, keys[k][i]) + " AND ";
    }
    std::vector<Value> list;
    for (std::size_t other = k; other < keys.size(); ++other) {
      if (placed[other] || !samePrefix(keys[k], keys[other])) continue;
      placed[other] = true;
      list.push_back(keys[other][last]);
    }
    std::size_t padded = 1;
    while (padded < list.size()) padded *= 2;
    list.resize(padded, list.back());
    arm += Quoted(columns_[order_[last]].name) + " IN (";
    for (std::size_t n = 0; n < list.size(); ++n) {
      arm += (n ? ", " : "") + Placeholder(values, list[n]);
    }
    condition += (condition.empty() ? "((" : " OR (") + arm + "))";
  }
  condition += ")";
  std::vector<LinkGroup> groups;
  for (std::vector<Value>& key : keys) groups.push_back({std::move(key), {}});
  for (Row& row :
       Fetch(condition, std::move(values), false, std::numeric_limits<int>::max(), false)) {
    std::vector<Value> link;
    for (std::size_t i = 0; i < bounds_.linkFields.size(); ++i) {
      link.push_back(row.values[order_[i]]);
    }
    LinkGroup* owner = nullptr;
    for (LinkGroup& group : groups) {
      if (SameLinkValues(group.linkValues, link)) {
        owner = &group;
        break;
      }
    }
    // The server matched a row that compares otherwise here: keep nothing, so that
    // every group is read as usual.
    if (!owner) return;
    row.position = static_cast<std::int64_t>(owner->rows.size());
    owner->rows.push_back(std::move(row));
  }
  linkGroups_ = std::move(groups);
}

}  // namespace payslip::db
