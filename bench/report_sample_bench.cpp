// Report engine throughput on the payslip-shaped sample: one big PDF, many
// small protected PDFs on a worker thread per core, and headless Chromium on
// the same page as HTML for comparison.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/report/pdf_device.h"
#include "platform/report/sample_report.h"
#include "platform/report/text_shaper.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace payslip::report;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double OneDocument(const std::string& logo, int pages, const std::string& path) {
  auto start = Clock::now();
  SamplePayslips sample(pages, logo);
  PdfDevice pdf(path);
  sample.GetReport().PrintToDevice(pdf);
  return Seconds(start);
}

// Renders `count` one-page PDFs, each AES-256 protected, on `workers` threads,
// each with its own shaper. File i is always payslip i: the order of the
// results is the sequential one.
double SeparateDocuments(const std::string& logo, int count, int workers, const fs::path& dir) {
  PdfSettings security;
  security.enabled = true;
  security.ownerPassword = "7395802R1";
  std::atomic<int> next{0};
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      TextShaper shaper;
      for (int i; (i = next++) < count;) {
        PdfSettings mine = security;
        mine.userPassword = "S" + std::to_string(1000000 + i);
        char name[32];
        std::snprintf(name, sizeof name, "payslip-%05d.pdf", i + 1);
        SamplePayslips one(1, logo, i + 1);
        PdfDevice pdf((dir / name).string(), mine, &shaper);
        one.GetReport().PrintToDevice(pdf, &shaper);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return Seconds(start);
}

void WriteHtmlSample(const std::string& path, const std::string& logo, int pages) {
  std::ofstream out(path);
  out << "<!doctype html><html><head><meta charset=utf-8><style>"
         "@page{size:A4;margin:6mm 3mm 6mm 12.7mm}body{font:8pt Arial}"
         ".p{page-break-after:always}table{width:190mm;border-collapse:collapse}"
         "td{padding:0 1mm}.r{text-align:right}h1{font-size:12pt;text-align:center}"
         "</style></head><body>";
  for (int p = 1; p <= pages; ++p) {
    out << "<div class=p><img src='file://" << logo << "' style='float:right;width:50mm'>"
        << "<p>EMPLOYEE NUMBER " << p << "<br>BLK 123 ANG MO KIO AVE 4<br>SINGAPORE 560123</p>"
        << "<h1>PAYSLIP ADVICE</h1><table>";
    for (int i = 0; i < 20; ++i) {
      out << "<tr><td>EARNING " << i << "</td><td class=r>1,0" << i << "0.00</td>"
          << "<td style='border-left:1px solid'>DEDUCTION " << i << "</td><td class=r>5" << i
          << ".00</td></tr>";
    }
    out << "</table><hr><table>";
    for (int i = 0; i < 20; ++i) {
      out << "<tr><td>LABEL " << i << "</td><td class=r>" << i * 37 << ".00</td></tr>";
    }
    out << "</table></div>";
  }
  out << "</body></html>";
}

}  // namespace

int main(int argc, char** argv) {
  int bigPages = argc > 1 ? std::atoi(argv[1]) : 10000;
  int files = argc > 2 ? std::atoi(argv[2]) : 1000;
  fs::path dir = fs::temp_directory_path() / ("payslip-report-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string logo = (dir / "logo.jpg").string();
  WriteSampleLogo(logo);

  double small = OneDocument(logo, 100, (dir / "hundred.pdf").string());
  long peakSmall = PeakKb();
  std::printf("one PDF, 100 pages:      %7.3f s  (%.2f ms/page), peak %ld KB\n", small,
              small * 1000 / 100, peakSmall);
  double big = OneDocument(logo, bigPages, (dir / "big.pdf").string());
  long peakBig = PeakKb();
  std::printf("one PDF, %d pages:    %7.3f s  (%.2f ms/page), peak %ld KB (+%ld KB), %.1f MB file"
              "   goal < 15 s, flat memory\n",
              bigPages, big, big * 1000 / bigPages, peakBig, peakBig - peakSmall,
              fs::file_size(dir / "big.pdf") / 1e6);

  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  fs::path split = dir / "split";
  fs::create_directories(split);
  double one = SeparateDocuments(logo, files, 1, split);
  std::printf("%d AES-256 PDFs, 1 thread:  %7.3f s  (%.0f files/s)\n", files, one, files / one);
  double many = SeparateDocuments(logo, files, static_cast<int>(cores), split);
  std::printf("%d AES-256 PDFs, %u threads: %7.3f s  (%.0f files/s)   goal >= 200 files/s\n", files,
              cores, many, files / many);

  if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
    std::printf("chromium: not installed, comparison skipped (apt-get install chromium)\n");
  } else {
    int htmlPages = 100;
    std::string html = (dir / "sample.html").string();
    WriteHtmlSample(html, logo, htmlPages);
    std::string command = "chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer "
                          "--print-to-pdf=" + (dir / "chromium.pdf").string() + " file://" + html +
                          " >/dev/null 2>&1";
    auto start = Clock::now();
    int status = std::system(command.c_str());
    double chromium = Seconds(start);
    double ours = small / 100;
    std::printf("chromium, %d pages:      %7.3f s  (%.2f ms/page, %.0fx our time per page)%s\n",
                htmlPages, chromium, chromium * 1000 / htmlPages, chromium / htmlPages / ours,
                status == 0 ? "" : "  [chromium failed]");
  }
  fs::remove_all(dir);
  return 0;
}
