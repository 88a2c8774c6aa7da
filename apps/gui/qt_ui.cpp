/*
 * QtUi puts up the module's message boxes, input and folder dialogs, forms and popup menus as Qt
 * widgets. A modal form runs a nested QEventLoop until the form reports it is no longer visible.
 * Modeless forms live in modeless_ until HideModeless detaches them and schedules their deletion.
 * An event filter on the whole application passes key presses and focus changes made by the user
 * to the FormWindow that holds the widget.
 */
#include "qt_ui.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>
#include <map>

#include "form_window.h"
#include "platform/ui/popup_menu.h"
#include "qt_text.h"

namespace payslip::gui {
namespace {

// An open modal window comes first, so boxes stack above a modal form or preview rather than
// behind it.
QWidget* ActiveParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

int Box(QMessageBox::Icon icon, const char* title, const std::string& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, title, Text(text), buttons, ActiveParent());
  box.setObjectName("MessageBox");
  // Plain text shows the module's text exactly as given, with no rich-text guessing. exec returns
  // the StandardButton that was clicked.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  return box.exec();
}

}  // namespace

QtUi::QtUi() { qApp->installEventFilter(this); }

QtUi::~QtUi() {
  qApp->removeEventFilter(this);
  // Hidden before the windows go, so that no form still points at them.
  modeless_.clear();
}

// This is a linear search over every modal showing so far; repeated names are kept.
bool QtUi::Shown(const std::string& formName) const {
  return std::find(shownModal_.begin(), shownModal_.end(), formName) != shownModal_.end();
}

void QtUi::ShowMessage(const std::string& text) {
  Box(QMessageBox::Information, kMessageTitle, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtUi::ShowError(const std::string& text) {
  Box(QMessageBox::Critical, "Error", text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtUi::Confirm(const std::string& text) {
  return Box(QMessageBox::Warning, "Warning", text, QMessageBox::Yes | QMessageBox::No,
             QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<std::string> QtUi::InputBox(const std::string& caption, const std::string& prompt,
                                          const std::string& defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(ActiveParent(), Text(caption), Text(prompt),
                                             QLineEdit::Normal, Text(defaultText), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::optional<std::string> QtUi::PickFolder(const std::string& caption, const std::string& start) {
  const QString folder =
      QFileDialog::getExistingDirectory(ActiveParent(), Text(caption), Text(start));
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

ui::ModalResult QtUi::ShowModal(ui::Form& form) {
  shownModal_.push_back(form.Name());
  auto window = std::make_unique<FormWindow>(form);
  // If BeginModal throws, EndModal still runs and unique_ptr deletes the window. The form name has
  // already been recorded by then.
  try {
    form.BeginModal();
  } catch (...) {
    form.EndModal();
    throw;
  }
  QEventLoop loop;
  window->modalLoop = &loop;
  window->setWindowModality(Qt::ApplicationModal);
  window->Refresh();
  window->show();
  window->raise();
  window->activateWindow();
  while (form.Visible()) loop.exec();
  // The window is detached before it is hidden and deleted. EndModal runs afterwards, and the
  // other windows are then refreshed to pick up what the form changed.
  window->Detach();
  window->hide();
  window.release()->deleteLater();
  form.EndModal();
  RefreshAllWindows();
  return form.GetModalResult();
}

void QtUi::ShowModeless(ui::Form& form) {
  FormWindow* window = WindowOf(form);
  if (window == nullptr) {
    // New windows are owned by modeless_. A second call for the same form reuses its window.
    modeless_.push_back(std::make_unique<FormWindow>(form));
    window = modeless_.back().get();
    // A long run's window: the windows behind it take no clicks until it goes.
    window->setWindowModality(Qt::ApplicationModal);
  }
  window->Refresh(false);
  window->show();
  window->raise();
  // Running events lets the window paint before the caller's long work goes on.
  QCoreApplication::processEvents();
}

void QtUi::HideModeless(ui::Form& form) {
  auto found = std::find_if(modeless_.begin(), modeless_.end(),
                            [&](const auto& window) { return &window->GetForm() == &form; });
  if (found == modeless_.end()) return;
  // Releasing before erasing keeps the vector from deleting the window while it may be inside its
  // own event.
  FormWindow* window = found->release();
  modeless_.erase(found);
  window->Detach();
  window->hide();
  // It may be inside one of its own events: it goes once they are done.
  window->deleteLater();
}

void QtUi::Popup(ui::PopupMenu& menu, int x, int y) {
  FormWindow* window = WindowOf(menu.Owner());
  QMenu popup(window);
  std::map<QAction*, ui::MenuItem*> items;
  for (ui::MenuItem* item : menu.Items()) {
    if (!item->visible) continue;
    QAction* action = popup.addAction(Text(item->caption));
    action->setEnabled(item->enabled);
    action->setObjectName(Text(item->Name()));
    items[action] = item;
  }
  const ui::Bounds& bounds = menu.Owner().bounds;
  // The point is made relative to the owner's bounds; for example, x 150 with left 100 gives 50.
  // It is made global only when a window exists.
  QPoint at(x - bounds.left, y - bounds.top);
  if (window != nullptr) at = window->mapToGlobal(at);
  QAction* chosen = popup.exec(at);
  if (chosen == nullptr) return;
  ui::MenuItem* item = items[chosen];
  // The menu pops up inside the event that asked for it (a button's click): the
  // choice runs as part of that event.
  ui::RunEvent([&] { menu.Owner().ClickControl(item->Name()); });
}

void QtUi::ProcessMessages() {
  const auto now = std::chrono::steady_clock::now();
  // This limits re-reading the forms to once every 40 ms, however often long loops call it.
  if (now - lastRefresh_ > std::chrono::milliseconds(40)) {
    lastRefresh_ = now;
    for (const auto& window : modeless_) window->Refresh(false);
  }
  QCoreApplication::processEvents();
}

bool QtUi::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::FocusIn) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  auto* window = dynamic_cast<FormWindow*>(widget->window());
  if (window == nullptr) return false;
  if (type == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Only focus the user moves is reported. Focus set by code or by window activation is ignored.
    // Focus events are never consumed.
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
        reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
      window->FocusArrived(widget);
    }
    return false;
  }
  // A key travels from the focused widget up to the window: the form sees it once.
  QWidget* receiver = window->focusWidget() != nullptr ? window->focusWidget() : window;
  // The application filter sees the same key again as it passes up to parent widgets. Only the
  // focus widget's copy, or the window's when nothing has focus, goes to the form. KeyPressed
  // decides whether the key is consumed.
  if (widget != receiver) return false;
  return window->KeyPressed(static_cast<QKeyEvent*>(event)->key());
}

}  // namespace payslip::gui
