#pragma once

#include <string>
#include <vector>

#include "host/lookup_dialog.h"
#include "platform/db/data_set.h"
#include "platform/db/field.h"
#include "platform/ui/modal_drivers.h"

namespace payslip::epayslip {

// A driver of the lookup list that writes its caption, then EMP_NO<TAB>CYCLE of
// each row, to `listed`.
inline ui::ModalDriver ListLookupRows(std::vector<std::string>& listed) {
  return [&listed](ui::Form& form) {
    auto& lookup = dynamic_cast<host::TwwLookupDialog&>(form);
    listed.push_back(lookup.caption);
    db::DataSet& rows = *lookup.Grid1.dataSet;
    for (rows.First(); !rows.Eof(); rows.Next()) {
      listed.push_back(rows.FieldByName("EMP_NO").AsText() + "\t" +
                       rows.FieldByName("CYCLE").AsText());
    }
  };
}

}  // namespace payslip::epayslip
