/*
 * Writes one user's payslip lines through a live query, one employee at a time. It keeps an
 * in-memory list of the employee's posted lines, sorted by PRTLINE then ID, so that finding a free
 * deductions side or a matching description needs no reads. Post adds the current row to this list
 * and DeleteLine removes it. EditEntry then moves the query back to a listed row before editing
 * it. Filler lines are only queued, and WriteHeldLines inserts them in multi-row statements after
 * the query's staged writes are flushed.
 */
#include "lines/payslip_line_set.h"

#include <algorithm>

#include "data/table_access.h"
#include "lines/line_formats.h"
#include "lines/text_keys.h"
#include "platform/db/query.h"

namespace payslip::lines {

bool IsDeductionSideFree(std::string_view desc2, Money amt2) {
  return KeyText(desc2).empty() && amt2.IsZero();
}

PayslipLineSet::PayslipLineSet(db::Query& lines, std::string userId)
    : lines_(lines), userId_(std::move(userId)) {}

PayslipLineSet::~PayslipLineSet() = default;

// Also empties the entry list, so the walks never see another employee's lines; the suffix counter
// is kept until ResetSuffix.
void PayslipLineSet::SetEmployee(std::string employee) {
  employee_ = std::move(employee);
  lineCounter_ = 0;
  entries_.clear();
}

void PayslipLineSet::Remember() {
  const std::int64_t id = lines_.FieldByName("ID").AsInteger();
  Entry entry{id, lines_.FieldByName("PRTLINE").AsText(), lines_.FieldByName("DESC1").AsText(),
              lines_.FieldByName("DESC2").AsText(), lines_.FieldByName("AMT2").AsMoney()};
  // Removing any older entry first means a line posted again replaces its stale texts instead of
  // being listed twice.
  Forget(id);
  // upper_bound puts a new line after those with the same code, so equal PRTLINE codes stay in ID
  // order, as in the working order.
  auto at =
      std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.prtline != b.prtline ? a.prtline < b.prtline : a.id < b.id;
      });
  entries_.insert(at, std::move(entry));
}

void PayslipLineSet::Forget(std::int64_t id) {
  std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

void PayslipLineSet::EditEntry(const Entry& entry) {
  UseWorkingOrder();
  lines_.FindKey({userId_, employee_, entry.prtline});
  // Lines with equal codes follow each other in the order they were written.
  while (!lines_.Eof() && lines_.FieldByName("ID").AsInteger() != entry.id) lines_.Next();
  lines_.Edit();
}

bool PayslipLineSet::EditLineWithDescription(std::string_view description) {
  for (const Entry& entry : entries_) {
    // The walk runs in PRTLINE order, so the line with the lowest code wins when several share
    // DESC1.
    if (SameKey(entry.desc1, description)) {
      EditEntry(entry);
      return true;
    }
  }
  return false;
}

std::string PayslipLineSet::NextSuffix() { return TwoDigits(++suffixCounter_); }

int PayslipLineSet::LastNumberOf(char letter) const {
  int last = 0;
  for (const Entry& entry : entries_) {
    const std::string code = KeyText(entry.prtline);
    // Only codes made of the letter followed by digits count: with F01, F12 and FX, letter F gives
    // 12; a lone F is skipped.
    if (code.size() < 2 || code.front() != letter) continue;
    int number = 0;
    bool digits = true;
    for (char c : std::string_view(code).substr(1)) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      number = number * 10 + (c - '0');
    }
    if (digits) last = std::max(last, number);
  }
  return last;
}

void PayslipLineSet::ContinueSuffixAfter(int number) {
  // Never moves the counter back: with the counter at 3 and number 2, NextSuffix still gives 04.
  suffixCounter_ = std::max(suffixCounter_, number);
}

void PayslipLineSet::UseWorkingOrder() {
  if (lines_.IndexFieldNames() != kWorkingOrder) lines_.SetIndexFieldNames(kWorkingOrder);
}

bool PayslipLineSet::FindLine(std::string_view prtline) {
  return lines_.FindKey({userId_, employee_, std::string(prtline)});
}

void PayslipLineSet::AppendLine(std::string_view prtline, std::string_view period,
                                std::string_view cycle) {
  // Every appended line is counted, and AddFillerLines pads from this count.
  ++lineCounter_;
  lines_.Append();
  lines_.FieldByName("PRTLINE").SetText(prtline);
  lines_.FieldByName("PERIOD").SetText(period);
  lines_.FieldByName("CYCLE").SetText(cycle);
  lines_.FieldByName("EMP_NO").SetText(employee_);
}

void PayslipLineSet::Edit() { lines_.Edit(); }

void PayslipLineSet::Post() {
  lines_.Post();
  Remember();
}

void PayslipLineSet::DeleteLine() {
  --lineCounter_;
  Forget(lines_.FieldByName("ID").AsInteger());
  lines_.Delete();
}

db::Field& PayslipLineSet::Field(std::string_view name) { return lines_.FieldByName(name); }

bool PayslipLineSet::HasColumn(std::string_view name) { return lines_.FindField(name) != nullptr; }

void PayslipLineSet::AddAmount(std::string_view name, Money amount) {
  db::Field& field = lines_.FieldByName(name);
  field.SetMoney(field.AsMoney() + amount);
}

void PayslipLineSet::OpenDeductionSide(Placement placement, std::string_view description,
                                       std::string_view period, std::string_view cycle) {
  // An empty description never merges, so lines with a blank DESC2 are taken only through the
  // free-side test.
  const bool merging = placement == Placement::kMergeByDescription && !KeyText(description).empty();
  for (const Entry& entry : entries_) {
    if (IsDeductionSideFree(entry.desc2, entry.amt2) ||
        (merging && SameKey(entry.desc2, description))) {
      EditEntry(entry);
      return;
    }
  }
  AppendLine("K" + NextSuffix(), period, cycle);
}

void PayslipLineSet::AddFillerLines(std::string_view period) {
  // Pads up to kPayslipLines: with 12 lines, Z13 to Z17 are queued; with 17 or more, none.
  while (lineCounter_ <= kPayslipLines - 1) {
    ++lineCounter_;
    fillers_.push_back({employee_, std::string(period), "Z" + TwoDigits(lineCounter_)});
  }
}

namespace {
constexpr std::size_t kFillersPerStatement = 64;
}  // namespace

db::Query& PayslipLineSet::FillerStatement(std::size_t rows) {
  // Two statements are kept. The 64-row one is reused for every full batch, and the partial one is
  // rebuilt only when its row count changes; 150 fillers run as 64, 64 and 22.
  const bool full = rows == kFillersPerStatement;
  std::unique_ptr<db::Query>& statement = full ? fullBatch_ : lastBatch_;
  if (statement && (full || lastBatchRows_ == rows)) return *statement;
  if (!full) lastBatchRows_ = rows;
  statement = std::make_unique<db::Query>(lines_.GetConnection(), "AdsQueryFiller");
  std::string sql = "INSERT INTO PAYSLIP (USERID,PERIOD,CYCLE,EMP_NO,PRTLINE) VALUES ";
  for (std::size_t row = 0; row < rows; ++row) {
    const std::string n = std::to_string(row);
    // Row n binds PERIODn, EMP_NOn and PRTLINEn; USERID is bound once for all rows and CYCLE is
    // written as 'E'.
    sql += (row ? "," : "") + ("(:USERID,:PERIOD" + n + ",'E',:EMP_NO" + n + ",:PRTLINE" + n + ")");
  }
  statement->sql.Add(sql);
  data::GiveTablePassword(*statement, "PAYSLIP");
  return *statement;
}

void PayslipLineSet::WriteHeldLines() {
  lines_.WriteStaged();
  WriteFillerLines();
}

void PayslipLineSet::WriteFillerLines() {
  for (std::size_t done = 0; done < fillers_.size();) {
    const std::size_t rows = std::min(kFillersPerStatement, fillers_.size() - done);
    db::Query& statement = FillerStatement(rows);
    statement.ParamByName("USERID").SetText(userId_);
    for (std::size_t row = 0; row < rows; ++row) {
      const Filler& filler = fillers_[done + row];
      const std::string n = std::to_string(row);
      statement.ParamByName("PERIOD" + n).SetText(filler.period);
      statement.ParamByName("EMP_NO" + n).SetText(filler.employee);
      statement.ParamByName("PRTLINE" + n).SetText(filler.prtline);
    }
    statement.ExecSQL();
    done += rows;
  }
  fillers_.clear();
}

}  // namespace payslip::lines
