// Number pictures as written into report templates and settings, applied to amounts
// and doubles. A UtilError is the formatter's answer to a picture it refuses.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/types/money.h"
#include "util/number_format.h"
#include "util/util_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first 8 bytes are the value, the rest is the picture.
  if (size < 8) return 0;
  double number = 0;
  std::memcpy(&number, data, sizeof number);
  std::int64_t units = 0;
  std::memcpy(&units, data, sizeof units);
  std::string_view picture(reinterpret_cast<const char*>(data) + 8, size - 8);
  try {
    payslip::util::FormatFloat(picture, number);
  } catch (const payslip::util::UtilError&) {
  }
  try {
    payslip::util::FormatFloat(picture, payslip::Money::FromRaw(units));
  } catch (const payslip::util::UtilError&) {
  }
  return 0;
}
