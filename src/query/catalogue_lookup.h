#pragma once

#include "host/lookup_dialog.h"
#include "platform/ui/button.h"

namespace payslip::query {

// The field catalogue lookup of the query editor: the catalogue's fields ordered by
// heading, with buttons that order them by number or by heading.
class TCatalogueLookup : public host::TwwLookupDialog {
 public:
  // `catalogue`: the RTABLE statement of the lookup, not yet open.
  explicit TCatalogueLookup(db::DataSet& catalogue);

  ui::Button BtnSortNo{*this, "BtnSortNo", "Sort by No"};
  ui::Button BtnSortDesc{*this, "BtnSortDesc", "Sort By Desc"};
};

}  // namespace payslip::query
