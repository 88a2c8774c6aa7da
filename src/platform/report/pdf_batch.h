#pragma once

#include <functional>
#include <string>

namespace payslip::report {

class TextShaper;

// Writes many small PDFs (one per payslip) on a worker thread per core. Each
// worker has its own TextShaper (pango font map and context) and its own report
// and devices; only fontconfig's configuration and cairo's font files are
// shared, read-only. What the caller sees is sequential: results come back on
// the calling thread in index order, and a failure stops the batch as it would
// have stopped a loop.
class PdfBatch {
 public:
  // `workers` 0: one per core.
  explicit PdfBatch(int workers = 0);

  int Workers() const { return workers_; }

  // Writes document `index` and returns the path it wrote.
  using Render = std::function<std::string(int index)>;
  // Makes one worker's renderer (its own report, devices drawing with
  // `shaper`); called once on each worker thread, which owns what it makes.
  using MakeRender = std::function<Render(TextShaper& shaper)>;
  // Takes document `index` once every earlier one was taken; on the calling thread.
  using Done = std::function<void(int index, const std::string& path)>;
  // Renders documents 0 .. count-1. When one fails, the documents before it are
  // handed to `done`, files written after it are removed, and its error is
  // rethrown here; an error thrown by `done` stops the batch the same way.
  void Run(int count, const MakeRender& makeRender, const Done& done);

 private:
  int workers_;
};

}  // namespace payslip::report
