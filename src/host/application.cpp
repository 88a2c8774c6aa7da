#include "host/application.h"

namespace payslip::host {
namespace {

// Stands for the application's own hidden window.
int applicationWindow = 0;

// Saved when the library loads and restored when it unloads.
const SavedApplicationHandle libraryLifetime;

}  // namespace

void Application::EnsureHandle() {
  if (handle_ == nullptr) handle_ = &applicationWindow;
}

Application& ModuleApplication() {
  static Application application;
  return application;
}

SavedApplicationHandle::SavedApplicationHandle() : saved_(ModuleApplication().Handle()) {}

SavedApplicationHandle::~SavedApplicationHandle() { ModuleApplication().SetHandle(saved_); }

}  // namespace payslip::host
