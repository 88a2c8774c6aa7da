/*
 * Checks the table password helpers. HexToText turns pairs of hex digits into bytes. DecipherText
 * runs DES deciphering over whole eight-byte blocks, pads a short key with blanks or cuts a long
 * one to eight characters, and drops trailing zero bytes. DecipherTablePassword yields a fixed
 * module password. The local Encipher helper makes cipher text the other way round, so round trips
 * can be tested.
 */
#include "util/table_password_cipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "util/des.h"
#include "util/util_error.h"

namespace payslip::util {
namespace {

using namespace std::string_literals;

// The enciphering side, to make cipher text: zero bytes fill the last block.
std::string Encipher(std::string plain, std::string key) {
  // The key is padded with spaces or cut to eight characters, then packed first byte highest into
  // the 64-bit DES key.
  key.resize(8, ' ');
  std::uint64_t keyBlock = 0;
  for (char c : key) keyBlock = (keyBlock << 8) | static_cast<unsigned char>(c);
  const Des des(keyBlock);
  // Rounds the length up to a multiple of eight with zero bytes: 24 stays 24, and 6 becomes 8.
  plain.resize((plain.size() + 7) / 8 * 8, '\0');
  std::string cipher;
  // Each block is packed first byte highest, enciphered and unpacked the same way, so the cipher
  // text is as long as the padded plain text.
  for (std::size_t offset = 0; offset < plain.size(); offset += 8) {
    std::uint64_t block = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      block = (block << 8) | static_cast<unsigned char>(plain[offset + i]);
    }
    block = des.Apply(block, DesDirection::kEncipher);
    for (int shift = 56; shift >= 0; shift -= 8)
      cipher.push_back(static_cast<char>(block >> shift));
  }
  return cipher;
}

TEST(HexToText, ReadsPairsOfDigitsInEitherCase) {
  EXPECT_EQ(HexToText("4B57454C44"), "KWELD");
  EXPECT_EQ(HexToText("4b57454c44"), "KWELD");
  EXPECT_EQ(HexToText("00FF7f"), "\x00\xFF\x7F"s);
  EXPECT_EQ(HexToText(""), "");
}

// A last unpaired character is dropped without being checked, even when it is not a hex digit.
TEST(HexToText, IgnoresAnOddLastDigit) {
  EXPECT_EQ(HexToText("4B5"), "K");
  EXPECT_EQ(HexToText("4BZ"), "K");
}

TEST(HexToText, RejectsOtherCharacters) {
  for (const char* bad : {"4G", "G4", " 4B", "4B-1", "0x4B"}) {
    try {
      HexToText(bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const UtilError& error) {
      EXPECT_STREQ(error.what(), "Error: not a Hex String") << bad;
    }
  }
}

TEST(DecipherText, RestoresEncipheredText) {
  const std::string plain = "A payroll table password";
  EXPECT_EQ(DecipherText(Encipher(plain, "KEY"), "KEY"), plain);
}

TEST(DecipherText, FillsAShortKeyWithBlanks) {
  // The helper gets the blank-padded key, so the match shows that DecipherText pads the
  // seven-character key with one space.
  const std::string cipher = Encipher("SECRET", "%&3917) ");
  EXPECT_EQ(DecipherText(cipher, "%&3917)"), "SECRET");
}

TEST(DecipherText, CutsALongKeyToEightCharacters) {
  const std::string cipher = Encipher("SECRET", "ABCDEFGH");
  EXPECT_EQ(DecipherText(cipher, "ABCDEFGHIJKL"), "SECRET");
}

// Fewer than eight characters hold no whole block, so nothing is deciphered.
TEST(DecipherText, GivesEmptyTextForLessThanOneBlock) {
  EXPECT_EQ(DecipherText("1234567", "KEY"), "");
  EXPECT_EQ(DecipherText("", "KEY"), "");
}

TEST(DecipherText, IgnoresCharactersAfterTheLastWholeBlock) {
  const std::string cipher = Encipher("PASSWORD", "KEY");
  EXPECT_EQ(DecipherText(cipher + "XYZ", "KEY"), "PASSWORD");
}

TEST(DecipherText, DropsTrailingZerosAndKeepsInnerOnes) {
  // Eleven bytes are padded to sixteen, and only the five zeros added at the end are removed;
  // zeros inside the text survive.
  const std::string plain = "AB\0CD\0\0\0EF"s;
  EXPECT_EQ(DecipherText(Encipher(plain, "KEY"), "KEY"), plain);
  EXPECT_EQ(DecipherText(Encipher("AB\0CD"s, "KEY"), "KEY"), "AB\0CD"s);
}

TEST(DecipherTablePassword, GivesTheModulesTablePassword) {
  EXPECT_EQ(DecipherTablePassword(), "KWELD7384");
}

}  // namespace
}  // namespace payslip::util
