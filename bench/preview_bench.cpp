// Times the payslip dialog's Preview on a large demo company, stage by stage: the
// line build, the checksum validation, the bank split and the report into one PDF.
// Usage: preview_bench [EMPLOYEES]   (default 10000; 50000 to compare memory)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "host/call_context.h"
#include "platform/db/connection.h"
#include "platform/ui/scripted_ui.h"
#include "run/checksum_validation.h"
#include "run/payment_split.h"
#include "run/rpt_param_payslip.h"

namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs one stage and prints its time and the peak memory after it.
double Stage(const char* name, const std::function<void()>& stage) {
  const auto start = std::chrono::steady_clock::now();
  stage();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("preview: %-18s %7.2f s   peak %7.1f MB\n", name, seconds, PeakKilobytes() / 1024.0);
  return seconds;
}

payslip::host::CallContext Context(const std::string& period) {
  payslip::host::CallContext context;
  context.userId = "ADMIN";
  context.period = period;
  context.payrollYear = period.substr(0, 4);
  context.cycleCode = "E";
  context.queryCode = "ALL";
  context.queryClause = " ";
  context.companyId = "DEMO";
  context.payrollKind = "DEMO";
  context.companyCode = "DEMO";
  return context;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const int employees = argc > 1 ? std::stoi(argv[1]) : 10'000;
  const fs::path folder = fs::temp_directory_path() / "payslip_preview_bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  int status = 0;
  try {
    payslip::demo::DemoOptions demo;
    demo.path = (folder / "demo").string();
    demo.employees = employees;
    demo.overwrite = true;
    const payslip::demo::DemoSummary summary = payslip::demo::CreateDemoDatabase(demo);
    std::printf("preview: %d employees, period %s (peak %.1f MB after the demo database)\n",
                summary.employees, summary.period.Text().c_str(), PeakKilobytes() / 1024.0);

    payslip::db::Connection connection;
    connection.connectPath = demo.path;
    connection.Open();
    payslip::ui::ScriptedUi ui;
    payslip::ui::ScopedUi scopedUi(ui);
    payslip::data::TFormMsg progress;
    const payslip::host::CallContext context = Context(summary.period.Text());

    double total = 0;
    payslip::run::TRptParamPaySlip dialog(connection, context);
    ui.drivers.Set("TRptParamPaySlip", [&](payslip::ui::Form&) {
      dialog.SetControl("RadioGroup1", "4");
      dialog.SetControl("DBRadioGroupSort", "8");
      dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
      dialog.SetControl("CheckBoxBank", "T");
      total += Stage("line build", [&] { dialog.BuildLines(); });
      total += Stage("checksum", [&] {
        payslip::run::ChecksumValidation checksum(connection, {context.userId,
                                                               dialog.LineOptions().cycles,
                                                               false});
        checksum.Run();
        std::printf("preview: %d checksum differences\n", checksum.Differences());
      });
      total += Stage("bank split", [&] {
        payslip::run::PaymentSplit(connection, payslip::run::PaymentSplitOptionsOf(dialog))
            .Build();
      });
    });
    dialog.ShowModal();
    std::printf("preview: %-18s %7.2f s   peak %7.1f MB\n", "end to end", total,
                PeakKilobytes() / 1024.0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    status = 1;
  }
  fs::remove_all(folder);
  return status;
}
