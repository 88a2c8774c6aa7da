// Stand-ins for the query editor and the query SQL until their rooms provide them.
// Each function moves to its room whole; this file then shrinks.
#include <stdexcept>

#include "host/module_forms.h"

namespace payslip::host {
namespace {

// An empty window with the real window's name and caption.
class PlaceholderForm : public ui::Form {
 public:
  PlaceholderForm(std::string name, std::string title) : ui::Form(std::move(name)) {
    caption = std::move(title);
    borderStyle = ui::BorderStyle::kDialog;
    centred = true;
  }
};

}  // namespace

std::unique_ptr<ui::Form> CreateQueryEditor(TFormMain&, const std::string&) {
  return std::make_unique<PlaceholderForm>("TFormQuery", "Query Generator");
}

std::string BuildQueryClause(db::DataSet&, const std::string& code) {
  // Refusing keeps the query in force: a blank clause would select every employee.
  throw std::runtime_error("The selection of query " + code +
                           " cannot be built: query conditions are not available yet");
}

}  // namespace payslip::host
