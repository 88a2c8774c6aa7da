// Times the payslip dialog's Preview on a large demo company, stage by stage: the
// line build, the checksum validation, the bank split and the report into one PDF.
// Usage: preview_bench [EMPLOYEES]   (default 10000; 50000 to compare memory)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "host/call_context.h"
#include "platform/db/connection.h"
#include "platform/report/pdf_device.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_ui.h"
#include "report/form_payslip.h"
#include "run/preview_run.h"
#include "run/rpt_param_payslip.h"

namespace {

// ru_maxrss is the process's peak resident size in kilobytes. It never falls, so each stage prints
// the peak up to that point, not the stage's own.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Processor time of the process so far (user and system), in seconds.
double ProcessorSeconds() {
  // User and system seconds and microseconds are summed. For example, user 1 s 500000 µs plus
  // system 0 s 250000 µs gives 1.75.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs one stage and prints its time (on the clock and of the processor: on a
// loaded machine the second says what the stage costs) and the peak memory after it.
double Stage(const char* name, const std::function<void()>& stage) {
  // The stage runs between two readings of the clock and the processor. Only the wall seconds are
  // returned, and main adds them into its total.
  const auto start = std::chrono::steady_clock::now();
  const double processor = ProcessorSeconds();
  stage();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("preview: %-18s %7.2f s (processor %6.2f s)   peak %7.1f MB\n", name, seconds,
              ProcessorSeconds() - processor, PeakKilobytes() / 1024.0);
  return seconds;
}

// payrollYear is the first four characters of the period, for example "202406" gives "2024". The
// query is "ALL" with a one-space clause, and all three company fields are "DEMO".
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
    // The demo's period is left at its default, so summary.period supplies the period used from
    // here on.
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

    // The preview's "save as PDF": the payslips go into one file.
    const std::string pdf = (folder / "payslips.pdf").string();
    // Every report previewed from now on gets a SaveAsPdf device. It passes BeginReport, PrintPage
    // and EndReport straight to one PdfDevice on the single path, and reports that path as its
    // Location.
    payslip::report::SetPreviewDeviceFactory([&](payslip::report::Report&) {
      struct SaveAsPdf final : payslip::report::PreviewDevice {
        explicit SaveAsPdf(const std::string& path) : pdf(path) {}
        std::string Location() const override { return pdf.Path(); }
        void BeginReport(const payslip::report::ReportInfo& info) override {
          pdf.BeginReport(info);
        }
        void PrintPage(const payslip::report::Page& page) override { pdf.PrintPage(page); }
        void EndReport() override { pdf.EndReport(); }
        payslip::report::PdfDevice pdf;
      };
      return std::make_unique<SaveAsPdf>(pdf);
    });
    double total = 0;
    payslip::run::TRptParamPaySlip dialog(connection, context);
    // The driver runs when ShowModal shows the dialog, so the whole benchmark happens inside the
    // modal call. The controls are set before BuildLines so the build sees them.
    ui.drivers.Set("TRptParamPaySlip", [&](payslip::ui::Form&) {
      dialog.SetControl("RadioGroup1", "4");
      dialog.SetControl("DBRadioGroupSort", "8");
      dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
      dialog.SetControl("CheckBoxBank", "T");
      total += Stage("line build", [&] { dialog.BuildLines(); });
      // The form is declared outside the stage's lambda so it outlives that stage, and its
      // construction falls inside the timed span.
      std::unique_ptr<payslip::slip::TFormPayslip> form;
      total += Stage("report form", [&] {
        form = std::make_unique<payslip::slip::TFormPayslip>(connection, context,
                                                             dialog.PrintOptions());
        form->ApplyDialogLayout();
      });
      // ApplyLayouts is not timed. The four stages after it run in this order, and each is timed
      // on its own.
      payslip::run::PreviewRun run(connection, dialog, *form);
      run.ApplyLayouts();
      total += Stage("checksum", [&] { run.Validate(); });
      total += Stage("report data sets", [&] { run.OpenDataSets(); });
      total += Stage("bank split", [&] { run.SplitPayments(); });
      total += Stage("report to PDF", [&] { run.PrintReport(); });
      // The PDF's size is read only after PrintReport. file_size throws if the file is absent, and
      // the catch below reports that.
      std::printf("preview: %d pages, %.1f MB of PDF\n", form->ppReport1.PageCount(),
                  fs::file_size(pdf) / 1048576.0);
    });
    dialog.ShowModal();
    // The end-to-end time is the sum of the stage times. The processor figure counts from the
    // start of the process, so it includes building the demo database.
    std::printf("preview: %-18s %7.2f s (processor %6.2f s in all)   peak %7.1f MB\n", "end to end",
                total, ProcessorSeconds(), PeakKilobytes() / 1024.0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    status = 1;
  }
  // The folder is removed on both paths, and the return status tells them apart.
  fs::remove_all(folder);
  return status;
}
