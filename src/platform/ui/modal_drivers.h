#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/ui/form.h"

namespace payslip::ui {

// What happens while a form is shown modally without a person: a driver acts on
// the form (sets controls, clicks buttons) as a person would.
using ModalDriver = std::function<void(Form& form)>;

// Drivers of the headless UiServices, by form name.
class ModalDrivers {
 public:
  // `driver` acts on every modal showing of forms called `formName` until replaced.
  void Set(const std::string& formName, ModalDriver driver);
  void Remove(const std::string& formName);
  bool Has(const std::string& formName) const;

  // One modal showing: BeginModal, the form's driver if any, then the form is
  // closed when the driver left it shown (a refused close still ends the showing).
  // Errors raised by the driver pass through after the form was ended.
  ModalResult Run(Form& form);

 private:
  std::map<std::string, ModalDriver, std::less<>> drivers_;
};

}  // namespace payslip::ui
