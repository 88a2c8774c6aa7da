// Report engine throughput on the payslip-shaped sample: one big PDF, many
// small protected PDFs on a worker thread per core, and headless Chromium on
// the same page as HTML for comparison.
//
//   report_sample_bench [PAGES [FILES]]   defaults 10000 and 1000; PAGES 0 skips
//                                         the big document
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "demo/sample_logo.h"
#include "demo/sample_report.h"
#include "platform/pdf/pdf_encryptor.h"
#include "platform/report/pdf_batch.h"
#include "platform/report/pdf_device.h"
#include "platform/report/text_shaper.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace payslip;
using namespace payslip::report;
using namespace payslip::demo;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// RUSAGE_SELF counts every thread of the process, so around SeparateDocuments it includes the
// batch's workers.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The peak resident size in kilobytes, which never goes down during the process.
long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Reads the whole file as bytes. A file that cannot be opened yields an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The time includes building the sample report. The return value is computed before pdf and sample
// are destroyed, so any work their destructors do falls outside it.
double OneDocument(const std::string& logo, int pages, const std::string& path) {
  auto start = Clock::now();
  SamplePayslips sample(pages, logo);
  PdfDevice pdf(path);
  sample.GetReport().PrintToDevice(pdf);
  return Seconds(start);
}

// Processor time of the last SeparateDocuments, all threads.
double lastCpu = 0;

// Renders `count` one-page PDFs on `workers` threads, each worker with its own
// report and shaper; AES-256 protected unless `strength` says otherwise.
double SeparateDocuments(const std::string& logo, int count, int workers, const fs::path& dir,
                         bool protect, pdf::Strength strength = pdf::Strength::kAes256) {
  // These settings are shared. Each file copies them and adds its own user password.
  PdfSettings security;
  security.enabled = protect;
  security.ownerPassword = "7395802R1";
  security.strength = strength;
  auto start = Clock::now();
  double cpuStart = CpuSeconds();
  // The factory runs once for each worker with that worker's shaper. It returns a render that
  // reuses one single-page sample for every index it is given. The render holds security and dir
  // by reference, which stay alive until Run returns.
  PdfBatch batch(workers);
  batch.Run(
      count,
      [&](TextShaper& shaper) -> PdfBatch::Render {
        auto one = std::make_shared<SamplePayslips>(1, logo);
        return [one, &shaper, &security, &dir](int index) {
          PdfSettings mine = security;
          // Adding 1,000,000 keeps the digits at seven: index 0 gives S1000000 and index 41 gives
          // S1000041.
          mine.userPassword = "S" + std::to_string(1000000 + index);
          char name[32];
          // %05d pads to five digits, so index 0 writes payslip-00001.pdf. Indexes past 99998 give
          // wider names, which still fit in 32 bytes.
          std::snprintf(name, sizeof name, "payslip-%05d.pdf", index + 1);
          std::string path = (dir / name).string();
          one->SelectEmployees(1, index + 1);
          PdfDevice pdf(path, mine, &shaper);
          one->GetReport().PrintToDevice(pdf, &shaper);
          return path;
        };
      },
      [](int, const std::string&) {});
  // lastCpu is a global that PrintRate reads, so PrintRate must follow the SeparateDocuments it
  // describes, with no other batch in between.
  lastCpu = CpuSeconds() - cpuStart;
  return Seconds(start);
}

// "(N files/s; X ms of processor a file, Y cores busy)": when the second core
// adds little, the processor time a file tells whether threads contend (it
// grows) or the machine had no second core to give (it does not).
void PrintRate(const char* what, int files, int workers, double seconds, const char* goal = "") {
  // For example, 1000 files in 4 s with lastCpu at 12 s prints 250 files/s, 12.00 ms a file and
  // 3.00 cores busy.
  std::printf(
      "%d %s PDFs, %d thread(s): %7.3f s  (%.0f files/s; %.2f ms processor a file, "
      "%.2f cores busy)%s\n",
      files, what, workers, seconds, files / seconds, lastCpu * 1000 / files, lastCpu / seconds,
      goal);
}

// Encryption alone of one rendered page (the key derivation dominates AES-256).
double EncryptOnly(const std::string& plain, const fs::path& out, int count,
                   pdf::Strength strength) {
  // Every iteration rewrites the same output file. The time per file is the total divided by
  // count.
  pdf::Permissions permissions;
  permissions.print = permissions.printHighQuality = true;
  auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    pdf::EncryptBytes(plain, out.string(), "7395802R1", "S" + std::to_string(1000000 + i), strength,
                      permissions);
  }
  return Seconds(start) / count;
}

// Builds an HTML counterpart of the sample. Each page is a div that breaks after itself, holding a
// logo linked by file URL and two tables of 20 rows.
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

// Chromium's package brings the older fonts-liberation; this configuration
// keeps Arial on fonts-liberation2, as our engine draws it.
void WriteFontConfig(const fs::path& path) {
  std::ofstream out(path);
  out << "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
         "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
         "<selectfont><rejectfont><glob>/usr/share/fonts/truetype/liberation/*</glob>"
         "</rejectfont></selectfont></fontconfig>\n";
}

// Prints one Chromium run of `html` into `pdf`; returns the seconds, or a negative
// number when Chromium failed.
double RunChromium(const fs::path& dir, const std::string& html, const std::string& pdf) {
  // The profile directory takes its name from the clock's tick count, so two runs never share
  // Chromium state. It is deleted after each run.
  fs::path profile =
      dir / ("chromium-profile-" + std::to_string(Clock::now().time_since_epoch().count()));
  fs::create_directories(profile);
  // Chromium's output is sent to /dev/null. Success needs both exit status 0 and the PDF present,
  // otherwise the function returns -1.
  std::string command = "FONTCONFIG_FILE=" + (dir / "fonts.conf").string() +
                        " /usr/bin/chromium --headless --no-sandbox --disable-gpu --disable-quic"
                        " --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --no-pdf-header-footer"
                        " --user-data-dir=" +
                        profile.string() + " --print-to-pdf=" + pdf + " file://" + html +
                        " >/dev/null 2>&1";
  auto start = Clock::now();
  int status = std::system(command.c_str());
  double seconds = Seconds(start);
  fs::remove_all(profile);
  return status == 0 && fs::exists(pdf) ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  // atoi turns text that is no number into 0. For the page count, 0 skips the big document.
  int bigPages = argc > 1 ? std::atoi(argv[1]) : 10000;
  int files = argc > 2 ? std::atoi(argv[2]) : 1000;
  fs::path dir = fs::temp_directory_path() / ("payslip-report-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string logo = (dir / "logo.jpg").string();
  WriteSampleLogo(logo);

  // The 100-page document is always made. Its time per page is the basis for comparison unless the
  // big document runs.
  double small = OneDocument(logo, 100, (dir / "hundred.pdf").string());
  long peakSmall = PeakKb();
  std::printf("one PDF, 100 pages:        %7.3f s  (%.2f ms/page), peak %ld KB\n", small,
              small * 1000 / 100, peakSmall);
  double oursPage = small / 100;
  if (bigPages > 0) {
    double big = OneDocument(logo, bigPages, (dir / "big.pdf").string());
    // When the big document runs, its time per page replaces the 100-page figure.
    oursPage = big / bigPages;
    // The growth in peak memory over the 100-page run shows whether memory stays flat as pages
    // grow.
    long peakBig = PeakKb();
    std::printf(
        "one PDF, %d pages:      %7.3f s  (%.2f ms/page), peak %ld KB (+%ld KB), %.1f MB"
        "   goal < 15 s, flat memory\n",
        bigPages, big, big * 1000 / bigPages, peakBig, peakBig - peakSmall,
        fs::file_size(dir / "big.pdf") / 1e6);
    fs::remove(dir / "big.pdf");
  }

  // hardware_concurrency can answer 0, so at least 1 is used. With one core, each pair of runs
  // below uses 1 thread twice.
  int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  fs::path split = dir / "split";
  fs::create_directories(split);
  for (int workers : {1, cores}) {
    double plain = SeparateDocuments(logo, files, workers, split, false);
    PrintRate("plain", files, workers, plain);
  }
  for (int workers : {1, cores}) {
    double locked = SeparateDocuments(logo, files, workers, split, true);
    PrintRate("AES-256", files, workers, locked, workers == cores ? "   goal >= 200 files/s" : "");
  }
  double aes128 = SeparateDocuments(logo, files, cores, split, true, pdf::Strength::kAes128);
  PrintRate("AES-128", files, cores, aes128);
  std::string plainPage = ReadAll((dir / "hundred.pdf").string());
  {
    // A one-page plain PDF is rendered so that EncryptOnly measures one page's bytes.
    SamplePayslips one(1, logo);
    PdfDevice pdf((dir / "one.pdf").string());
    one.GetReport().PrintToDevice(pdf);
    plainPage = ReadAll((dir / "one.pdf").string());
  }
  // EncryptOnly answers seconds per file, which is multiplied by 1000 for milliseconds.
  std::printf("encryption alone, one page: AES-256 %.2f ms, AES-128 %.2f ms a file\n",
              EncryptOnly(plainPage, dir / "enc.pdf", 100, pdf::Strength::kAes256) * 1000,
              EncryptOnly(plainPage, dir / "enc.pdf", 100, pdf::Strength::kAes128) * 1000);
  fs::remove_all(split);

  // The comparison runs only when Chromium is at this fixed path.
  if (!fs::exists("/usr/bin/chromium")) {
    std::printf("chromium: /usr/bin/chromium is absent, comparison skipped\n");
  } else {
    WriteFontConfig(dir / "fonts.conf");
    int htmlPages = 100;
    std::string html = (dir / "sample.html").string();
    WriteHtmlSample(html, logo, htmlPages);
    double manyPages = RunChromium(dir, html, (dir / "chromium.pdf").string());
    std::string oneHtml = (dir / "one.html").string();
    WriteHtmlSample(oneHtml, logo, 1);
    double onePage = RunChromium(dir, oneHtml, (dir / "chromium-one.pdf").string());
    if (manyPages < 0 || onePage < 0) {
      std::printf("chromium: failed to print\n");
    } else {
      // For example, 100 pages in 3 s gives 30 ms/page. Against 0.5 ms/page of ours, that prints
      // 60x.
      std::printf("chromium, %d pages:        %7.3f s  (%.1f ms/page, %.0fx our time per page)\n",
                  htmlPages, manyPages, manyPages * 1000 / htmlPages,
                  manyPages / htmlPages / oursPage);
      // The divisor comes from a fresh batch of 50 AES-256 files on all cores, written to dir
      // because split is gone. For example, 0.25 s / 50 = 5 ms, so a 0.8 s Chromium file prints
      // 160x.
      std::printf("chromium, one file:        %7.3f s  (%.0fx our AES-256 file on %d threads)\n",
                  onePage, onePage / (SeparateDocuments(logo, 50, cores, dir, true) / 50), cores);
    }
  }
  // The whole temp tree goes, including the logo, the samples and the Chromium output.
  fs::remove_all(dir);
  return 0;
}
