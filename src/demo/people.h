#pragma once

#include <string>

#include "demo/demo_random.h"
#include "platform/types/date_time.h"

namespace payslip::demo {

// Where a person's name and customs come from. Residents belong to the first
// four; work-pass holders come from the others.
enum class Community {
  kChinese,
  kMalay,
  kIndian,
  kEurasian,
  kFilipino,
  kBangladeshi,
  kPrcChinese,
  kMalaysianChinese,
  kMyanmar,
  kIndianNational,
  kWestern,
  kJapanese,
};

struct PersonName {
  std::string full;     // as registered, upper case: "NUR AISYAH BINTE RAHMAN"
  std::string surname;  // family or father's name
  std::string alias;    // the name colleagues use
};

PersonName MakeName(DemoRandom& random, Community community, char sex);

// RACE_CODE of the community (a CODE row of category RAC).
std::string RaceCodeOf(Community community);

// A citizen's or permanent resident's NRIC: S or T by the birth year, with its check letter.
std::string MakeNric(DemoRandom& random, int birthYear, bool permanentResident);
// A foreigner's FIN: F, G or M by the year the first pass was issued, with its check letter.
std::string MakeFin(DemoRandom& random, int issueYear);
// Check letter of a prefix and seven digits ("S1234567" -> 'D').
char IdentityCheckLetter(char prefix, const std::string& digits);

struct Address {
  std::string line1, line2, line3, postalCode;
};

// An HDB flat or a condominium unit; work-permit holders may live in a dormitory.
Address MakeAddress(DemoRandom& random, bool dormitory);

}  // namespace payslip::demo
