#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "platform/report/generator.h"

namespace payslip::report {

class Device;

// Holds generated pages in a temporary file until the page count is known, so a
// two-pass report keeps memory flat and runs its events once. Pictures stay in
// memory once each, however many pages show them. A screen preview reads single
// pages back in any order.
class PageSpool final : public PageSink {
 public:
  PageSpool();
  ~PageSpool() override;
  PageSpool(const PageSpool&) = delete;
  PageSpool& operator=(const PageSpool&) = delete;

  void Emit(const Page& page) override;
  // Hands every spooled page, with the page count, to `device`.
  void Replay(Device& device);
  // Pages spooled so far.
  int Pages() const { return pages_; }
  // Page `index` (0-based, below Pages()) as spooled, with `count` as its page
  // count (texts waiting for the count take it; 0 leaves them as spooled).
  Page Read(int index, int count);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  Page ReadNext(int count);

  int pages_ = 0;
  std::vector<long> offsets_;  // where each page starts in the file
  std::vector<std::shared_ptr<const ImageData>> pictures_;
  std::map<const ImageData*, std::uint32_t> pictureIndex_;
};

}  // namespace payslip::report
