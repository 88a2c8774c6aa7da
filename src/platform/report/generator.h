#pragma once

#include <string>
#include <vector>

#include "platform/report/page.h"

namespace payslip::os {
class Clock;
}

namespace payslip::report {

class Band;
class Component;
class DBCalc;
class Region;
class Report;
class TextShaper;

// Takes finished pages in order.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void Emit(const Page& page) = 0;
};

// One generation of a report: walks the records, breaks groups, calls the
// events, lays out bands and cuts pages. Each band's events run once.
class Generator {
 public:
  Generator(Report& report, PageSink& sink, TextShaper& shaper, const os::Clock& clock);
  // Generates every page; returns the page count.
  int Run();

 private:
  struct Block {
    double top = 0, bottom = 0;  // band-relative, mm
    std::vector<PageItem> items;
  };
  struct LaidBand {
    double height = 0;
    std::vector<Block> blocks;
  };
  struct Entry {
    Component* component;
    Region* region;
    bool prepared = false;
    std::string text;
  };

  void StartPage();
  void EndPage();
  void NewPage();
  void PrintBand(Band& band);
  LaidBand LayOut(Band& band);
  void Place(const LaidBand& laid, bool paginate);
  void AddItems(const std::vector<PageItem>& items, double dx, double dy);
  void Prepare(Entry& entry);
  void Measure(Entry& entry, Band& band, double& top, double& height, std::vector<PageItem>& out);
  void ResetCalcs(const void* group);
  void AccumulateCalcs();

  Report& report_;
  PageSink& sink_;
  TextShaper& shaper_;
  const os::Clock& clock_;
  std::vector<DBCalc*> calcs_;
  std::vector<Entry> entries_;
  Page page_;
  bool pageOpen_ = false;
  bool bodyOnPage_ = false;
  double y_ = 0;
  double contentBottom_ = 0;
  std::string printDate_, printTime_;
};

}  // namespace payslip::report
