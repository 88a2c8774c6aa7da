/*
 * A lookup dialog over the catalogue's No and HEADING columns that opens ordered by heading. Two
 * buttons reorder the catalogue by changing its index field names.
 */
#include "query/catalogue_lookup.h"

#include "platform/db/data_set.h"

namespace payslip::query {

TCatalogueLookup::TCatalogueLookup(db::DataSet& catalogue)
    : host::TwwLookupDialog(catalogue, "",
                            {{"NO2", "No", 5, true, {}}, {"HEADING", "HEADING", 30, true, {}}}) {
  catalogue.SetIndexFieldNames("HEADING");
  BtnSortNo.bounds = {8, 266, 90, 25};
  BtnSortDesc.bounds = {104, 266, 90, 25};
  // The lambdas hold a reference to the catalogue, so the catalogue must outlive the dialog's
  // buttons.
  BtnSortNo.onClick = [&catalogue] { catalogue.SetIndexFieldNames("NO2"); };
  BtnSortDesc.onClick = [&catalogue] { catalogue.SetIndexFieldNames("HEADING"); };
}

}  // namespace payslip::query
