#pragma once

#include <memory>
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
  // A piece of a laid band that is never cut: items [begin, end) of the band.
  struct Block {
    double top = 0, bottom = 0;  // band-relative, mm
    std::size_t begin = 0, end = 0;
  };
  struct LaidBand {
    double height = 0;
    std::vector<PageItem> items;
    std::vector<Block> blocks;
  };
  // A component of a region, measured: its items are [begin, end) of the band.
  struct Measured {
    std::size_t region;
    double top, height;
    std::size_t begin, end;
  };
  struct RegionGeometry {
    double top = 0;
    double height = 0;
    bool resolved = false;
    bool resolving = false;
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
  // Lays out and places `band`, through a laid band of the pool.
  void Print(Band& band, bool paginate);
  void LayOut(Band& band, LaidBand& laid);
  RegionGeometry& Resolve(Band& band, std::size_t region);
  // Moves the laid band's items onto the page.
  void Place(LaidBand& laid, bool paginate);
  void AddItems(LaidBand& laid, const Block& block, double dx, double dy);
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
  std::vector<Measured> measured_;
  std::vector<RegionGeometry> geometry_;
  // Laid bands are reused from page to page. Placing one may lay out others (a
  // page break prints the footer and the next header), so each depth has its own.
  std::vector<std::unique_ptr<LaidBand>> laidPool_;
  std::size_t laidDepth_ = 0;
  Page page_;
  bool pageOpen_ = false;
  bool bodyOnPage_ = false;
  double y_ = 0;
  double contentBottom_ = 0;
  std::string printDate_, printTime_;
};

}  // namespace payslip::report
