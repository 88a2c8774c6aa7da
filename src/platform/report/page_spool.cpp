/*
 * Serialises each emitted page into an anonymous temporary file as raw fixed-size fields and
 * length-prefixed strings, keeping each page's start offset. Pages are read back either all in
 * order through Replay or one at a time through Read. Writer and Reader mirror each other field
 * for field, so a change to one must be made to the other in the same order. Pictures are not
 * written: the file stores an index into pictures_, which keeps each distinct ImageData alive and
 * holds it once. Values are stored in their in-memory form, so only the same process reads a spool
 * back.
 */
#include "platform/report/page_spool.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/report/device.h"
#include "platform/report/report_error.h"

namespace payslip::report {
namespace {

class Writer {
 public:
  explicit Writer(std::FILE* file) : file_(file) {}
  template <class T>
  void Put(const T& value) {
    // Copies the object's bytes as they sit in memory, so only plain types such as numbers and
    // LineItem belong here.
    Raw(&value, sizeof value);
  }
  void Text(const std::string& text) {
    // A string is a 32-bit byte count followed by its bytes, with no terminator.
    Put(static_cast<std::uint32_t>(text.size()));
    Raw(text.data(), text.size());
  }
  void FontOf(const Font& font) {
    Text(font.name);
    Put(font.size);
    // Three flags packed into one byte: bit 0 bold, bit 1 italic, bit 2 underline; Reader::FontOf
    // unpacks the same bits.
    Put(static_cast<std::uint8_t>(font.bold | font.italic << 1 | font.underline << 2));
    Put(font.color.rgb);
  }

 private:
  void Raw(const void* data, std::size_t size) {
    // Zero-length writes are skipped, so an empty string costs only its count.
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) {
      throw ReportError("Cannot write the page spool file");
    }
  }
  std::FILE* file_;
};

class Reader {
 public:
  explicit Reader(std::FILE* file) : file_(file) {}
  template <class T>
  T Get() {
    // Left uninitialised: Raw either fills every byte or throws, so a half-read value is never
    // returned.
    T value;
    Raw(&value, sizeof value);
    return value;
  }
  std::string Text() {
    // Sizes the string from the stored count, then reads that many bytes into it.
    std::string text(Get<std::uint32_t>(), '\0');
    Raw(text.data(), text.size());
    return text;
  }
  Font FontOf() {
    Font font;
    font.name = Text();
    font.size = Get<double>();
    auto flags = Get<std::uint8_t>();
    font.bold = flags & 1;
    font.italic = flags & 2;
    font.underline = flags & 4;
    font.color.rgb = Get<std::uint32_t>();
    return font;
  }

 private:
  void Raw(void* data, std::size_t size) {
    // A short read, at end of file or on error, throws rather than yielding a partial page.
    if (size > 0 && std::fread(data, 1, size, file_) != size) {
      throw ReportError("Cannot read the page spool file");
    }
  }
  std::FILE* file_;
};

// Tag byte written before each item to say which PageItem alternative follows.
enum : std::uint8_t { kText, kLine, kImage };

}  // namespace

// tmpfile gives an anonymous file that is removed when closed; FileCloser closes it when the spool
// is destroyed.
PageSpool::PageSpool() : file_(std::tmpfile()) {
  if (!file_) throw ReportError("Cannot create the page spool file");
}

PageSpool::~PageSpool() = default;

void PageSpool::Emit(const Page& page) {
  // A read may have moved the position: pages are always appended.
  if (std::fseek(file_.get(), 0, SEEK_END) != 0) {
    throw ReportError("Cannot write the page spool file");
  }
  // The offset is recorded before writing, so Read can seek straight to this page.
  offsets_.push_back(std::ftell(file_.get()));
  Writer out(file_.get());
  // The page count is not stored; whoever reads the page supplies it.
  out.Put(page.number);
  out.Put(page.width);
  out.Put(page.height);
  out.Put(static_cast<std::uint32_t>(page.items.size()));
  for (const PageItem& item : page.items) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
      out.Put(kText);
      out.Text(text->band);
      out.Text(text->component);
      out.Put(text->x);
      out.Put(text->y);
      out.Put(text->width);
      out.Put(text->height);
      out.Text(text->text);
      out.FontOf(text->font);
      out.Put(static_cast<std::uint8_t>(text->alignment));
      // wordWrap goes in bit 0 and opaque in bit 1.
      out.Put(static_cast<std::uint8_t>(text->wordWrap | text->opaque << 1));
      out.Put(text->background.rgb);
      // The deferred kind is kept next to the text so ReadNext can replace the text once the page
      // count is known.
      out.Put(static_cast<std::uint8_t>(text->deferred));
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      out.Put(kLine);
      // LineItem holds only numbers and a colour, so it is written as raw bytes.
      out.Put(*line);
    } else {
      const auto& image = std::get<ImageItem>(item);
      out.Put(kImage);
      // Keyed by the ImageData's address: the first time a picture appears it gets the next index
      // and a shared_ptr in pictures_, which also keeps that address from being reused; e.g. a
      // logo on every page is stored once, as index 0.
      auto [where, added] = pictureIndex_.try_emplace(image.picture.get(),
                                                      static_cast<std::uint32_t>(pictures_.size()));
      if (added) pictures_.push_back(image.picture);
      out.Put(where->second);
      out.Put(image.x);
      out.Put(image.y);
      out.Put(image.width);
      out.Put(image.height);
      out.Put(static_cast<std::uint8_t>(image.stretch | image.maintainAspectRatio << 1 |
                                        image.center << 2));
    }
  }
  ++pages_;
}

void PageSpool::Replay(Device& device) {
  std::FILE* file = file_.get();
  // Flushes pending writes so the reads see them, then reads every page from the start in the
  // order written.
  std::fflush(file);
  std::rewind(file);
  // Each page gets pages_ as its count, so deferred texts take the final total.
  for (int p = 0; p < pages_; ++p) device.PrintPage(ReadNext(pages_));
}

Page PageSpool::Read(int index, int count) {
  std::FILE* file = file_.get();
  std::fflush(file);
  // Seeks to the recorded start so pages can come back in any order; an index out of range throws
  // the same error as a failed seek.
  if (index < 0 || index >= pages_ || std::fseek(file, offsets_[index], SEEK_SET) != 0) {
    throw ReportError("Cannot read the page spool file");
  }
  return ReadNext(count);
}

Page PageSpool::ReadNext(int count) {
  Reader in(file_.get());
  Page page;
  page.number = in.Get<int>();
  // The count comes from the caller; with 0, deferred texts keep the words they were spooled with.
  page.count = count;
  page.width = in.Get<double>();
  page.height = in.Get<double>();
  auto items = in.Get<std::uint32_t>();
  for (std::uint32_t i = 0; i < items; ++i) {
    auto kind = in.Get<std::uint8_t>();
    if (kind == kText) {
      TextItem text;
      text.band = in.Text();
      text.component = in.Text();
      text.x = in.Get<double>();
      text.y = in.Get<double>();
      text.width = in.Get<double>();
      text.height = in.Get<double>();
      text.text = in.Text();
      text.font = in.FontOf();
      text.alignment = static_cast<Alignment>(in.Get<std::uint8_t>());
      auto flags = in.Get<std::uint8_t>();
      text.wordWrap = flags & 1;
      text.opaque = flags & 2;
      text.background.rgb = in.Get<std::uint32_t>();
      text.deferred = static_cast<DeferredText>(in.Get<std::uint8_t>());
      // E.g. on page 3 of a seven-page spool a kPageSetDesc text becomes "Page 3 of 7".
      if (text.deferred != DeferredText::kNone && count > 0) {
        text.text = DeferredTextFor(text.deferred, page.number, count);
      }
      page.items.push_back(std::move(text));
    } else if (kind == kLine) {
      page.items.push_back(in.Get<LineItem>());
    } else {
      ImageItem image;
      // at() turns an index that pictures_ does not hold into an exception.
      image.picture = pictures_.at(in.Get<std::uint32_t>());
      image.x = in.Get<double>();
      image.y = in.Get<double>();
      image.width = in.Get<double>();
      image.height = in.Get<double>();
      auto flags = in.Get<std::uint8_t>();
      image.stretch = flags & 1;
      image.maintainAspectRatio = flags & 2;
      image.center = flags & 4;
      page.items.push_back(std::move(image));
    }
  }
  return page;
}

}  // namespace payslip::report
