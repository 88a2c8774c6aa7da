#include "remote/password_generator.h"

#include <gtest/gtest.h>

#include <set>

namespace payslip::remote {
namespace {

TEST(GeneratePassword, KeepsTheAlphabetLengthAndMix) {
  for (int i = 0; i < 2000; ++i) {
    const std::string password = GeneratePassword();
    ASSERT_TRUE(IsValidPassword(password)) << password;
    EXPECT_EQ(password.find_first_of("0IO"), std::string::npos) << password;
  }
}

TEST(GeneratePassword, NeverRepeatsWithinOneMoment) {
  // Passwords drawn one after the other (within one tick of any clock) all differ.
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(GeneratePassword());
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(GeneratePassword, DrawsAgainUntilTheRuleHolds) {
  // A source whose first 8 usable bytes give only lower-case letters, then a mix.
  std::vector<unsigned char> stream;
  for (int i = 0; i < 16; ++i) stream.push_back(40);  // 'h', 16 of them: one refused draw
  for (unsigned char byte : {0, 9, 33, 1, 10, 34, 2, 11}) stream.push_back(byte);
  for (int i = 0; i < 8; ++i) stream.push_back(255);  // refused bytes, never used
  std::size_t next = 0;
  const std::string password = GeneratePassword([&](unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes[i] = stream[next++ % stream.size()];
  });
  EXPECT_EQ(password, "1Aa2Bb3C");
}

TEST(GeneratePassword, BytesBeyondTheLastWholeRoundAreNeverUsed) {
  // 236 = 4 * 59: bytes from 236 on would favour the first 20 characters, so they are
  // skipped, and the password is the one the other bytes make.
  const std::vector<unsigned char> plain = {0, 9, 33, 1, 10, 34, 2, 11};
  std::vector<unsigned char> mixed;
  for (unsigned char byte : plain) {
    mixed.push_back(static_cast<unsigned char>(236 + byte % 20));
    mixed.push_back(static_cast<unsigned char>(byte + 59));  // the same character, next round
  }
  std::size_t next = 0;
  const std::string password = GeneratePassword([&](unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes[i] = next < mixed.size() ? mixed[next++] : 255;
  });
  EXPECT_EQ(password, "1Aa2Bb3C");
}

TEST(IsValidPassword, Rule) {
  EXPECT_TRUE(IsValidPassword("1Aa2Bb3C"));
  EXPECT_FALSE(IsValidPassword("1Aa2Bb3"));    // seven
  EXPECT_FALSE(IsValidPassword("abcdefgh"));   // letters of one case only
  EXPECT_FALSE(IsValidPassword("0Aa2Bb3C"));   // zero
  EXPECT_FALSE(IsValidPassword("1Ia2Bb3C"));   // upper-case I
  EXPECT_FALSE(IsValidPassword("1Aa2Bb3C!"));  // nine
}

}  // namespace
}  // namespace payslip::remote
