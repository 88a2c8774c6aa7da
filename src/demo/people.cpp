/*
 * Builds fake personal data for demo employees: registered names by community, race codes, NRIC
 * and FIN numbers with their check letters, and residential or dormitory addresses. Each generator
 * draws from fixed word tables through the caller's DemoRandom, so the same seed gives the same
 * people. The name builders share one shape: pick a given name by sex and a family or father's
 * name, join them in the community's order, and derive the alias colleagues use.
 * IdentityCheckLetter is shared by the NRIC and FIN builders, which supply the prefix and seven
 * digits it expects.
 */
#include "demo/people.h"

#include <array>
#include <cstdio>
#include <span>
#include <string_view>

namespace payslip::demo {

namespace {

using Names = std::span<const std::string_view>;

constexpr std::string_view kChineseSurnames[] = {
    "TAN", "LIM", "LEE", "NG",  "ONG", "WONG", "GOH", "CHUA", "CHAN",  "KOH",
    "TEO", "ANG", "YEO", "TAY", "HO",  "LOW",  "TOH", "SIM",  "CHONG", "CHIA"};
constexpr std::string_view kChineseMale[] = {"WEI MING",  "JUN JIE",   "ZHI HAO",    "KAI WEN",
                                             "BOON KENG", "WEN JIE",   "YONG SHENG", "CHEE HONG",
                                             "JIA WEI",   "KOK LEONG", "GUAN HOCK",  "YI XIANG"};
constexpr std::string_view kChineseFemale[] = {"JIA HUI",  "LI TING",  "XIN YI",   "MEI LING",
                                               "SHU FEN",  "SIEW LAN", "HUI MIN",  "PEI SHAN",
                                               "YAN TING", "WEI LING", "SOK HOON", "KAI XIN"};
constexpr std::string_view kMalayMale[] = {"MUHAMMAD FAIZAL", "AHMAD",   "MOHAMED HAFIZ", "AZMAN",
                                           "ISKANDAR",        "RIZAL",   "HAKIM",         "IRFAN",
                                           "MUHAMMAD SYAFIQ", "ZULKIFLI"};
constexpr std::string_view kMalayFemale[] = {"NUR AISYAH",  "SITI NURHALIZA", "NURUL HUDA",
                                             "FARAH",       "AMINAH",         "ZARINA",
                                             "NUR HIDAYAH", "SITI AISHAH",    "NORAINI"};
constexpr std::string_view kMalayFathers[] = {"RAHMAN", "ISMAIL", "ABDULLAH", "HASSAN", "OSMAN",
                                              "YUSOF",  "SALLEH", "IBRAHIM",  "JAAFAR", "HAMID"};
constexpr std::string_view kIndianMale[] = {"RAJESH",  "SURESH",  "ARUN",   "VIJAY",
                                            "KARTHIK", "PRAKASH", "GANESH", "RAVI"};
constexpr std::string_view kIndianFemale[] = {"PRIYA",  "KAVITHA", "LAKSHMI", "DEEPA",
                                              "ANITHA", "MEENA",   "SHALINI", "REVATHI"};
constexpr std::string_view kIndianFathers[] = {"KUMAR",  "SUBRAMANIAM", "KRISHNAN", "RAMASAMY",
                                               "PILLAI", "NAIR",        "MUTHU",    "GOVINDASAMY"};
constexpr std::string_view kEurasianSurnames[] = {"DE SOUZA",  "PEREIRA",  "FERNANDEZ",
                                                  "RODRIGUES", "OLIVEIRO", "SCHOON"};
constexpr std::string_view kEurasianMale[] = {"DANIEL", "MICHAEL", "GREGORY", "BRIAN"};
constexpr std::string_view kEurasianFemale[] = {"SARAH", "JOANNE", "MELISSA", "CHRISTINE"};
constexpr std::string_view kFilipinoSurnames[] = {"DELA CRUZ", "SANTOS",   "REYES",     "GARCIA",
                                                  "MENDOZA",   "BAUTISTA", "VILLANUEVA"};
constexpr std::string_view kFilipinoMale[] = {"JUAN", "JOSE", "MARK ANTHONY", "RAMON", "JOMAR"};
constexpr std::string_view kFilipinoFemale[] = {"MARIA", "ANGELICA", "KRISTINE", "MARICEL"};
constexpr std::string_view kBangladeshiMale[] = {"MD RAHIM",    "MOHAMMAD KAMAL", "MD SHAHIDUL",
                                                 "ABDUL KARIM", "MD JAHANGIR",    "RUHUL AMIN"};
constexpr std::string_view kBangladeshiSurnames[] = {"UDDIN", "HOSSAIN", "ISLAM",
                                                     "MIAH",  "ALAM",    "SARKER"};
constexpr std::string_view kPrcSurnames[] = {"ZHANG", "LIU", "WANG", "LI", "CHEN", "YANG", "ZHAO"};
constexpr std::string_view kPrcMale[] = {"WEI", "YANG", "JUN", "HAO", "LEI", "QIANG"};
constexpr std::string_view kPrcFemale[] = {"FANG", "JING", "XIU YING", "LI NA", "YAN"};
constexpr std::string_view kMyanmarMale[] = {"AUNG KO KO", "KYAW ZIN", "MYO THANT", "ZAW MIN"};
constexpr std::string_view kMyanmarFemale[] = {"THIN THIN AYE", "SU MYAT", "EI PHYU", "NANDAR"};
constexpr std::string_view kIndianNationalMale[] = {"VENKATESH", "ANBU",    "SELVAM",
                                                    "RAMESH",    "SENTHIL", "MANOJ"};
constexpr std::string_view kIndianNationalSurnames[] = {"IYER",  "SELVARAJ", "MURUGAN",
                                                        "REDDY", "SHARMA",   "PATEL"};
constexpr std::string_view kIndianNationalFemale[] = {"DIVYA", "SWATHI", "ANJALI", "POOJA"};
constexpr std::string_view kWesternSurnames[] = {"MITCHELL", "HARRISON", "MUELLER",
                                                 "DUBOIS",   "COLLINS",  "BAKER"};
constexpr std::string_view kWesternMale[] = {"JAMES", "THOMAS", "ANDREW", "PETER", "MARC"};
constexpr std::string_view kWesternFemale[] = {"EMMA", "CLAIRE", "SOPHIE", "HANNAH"};
constexpr std::string_view kJapaneseSurnames[] = {"TAKAHASHI", "SATO", "SUZUKI", "TANAKA"};
constexpr std::string_view kJapaneseMale[] = {"KENJI", "HIROSHI", "TAKUYA", "DAISUKE"};
constexpr std::string_view kJapaneseFemale[] = {"YUKI", "AYAKO", "MEGUMI", "HARUKA"};

// Copies the picked view into an owned string so the result can be joined and trimmed.
std::string Pick(DemoRandom& random, Names names) {
  return std::string(random.Pick<std::string_view>(names));
}

// Given name first, then family name.
PersonName Western(DemoRandom& random, Names male, Names female, Names surnames, char sex) {
  // The alias is the first word of the given name: "MARK ANTHONY" gives "MARK". A one-word name
  // has no space, find returns npos, and substr keeps the whole name.
  std::string given = Pick(random, sex == 'F' ? female : male);
  std::string surname = Pick(random, surnames);
  std::string alias = given.substr(0, given.find(' '));
  return {given + " " + surname, surname, alias};
}

// Family name first.
PersonName Eastern(DemoRandom& random, Names male, Names female, Names surnames, char sex) {
  // Eastern order keeps the whole given name as alias, so "TAN" with "WEI MING" gives "TAN WEI
  // MING" aliased "WEI MING".
  std::string surname = Pick(random, surnames);
  std::string given = Pick(random, sex == 'F' ? female : male);
  return {surname + " " + given, surname, given};
}

// An HDB town with the two-digit sector that starts its postal codes.
struct Town {
  std::string_view name;
  int sector;
};

constexpr Town kTowns[] = {{"TAMPINES", 52},    {"BEDOK", 46},        {"ANG MO KIO", 56},
                           {"JURONG WEST", 64}, {"WOODLANDS", 73},    {"YISHUN", 76},
                           {"TOA PAYOH", 31},   {"HOUGANG", 53},      {"SENGKANG", 54},
                           {"PUNGGOL", 82},     {"BUKIT BATOK", 65},  {"CLEMENTI", 12},
                           {"PASIR RIS", 51},   {"CHOA CHU KANG", 68}};
constexpr std::string_view kStreetKinds[] = {"STREET", "AVENUE", "DRIVE", "ROAD"};
constexpr std::string_view kCondoStreets[] = {"UPPER EAST COAST ROAD", "BUKIT TIMAH ROAD",
                                              "RIVER VALLEY ROAD",     "PASIR PANJANG ROAD",
                                              "TANJONG KATONG ROAD",   "THOMSON ROAD"};
struct Dormitory {
  std::string_view name, street, postalCode;
};
constexpr Dormitory kDormitories[] = {
    {"TUAS VIEW DORMITORY", "70 TUAS SOUTH AVENUE 1", "637501"},
    {"KRANJI LODGE", "3 KRANJI WAY", "739425"},
    {"SUNGEI TENGAH LODGE", "500 OLD CHOA CHU KANG ROAD", "698924"},
    {"TOH GUAN DORMITORY", "18 TOH GUAN ROAD EAST", "608586"}};

}  // namespace

// Chinese and Malaysian Chinese share one set of name tables.
PersonName MakeName(DemoRandom& random, Community community, char sex) {
  switch (community) {
    case Community::kChinese:
    case Community::kMalaysianChinese:
      return Eastern(random, kChineseMale, kChineseFemale, kChineseSurnames, sex);
    case Community::kPrcChinese:
      return Eastern(random, kPrcMale, kPrcFemale, kPrcSurnames, sex);
    case Community::kMalay: {
      // Malay names join the given and father's names with BIN or BINTE, and the alias is the last
      // word of the given name: "MUHAMMAD FAIZAL" gives "FAIZAL". A one-word name has no space, so
      // rfind returns npos, npos + 1 wraps to 0, and the whole name is kept.
      std::string given = Pick(random, sex == 'F' ? Names(kMalayFemale) : Names(kMalayMale));
      std::string father = Pick(random, kMalayFathers);
      return {given + (sex == 'F' ? " BINTE " : " BIN ") + father, father,
              given.substr(given.rfind(' ') + 1)};
    }
    case Community::kIndian: {
      std::string given = Pick(random, sex == 'F' ? Names(kIndianFemale) : Names(kIndianMale));
      std::string father = Pick(random, kIndianFathers);
      // Indian names use S/O or D/O before the father's name, which also fills the surname field.
      return {given + (sex == 'F' ? " D/O " : " S/O ") + father, father, given};
    }
    case Community::kEurasian:
      return Western(random, kEurasianMale, kEurasianFemale, kEurasianSurnames, sex);
    case Community::kFilipino:
      return Western(random, kFilipinoMale, kFilipinoFemale, kFilipinoSurnames, sex);
    case Community::kBangladeshi:
      return Western(random, kBangladeshiMale, kBangladeshiMale, kBangladeshiSurnames, 'M');
    case Community::kMyanmar: {
      std::string given = Pick(random, sex == 'F' ? Names(kMyanmarFemale) : Names(kMyanmarMale));
      // Myanmar names carry no surname, and the alias is the last word: "AUNG KO KO" gives "KO".
      return {given, "", given.substr(given.rfind(' ') + 1)};
    }
    case Community::kIndianNational:
      return Western(random, kIndianNationalMale, kIndianNationalFemale, kIndianNationalSurnames,
                     sex);
    case Community::kWestern:
      return Western(random, kWesternMale, kWesternFemale, kWesternSurnames, sex);
    case Community::kJapanese:
      return Eastern(random, kJapaneseMale, kJapaneseFemale, kJapaneseSurnames, sex);
  }
  // Reached only for a value outside the enumerators, which yields all-empty name fields.
  return {};
}

// Every community without its own code, foreign Chinese and Indian nationals excepted, falls under
// "OTH".
std::string RaceCodeOf(Community community) {
  switch (community) {
    case Community::kChinese:
    case Community::kPrcChinese:
    case Community::kMalaysianChinese:
      return "CHI";
    case Community::kMalay:
      return "MAL";
    case Community::kIndian:
    case Community::kIndianNational:
      return "IND";
    case Community::kEurasian:
      return "EUR";
    default:
      return "OTH";
  }
}

// Needs at least seven digit characters; only the first seven are weighted. For digits "1234567"
// the weighted sum is 2+14+18+20+20+18+14 = 106. T and G add 4 and M adds 3, and the remainder mod
// 11 then indexes the prefix's letter table.
char IdentityCheckLetter(char prefix, const std::string& digits) {
  static constexpr std::array<int, 7> kWeights = {2, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += (digits[i] - '0') * kWeights[i];
  if (prefix == 'T' || prefix == 'G') sum += 4;
  if (prefix == 'M') sum += 3;
  const int remainder = sum % 11;
  // S and T share one letter table and M has its own; F, G and every other prefix use the default
  // table.
  switch (prefix) {
    case 'S':
    case 'T':
      return "JZIHGFEDCBA"[remainder];
    case 'M':
      return "XWUTRQPNJLK"[remainder];
    default:
      return "XWUTRQPNMLK"[remainder];
  }
}

std::string MakeNric(DemoRandom& random, int birthYear, bool permanentResident) {
  char digits[16];
  // The prefix follows the birth year alone: T from 2000 on, S before it, whatever the residence
  // status.
  char prefix = birthYear >= 2000 ? 'T' : 'S';
  // Digits take three shapes. A resident born before 2000 gets a leading 2 or 3 and six random
  // digits. Anyone born from 1968 on who does not match that case starts with the two-digit birth
  // year, so 1985 gives "85" and five random digits, e.g. "8501234". Earlier births get a leading
  // 0 or 1. Every branch writes exactly seven digits into the buffer.
  if (permanentResident && birthYear < 2000) {
    std::snprintf(digits, sizeof digits, "%d%06d", static_cast<int>(random.Between(2, 3)),
                  static_cast<int>(random.Between(0, 999'999)));
  } else if (birthYear >= 1968) {
    std::snprintf(digits, sizeof digits, "%02d%05d", birthYear % 100,
                  static_cast<int>(random.Between(0, 99'999)));
  } else {
    std::snprintf(digits, sizeof digits, "%d%06d", static_cast<int>(random.Between(0, 1)),
                  static_cast<int>(random.Between(0, 999'999)));
  }
  return prefix + std::string(digits) + IdentityCheckLetter(prefix, digits);
}

std::string MakeFin(DemoRandom& random, int issueYear) {
  // F before 2000, G from 2000 to 2021, M from 2022 on.
  const char prefix = issueYear < 2000 ? 'F' : issueYear < 2022 ? 'G' : 'M';
  char digits[16];
  // Zero-padding keeps exactly seven digits even for small draws, e.g. 42 becomes "0000042".
  std::snprintf(digits, sizeof digits, "%07d", static_cast<int>(random.Between(0, 9'999'999)));
  return prefix + std::string(digits) + IdentityCheckLetter(prefix, digits);
}

Address MakeAddress(DemoRandom& random, bool dormitory) {
  char text[64];
  if (dormitory) {
    const Dormitory& dorm = random.Pick<Dormitory>(kDormitories);
    std::snprintf(text, sizeof text, "#%02d-%02d", static_cast<int>(random.Between(1, 8)),
                  static_cast<int>(random.Between(1, 40)));
    return {std::string(dorm.name) + " " + text, std::string(dorm.street), "SINGAPORE",
            std::string(dorm.postalCode)};
  }
  // Some non-dormitory addresses are condominium units on a named road, with a random postal code
  // between 200000 and 599999.
  if (random.Chance(15)) {
    const int number = static_cast<int>(random.Between(2, 480));
    std::snprintf(text, sizeof text, "%d %s", number,
                  std::string(random.Pick<std::string_view>(kCondoStreets)).c_str());
    std::string line1 = text;
    std::snprintf(text, sizeof text, "#%02d-%02d", static_cast<int>(random.Between(2, 25)),
                  static_cast<int>(random.Between(1, 12)));
    char postal[8];
    std::snprintf(postal, sizeof postal, "%06d",
                  static_cast<int>(random.Between(200'000, 599'999)));
    return {line1, text, "SINGAPORE", postal};
  }
  // Other addresses are HDB blocks 101 to 899. The street number is tens 1 to 4 plus units 1 to 3,
  // so 2 and 3 give "BLK 345 TAMPINES AVENUE 23".
  const Town& town = random.Pick<Town>(kTowns);
  const int block = static_cast<int>(random.Between(101, 899));
  std::snprintf(
      text, sizeof text, "BLK %d %s %s %d", block, std::string(town.name).c_str(),
      std::string(random.Pick<std::string_view>(kStreetKinds)).c_str(),
      static_cast<int>(random.Between(1, 4)) * 10 + static_cast<int>(random.Between(1, 3)));
  std::string line1 = text;
  std::snprintf(text, sizeof text, "#%02d-%03d", static_cast<int>(random.Between(2, 16)),
                static_cast<int>(random.Between(1, 450)));
  char postal[8];
  // The postal code is the town's sector followed by the block padded to four digits: sector 52
  // and block 345 give "520345".
  std::snprintf(postal, sizeof postal, "%02d%04d", town.sector, block);
  return {line1, text, "SINGAPORE", postal};
}

}  // namespace payslip::demo
