#pragma once

#include <memory>

#include "platform/ui/control.h"

class QWidget;

namespace payslip::gui {

class FormWindow;

// The widget of one control: made for its kind, re-read from the model by
// Refresh, and delivering a person's changes to the control through its window.
class ControlWidget {
 public:
  ControlWidget(ui::Control& control, FormWindow& window) : control_(control), window_(window) {}
  virtual ~ControlWidget() = default;
  ControlWidget(const ControlWidget&) = delete;
  ControlWidget& operator=(const ControlWidget&) = delete;

  ui::Control& GetControl() const { return control_; }
  // The widget placed by the control's bounds; nullptr for a control without one
  // (menus, which pop up through the UI services).
  virtual QWidget* Widget() const = 0;
  // Where the controls whose parent this control is are placed.
  virtual QWidget* Container() const { return Widget(); }
  // Placed and shown by its own parent (a tab page), not by bounds.
  virtual bool ManagesOwnPlace() const { return false; }
  // Re-reads the control's value and items into the widget.
  virtual void Refresh() = 0;
  // A person opened the window's event loop on it again: lists over data sets re-read.
  virtual void RefreshData() {}

 protected:
  ui::Control& control_;
  FormWindow& window_;
};

// The widget of `control`, a child of `parent`'s container (the window's client
// area when `parent` is nullptr). One widget kind per control kind.
std::unique_ptr<ControlWidget> MakeControlWidget(ui::Control& control, ControlWidget* parent,
                                                 QWidget* client, FormWindow& window);

// Status bar, page control and pages, panel, progress bar, menus (container_widgets.cpp).
std::unique_ptr<ControlWidget> MakeContainerWidget(ui::Control& control, ControlWidget* parent,
                                                   QWidget* in, FormWindow& window);

// The data-aware kinds (data_widgets.cpp).
std::unique_ptr<ControlWidget> MakeLookupComboWidget(ui::Control& control, QWidget* parent,
                                                     FormWindow& window);
std::unique_ptr<ControlWidget> MakeGridWidget(ui::Control& control, QWidget* parent,
                                              FormWindow& window);

}  // namespace payslip::gui
