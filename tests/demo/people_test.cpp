/*
 * Checks the demo's generated identity numbers and names and its seeded random source.
 * IdentityCheckLetter is pinned to fixed results, and the MakeNric and MakeFin results are checked
 * for their leading letter and year digits, and for a last character equal to IdentityCheckLetter
 * of the seven digits in between. MakeName is checked for each community's joining word or
 * surname-first order, and DemoRandom for repeatable keyed streams and bounded draws.
 */
#include "demo/people.h"

#include <gtest/gtest.h>

#include <set>

#include "demo/demo_random.h"

namespace payslip::demo {
namespace {

TEST(IdentityCheckLetter, MatchesKnownNumbers) {
  EXPECT_EQ(IdentityCheckLetter('S', "1234567"), 'D');
  EXPECT_EQ(IdentityCheckLetter('G', "1234567"), 'X');
  EXPECT_EQ(IdentityCheckLetter('T', "0123456"), 'G');
  EXPECT_EQ(IdentityCheckLetter('F', "1234567"), 'N');
}

TEST(MakeNric, TakesTheBirthYear) {
  // Seed 5 fixes the draws, but each check rests only on the year or the flag: 1985 gives "S85"
  // and 2003 gives "T03", and a true flag puts '2' or '3' in the second place.
  DemoRandom random(5);
  const std::string citizen = MakeNric(random, 1985, false);
  ASSERT_EQ(citizen.size(), 9u);
  EXPECT_EQ(citizen.substr(0, 3), "S85");
  EXPECT_EQ(citizen[8], IdentityCheckLetter('S', citizen.substr(1, 7)));
  EXPECT_EQ(MakeNric(random, 2003, false).substr(0, 3), "T03");
  const std::string resident = MakeNric(random, 1975, true);
  EXPECT_TRUE(resident[1] == '2' || resident[1] == '3') << resident;
}

TEST(MakeFin, TakesTheIssueYear) {
  DemoRandom random(5);
  // The issue year picks the letter: 1998 gives F, 2015 gives G and 2023 gives M.
  EXPECT_EQ(MakeFin(random, 1998)[0], 'F');
  EXPECT_EQ(MakeFin(random, 2015)[0], 'G');
  const std::string recent = MakeFin(random, 2023);
  EXPECT_EQ(recent[0], 'M');
  EXPECT_EQ(recent[8], IdentityCheckLetter('M', recent.substr(1, 7)));
}

TEST(MakeName, FollowsTheCommunitysCustom) {
  DemoRandom random(11);
  const PersonName malay = MakeName(random, Community::kMalay, 'F');
  EXPECT_NE(malay.full.find(" BINTE "), std::string::npos) << malay.full;
  const PersonName indian = MakeName(random, Community::kIndian, 'M');
  EXPECT_NE(indian.full.find(" S/O "), std::string::npos) << indian.full;
  const PersonName chinese = MakeName(random, Community::kChinese, 'M');
  EXPECT_EQ(chinese.full.rfind(chinese.surname + " ", 0), 0u) << chinese.full;
}

TEST(DemoRandom, StreamsDependOnlyOnTheirKeys) {
  // Equal seed and keys must give equal draws, and the swapped keys {3, 2} must differ at every
  // one of the 100 draws. The set of 100 distinct values shows that no draw repeats within the
  // stream.
  DemoRandom first = DemoRandom::Stream(1, {2, 3});
  DemoRandom again = DemoRandom::Stream(1, {2, 3});
  DemoRandom other = DemoRandom::Stream(1, {3, 2});
  std::set<std::uint64_t> draws;
  for (int i = 0; i < 100; ++i) {
    const std::uint64_t draw = first.Next();
    EXPECT_EQ(draw, again.Next());
    draws.insert(draw);
    EXPECT_NE(draw, other.Next());
  }
  EXPECT_EQ(draws.size(), 100u);
  DemoRandom bounded(9);
  for (int i = 0; i < 1000; ++i) {
    // Both bounds are inclusive, so -3 and 4 may appear. With a third argument of 50, each draw
    // from 100 to 300 is a multiple of 50.
    const auto value = bounded.Between(-3, 4);
    EXPECT_GE(value, -3);
    EXPECT_LE(value, 4);
    EXPECT_EQ(bounded.Between(100, 300, 50) % 50, 0);
  }
}

}  // namespace
}  // namespace payslip::demo
