/*
 * Every 20 ms while the answerer lives, scans the top-level widgets for a visible message box,
 * records its title and text, and clicks the chosen button, or the box's first button when it
 * lacks that one. Each tick handles at most one box.
 */
#include "message_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>

namespace payslip::gui::testing {

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start(20);
}

void MessageBoxAnswerer::Poll() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box == nullptr || !box->isVisible()) continue;
    boxes_.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
    QAbstractButton* press = box->button(button_);
    if (press == nullptr && !box->buttons().isEmpty()) press = box->buttons().front();
    if (press != nullptr) press->click();
    return;
  }
}

}  // namespace payslip::gui::testing
