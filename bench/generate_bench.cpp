// Times the payslip dialog's Generate Payslip on a demo company: every employee's
// payslip as a PDF of its own, protected with the employee's password, stored in
// TPAYSLIP and packed into one archive. Prints each stage's time, the PDFs a second
// and the peak memory.
// Usage: generate_bench DEMO_DB [WORKERS]   (WORKERS 0, the default: a thread per core)
// DEMO_DB is a database made by `payslip demo-db DEMO_DB --employees 10000`; the bench
// works on a copy of it.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "data/progress_window.h"
#include "epayslip/epayslip_run.h"
#include "host/call_context.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_ui.h"
#include "report/form_payslip.h"
#include "run/rpt_param_payslip.h"

namespace {

namespace fs = std::filesystem;

// Wall and processor time since it was made or last read, and the peak memory.
class Meter {
 public:
  Meter() { Restart(); }

  void Report(const char* stage, int files = 0) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    const double processor = ProcessorNow() - processorStart_;
    total_ += seconds;
    const double own = ThreadNow() - threadStart_;
    std::printf("generate: %-20s %7.2f s (processor %6.2f s, run's thread %6.2f s)   peak %7.1f MB",
                stage, seconds, processor, own, PeakMegabytes());
    if (files > 0) std::printf("   %6.0f files/s", files / seconds);
    std::printf("\n");
    Restart();
  }
  double Total() const { return total_; }

  static double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
  }

 private:
  using Clock = std::chrono::steady_clock;
  // Processor time of the process (RUSAGE_SELF) or of the calling thread, the
  // run's own share of a stage (RUSAGE_THREAD).
  static double ProcessorSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  static double ProcessorNow() { return ProcessorSeconds(RUSAGE_SELF); }
  static double ThreadNow() { return ProcessorSeconds(RUSAGE_THREAD); }
  void Restart() {
    start_ = Clock::now();
    processorStart_ = ProcessorNow();
    threadStart_ = ThreadNow();
  }
  Clock::time_point start_;
  double processorStart_ = 0;
  double threadStart_ = 0;
  double total_ = 0;
};

// Makes the CUSTOM row (program, module, parameter) hold `value`.
void SetCustom(payslip::db::Connection& connection, const std::string& program,
               const std::string& module, const std::string& parameter, const std::string& value) {
  for (const char* sql :
       {"DELETE FROM CUSTOM WHERE PROGRAM=:PROGRAM AND MODULE=:MODULE AND PARAMETER=:PARAMETER",
        "INSERT INTO CUSTOM (PROGRAM, MODULE, PARAMETER, PARAMETER_VALUE) VALUES "
        "(:PROGRAM, :MODULE, :PARAMETER, :VALUE)"}) {
    payslip::db::Query query(connection, "custom");
    query.sql.Add(sql);
    query.ParamByName("PROGRAM").SetText(program);
    query.ParamByName("MODULE").SetText(module);
    query.ParamByName("PARAMETER").SetText(parameter);
    if (query.sql.Text().find(":VALUE") != std::string::npos) {
      query.ParamByName("VALUE").SetText(value);
    }
    query.ExecSQL();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: generate_bench DEMO_DB [WORKERS]\n");
    return 2;
  }
  const int workers = argc > 2 ? std::stoi(argv[2]) : 0;
  const fs::path folder = fs::temp_directory_path() / "payslip_generate_bench";
  fs::remove_all(folder);
  fs::create_directories(folder / "out");
  int status = 0;
  try {
    fs::copy(argv[1], folder / "demo", fs::copy_options::recursive);
    payslip::db::Connection connection;
    connection.connectPath = (folder / "demo").string();
    connection.Open();
    // Every PDF protected with the employee's password, stored, and archived.
    payslip::db::Query path(connection, "path");
    path.sql.Add("DELETE FROM CUSTOM WHERE PROGRAM='PDFPATH'");
    path.ExecSQL();
    SetCustom(connection, "PDFPATH", "", "", (folder / "out").string() + "/");
    SetCustom(connection, "", "PAYSLIP", "PDFNAME", "<#EMP_NO>_<#YR><#MMM>.pdf");
    SetCustom(connection, "", "PAYSLIP", "PWD", "YES");
    SetCustom(connection, "", "PAYSLIP", "ZIPFILE", "payslips_<#YR><#MMM>.zip");

    payslip::ui::ScriptedUi ui;
    payslip::ui::ScopedUi scopedUi(ui);
    payslip::data::TFormMsg progress;
    payslip::host::CallContext context;
    context.userId = "ADMIN";
    payslip::db::Query period(connection, "period");
    period.sql.Add("SELECT MAX(PERIOD) AS PERIOD FROM P_HTRX");
    period.EnableEncryption(std::string(payslip::payroll::kTablePassword));
    period.Open();
    context.period = period.FieldByName("PERIOD").AsText();
    context.payrollYear = context.period.substr(0, 4);
    context.cycleCode = "E";
    context.queryCode = "ALL";
    context.queryClause = " ";
    context.companyId = context.payrollKind = context.companyCode = "DEMO";
    std::printf("generate: the demo company %s, period %s, %s\n", argv[1], context.period.c_str(),
                workers > 0 ? (std::to_string(workers) + " drawing threads").c_str()
                            : "a drawing thread per core");

    payslip::run::TRptParamPaySlip dialog(connection, context);
    ui.drivers.Set("TRptParamPaySlip", [&](payslip::ui::Form&) {
      dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
      Meter meter;
      dialog.BuildLines();
      meter.Report("line build");
      payslip::slip::TFormPayslip form(connection, dialog.Context(), dialog.PrintOptions());
      form.ApplyDialogLayout();
      payslip::epayslip::EPayslipRunSettings settings;
      settings.workers = workers;
      payslip::epayslip::EPayslipRun run(connection, dialog, form, settings);
      run.Prepare();
      meter.Report("report and data sets");
      run.PrintPayslips();
      const int files = run.Count();
      meter.Report("PDFs and TPAYSLIP", files);
      run.WriteExportFile();
      run.PackArchive();
      meter.Report("archive", files);
      run.Complete();
      std::printf("generate: %-20s %7.2f s for %d protected PDFs   peak %7.1f MB\n", "end to end",
                  meter.Total(), files, Meter::PeakMegabytes());
    });
    dialog.ShowModal();
    for (const auto& entry : fs::directory_iterator(folder / "out/PAYSLIP" / context.period)) {
      std::printf("generate: left %s (%.1f MB)\n", entry.path().filename().c_str(),
                  fs::file_size(entry.path()) / 1048576.0);
    }
    for (const std::string& text : ui.Texts(payslip::ui::ScriptedUi::Kind::kError)) {
      std::printf("generate: error shown: %s\n", text.c_str());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    status = 1;
  }
  fs::remove_all(folder);
  return status;
}
