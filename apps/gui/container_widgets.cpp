// The kinds that hold or frame other controls, and those without a value: status
// bar, page control and its pages, panel, progress bar, and menus.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <vector>

#include "control_widgets.h"
#include "form_window.h"
#include "platform/ui/controls.h"
#include "qt_text.h"

namespace payslip::gui {
namespace {

// Builds the Qt widgets for status bars, page controls with their tab sheets, panels, progress
// bars and menus. MakeContainerWidget picks a class by the control's kind. A tab sheet attaches
// itself as a page of its parent's PageControlWidget, and kinds with no match become a MenuWidget
// with no widget at all. Each Refresh copies the model's state into Qt, and most changes are
// applied only where the shown value differs. The page control sends a tab change back to the
// model through the window's Deliver.
class PanelWidget final : public ControlWidget {
 public:
  PanelWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), frame_(new QFrame(parent)), label_(new QLabel(frame_)) {
    label_->setAlignment(Qt::AlignCenter);
    // The caption label is lowered so that child controls inside the frame draw above it.
    label_->lower();
  }
  QWidget* Widget() const override { return frame_; }
  void Refresh() override {
    const QString caption = Text(ui::DisplayCaption(control_.caption));
    if (label_->text() != caption) label_->setText(caption);
    // The label is resized on every refresh so that it follows the frame's current size and stays
    // centred.
    label_->setGeometry(frame_->rect());
    label_->setVisible(!caption.isEmpty());
  }

 private:
  QFrame* frame_;
  QLabel* label_;
};

class StatusBarWidget final : public ControlWidget {
 public:
  StatusBarWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), bar_(new QFrame(parent)) {
    auto* layout = new QHBoxLayout(bar_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
  }
  QWidget* Widget() const override { return bar_; }
  void Refresh() override {
    const auto& panels = static_cast<ui::StatusBar&>(control_).panels;
    auto* layout = static_cast<QHBoxLayout*>(bar_->layout());
    // Labels are only ever added. When the model has fewer panels than labels, the extra labels
    // are hidden.
    while (labels_.size() < panels.size()) {
      auto* label = new QLabel(bar_);
      label->setFrameShape(QFrame::Panel);
      label->setFrameShadow(QFrame::Sunken);
      label->setContentsMargins(3, 0, 3, 0);
      layout->addWidget(label);
      labels_.push_back(label);
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      const bool shown = i < panels.size();
      labels_[i]->setVisible(shown);
      if (!shown) continue;
      Update<QLabel, QString>(labels_[i], &QLabel::text, &QLabel::setText, Text(panels[i].text));
      // The last panel takes the rest of the bar.
      if (i + 1 < panels.size()) labels_[i]->setFixedWidth(panels[i].width);
      // Only the last shown panel stretches; every other panel keeps its fixed width.
      layout->setStretch(static_cast<int>(i), i + 1 == panels.size() ? 1 : 0);
    }
  }

 private:
  QFrame* bar_;
  std::vector<QLabel*> labels_;
};

class PageControlWidget final : public ControlWidget {
 public:
  PageControlWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), tabs_(new QTabWidget(parent)) {
    QObject::connect(tabs_, &QTabWidget::currentChanged, [this](int index) {
      // Tab changes made while the window refreshes, and an index of -1 or past the pages, are not
      // sent to the model.
      if (window_.Refreshing() || index < 0 || index >= static_cast<int>(pages_.size())) return;
      const std::string page = pages_[index]->Name();
      // The chosen page's name becomes the page control's new value in the model.
      window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), page); });
    });
  }
  QWidget* Widget() const override { return tabs_; }
  QWidget* AddPage(ui::Control& page) {
    // Created without a parent; addTab puts the page into the tab widget.
    auto* widget = new QWidget;
    pages_.push_back(&page);
    tabs_->addTab(widget, Text(page.caption));
    return widget;
  }
  void Refresh() override {
    auto& model = static_cast<ui::PageControl&>(control_);
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
      if (tabs_->isTabVisible(i) != pages_[i]->visible) tabs_->setTabVisible(i, pages_[i]->visible);
      if (tabs_->tabText(i) != Text(pages_[i]->caption))
        tabs_->setTabText(i, Text(pages_[i]->caption));
      // The current tab is only moved to the model's active page, so the model decides which tab
      // is shown.
      if (pages_[i] == model.ActivePage() && tabs_->currentIndex() != i) tabs_->setCurrentIndex(i);
    }
  }

 private:
  QTabWidget* tabs_;
  std::vector<ui::Control*> pages_;
};

class TabSheetWidget final : public ControlWidget {
 public:
  TabSheetWidget(ui::Control& control, PageControlWidget& pages, FormWindow& window)
      : ControlWidget(control, window), page_(pages.AddPage(control)) {}
  QWidget* Widget() const override { return page_; }
  // The tab widget places the page, so it is not positioned as a child control.
  bool ManagesOwnPlace() const override { return true; }
  void Refresh() override {}

 private:
  QWidget* page_;
};

class ProgressBarWidget final : public ControlWidget {
 public:
  ProgressBarWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), bar_(new QProgressBar(parent)) {
    bar_->setTextVisible(false);
  }
  QWidget* Widget() const override { return bar_; }
  void Refresh() override {
    auto& model = static_cast<ui::ProgressBar&>(control_);
    // The range is only reset when either end has changed.
    if (bar_->minimum() != model.Min() || bar_->maximum() != model.Max()) {
      bar_->setRange(model.Min(), model.Max());
    }
    if (bar_->value() != model.Position()) bar_->setValue(model.Position());
  }

 private:
  QProgressBar* bar_;
};

// Menus have no place on the form: they pop up through the UI services.
class MenuWidget final : public ControlWidget {
 public:
  using ControlWidget::ControlWidget;
  QWidget* Widget() const override { return nullptr; }
  bool ManagesOwnPlace() const override { return true; }
  void Refresh() override {}
};

}  // namespace

std::unique_ptr<ControlWidget> MakeContainerWidget(ui::Control& control, ControlWidget* parent,
                                                   QWidget* in, FormWindow& window) {
  switch (control.Kind()) {
    case ui::ControlKind::kStatusBar:
      return std::make_unique<StatusBarWidget>(control, in, window);
    case ui::ControlKind::kPageControl:
      return std::make_unique<PageControlWidget>(control, in, window);
    case ui::ControlKind::kTabSheet:
      // A tab sheet whose parent is not a page control is shown as a plain panel.
      if (auto* pages = dynamic_cast<PageControlWidget*>(parent)) {
        return std::make_unique<TabSheetWidget>(control, *pages, window);
      }
      return std::make_unique<PanelWidget>(control, in, window);
    case ui::ControlKind::kPanel:
      return std::make_unique<PanelWidget>(control, in, window);
    case ui::ControlKind::kProgressBar:
      return std::make_unique<ProgressBarWidget>(control, in, window);
    // Popup menus, menu items and any kind not listed get a MenuWidget.
    default:
      return std::make_unique<MenuWidget>(control, window);
  }
}

}  // namespace payslip::gui
