/*
 * Keeps a page control's pages and the active one; TabSheet constructors and destructors add and
 * remove themselves from pages_ and keep activePage_ on a page or nullptr.
 */
#include "platform/ui/page_control.h"

#include <algorithm>

namespace payslip::ui {

PageControl::PageControl(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::kPageControl) {}

void PageControl::SetActivePage(TabSheet* page) { activePage_ = page; }

std::string PageControl::ValueText() const {
  return activePage_ == nullptr ? std::string() : activePage_->Name();
}

void PageControl::SetFromText(std::string_view text) {
  for (TabSheet* page : pages_) {
    // A page matches by name, stored caption or caption as shown; the first match in page order
    // wins.
    if (page->Name() != text && page->caption != text && DisplayCaption(page->caption) != text) {
      continue;
    }
    if (!page->visible) Refuse("page " + page->Name() + " is not visible");
    // Choosing the active page again fires no onChange.
    if (page == activePage_) return;
    activePage_ = page;
    if (onChange) onChange();
    return;
  }
  std::string listed;
  for (const TabSheet* page : pages_) {
    if (!listed.empty()) listed += ", ";
    listed += page->Name();
  }
  Refuse("'" + std::string(text) + "' is not one of its pages: " + listed);
}

TabSheet::TabSheet(Form& owner, std::string name, PageControl& pageControl, std::string caption)
    : Control(owner, std::move(name), ControlKind::kTabSheet), pageControl_(pageControl) {
  this->caption = std::move(caption);
  parent = &pageControl;
  pageControl_.pages_.push_back(this);
  if (pageControl_.activePage_ == nullptr) pageControl_.activePage_ = this;
}

TabSheet::~TabSheet() {
  std::erase(pageControl_.pages_, this);
  if (pageControl_.activePage_ == this) {
    // The first remaining page becomes active: with pages A, B, C and B active, destroying B
    // activates A.
    pageControl_.activePage_ = pageControl_.pages_.empty() ? nullptr : pageControl_.pages_.front();
  }
}

}  // namespace payslip::ui
