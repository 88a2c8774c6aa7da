/*
 * Keeps one Qt dialog per model form and a list of the open ones. The constructor builds a widget
 * per control, parents first, then registers the window. Refresh copies the caption, bounds,
 * visibility, enabled state and hints from the model onto the widgets. Deliver runs a person's
 * action through the UI services and then refreshes every open window. Keys, focus changes and
 * close requests from Qt all reach the form through Deliver, so the model stays the only holder of
 * state. A detached window neither refreshes nor delivers.
 */
#include "form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>
#include <algorithm>

#include "control_widgets.h"
#include "platform/ui/ui_error.h"
#include "platform/ui/ui_services.h"

namespace payslip::gui {
namespace {

// A function-local static, so the list exists before the first window registers and needs no
// separate set-up.
std::vector<FormWindow*>& Windows() {
  static std::vector<FormWindow*> windows;
  return windows;
}

ui::Key KeyOf(int qtKey) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
    // The function keys are mapped by their offset from F1: Qt::Key_F5 gives kF1 + 4.
    return static_cast<ui::Key>(static_cast<int>(ui::Key::kF1) + (qtKey - Qt::Key_F1));
  }
  switch (qtKey) {
    case Qt::Key_Escape:
      return ui::Key::kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ui::Key::kEnter;
    case Qt::Key_Delete:
      return ui::Key::kDelete;
    default:
      return ui::Key::kNone;
  }
}

}  // namespace

const std::vector<FormWindow*>& OpenWindows() { return Windows(); }

FormWindow* WindowOf(const ui::Form& form) {
  for (FormWindow* window : Windows()) {
    if (&window->GetForm() == &form) return window;
  }
  return nullptr;
}

void RefreshAllWindows(bool withData) {
  // Iterates over a copy and checks that each window is still listed, so a window that leaves the
  // list while the others refresh is skipped.
  const std::vector<FormWindow*> windows = Windows();
  for (FormWindow* window : windows) {
    if (std::find(Windows().begin(), Windows().end(), window) == Windows().end()) continue;
    window->Refresh(withData);
  }
}

FormWindow::FormWindow(ui::Form& form) : form_(form) {
  setObjectName(QString::fromStdString(form.Name()));
  // Closing never deletes the window; whoever made it decides how long it lives.
  setAttribute(Qt::WA_DeleteOnClose, false);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (form.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (form.borderStyle == ui::BorderStyle::kSizeable) {
    flags |= Qt::WindowMinMaxButtonsHint;
  }
  setWindowFlags(flags);
  // Build creates a control's parent chain first, so the order of the form's controls does not
  // matter.
  for (ui::Control* control : form.Controls()) Build(*control);
  Windows().push_back(this);
  Refresh();
}

FormWindow::~FormWindow() { std::erase(Windows(), this); }

void FormWindow::Detach() {
  detached_ = true;
  modalLoop = nullptr;
  std::erase(Windows(), this);
}

ControlWidget* FormWindow::Build(ui::Control& control) {
  // Each control is built once: a parent reached again through a child's recursion returns the
  // widget it already has.
  if (auto found = byControl_.find(&control); found != byControl_.end()) return found->second;
  ControlWidget* parent = control.parent != nullptr ? Build(*control.parent) : nullptr;
  std::unique_ptr<ControlWidget> made = MakeControlWidget(control, parent, this, *this);
  ControlWidget* widget = made.get();
  byControl_[&control] = widget;
  // Controls without a widget, such as menus, are left out of byWidget_, so focus never maps to
  // them.
  if (QWidget* shown = widget->Widget()) {
    shown->setObjectName(QString::fromStdString(control.Name()));
    byWidget_[shown] = &control;
  }
  widgets_.push_back(std::move(made));
  return widget;
}

QWidget* FormWindow::WidgetOf(const std::string& name) const {
  const ui::Control* control = form_.FindControl(name);
  if (control == nullptr) return nullptr;
  auto found = byControl_.find(control);
  return found == byControl_.end() ? nullptr : found->second->Widget();
}

ui::Control* FormWindow::ControlAt(QWidget* widget) const {
  // Walks up the parents so that an inner widget, such as a combo's line edit, finds its control.
  // It stops at the window.
  for (QWidget* at = widget; at != nullptr && at != this; at = at->parentWidget()) {
    if (auto found = byWidget_.find(at); found != byWidget_.end()) return found->second;
  }
  return nullptr;
}

void FormWindow::ApplyGeometry() {
  const ui::Bounds& bounds = form_.bounds;
  // appliedBounds_ starts at -1 everywhere, so the first call always applies the size.
  if (bounds.width == appliedBounds_.width && bounds.height == appliedBounds_.height &&
      bounds.left == appliedBounds_.left && bounds.top == appliedBounds_.top) {
    return;
  }
  appliedBounds_ = bounds;
  // Never smaller than 120 by 40 pixels: bounds of 0 by 0 become 120 by 40.
  const QSize size(std::max(bounds.width, 120), std::max(bounds.height, 40));
  if (form_.borderStyle == ui::BorderStyle::kDialog) {
    setFixedSize(size);
  } else {
    resize(size);
  }
  // The window is positioned only once; later changes to the bounds only resize it.
  if (placed_) return;
  placed_ = true;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (form_.centred && screen != nullptr) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
  } else {
    move(bounds.left, bounds.top);
  }
}

void FormWindow::Refresh(bool withData) {
  if (detached_) return;
  refreshing_ = true;
  setWindowTitle(QString::fromStdString(form_.caption));
  ApplyGeometry();
  for (const auto& widget : widgets_) {
    const ui::Control& control = widget->GetControl();
    QWidget* shown = widget->Widget();
    // Pages that place themselves keep their own geometry and visibility; their enabled state and
    // hint are still set.
    if (shown != nullptr && !widget->ManagesOwnPlace()) {
      const ui::Bounds& b = control.bounds;
      const QRect place(b.left, b.top, b.width, b.height);
      if (shown->geometry() != place) shown->setGeometry(place);
      if (shown->isVisibleTo(shown->parentWidget()) != control.visible) {
        shown->setVisible(control.visible);
      }
    }
    if (shown != nullptr) {
      if (shown->isEnabled() != control.enabled) shown->setEnabled(control.enabled);
      const QString hint = QString::fromStdString(control.hint);
      if (shown->toolTip() != hint) shown->setToolTip(hint);
    }
    widget->Refresh();
    if (withData) widget->RefreshData();
  }
  refreshing_ = false;
  // A modal showing ends once its form is hidden, whatever hid it.
  if (modalLoop != nullptr && !form_.Visible()) modalLoop->quit();
}

void FormWindow::Deliver(const std::function<void()>& event) {
  // Events that arrive during a refresh, after detaching, or while another event runs in this
  // window are dropped.
  if (refreshing_ || detached_ || delivering_) return;
  delivering_ = true;
  try {
    ui::RunEvent(event);
  } catch (const ui::UiError& error) {
    // A widget offered what its control refuses: shown as the event loop shows errors.
    ui::Ui().ShowError(error.what());
  } catch (...) {
    // The flag is cleared before other exceptions are rethrown, so later events are not all
    // dropped.
    delivering_ = false;
    throw;
  }
  delivering_ = false;
  // Runs after each delivered event, including one that failed with a UiError.
  RefreshAllWindows();
}

bool FormWindow::KeyPressed(int qtKey) {
  ui::Key key = KeyOf(qtKey);
  if (key == ui::Key::kNone || detached_) return false;
  // Escape and the function keys belong to the form when it or the focused control
  // handles keys; Enter and Delete also keep their meaning in the widget.
  const ui::Control* active = form_.ActiveControl();
  // Computed before the event, since the handler can move the focus. With onKeyDown and keyPreview
  // set, F2 returns true; Enter returns false even when it is handled.
  const bool handled = (form_.onKeyDown && (form_.keyPreview || active == nullptr)) ||
                       (active != nullptr && active->onKeyDown);
  Deliver([&] { form_.KeyDown(key); });
  if (key == ui::Key::kEscape) return true;  // never closes a window by itself
  return handled && key != ui::Key::kEnter && key != ui::Key::kDelete;
}

void FormWindow::FocusArrived(QWidget* widget) {
  ui::Control* control = detached_ ? nullptr : ControlAt(widget);
  if (control == nullptr || control == form_.ActiveControl()) return;
  Deliver([&] { form_.Focus(*control); });
  // A control that refused to let the focus go keeps it.
  ui::Control* active = form_.ActiveControl();
  if (active != nullptr && active != control) {
    if (auto found = byControl_.find(active); found != byControl_.end()) {
      if (QWidget* back = found->second->Widget()) back->setFocus(Qt::OtherFocusReason);
    }
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form decides whether it closes (onCloseQuery); hiding follows the model.
  event->ignore();
  if (!detached_ && form_.Visible()) Deliver([&] { form_.Close(); });
}

// QDialog calls reject on Escape; leaving it empty keeps Escape for KeyPressed and the form.
void FormWindow::reject() {}

}  // namespace payslip::gui
