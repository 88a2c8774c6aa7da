/*
 * Runs one headless modal showing per call, with the driver looked up by form name in drivers_.
 */
#include "platform/ui/modal_drivers.h"

namespace payslip::ui {

void ModalDrivers::Set(const std::string& formName, ModalDriver driver) {
  drivers_[formName] = std::move(driver);
}

void ModalDrivers::Remove(const std::string& formName) { drivers_.erase(formName); }

bool ModalDrivers::Has(const std::string& formName) const {
  return drivers_.find(formName) != drivers_.end();
}

ModalResult ModalDrivers::Run(Form& form) {
  try {
    form.BeginModal();
    // Copied: the driver may replace its own entry while it runs.
    auto it = drivers_.find(form.Name());
    if (it != drivers_.end()) {
      ModalDriver driver = it->second;
      driver(form);
    }
    // With no driver, Close hides the form and Hide turns the empty result into kCancel.
    if (form.Visible()) form.Close();
  } catch (...) {
    // EndModal runs on both paths, so an error leaves the form neither modal nor visible.
    form.EndModal();
    throw;
  }
  form.EndModal();
  return form.GetModalResult();
}

}  // namespace payslip::ui
