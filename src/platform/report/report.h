#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/band.h"
#include "platform/report/device.h"
#include "platform/report/pipeline.h"
#include "platform/report/report_settings.h"

namespace payslip::os {
class Clock;
}

namespace payslip::report {

class TextShaper;

// Handlers published by name, so that templates can bind components to them.
struct HandlerRegistry {
  std::map<std::string, std::function<void(std::string& text)>> getText;
  std::map<std::string, std::function<void()>> notify;  // Print, BeforePrint, BeforeGenerate
};

// A banded report: title, page header, groups, detail, summary and page footer
// over a main pipeline, printed on paper with margins. Generation calls the
// events synchronously, once per printed band, and streams pages to a device.
class Report {
 public:
  explicit Report(std::string name);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  const std::string& Name() const { return name_; }

  PaperSettings paper;
  // The records the detail band prints, one band per record; without a
  // pipeline the detail band prints once.
  Pipeline* mainPipeline = nullptr;
  // Page totals ("Page N of M") need two passes; they are made when asked here
  // or when the layout holds such a text. Events still run once per band.
  bool twoPass = false;

  // Output as the form chooses it: "Screen", "Printer" or "PDF"; the PDF file
  // name; the printer (empty: the default one). The print dialog is never shown
  // by a headless host; the setting is kept for the desktop host.
  std::string deviceType = "Screen";
  std::string textFileName;
  std::string printerName;
  bool showPrintDialog = false;
  PdfSettings pdfSettings;
  // When set, every run also writes a text dump to this file.
  std::string textDumpFileName;

  // Called once when a run starts, before the first band.
  std::function<void()> beforePrint;
  std::string beforePrintName;

  // Where print date and time come from (nullptr: the machine's clock).
  const os::Clock* clock = nullptr;

  Band& PageStyle() { return pageStyle_; }
  Band& TitleBand() { return title_; }
  Band& HeaderBand() { return header_; }
  Band& DetailBand() { return detail_; }
  Band& SummaryBand() { return summary_; }
  Band& FooterBand() { return footer_; }
  // Renames the fixed bands as the layout names them.
  void NameBands(const std::string& title, const std::string& header, const std::string& detail,
                 const std::string& footer, const std::string& summary = "SummaryBand");

  // Groups nest in the order added (the first is the outermost).
  Group& AddGroup(std::string name, std::string breakField, std::string headerName = {},
                  std::string footerName = {});
  const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }

  // Further pipelines, kept by name for templates; the report does not own them.
  void AddPipeline(Pipeline& pipeline) { pipelines_[pipeline.Name()] = &pipeline; }
  Pipeline* FindPipeline(const std::string& name) const;

  // Finds by name; nullptr when there is none.
  Component* FindComponent(const std::string& name) const;
  Region* FindRegion(const std::string& name) const;
  Band* FindBand(const std::string& name);
  Group* FindGroup(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }
  // Every band, in print order, groups included.
  std::vector<Band*> AllBands();

  HandlerRegistry handlers;
  // Binds every component, region and band whose handler name is set to the
  // handler published under that name. Throws ReportError naming a handler
  // that is not published.
  void BindHandlers();

  // Runs the report on the device chosen by deviceType (and the text dump when
  // set). Throws ReportError for an unknown device type or a device failure.
  void Print();
  // Runs the report on `device`. `shaper` (optional, this thread's) keeps laid-out
  // text between runs, which pays when one thread prints many small reports.
  void PrintToDevice(Device& device, TextShaper* shaper = nullptr);
  // Pages of the last run.
  int PageCount() const { return pageCount_; }

 private:
  std::string name_;
  Band pageStyle_, title_, header_, detail_, summary_, footer_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::map<std::string, Pipeline*> pipelines_;
  int pageCount_ = 0;
};

// Makes the preview device of a "Screen" run. The default writes PNG pages into
// a fresh folder under the temporary folder and prints its path; the desktop
// host installs one that opens a window. A factory that returns nullptr (or an
// empty one) leaves the run on the default.
using PreviewDeviceFactory = std::function<std::unique_ptr<PreviewDevice>(Report& report)>;
void SetPreviewDeviceFactory(PreviewDeviceFactory factory);

}  // namespace payslip::report
