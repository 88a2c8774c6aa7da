#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"

class QEventLoop;

namespace payslip::gui {

class ControlWidget;

// A real window over a form of the model: one widget per control, placed by the
// control's bounds inside the widget of its parent control. Every change a person
// makes goes through the control's own person-side call (the one --set uses), and
// every open window re-reads its form after each event, so a form needs no Qt code
// of its own.
class FormWindow : public QDialog {
 public:
  explicit FormWindow(ui::Form& form);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  ui::Form& GetForm() const { return form_; }

  // Re-reads the caption, the size and every control from the model; with
  // `withData` also the rows of grids and lookup lists.
  void Refresh(bool withData = true);
  // True while Refresh writes into the widgets: their signals are not a person's.
  bool Refreshing() const { return refreshing_; }

  // Runs what a person did (a click, a changed value, a key) as the event loop
  // does: a handler's error shows in the error box, a control driven wrongly too.
  // Then every open window re-reads its form. What a person does in this window
  // while one of its own events still runs (a second click let through by the
  // event pump) is dropped: a busy window takes no clicks.
  void Deliver(const std::function<void()>& event);

  // The widget of control `name`; nullptr when it has none.
  QWidget* WidgetOf(const std::string& name) const;
  // The control whose widget holds `widget`; nullptr when none.
  ui::Control* ControlAt(QWidget* widget) const;

  // A key pressed in this window (Qt::Key). Esc, Enter, Delete and the function
  // keys go to the form first; answers true when the form swallowed the key.
  bool KeyPressed(int qtKey);
  // The focus arrived at `widget` by a person's doing (click, Tab).
  void FocusArrived(QWidget* widget);

  // The modal showing's loop: quit once the form is no longer visible.
  QEventLoop* modalLoop = nullptr;

  // The form is gone or no longer shown here: the window leaves the open windows
  // and passes nothing more to it (it may still be inside one of its own events).
  void Detach();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  ControlWidget* Build(ui::Control& control);
  void ApplyGeometry();

  ui::Form& form_;
  std::vector<std::unique_ptr<ControlWidget>> widgets_;
  std::map<const ui::Control*, ControlWidget*> byControl_;
  std::map<QWidget*, ui::Control*> byWidget_;
  ui::Bounds appliedBounds_{-1, -1, -1, -1};
  bool refreshing_ = false;
  bool placed_ = false;
  bool detached_ = false;
  bool delivering_ = false;
};

// Every window now showing a form, oldest first.
const std::vector<FormWindow*>& OpenWindows();
// The window showing `form`; nullptr when none.
FormWindow* WindowOf(const ui::Form& form);
// Every open window re-reads its form (with `withData`, the rows of its grids and
// lookup lists too); a modal showing whose form is no longer visible ends.
void RefreshAllWindows(bool withData = true);

}  // namespace payslip::gui
