// The data-aware kinds: a lookup combo whose drop-down lists the rows of its lookup
// data set, and a grid over a data set.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "control_widgets.h"
#include "form_window.h"
#include "platform/db/data_set.h"
#include "platform/db/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/text_value.h"
#include "qt_text.h"

namespace payslip::gui {
namespace {

// Average character width of the lists, for column widths given in characters.
constexpr int kCharWidth = 7;

// A column `characters` wide, and never narrower than its title.
int ColumnWidth(const QWidget& widget, int characters, const QString& title) {
  // The larger of two lower bounds wins. A 10-character column gives 10 × 7 + 8 = 78 pixels. A
  // title measuring 90 pixels gives 106, so that column is 106 wide.
  return std::max(characters * kCharWidth + 8, widget.fontMetrics().horizontalAdvance(title) + 16);
}

std::string FieldText(db::DataSet& dataSet, const std::string& field) {
  // Trailing blanks are trimmed, so padded field values show and compare without their padding.
  return std::string(ui::TrimTrailing(dataSet.FieldByName(field).AsText()));
}

// A combo box that reloads its list just before it drops down.
class DropDownBox final : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // When set, it runs before the list opens; LookupComboWidget sets it to reload the rows.
  std::function<void()> beforePopup;
  void showPopup() override {
    if (beforePopup) beforePopup();
    QComboBox::showPopup();
  }
};

// A lookup combo: text typed into the box, or the value of a row picked from the drop-down, is
// delivered by the control's name through its owner. The rows are only filled when the list drops
// down.
class LookupComboWidget final : public ControlWidget {
 public:
  LookupComboWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), combo_(new DropDownBox(parent)) {
    combo_->setEditable(true);
    // NoInsert keeps typed text out of the list, so the list only holds rows of the data set.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // A tree view shows several columns per row in the drop-down, one for each lookup column.
    auto* view = new QTreeView;
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    combo_->setView(view);
    // Parented to the combo, so Qt deletes the model with it.
    rows_ = new QStandardItemModel(combo_);
    combo_->setModel(rows_);
    combo_->beforePopup = [this] { LoadRows(); };
    QObject::connect(combo_, &QComboBox::activated, [this](int row) {
      // The value comes from the lookup field's column. The item is nullptr when the row lies
      // outside the model.
      QStandardItem* item = rows_->item(row, valueColumn_);
      if (item == nullptr) return;
      const std::string value = item->text().toStdString();
      // The lambda captures value by reference; Deliver runs it before returning, while the local
      // still exists.
      window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), value); });
    });
    QObject::connect(combo_->lineEdit(), &QLineEdit::editingFinished, [this] {
      const std::string text = combo_->currentText().toStdString();
      // editingFinished also fires when the box loses focus. Unchanged text, and text written
      // during a refresh, are not passed on.
      if (window_.Refreshing() || text == Model().Value()) return;
      window_.Deliver([&] { control_.Owner().SetControl(control_.Name(), text); });
    });
  }
  QWidget* Widget() const override { return combo_; }
  void Refresh() override {
    // The kDropDownList style makes the text read-only, so only rows from the list can be chosen.
    combo_->lineEdit()->setReadOnly(Model().style == ui::ComboStyle::kDropDownList);
    const QString value = Text(Model().Value());
    if (combo_->currentText() != value) combo_->setEditText(value);
  }

 private:
  ui::LookupCombo& Model() const { return static_cast<ui::LookupCombo&>(control_); }

  // Lists every row of the lookup data set in the columns the control names, then
  // puts the data set back on the row of the value in the box.
  void LoadRows() {
    ui::LookupCombo& model = Model();
    rows_->clear();
    db::DataSet* data = model.lookupTable;
    // Rows are only read from an active data set in browse state; otherwise the list stays empty
    // after the clear.
    if (data == nullptr || !data->Active() || data->State() != db::DataSetState::kBrowse) return;
    // A copy, so appending the value column leaves the control's own column list as it is.
    std::vector<ui::LookupColumn> columns = model.selected;
    valueColumn_ = -1;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
      if (columns[i].fieldName == model.lookupField) valueColumn_ = i;
    }
    // When no selected column is the lookup field, a 10-character column for it is appended. For
    // selected {code, name} with lookupField id, the columns become {code, name, id} and
    // valueColumn_ is 2.
    if (valueColumn_ < 0) {
      columns.push_back({model.lookupField, 10, {}});
      valueColumn_ = static_cast<int>(columns.size()) - 1;
    }
    auto* view = static_cast<QTreeView*>(combo_->view());
    QStringList titles;
    std::vector<int> widths;
    int width = 0;
    for (const ui::LookupColumn& column : columns) {
      titles << Text(column.title.empty() ? column.fieldName : column.title);
      widths.push_back(ColumnWidth(*view, column.width, titles.back()));
      width += widths.back();
    }
    rows_->setHorizontalHeaderLabels(titles);
    for (data->First(); !data->Eof(); data->Next()) {
      QList<QStandardItem*> row;
      for (const ui::LookupColumn& column : columns) {
        row << new QStandardItem(Text(FieldText(*data, column.fieldName)));
      }
      rows_->appendRow(row);
    }
    // The loop leaves the data set at its end; this call moves it back onto a record.
    model.LocateValue(model.Value());
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) view->setColumnWidth(i, widths[i]);
    // The popup is at least as wide as all columns plus 24 pixels, capped at 720: three 78-pixel
    // columns give 258.
    view->setMinimumWidth(std::min(width + 24, 720));
    combo_->setModelColumn(valueColumn_);
    // The text is set again, since clearing and refilling the model can replace the box's text.
    combo_->setEditText(Text(model.Value()));
  }

  DropDownBox* combo_;
  QStandardItemModel* rows_;
  // Stays 0 until the first LoadRows, and is -1 only for a moment inside it.
  int valueColumn_ = 0;
};

// A table that says whether a cell is being edited.
class DataTable final : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  // RefreshData checks this, so rebuilding the rows does not discard an open cell editor.
  bool Editing() const { return state() == EditingState; }
};

// Cells of a column with a pick list are edited with a drop-down of its values.
class PickListDelegate final : public QStyledItemDelegate {
 public:
  // The values are copied when RefreshData first sets the delegates and are not read again.
  PickListDelegate(std::vector<std::string> values, QObject* parent)
      : QStyledItemDelegate(parent), values_(std::move(values)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    box->setObjectName("PickList");
    for (const std::string& value : values_) box->addItem(Text(value));
    return box;
  }

 private:
  std::vector<std::string> values_;
};

// A grid whose rows copy the data set's records; table row n is the record reached by n calls to
// Next after First. A person's cell moves, double-clicks, header clicks and edits are delivered to
// the model.
class GridWidget final : public ControlWidget {
 public:
  GridWidget(ui::Control& control, QWidget* parent, FormWindow& window)
      : ControlWidget(control, window), table_(new DataTable(parent)) {
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->verticalHeader()->setVisible(false);
    QObject::connect(table_, &QTableWidget::currentCellChanged,
                     [this](int row, int column, int, int) {
                       // The row is -1 when the table loses its current cell, as after
                       // setRowCount(0). loading_ keeps the rebuild's own cursor moves from moving
                       // the data set.
                       if (loading_ || window_.Refreshing() || row < 0) return;
                       window_.Deliver([&] { Select(row, column); });
                     });
    QObject::connect(table_, &QTableWidget::cellDoubleClicked, [this](int row, int column) {
      window_.Deliver([&] {
        Select(row, column);
        if (Model().onDblClick) Model().onDblClick();
      });
    });
    QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, [this](int column) {
      // Header clicks outside the model's columns are ignored. The field name is copied before the
      // handler runs.
      if (column < 0 || column >= static_cast<int>(Model().columns.size())) return;
      const std::string field = Model().columns[column].fieldName;
      window_.Deliver([&] {
        if (Model().onTitleButtonClick) Model().onTitleButtonClick(field);
      });
    });
    QObject::connect(table_, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) {
      // itemChanged also fires for each setItem during RefreshData; loading_ filters those out.
      if (loading_ || window_.Refreshing()) return;
      const int row = item->row(), column = item->column();
      const std::string text = item->text().toStdString();
      window_.Deliver([&] {
        // Selecting first puts the data set on the edited row before Edit and SetText change that
        // record.
        Select(row, column);
        db::DataSet* data = Model().dataSet;
        data->Edit();
        data->FieldByName(Model().columns[column].fieldName).SetText(text);
      });
    });
  }
  QWidget* Widget() const override { return table_; }

  void Refresh() override {
    // Only moves the table's current cell to the remembered row and the model's selected column.
    // loading_ keeps the resulting signal from coming back as a person's move.
    if (currentRow_ >= 0 && currentRow_ < table_->rowCount()) {
      const int column = Model().SelectedIndex();
      if (table_->currentRow() != currentRow_ || table_->currentColumn() != column) {
        loading_ = true;
        table_->setCurrentCell(currentRow_, column);
        loading_ = false;
      }
    }
  }

  // Re-reads every record into the rows, leaving the data set on its record.
  void RefreshData() override {
    ui::Grid& model = Model();
    db::DataSet* data = model.dataSet;
    // A hidden grid keeps the rows it already has; an empty one is still filled.
    if (!table_->isVisible() && table_->rowCount() > 0) return;
    // A cell being edited keeps its row until the edit is committed.
    if (table_->Editing()) return;
    if (data == nullptr || !data->Active() || data->State() != db::DataSetState::kBrowse) return;
    std::vector<std::string> current;
    // Remembers the current record's shown values. After the rebuild, the first row with equal
    // values becomes current. For a cursor on {"12", "Smith"} that row 3 matches, currentRow_ is
    // 3; with no match, row 0.
    if (!data->Eof() && !data->IsEmpty()) {
      for (const ui::GridColumn& column : model.columns) {
        current.push_back(FieldText(*data, column.fieldName));
      }
    }
    loading_ = true;
    table_->setColumnCount(static_cast<int>(model.columns.size()));
    QStringList titles;
    for (int i = 0; i < static_cast<int>(model.columns.size()); ++i) {
      const ui::GridColumn& column = model.columns[i];
      titles << Text(column.title.empty() ? column.fieldName : column.title);
      table_->setColumnWidth(i, ColumnWidth(*table_, column.width, titles.back()));
    }
    table_->setHorizontalHeaderLabels(titles);
    // Delegates are set once and are owned by the table.
    if (!delegatesSet_) {
      delegatesSet_ = true;
      for (int i = 0; i < static_cast<int>(model.columns.size()); ++i) {
        if (model.columns[i].pickList.empty()) continue;
        table_->setItemDelegateForColumn(i,
                                         new PickListDelegate(model.columns[i].pickList, table_));
      }
    }
    table_->setRowCount(0);
    currentRow_ = -1;
    int row = 0;
    for (data->First(); !data->Eof(); data->Next(), ++row) {
      table_->insertRow(row);
      std::vector<std::string> values;
      for (int i = 0; i < static_cast<int>(model.columns.size()); ++i) {
        values.push_back(FieldText(*data, model.columns[i].fieldName));
        auto* item = new QTableWidgetItem(Text(values.back()));
        if (model.readOnly || model.columns[i].readOnly) {
          item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        table_->setItem(row, i, item);
      }
      if (currentRow_ < 0 && !current.empty() && values == current) currentRow_ = row;
    }
    // The loop left the data set at its end; MoveTo walks back to the matched row, or to row 0.
    MoveTo(std::max(currentRow_, 0));
    loading_ = false;
    Refresh();
  }

 private:
  ui::Grid& Model() const { return static_cast<ui::Grid&>(control_); }

  // Positions the data set by counting Next calls from First. A row past the end leaves it at Eof
  // but still records the row.
  void MoveTo(int row) {
    db::DataSet* data = Model().dataSet;
    data->First();
    for (int i = 0; i < row && !data->Eof(); ++i) data->Next();
    currentRow_ = row;
  }

  // A person puts the cursor on a cell: the grid takes the focus, the data set
  // moves to the row, the column becomes the selected one.
  void Select(int row, int column) {
    ui::Grid& model = Model();
    model.Owner().Focus(model);
    // Moves only when the row differs, which saves a walk from First.
    if (row != currentRow_ && model.dataSet != nullptr) MoveTo(row);
    if (column >= 0 && column < static_cast<int>(model.columns.size()) &&
        column != model.SelectedIndex()) {
      model.SetSelectedIndex(column);
    }
  }

  DataTable* table_;
  // Stays -1 until RefreshData has rows; until then Refresh does nothing.
  int currentRow_ = -1;
  bool loading_ = false;
  bool delegatesSet_ = false;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeLookupComboWidget(ui::Control& control, QWidget* parent,
                                                     FormWindow& window) {
  return std::make_unique<LookupComboWidget>(control, parent, window);
}

std::unique_ptr<ControlWidget> MakeGridWidget(ui::Control& control, QWidget* parent,
                                              FormWindow& window) {
  return std::make_unique<GridWidget>(control, parent, window);
}

}  // namespace payslip::gui
