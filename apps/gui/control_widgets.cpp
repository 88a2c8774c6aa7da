/*
 * Builds the Qt widgets for controls that hold a value or take a click: buttons, check boxes,
 * radio groups, edits, memos, labels, combo boxes and date pickers. Each widget sends the user's
 * action to the control's owner through the window's Deliver, as a ClickControl or a SetControl
 * with a string value: "T"/"F" for a check box, the item index for a radio group, the item's
 * stored value for a combo box, and an ISO date or empty text for a date picker. Refresh copies
 * the model back into Qt, and most changes are applied only where they differ. MakeControlWidget
 * passes the container kinds on to MakeContainerWidget.
 */
#include "control_widgets.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "form_window.h"
#include "platform/ui/controls.h"
#include "qt_text.h"

namespace payslip::gui {
namespace {

// Converts Qt text back to std::string before it goes to the model.
std::string Std(const QString& text) { return text.toStdString(); }

class ButtonWidget final : public ControlWidget {
 public:
  ButtonWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), button_(new QPushButton(parent)) {
    // The model has no default button: Enter clicks nothing by itself.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] {
      // A click is passed to the owner as the control's ClickControl, by name.
      window_.Deliver([this] { control_.Owner().ClickControl(control_.Name()); });
    });
  }
  QWidget* Widget() const override { return button_; }
  void Refresh() override {
    Update<QAbstractButton, QString>(button_, &QAbstractButton::text, &QAbstractButton::setText,
                                     Text(control_.caption));
  }

 private:
  QPushButton* button_;
};

class CheckBoxWidget final : public ControlWidget {
 public:
  CheckBoxWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), box_(new QCheckBox(parent)) {
    QObject::connect(box_, &QCheckBox::clicked, [this](bool checked) {
      // The model takes the checked state as "T" or "F".
      window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), checked ? "T" : "F"); });
    });
  }
  QWidget* Widget() const override { return box_; }
  void Refresh() override {
    auto& model = static_cast<ui::CheckBox&>(control_);
    Update<QAbstractButton, QString>(box_, &QAbstractButton::text, &QAbstractButton::setText,
                                     Text(model.caption));
    if (box_->isChecked() != model.Checked()) box_->setChecked(model.Checked());
  }

 private:
  QCheckBox* box_;
};

class RadioGroupWidget final : public ControlWidget {
 public:
  RadioGroupWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window),
        box_(new QGroupBox(parent)),
        group_(new QButtonGroup(box_)) {
    // Neither the group nor the buttons are exclusive, so Qt never unchecks anything by itself;
    // Refresh checks only the model's ItemIndex.
    group_->setExclusive(false);
    QObject::connect(group_, &QButtonGroup::idClicked, [this](int index) {
      // The button id is the item's position, and that position is sent as the value.
      window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), std::to_string(index)); });
    });
  }
  QWidget* Widget() const override { return box_; }
  void Refresh() override {
    auto& model = static_cast<ui::RadioGroup&>(control_);
    Update<QGroupBox, QString>(box_, &QGroupBox::title, &QGroupBox::setTitle, Text(model.caption));
    // The buttons are rebuilt when the items change or when the box's size differs from the size
    // they were laid out for.
    if (items_ != model.items || laidFor_ != box_->size()) Rebuild(model);
    const int chosen = model.ItemIndex();
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
      // Only the chosen button is checked; an index of -1 leaves every button unchecked.
      if (buttons_[i]->isChecked() != (i == chosen)) buttons_[i]->setChecked(i == chosen);
    }
  }

 private:
  // Items fill the box in columns of equal rows, as the platform's radio group lays them.
  void Rebuild(const ui::RadioGroup& model) {
    // The old buttons are deleted before the new layout is made.
    for (QRadioButton* button : buttons_) delete button;
    buttons_.clear();
    items_ = model.items;
    laidFor_ = box_->size();
    const int count = static_cast<int>(items_.size());
    // Below the caption, which sits on the frame line.
    const int top = box_->fontMetrics().height() + 2;
    const int usable = std::max(laidFor_.height() - top - 3, 16);
    const int rowsThatFit = std::max(1, usable / 18);
    const int columns = std::max(1, (count + rowsThatFit - 1) / rowsThatFit);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int step = std::clamp(usable / rows, 16, 24);
    const int width = (laidFor_.width() - 12) / columns;
    for (int i = 0; i < count; ++i) {
      auto* button = new QRadioButton(Text(items_[i]), box_);
      button->setAutoExclusive(false);
      button->setGeometry(8 + (i / rows) * width, top + (i % rows) * step, width - 4, step);
      // Each button is named after the control and its index, for example Name_0.
      button->setObjectName(Text(control_.Name() + "_" + std::to_string(i)));
      group_->addButton(button, i);
      button->show();
      buttons_.push_back(button);
    }
  }

  QGroupBox* box_;
  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
  std::vector<std::string> items_;
  QSize laidFor_;
};

class EditWidget final : public ControlWidget {
 public:
  EditWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), edit_(new QLineEdit(parent)) {
    // textEdited fires only for typing, not for setText, so Refresh's own updates are not sent
    // back to the model.
    QObject::connect(edit_, &QLineEdit::textEdited, [this](const QString& text) {
      window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), Std(text)); });
    });
  }
  QWidget* Widget() const override { return edit_; }
  void Refresh() override {
    auto& model = static_cast<ui::Edit&>(control_);
    Update<QLineEdit, QString>(edit_, &QLineEdit::text, &QLineEdit::setText, Text(model.Text()));
    edit_->setReadOnly(model.readOnly);
    // A maxLength of 0 or less means Qt's largest length, 32767.
    edit_->setMaxLength(model.maxLength > 0 ? model.maxLength : 32767);
  }

 private:
  QLineEdit* edit_;
};

class MemoWidget final : public ControlWidget {
 public:
  MemoWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), memo_(new QPlainTextEdit(parent)) {
    QObject::connect(memo_, &QPlainTextEdit::textChanged, [this] {
      window_.Deliver(
          [&] { control_.Owner().SetControl(control_.Name(), Std(memo_->toPlainText())); });
    });
  }
  QWidget* Widget() const override { return memo_; }
  void Refresh() override {
    auto& model = static_cast<ui::Memo&>(control_);
    const QString text = Text(model.Text());
    // The text is only replaced when it differs, which keeps the user's cursor while the text is
    // unchanged.
    if (memo_->toPlainText() != text) memo_->setPlainText(text);
    memo_->setReadOnly(model.readOnly);
  }

 private:
  QPlainTextEdit* memo_;
};

class LabelWidget final : public ControlWidget {
 public:
  LabelWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), label_(new QLabel(parent)) {
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  QWidget* Widget() const override { return label_; }
  void Refresh() override {
    Update<QLabel, QString>(label_, &QLabel::text, &QLabel::setText,
                            Text(ui::DisplayCaption(control_.caption)));
    // A label flush with its container's edge (the progress message) keeps off the frame.
    label_->setIndent(control_.bounds.left == 0 ? 8 : 0);
  }

 private:
  QLabel* label_;
};

class ComboBoxWidget final : public ControlWidget {
 public:
  ComboBoxWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), combo_(new QComboBox(parent)) {
    QObject::connect(combo_, &QComboBox::activated, [this](int index) {
      const auto& items = static_cast<ui::ComboBox&>(control_).Items();
      // The index is mapped to the item's stored value, not to its displayed text.
      if (index < 0 || index >= static_cast<int>(items.size())) return;
      const std::string stored = items[index].stored;
      window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), stored); });
    });
  }
  QWidget* Widget() const override { return combo_; }
  void Refresh() override {
    auto& model = static_cast<ui::ComboBox&>(control_);
    const bool typed = model.style == ui::ComboStyle::kDropDown;
    if (combo_->isEditable() != typed) {
      combo_->setEditable(typed);
      if (typed) {
        // The line edit exists only while the combo is editable, so the handler is connected when
        // the combo switches to typed.
        QObject::connect(combo_->lineEdit(), &QLineEdit::editingFinished, [this] {
          const std::string text = Std(combo_->currentText());
          // Leaving the box with its text unchanged sends nothing.
          if (text == static_cast<ui::ComboBox&>(control_).Text()) return;
          window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), text); });
        });
      }
    }
    // The list is only rebuilt when the model's items change; clear resets the index, which is set
    // again just below.
    if (items_ != model.Items()) {
      items_ = model.Items();
      combo_->clear();
      for (const ui::ComboItem& item : items_) combo_->addItem(Text(item.display));
    }
    const int index = model.ItemIndex();
    // An index of -1 clears the selection.
    if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
    if (typed && combo_->currentText() != Text(model.Text())) {
      combo_->setEditText(Text(model.Text()));
    }
  }

 private:
  QComboBox* combo_;
  std::vector<ui::ComboItem> items_;
};

// An empty date shows as a blank box: the earliest date stands for it.
const QDate kNoDate(1900, 1, 1);

// A date box whose calendar opens on this month while the box is empty.
class DateBox final : public QDateEdit {
 public:
  using QDateEdit::QDateEdit;

 protected:
  // After the base press handling, an empty box's calendar is turned to the current month instead
  // of to the placeholder date.
  void mousePressEvent(QMouseEvent* event) override {
    QDateEdit::mousePressEvent(event);
    if (date() == kNoDate && calendarWidget() != nullptr) {
      const QDate today = QDate::currentDate();
      calendarWidget()->setCurrentPage(today.year(), today.month());
    }
  }
};

class DateTimePickerWidget final : public ControlWidget {
 public:
  DateTimePickerWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), edit_(new DateBox(parent)) {
    edit_->setCalendarPopup(true);
    edit_->setDisplayFormat("dd/MM/yyyy");
    edit_->setMinimumDate(kNoDate);
    // The minimum date shows as this special text, so kNoDate appears as a blank box.
    edit_->setSpecialValueText(" ");
    QObject::connect(edit_, &QDateEdit::dateChanged, [this](QDate date) {
      // Dates set by Refresh are not sent back to the model.
      if (window_.Refreshing()) return;
      // kNoDate is sent as empty text; any other date is sent as ISO yyyy-MM-dd.
      const std::string text = date == kNoDate ? std::string() : Std(date.toString(Qt::ISODate));
      window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), text); });
    });
  }
  QWidget* Widget() const override { return edit_; }
  void Refresh() override {
    const std::string text = static_cast<ui::DateTimePicker&>(control_).ValueText();
    // Empty model text maps to kNoDate; anything else is read as an ISO date.
    const QDate date = text.empty() ? kNoDate : QDate::fromString(Text(text), Qt::ISODate);
    if (edit_->date() != date) edit_->setDate(date);
  }

 private:
  QDateEdit* edit_;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeControlWidget(ui::Control& control, ControlWidget* parent,
                                                 QWidget* client, FormWindow& window) {
  // A child goes into its parent's container when the parent has one, otherwise into the form's
  // client area.
  QWidget* in = parent != nullptr && parent->Container() != nullptr ? parent->Container() : client;
  switch (control.Kind()) {
    case ui::ControlKind::kButton:
      return std::make_unique<ButtonWidget>(control, in, window);
    case ui::ControlKind::kCheckBox:
      return std::make_unique<CheckBoxWidget>(control, in, window);
    case ui::ControlKind::kRadioGroup:
      return std::make_unique<RadioGroupWidget>(control, in, window);
    case ui::ControlKind::kEdit:
      return std::make_unique<EditWidget>(control, in, window);
    case ui::ControlKind::kMemo:
      return std::make_unique<MemoWidget>(control, in, window);
    case ui::ControlKind::kLabel:
      return std::make_unique<LabelWidget>(control, in, window);
    case ui::ControlKind::kComboBox:
      return std::make_unique<ComboBoxWidget>(control, in, window);
    case ui::ControlKind::kLookupCombo:
      return MakeLookupComboWidget(control, in, window);
    case ui::ControlKind::kDateTimePicker:
      return std::make_unique<DateTimePickerWidget>(control, in, window);
    case ui::ControlKind::kGrid:
      return MakeGridWidget(control, in, window);
    case ui::ControlKind::kStatusBar:
    case ui::ControlKind::kPageControl:
    case ui::ControlKind::kTabSheet:
    case ui::ControlKind::kPanel:
    case ui::ControlKind::kPopupMenu:
    case ui::ControlKind::kMenuItem:
    case ui::ControlKind::kProgressBar:
      // These kinds fall through to MakeContainerWidget.
      break;
  }
  return MakeContainerWidget(control, parent, in, window);
}

}  // namespace payslip::gui
