#pragma once

#include <cstdint>

namespace payslip::host {

// A window handle of the host, passed through unchanged.
using WindowHandle = void*;

// The module's application object: it holds the window handle its own windows
// belong to. The host's handle is given back to it when a call ends.
class Application {
 public:
  WindowHandle Handle() const { return handle_; }
  void SetHandle(WindowHandle handle) { handle_ = handle; }
  // Gives the application a window of its own when it has none.
  void EnsureHandle();

 private:
  WindowHandle handle_ = nullptr;
};

// The module's application object.
Application& ModuleApplication();

// Keeps the application's window handle as it was when made and puts it back when
// it goes: loading the library makes one, unloading it destroys it.
class SavedApplicationHandle {
 public:
  SavedApplicationHandle();
  ~SavedApplicationHandle();
  SavedApplicationHandle(const SavedApplicationHandle&) = delete;
  SavedApplicationHandle& operator=(const SavedApplicationHandle&) = delete;

 private:
  WindowHandle saved_;
};

}  // namespace payslip::host
