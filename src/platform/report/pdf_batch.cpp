/*
 * Runs document renders on a pool of threads while handing results to the caller strictly in index
 * order. Workers take indices from a shared counter but may run at most a window of workers ×
 * kAheadPerWorker documents ahead of the last one delivered. Each result lands in slot index %
 * window, where the calling thread waits for it. A render error or a `done` error sets stop;
 * workers finish the document in hand and exit, and the caller deletes files written for later
 * indices before rethrowing. With a single worker everything runs inline on the calling thread.
 */
#include "platform/report/pdf_batch.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/report/text_shaper.h"

namespace payslip::report {
namespace {

// How far workers may run ahead of the document the caller takes: enough to
// keep every core busy, few enough that a failure leaves little to undo.
constexpr int kAheadPerWorker = 4;

struct Slot {
  // Because slots are reused around the ring, index tells the caller which document a slot holds.
  int index = -1;  // -1: empty
  std::string path;
  std::exception_ptr error;
};

}  // namespace

PdfBatch::PdfBatch(int workers)
    : workers_(workers > 0 ? workers
                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))) {}

void PdfBatch::Run(int count, const MakeRender& makeRender, const Done& done) {
  if (count <= 0) return;
  int workers = std::min(workers_, count);
  // One worker, whether asked for or because there is one document, skips threads: shaper and
  // renderer are made here and errors propagate directly.
  if (workers == 1) {
    TextShaper shaper;
    Render render = makeRender(shaper);
    for (int i = 0; i < count; ++i) done(i, render(i));
    return;
  }

  // E.g. 4 workers give a window of 16: document 20 may not start until documents 0..4 have been
  // delivered, since it needs 20 < delivered + 16.
  const int window = workers * kAheadPerWorker;
  std::vector<Slot> slots(static_cast<std::size_t>(window));
  std::mutex mutex;
  std::condition_variable changed;
  int next = 0;       // the next document a worker takes
  int delivered = 0;  // the next document the caller takes
  bool stop = false;

  auto work = [&] {
    TextShaper shaper;
    Render render;
    std::exception_ptr startError;
    try {
      render = makeRender(shaper);
    } catch (...) {
      // A failure making the renderer is not thrown here; it is attached to each document this
      // worker takes, so it reaches the caller in index order like any render error.
      startError = std::current_exception();
    }
    for (;;) {
      int index;
      {
        std::unique_lock lock(mutex);
        // Waits while the next index would be a full window ahead, which also guarantees that
        // index's slot has been emptied by the caller.
        changed.wait(lock, [&] { return stop || next >= count || next < delivered + window; });
        if (stop || next >= count) return;
        index = next++;
      }
      Slot result{index, {}, startError};
      try {
        if (startError == nullptr) result.path = render(index);
      } catch (...) {
        result.error = std::current_exception();
      }
      std::lock_guard lock(mutex);
      // No other worker can hold this slot now: indices sharing it differ by a whole window, and
      // the next one is not taken until this one is delivered.
      slots[static_cast<std::size_t>(index % window)] = std::move(result);
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(workers));
  for (int w = 0; w < workers; ++w) threads.emplace_back(work);

  std::exception_ptr failure;
  int failedAt = count;
  for (int i = 0; i < count; ++i) {
    Slot slot;
    {
      std::unique_lock lock(mutex);
      Slot& waiting = slots[static_cast<std::size_t>(i % window)];
      // Waits for the document with exactly this index, whichever worker finishes first.
      changed.wait(lock, [&] { return waiting.index == i; });
      slot = std::move(waiting);
      // Emptying the slot lets the cleanup pass tell which slots still hold undelivered files.
      waiting = Slot{};
    }
    failure = slot.error;
    if (failure == nullptr) {
      try {
        // done runs outside the lock, so workers keep rendering meanwhile.
        done(i, slot.path);
      } catch (...) {
        failure = std::current_exception();
      }
    }
    std::lock_guard lock(mutex);
    if (failure != nullptr) {
      failedAt = i;
      // Tells workers to take nothing more; delivered is not advanced, so no document from i on
      // counts as delivered.
      stop = true;
      changed.notify_all();
      break;
    }
    delivered = i + 1;
    changed.notify_all();
  }
  // Joined before cleanup, so no worker is still filling a slot.
  for (std::thread& thread : threads) thread.join();
  if (failure == nullptr) return;
  // A loop would have stopped at the failure: what was written past it goes.
  for (const Slot& slot : slots) {
    // Slots up to the failure were moved out and emptied; only later indices still hold paths.
    if (slot.index > failedAt && !slot.path.empty()) std::remove(slot.path.c_str());
  }
  std::rethrow_exception(failure);
}

}  // namespace payslip::report
