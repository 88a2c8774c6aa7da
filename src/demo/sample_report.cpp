/*
 * Builds a payslip-shaped report in the engine's object model over generated data. LinePipeline
 * serves 20 made-up lines per employee, and the SamplePayslips constructor lays out the header
 * regions, detail band, per-employee group footer and page footer, binding detail fields to the
 * pipeline's field names. The group on EMP_NO starts a new page for each employee and resets the
 * footer's DBCalc totals, which several footer labels read when they print. The report keeps a raw
 * pointer to the pipeline, and SelectEmployees changes what the next run reads.
 */
#include "demo/sample_report.h"

namespace payslip::demo {

using namespace report;

namespace {

// Every employee takes exactly this many records, earning and deduction lines sharing a record
// side by side; lines past the end of either list print blank.
constexpr int kLinesPerSlip = 20;

const char* const kEarnings[] = {"BASIC SALARY",   "OVERTIME 1.5",        "TRANSPORT ALLOWANCE",
                                 "MEAL ALLOWANCE", "SHIFT ALLOWANCE",     "BONUS",
                                 "COMMISSION",     "ATTENDANCE INCENTIVE"};
const char* const kDeductions[] = {"EMPLOYEE CPF", "CDAC FUND", "LOAN REPAYMENT",
                                   "UNPAID LEAVE", "ADVANCE",   "UNION FEE"};

}  // namespace

// Made-up payslip lines: `employees` × 20 records, computed on demand.
class SamplePayslips::LinePipeline final : public Pipeline {
 public:
  // The record count is employees × 20, so zero employees gives an empty pipeline that reports Eof
  // as soon as First is called.
  LinePipeline(int employees, int first)
      : Pipeline("ppDBPipeline1"), records_(employees * kLinesPerSlip), first_(first) {}

  // Leaves Eof true until the engine calls First, so nothing is read from the new range before a
  // run starts.
  void Select(int employees, int first) {
    records_ = employees * kLinesPerSlip;
    first_ = first;
    at_ = 0;
    eof_ = true;
  }

  void First() override {
    at_ = 0;
    eof_ = records_ == 0;
  }
  // Stays on the last record once the end is reached and only raises Eof, so Value still answers
  // for the final line.
  void Next() override {
    if (at_ + 1 < records_) {
      ++at_;
    } else {
      eof_ = true;
    }
  }
  // Clears Eof even when already on the first record, undoing the end state that Next set.
  void Prior() override {
    if (at_ > 0) --at_;
    eof_ = false;
  }
  bool Eof() override { return eof_; }
  // Every name counts as present, so any field a component binds to is accepted and names Value
  // does not know read as empty text.
  bool HasField(std::string_view) override { return true; }

  FieldValue Value(std::string_view name) override {
    int employee = first_ + at_ / kLinesPerSlip;
    int line = at_ % kLinesPerSlip;
    FieldValue value;
    char buffer[64];
    // Fills both forms of a number: Money from the cent amount times 100, and text with two
    // decimals, so 106361 cents becomes "1063.61".
    auto number = [&](long long cents) {
      value.kind = FieldKind::kNumber;
      value.number = Money::FromRaw(cents * 100);
      std::snprintf(buffer, sizeof buffer, "%lld.%02lld", cents / 100, cents % 100);
      value.text = buffer;
    };
    if (name == "EMP_NO") {
      std::snprintf(buffer, sizeof buffer, "E%06d", employee);
      value.text = buffer;
    } else if (name == "EMP_NAME") {
      std::snprintf(buffer, sizeof buffer, "EMPLOYEE NUMBER %d", employee);
      value.text = buffer;
    } else if (name == "DESC1") {
      value.text = line < 8 ? kEarnings[line] : "";
    } else if (name == "DESC2") {
      value.text = line < 6 ? kDeductions[line] : "";
    } else if (name == "AMT1") {
      number(line < 8 ? 100000 + employee * 37 % 9000 + line * 1250 : 0);
    } else if (name == "AMT2") {
      number(line < 6 ? 5000 + employee * 13 % 4000 + line * 700 : 0);
    } else if (name == "DAYS") {
      number(line == 1 ? 1250 : 0);
    } else {
      value.text = "";
    }
    return value;
  }

 private:
  int records_;
  int first_;
  int at_ = 0;
  bool eof_ = true;
};

namespace {

// Adds the label to `region` when one is given and otherwise to `band`, so `band` goes unused in
// that case; every label starts 3.5 high.
Label& AddLabel(Band& band, Region* region, const std::string& name, const std::string& caption,
                double left, double top, double width, bool bold = false,
                Alignment alignment = Alignment::kLeft) {
  Label& label = region != nullptr ? region->Add<Label>(name) : band.Add<Label>(name);
  label.caption = caption;
  label.left = left;
  label.top = top;
  label.width = width;
  label.height = 3.5;
  label.font.bold = bold;
  label.alignment = alignment;
  return label;
}

// The conditional expressions pick which member receives the length: horizontal rules get it as
// width and vertical ones as height, and the other dimension becomes the 0.5 stroke.
void AddRule(Band& band, const std::string& name, double left, double top, double length,
             LineOrientation orientation = LineOrientation::kHorizontal) {
  Line& line = band.Add<Line>(name);
  line.left = left;
  line.top = top;
  line.orientation = orientation;
  (orientation == LineOrientation::kHorizontal ? line.width : line.height) = length;
  (orientation == LineOrientation::kHorizontal ? line.height : line.width) = 0.5;
}

// Same placement rule as AddLabel: into the region when given, else straight onto the band; an
// empty `format` leaves displayFormat empty.
DBText& AddField(Band& band, Region* region, const std::string& name, const std::string& field,
                 double left, double top, double width, Alignment alignment = Alignment::kLeft,
                 const std::string& format = {}) {
  DBText& text = region != nullptr ? region->Add<DBText>(name) : band.Add<DBText>(name);
  text.dataField = field;
  text.left = left;
  text.top = top;
  text.width = width;
  text.height = 3.5;
  text.alignment = alignment;
  text.displayFormat = format;
  return text;
}

}  // namespace

// pipeline_ is declared before report_, so the report and its callbacks are destroyed before the
// pipeline they point to.
SamplePayslips::SamplePayslips(int employees, const std::string& logoPath, int firstEmployee)
    : pipeline_(std::make_unique<LinePipeline>(employees, firstEmployee)),
      report_(std::make_unique<Report>("ppReport1")) {
  Report& report = *report_;
  report.NameBands("ppTitleBand1", "ppHeaderBand2", "ppDetailBand2", "ppFooterBand2");
  report.mainPipeline = pipeline_.get();

  Group& group = report.AddGroup("ppGroup2", "EMP_NO", "ppGroupHeaderBand2", "ppGroupFooterBand2");
  // Grouping on EMP_NO with newPage puts each employee on a page of their own, giving the
  // one-page-per-employee layout.
  group.newPage = true;

  Band& header = report.HeaderBand();
  header.height = 88;
  header.dynamicHeight = true;
  Region& address = header.AddRegion("ppRegionAddr");
  address.height = 45;
  address.width = 120;
  Memo& memo = address.Add<Memo>("ppMemo1");
  memo.left = 9;
  memo.top = 8;
  memo.width = 110;
  memo.height = 20;
  memo.font.size = 9;
  // Runs at print time and reads the pipeline's current record, so the address block shows
  // whichever employee is being printed; capturing the memo by reference holds because the report
  // owns it.
  memo.onPrint = [&memo, this] {
    memo.lines = {pipeline_->Value("EMP_NAME").text, "BLK 123 ANG MO KIO AVE 4", "#08-123",
                  "SINGAPORE 560123"};
  };
  Region& logoRegion = header.AddRegion("prgnLogo");
  logoRegion.left = 130;
  logoRegion.height = 45;
  logoRegion.width = 70;
  Image& logo = logoRegion.Add<Image>("ppImage3");
  logo.left = 140;
  logo.top = 5;
  logo.width = 50;
  logo.height = 20;
  logo.stretch = true;
  logo.alignment = ImageAlignment::kCenter;
  // With an empty path the image component stays but holds no picture.
  if (!logoPath.empty()) logo.LoadFromFile(logoPath);

  Region& heading = header.AddRegion("ppRegionHeader");
  heading.top = 46;
  heading.height = 40;
  heading.width = 200;
  heading.keepTogether = true;
  // The heading region is tied to the address region through shiftRelativeTo, so its placement
  // follows that region rather than only its own top of 46.
  heading.shiftRelativeTo = &address;
  Label& title = AddLabel(header, &heading, "ppLabelTitle", "PAYSLIP ADVICE", 0, 46.6, 190, true,
                          Alignment::kCenter);
  title.font.size = 12;
  title.height = 5;
  AddLabel(header, &heading, "ppLabelPERIODMSG", "PAYSLIP FOR JUN 2024", 0, 51.3, 190, true,
           Alignment::kCenter);
  const char* const left[] = {"COMPANY", "NAME", "DEPT", "OCCP", "CATE"};
  const char* const right[] = {"PERIOD", "EMPLOYEE#", "EMP STATUS", "HIRED DATE", "NRIC/FIN"};
  for (int i = 0; i < 5; ++i) {
    // Rows sit 4.2 apart, at 57, 61.2, 65.4, 69.6 and 73.8, the same tops the value labels and
    // fields below use.
    double top = 57 + i * 4.2;
    std::string n = std::to_string(i);
    AddLabel(header, &heading, "plblL" + n, left[i], 9, top, 12, true);
    AddLabel(header, &heading, "plblLC" + n, ":", 24, top, 2, true);
    AddLabel(header, &heading, "plblR" + n, right[i], 123.4, top, 17, true);
    AddLabel(header, &heading, "plblRC" + n, ":", 143, top, 2, true);
  }
  AddLabel(header, &heading, "ppLabel9", "DEMO PTE LTD", 26, 57, 90, true);
  AddField(header, &heading, "ppDBText6", "EMP_NAME", 26, 61.2, 90).font.bold = true;
  AddLabel(header, &heading, "ppDBTextDEPT", "FINANCE", 26, 65.4, 60, true);
  AddLabel(header, &heading, "ppDBTextOccp", "ACCOUNTS EXECUTIVE", 26, 69.6, 60, true);
  AddLabel(header, &heading, "ppDBTextCategoryDesc", "MONTHLY RATED", 26, 73.8, 60, true);
  AddLabel(header, &heading, "ppLabelPeriodDesc", "JUN 2024", 145, 57, 40, true);
  AddField(header, &heading, "ppDBText8", "EMP_NO", 145, 61.2, 40).font.bold = true;
  AddLabel(header, &heading, "ppDBTextSTATUS", "CONFIRMED", 145, 65.4, 40, true);
  AddLabel(header, &heading, "pdbtxtHIRED_DATE", "01/03/2019", 145, 69.6, 40, true);
  AddLabel(header, &heading, "ppDBTextNRIC", "S1234567D", 145, 73.8, 40, true);
  AddRule(header, "ppLineBox1", 0, 55.3, 190);
  AddRule(header, "ppLineBox2", 0, 79.5, 190);
  AddLabel(header, &heading, "plblDESC", "DESCRIPTION ", 9, 81.3, 28, true);
  AddLabel(header, &heading, "plblDESCHRS", "HOURS / DAYS ", 39.8, 81.3, 22, true);
  AddLabel(header, &heading, "ppLabelRATE", "RATE", 63, 81.3, 12, true);
  AddLabel(header, &heading, "plblEARNING", "EARNINGS", 71.2, 81.3, 20, true, Alignment::kRight);
  AddLabel(header, &heading, "plblDEDHRS", "HOURS/DAYS", 130.4, 81.3, 22, true, Alignment::kRight);
  AddLabel(header, &heading, "plblDEDUCTION", "DEDUCTIONS", 148.6, 81.3, 25, true,
           Alignment::kRight);
  AddRule(header, "ppLineBox3", 0, 85.2, 190);

  Band& detail = report.DetailBand();
  detail.height = 4;
  AddField(detail, nullptr, "ppDBText13", "DESC1", 8.5, 0.2, 40);
  AddField(detail, nullptr, "ppDBTextDAYS", "DAYS", 49.5, 0.2, 10, Alignment::kRight, "0.00")
      .onGetText = [](std::string& text) {
    if (text == "0.00") text.clear();
  };
  DBText& amt1 =
      AddField(detail, nullptr, "ppDBText3", "AMT1", 66.3, 0.2, 25, Alignment::kRight, "#,##0.00");
  // Zero amounts print as empty, so the padding lines past the earnings or deductions lists stay
  // blank.
  amt1.onGetText = [](std::string& text) {
    if (text == "0.00") text.clear();
  };
  AddRule(detail, "ppLine5", 95, 0, 4, LineOrientation::kVertical);
  AddField(detail, nullptr, "ppDBText14", "DESC2", 96, 0.2, 45);
  DBText& amt2 =
      AddField(detail, nullptr, "ppDBText5", "AMT2", 147, 0.2, 25, Alignment::kRight, "#,##0.00");
  // Copies the handler so deductions blank their zero amounts the same way.
  amt2.onGetText = amt1.onGetText;

  Band& footer = group.FooterBand();
  footer.height = 61;
  footer.dynamicHeight = true;
  AddRule(footer, "ppLineTot", 0, 0.5, 190);
  AddLabel(footer, nullptr, "plblEARNING1", "TOTAL EARNINGS", 8.5, 1.5, 35, true);
  AddLabel(footer, nullptr, "plblDEDUCTION1", "TOTAL DEDUCTIONS", 96, 1.5, 35, true);
  // The employee's totals of both sides, reset at each new employee.
  auto addTotal = [&](const char* name, const char* field, double left) -> DBCalc& {
    DBCalc& total = footer.Add<DBCalc>(name);
    total.dataField = field;
    // Pointing resetGroup at the EMP_NO group starts each employee's totals again from zero.
    total.resetGroup = &group;
    total.displayFormat = "#,##0.00";
    total.left = left;
    total.top = 1.5;
    total.width = 30;
    total.height = 3.5;
    total.alignment = Alignment::kRight;
    total.font.bold = true;
    return total;
  };
  DBCalc& calc1 = addTotal("ppDBCalc1", "AMT1", 61.5);
  DBCalc& calc2 = addTotal("ppDBCalc2", "AMT2", 143);
  AddRule(footer, "ppLineSplit", 95, 6, 51, LineOrientation::kVertical);
  AddRule(footer, "ppLineTot2", 0, 6, 190);
  const char* const bank[] = {"DBS BANK 123-456789-0", "OCBC BANK 501-234567-001"};
  for (int i = 0; i < 2; ++i) {
    std::string n = std::to_string(i);
    AddLabel(footer, nullptr, "ppLabelBank" + n, bank[i], 11, 7.7 + i * 4, 50);
    // These bank amounts are fixed text and do not follow the totals.
    AddLabel(footer, nullptr, "ppLabelBankAmt" + n, i == 0 ? "3,105.50" : "0.00", 61.5, 7.7 + i * 4,
             30, false, Alignment::kRight);
  }
  AddLabel(footer, nullptr, "ppLabelMessage1", "Thank you for your hard work this month.", 11, 17,
           80);
  AddLabel(footer, nullptr, "ppLabelMessage2", "Payroll queries: payroll@demo.example", 11, 21, 80);
  AddLabel(footer, nullptr, "plblPAYSLIP1", "PAYSLIP FOR ", 11, 29, 30);
  AddLabel(footer, nullptr, "plblPAYSLIPDESC", "JUN 2024", 41, 29, 30);
  AddLabel(footer, nullptr, "plblPAYMENTDATE", "PAYMENT DATE ", 11, 33, 30);
  AddLabel(footer, nullptr, "plblPAYDATE", "28/06/2024", 41, 33, 30);
  AddLabel(footer, nullptr, "ppLabelSalaryInfo", "Salary Info", 97, 8.2, 30, true);
  AddLabel(footer, nullptr, "plblCurrent", "Current Month Earning", 120, 8.2, 29.4, true,
           Alignment::kRight);
  AddLabel(footer, nullptr, "plblBALANCE", "YTD Earning", 150, 8.2, 24.6, true, Alignment::kRight);
  const char* const rows[] = {"NETT PAY",      "GROSS WAGE",    "CPF WAGE",
                              "EMPLOYER CPF ", "EMPLOYEE CPF ", "SDL"};
  for (int i = 0; i < 6; ++i) {
    std::string n = std::to_string(i);
    // Rows sit 3.7 apart, from 13.8 down to 32.3 for the sixth.
    double top = 13.8 + i * 3.7;
    AddLabel(footer, nullptr, "ppLabelRow" + n, rows[i], 97, top, 30);
    Label& current =
        AddLabel(footer, nullptr, "ppLabelCur" + n, "", 120, top, 29.4, false, Alignment::kRight);
    // Row 0 shows nett pay (earnings total minus deductions total), row 1 the earnings total, and
    // rows 2–5 fixed amounts of i × 10 units; for employee 3, row 0 reads 8358.88 − 407.34 =
    // 7951.54.
    current.onGetText = [&calc1, &calc2, i](std::string& text) {
      Money nett = calc1.Value() - calc2.Value();
      Money amount = i == 0 ? nett : i == 1 ? calc1.Value() : Money::FromUnits(i * 10);
      text = amount.ToText(2);
    };
    Label& ytd =
        AddLabel(footer, nullptr, "ppLabelYtd" + n, "", 150, top, 24.6, false, Alignment::kRight);
    // Shows six times the current earnings total plus i units, so for employee 3 row 0 reads
    // 50153.28.
    ytd.onGetText = [&calc1, i](std::string& text) {
      text = (calc1.Value() * 6.0 + Money::FromUnits(i)).ToText(2);
    };
  }
  AddLabel(footer, nullptr, "plblLV_Info", "Leave Info", 97, 38, 25, true);
  AddLabel(footer, nullptr, "plblANNUAL", "Annual Leave", 97, 42, 25);
  AddLabel(footer, nullptr, "plblSICKLV", "Sick Leave", 97, 46, 25);
  AddLabel(footer, nullptr, "plbl2", "Working Days", 97, 52, 25);
  AddLabel(footer, nullptr, "ppLabel33", "22.00", 143, 52, 15, false, Alignment::kRight);
  AddRule(footer, "ppLineEnd", 0, 57, 190);

  Band& pageFooter = report.FooterBand();
  pageFooter.height = 10;
  Label& message = AddLabel(pageFooter, nullptr, "ppLabelFooter",
                            "This is a computer generated report. Please inform Head/Payroll of "
                            "HR Division immediately should there be any discrepancy in this "
                            "statement.",
                            20, 1, 151.3, false, Alignment::kCenter);
  // With word wrap and auto-size the long notice can grow downward beyond one 3.5-high line inside
  // the 10-high page footer.
  message.wordWrap = true;
  message.autoSize = true;
  message.font.size = 7;
}

SamplePayslips::~SamplePayslips() = default;

void SamplePayslips::SelectEmployees(int employees, int firstEmployee) {
  // The report object is reused; only the pipeline's range changes, and it takes effect when the
  // next run calls First.
  pipeline_->Select(employees, firstEmployee);
}

}  // namespace payslip::demo
