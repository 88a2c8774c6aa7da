/*
 * Recovers a table password. Stored hexadecimal text becomes raw bytes, which DES deciphers block
 * by block under a fixed key string. HexToText and DecipherText are public building blocks, and
 * DecipherTablePassword chains them on the two file-local constants.
 */
#include "util/table_password_cipher.h"

#include <cstdint>

#include "util/des.h"
#include "util/util_error.h"

namespace payslip::util {
namespace {

// The table password enciphered with kKeyString, zero bytes filling the last block.
constexpr std::string_view kStoredTablePassword = "790FE9829EAA5ED5D3C47F5E4B3808B4";
constexpr std::string_view kKeyString = "%&3917)";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw UtilError("Error: not a Hex String");
}

// Reads eight characters starting at `offset` as one big-endian 64-bit block, with the first
// character in the top byte; the caller must make sure offset + 8 lies within the text.
std::uint64_t BlockAt(std::string_view text, std::size_t offset) {
  std::uint64_t block = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    block = (block << 8) | static_cast<unsigned char>(text[offset + i]);
  }
  return block;
}

}  // namespace

std::string HexToText(std::string_view hex) {
  std::string text;
  text.reserve(hex.size() / 2);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    text.push_back(static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
  }
  return text;
}

std::string DecipherText(std::string_view data, std::string_view key) {
  // The key is cut or blank-padded to exactly eight characters, so BlockAt always reads a full
  // block from it.
  std::string keyBytes(key.substr(0, 8));
  keyBytes.resize(8, ' ');
  const Des des(BlockAt(keyBytes, 0));

  std::string text;
  text.reserve(data.size());
  for (std::size_t offset = 0; offset + 8 <= data.size(); offset += 8) {
    const std::uint64_t plain = des.Apply(BlockAt(data, offset), DesDirection::kDecipher);
    // Writes the deciphered block back out high byte first, the same order in which BlockAt packed
    // it.
    for (int shift = 56; shift >= 0; shift -= 8) {
      text.push_back(static_cast<char>((plain >> shift) & 0xFF));
    }
  }
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

std::string DecipherTablePassword() {
  return DecipherText(HexToText(kStoredTablePassword), kKeyString);
}

}  // namespace payslip::util
