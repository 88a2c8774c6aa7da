#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace payslip::ui {

class TabSheet;

// Pages on tabs, one active. Controls on a page take the page as their parent.
class PageControl : public Control {
 public:
  PageControl(Form& owner, std::string name);

  // Fired when a person changes the active page.
  std::function<void()> onChange;

  const std::vector<TabSheet*>& Pages() const { return pages_; }
  TabSheet* ActivePage() const { return activePage_; }
  // REQUIRES: `page` is one of Pages(), or nullptr.
  void SetActivePage(TabSheet* page);

  // The active page's name, empty when none.
  std::string ValueText() const override;
  // A page's name or its caption as shown; fires onChange.
  void SetFromText(std::string_view text) override;

 private:
  friend class TabSheet;
  std::vector<TabSheet*> pages_;
  TabSheet* activePage_ = nullptr;
};

// One page of a page control; registers itself as its last page. The first page
// becomes the active one.
class TabSheet : public Control {
 public:
  TabSheet(Form& owner, std::string name, PageControl& pageControl, std::string caption = {});
  ~TabSheet() override;

  PageControl& GetPageControl() const { return pageControl_; }
  bool Active() const { return pageControl_.ActivePage() == this; }

 private:
  PageControl& pageControl_;
};

}  // namespace payslip::ui
