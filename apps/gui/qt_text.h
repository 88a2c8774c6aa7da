#pragma once

#include <QString>
#include <string>

namespace payslip::gui {

// The model's UTF-8 text as Qt holds it.
inline QString Text(const std::string& text) { return QString::fromStdString(text); }

// Sets a widget property only when it differs, so that re-reading the model after
// every event neither flickers nor moves a cursor.
template <class W, class V>
void Update(W* widget, V (W::*get)() const, void (W::*set)(const V&), const V& value) {
  if ((widget->*get)() != value) (widget->*set)(value);
}

}  // namespace payslip::gui
