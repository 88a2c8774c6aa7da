#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/table_access.h"
#include "platform/db/data_set.h"
#include "platform/report/component.h"

// Small steps the amount and footer handlers share.
namespace payslip::slip {

// Opens `dataSet` with the table password (free tables) unless it is open.
inline void OpenWithTablePassword(db::DataSet& dataSet) {
  if (dataSet.Active()) return;
  data::EnableTablePassword(dataSet);
  dataSet.Open();
}

// Puts `dataSet` in the index order `order` unless it is in it already.
inline void UseOrder(db::DataSet& dataSet, const char* order) {
  if (dataSet.IndexFieldNames() != order) dataSet.SetIndexFieldNames(order);
}

// Locate on a data set the run opens (the current sums): one the run has not opened
// holds no rows.
inline bool LocateIfOpen(db::DataSet& dataSet,
                         const std::vector<std::pair<std::string, db::Value>>& values) {
  return dataSet.Active() && dataSet.Locate(values);
}

inline void SetVisible(bool visible, std::initializer_list<report::Component*> components) {
  for (report::Component* component : components) component->visible = visible;
}

}  // namespace payslip::slip
