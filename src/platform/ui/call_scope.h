#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace payslip::ui {

class UiServices;

// The state of one call of the module: the objects that the system reaches through
// module-wide references (the main window, the connection holder, the data modules,
// the dialogs) and the UI services in force. The call owns it: the entry point makes
// one for the call, a test fixture one for its test. A scope installs itself for its
// lifetime on the thread that made it (scopes nest; the innermost one is current), so
// two calls, one after the other or on two threads, never see each other's objects.
// A thread with no scope installed uses a base scope of its own.
class CallScope {
 public:
  // Installs a new, empty scope on this thread. The UI services in force stay in force
  // in it: the host installs them for the calls it makes.
  CallScope();
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  // The current scope's reference to the live object of type T (nullptr when none). Each
  // kind of object keeps its own: a module-wide reference is
  //   TDM_Report*& current() { return ui::CallScope::Slot<TDM_Report>(); }
  // The reference stays valid while the scope lives.
  template <class T>
  static T*& Slot() {
    return Value<T*>();
  }

  // The current scope's value of type T, made empty (value-initialized) on first use and
  // gone with the scope; for state that is more than one reference (a list of windows).
  template <class T>
  static T& Value() {
    std::unique_ptr<SlotBase>& slot = Current().slots_[std::type_index(typeid(T))];
    if (slot == nullptr) slot = std::make_unique<TypedSlot<T>>();
    return static_cast<TypedSlot<T>&>(*slot).value;
  }

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct TypedSlot final : SlotBase {
    T value{};
  };
  struct Base {};
  explicit CallScope(Base);
  static CallScope& Current();

  std::unordered_map<std::type_index, std::unique_ptr<SlotBase>> slots_;
  CallScope* previous_ = nullptr;
};

}  // namespace payslip::ui
