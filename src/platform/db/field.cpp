/*
 * Converts values of a DataSet's record to and from the types callers ask for. Each Field holds no
 * value itself: it reads and writes through its owner by column index. Readers take whatever Value
 * is stored (integer, real, text, blob or null), convert it, and throw DbError when text does not
 * parse. Setters turn their input into the storage form of the field's declared type, often by
 * passing it on to another setter (SetBoolean to SetInteger, SetDouble to SetText). Dates are
 * stored as ISO text, and blank text in date and time columns reads as null.
 */
#include "platform/db/field.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/db/data_set.h"
#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/types/utf8_text.h"

namespace payslip::db {
namespace {

// Logical counts as integral because it is stored as 0 or 1.
bool IsIntegral(FieldType type) {
  return type == FieldType::kInteger || type == FieldType::kSmallInt ||
         type == FieldType::kAutoInc || type == FieldType::kLogical;
}

bool IsDecimal(FieldType type) { return type == FieldType::kMoney || type == FieldType::kReal; }

// %.15g keeps up to 15 significant digits without trailing zeros: 12.5 gives "12.5" and 3.0 gives
// "3".
std::string NumberText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::string MoneyText(Money value) {
  std::string text = value.ToText(4);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Blanks on both ends are dropped and the whole rest must parse: " 12.5 " gives 12.5, while
// "12abc", "inf" and "nan" give nullopt.
std::optional<double> ParseNumber(const std::string& text) {
  std::string_view trimmed = TrimRight(text);
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  if (trimmed.empty()) return std::nullopt;
  std::string copy(trimmed);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "dd/MM/yyyy", the client's date format, besides "YYYY-MM-DD".
std::optional<Date> ParseClientDate(std::string_view text) {
  if (auto iso = ParseIsoDate(text)) return iso;
  // A "dd/MM/yyyy" text is rearranged to "yyyy-MM-dd" and validated by ParseIsoDate; any other
  // shape fails.
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  std::string iso = std::string(text.substr(6, 4)) + "-" + std::string(text.substr(3, 2)) + "-" +
                    std::string(text.substr(0, 2));
  return ParseIsoDate(iso);
}

}  // namespace

Field::Field(DataSet& owner, int index, std::string name, FieldType type, int width)
    : owner_(owner), index_(index), name_(std::move(name)), type_(type), width_(width) {}

const Value& Field::RawValue() const { return owner_.CurrentValue(index_); }

// Only date, time and timestamp columns treat an empty string as null; an empty text column is not
// null.
bool Field::IsNull() const {
  const Value& value = RawValue();
  if (db::IsNull(value)) return true;
  // Blank date and time key columns stand for "no date".
  const bool temporal =
      type_ == FieldType::kDate || type_ == FieldType::kTime || type_ == FieldType::kTimestamp;
  const auto* text = std::get_if<std::string>(&value);
  return temporal && text && text->empty();
}

std::string Field::AsText() const {
  const Value& value = RawValue();
  // Text comes back as stored, a logical integer reads "True" or "False", and a real in a money
  // field is printed through Money.
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    if (type_ == FieldType::kLogical) return *integer ? "True" : "False";
    return std::to_string(*integer);
  }
  if (const auto* real = std::get_if<double>(&value)) {
    return type_ == FieldType::kMoney ? MoneyText(Money::FromDouble(*real)) : NumberText(*real);
  }
  if (const auto* blob = std::get_if<Blob>(&value)) {
    return std::string(blob->bytes.begin(), blob->bytes.end());
  }
  return "";
}

// Empty text and null both read as 0, so a blank numeric column is zero; text that does not parse,
// or a blob, throws.
double Field::NumberOf(const Value& value) const {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (text->empty()) return 0;
    if (auto number = ParseNumber(*text)) return *number;
    throw DbError("'" + *text + "' is not a valid number in field " + name_);
  }
  if (db::IsNull(value)) return 0;
  throw DbError("Field " + name_ + " does not hold a number");
}

std::int64_t Field::AsInteger() const {
  const Value& value = RawValue();
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
  // Non-integers round to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5
  // gives -3.
  return std::llround(NumberOf(value));
}

double Field::AsDouble() const { return NumberOf(RawValue()); }

Money Field::AsMoney() const {
  const Value& value = RawValue();
  // An integer is passed to FromUnits as it stands; every other value goes through FromDouble.
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return Money::FromUnits(*integer);
  return Money::FromDouble(NumberOf(value));
}

bool Field::AsBoolean() const {
  const Value& value = RawValue();
  // Only the first character decides, so "Yes" and "true" are both true. Numbers are true when
  // non-zero, and null or empty text is false.
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (text->empty()) return false;
    switch ((*text)[0]) {
      case 'T':
      case 't':
      case 'Y':
      case 'y':
        return true;
      case 'F':
      case 'f':
      case 'N':
      case 'n':
        return false;
      default:
        throw DbError("'" + *text + "' is not a valid boolean in field " + name_);
    }
  }
  return NumberOf(value) != 0;
}

std::optional<Date> Field::AsDate() const {
  if (IsNull()) return std::nullopt;
  const Value& value = RawValue();
  const auto* text = std::get_if<std::string>(&value);
  // Only the first ten characters are parsed, so a timestamp yields its date part; a value that is
  // not text throws.
  std::optional<Date> date =
      text ? ParseClientDate(std::string_view(*text).substr(0, 10)) : std::nullopt;
  if (!date) throw DbError("Field " + name_ + " does not hold a date: '" + AsText() + "'");
  return date;
}

std::optional<TimeOfDay> Field::AsTime() const {
  if (IsNull()) return std::nullopt;
  std::string text = AsText();
  // A timestamp's time follows its date.
  if (text.size() > 10 && text[10] == ' ') text = text.substr(11);
  std::optional<TimeOfDay> time = ParseIsoTime(text);
  if (!time) throw DbError("Field " + name_ + " does not hold a time: '" + text + "'");
  return time;
}

Blob Field::AsBlob() const {
  const Value& value = RawValue();
  if (const auto* blob = std::get_if<Blob>(&value)) return *blob;
  std::string text = AsText();
  return Blob{{text.begin(), text.end()}};
}

void Field::Store(Value value) { owner_.SetCurrentValue(index_, std::move(value)); }

void Field::SetText(std::string_view text) {
  if (type_ == FieldType::kText) {
    // Trailing blanks are dropped before and after the cut, since fixed-width text compares
    // without them; a width of 0 or less means no limit.
    std::string_view kept = TrimRight(text);
    // The width counts characters; a cut never splits one.
    if (width_ > 0) kept = TrimRight(Utf8Prefix(kept, static_cast<std::size_t>(width_)));
    Store(std::string(kept));
  } else if (type_ == FieldType::kMemo || type_ == FieldType::kUnknown ||
             type_ == FieldType::kBlob) {
    Store(std::string(text));
  } else if (type_ == FieldType::kLogical) {
    std::string_view t = TrimRight(text);
    // Blank input clears the field to null instead of failing, as it does for dates, times and
    // numbers below.
    if (t.empty()) return Clear();
    const char c = t[0];
    if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return SetBoolean(true);
    if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return SetBoolean(false);
    throw DbError("'" + std::string(text) + "' is not a valid boolean for field " + name_);
  } else if (type_ == FieldType::kDate || type_ == FieldType::kTimestamp) {
    if (TrimRight(text).empty()) return Clear();
    std::optional<Date> date = ParseClientDate(TrimRight(text).substr(0, 10));
    if (!date) throw DbError("'" + std::string(text) + "' is not a valid date for field " + name_);
    // A timestamp longer than a date keeps its trimmed text as given, once its date part is
    // validated; a bare date goes through SetDate, which stores ISO text with midnight added.
    if (type_ == FieldType::kTimestamp && text.size() > 10) {
      Store(std::string(TrimRight(text)));
    } else {
      SetDate(date);
    }
  } else if (type_ == FieldType::kTime) {
    if (TrimRight(text).empty()) return Clear();
    std::optional<TimeOfDay> time = ParseIsoTime(TrimRight(text));
    if (!time) throw DbError("'" + std::string(text) + "' is not a valid time for field " + name_);
    SetTime(time);
  } else {
    if (TrimRight(text).empty()) return Clear();
    // Integer, money and real types parse the text as a double and pass it to SetDouble, which
    // rounds for integral types.
    std::optional<double> number = ParseNumber(std::string(text));
    if (!number) {
      throw DbError("'" + std::string(text) + "' is not a valid number for field " + name_);
    }
    SetDouble(*number);
  }
}

void Field::SetInteger(std::int64_t value) {
  // Money and real store a real, logical stores 0 or 1, other integral and untyped fields keep the
  // integer, and every other type gets its decimal text.
  if (IsDecimal(type_)) {
    Store(static_cast<double>(value));
  } else if (IsIntegral(type_) || type_ == FieldType::kUnknown) {
    Store(type_ == FieldType::kLogical ? std::int64_t{value != 0} : value);
  } else {
    SetText(std::to_string(value));
  }
}

void Field::SetDouble(double value) {
  if (type_ == FieldType::kMoney) {
    // Money values pass through Money before they are stored, so a money column holds only what
    // Money can represent.
    Store(Money::FromDouble(value).ToDouble());
  } else if (type_ == FieldType::kReal || type_ == FieldType::kUnknown) {
    Store(value);
  } else if (IsIntegral(type_)) {
    SetInteger(std::llround(value));
  } else {
    SetText(NumberText(value));
  }
}

void Field::SetMoney(Money value) {
  if (IsDecimal(type_) || type_ == FieldType::kUnknown) {
    Store(value.ToDouble());
  } else if (IsIntegral(type_)) {
    // Rounded to whole units, then divided by the scale to leave the integer part.
    SetInteger(value.Rounded(0).Raw() / Money::kScale);
  } else {
    SetText(MoneyText(value));
  }
}

void Field::SetBoolean(bool value) {
  if (type_ == FieldType::kText || type_ == FieldType::kMemo) {
    // Text columns store "T" or "F", which AsBoolean and SetText read back.
    Store(std::string(value ? "T" : "F"));
  } else {
    SetInteger(value ? 1 : 0);
  }
}

void Field::SetDate(std::optional<Date> value) {
  if (!value) return Clear();
  std::string text = FormatIsoDate(*value);
  // Timestamps get midnight appended, keeping the "date time" shape that AsTime splits.
  Store(type_ == FieldType::kTimestamp ? text + " 00:00:00" : text);
}

void Field::SetTime(std::optional<TimeOfDay> value) {
  if (!value) return Clear();
  Store(FormatIsoTime(*value));
}

void Field::SetBlob(Blob value) { Store(std::move(value)); }

// A null Value, which IsNull reports for every field type.
void Field::Clear() { Store(Value{}); }

}  // namespace payslip::db
