/*
 * A modal calendar dialog. The constructor lays out a month calendar set to the start date, with
 * OK and Cancel buttons whose modal results end the dialog. Execute returns the calendar's date
 * only after OK.
 */
#include "query/calendar_dialog.h"

namespace payslip::query {

TFormCalendar::TFormCalendar(Date start) : ui::Form("TFormCalendar") {
  caption = "Calendar";
  borderStyle = ui::BorderStyle::kDialog;
  centred = true;
  bounds = {0, 0, 240, 220};
  MonthCalendar1.bounds = {8, 8, 224, 160};
  MonthCalendar1.SetDate(start);
  BtnOK.bounds = {76, 184, 75, 25};
  BtnOK.modalResult = ui::ModalResult::kOk;
  BtnCancel.bounds = {157, 184, 75, 25};
  BtnCancel.modalResult = ui::ModalResult::kCancel;
}

std::optional<Date> TFormCalendar::Execute() {
  // Cancel, or any other result, gives nullopt.
  if (ShowModal() != ui::ModalResult::kOk) return std::nullopt;
  return MonthCalendar1.GetDate();
}

}  // namespace payslip::query
