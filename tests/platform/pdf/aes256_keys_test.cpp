/*
 * Tests AES-256 (revision 6) PDF key values. The password hash is checked against U and O values
 * written by the qpdf tool. MakeAes256Keys is checked for field sizes, for validating its own
 * passwords, and for fresh random values on each call. PermissionBits is checked against the
 * signed permission words other writers produce.
 */
#include "platform/pdf/aes256_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "util/table_password_cipher.h"

namespace payslip::pdf {
namespace {

// U and O of a file protected by the qpdf tool (user "S1234567D", owner
// "tulip..86420"): hash, validation salt, key salt.
const std::string kU = util::HexToText(
    "d07d88b3ef2313668099d20726d4974f0af2892c23ead3eb9499d904b93f305b"
    "3efda51990bdd3aef72cd67fd8dedc57");
const std::string kO = util::HexToText(
    "527a7419c1fd2c2b994beec02d9a7355a806376370dca8bdfe690fbefd652935"
    "aefbbb0814653850a73d9e843104a820");

TEST(Aes256Keys, PasswordHashMatchesAnotherWriter) {
  // U holds the 32-byte hash, then the 8-byte validation salt at offset 32; the user hash uses no
  // U, while the owner hash takes the whole 48-byte U.
  EXPECT_EQ(Aes256PasswordHash("S1234567D", kU.substr(32, 8), ""), kU.substr(0, 32));
  EXPECT_EQ(Aes256PasswordHash("tulip..86420", kO.substr(32, 8), kU), kO.substr(0, 32));
  // A password differing in one character gives a different hash.
  EXPECT_NE(Aes256PasswordHash("S1234567E", kU.substr(32, 8), ""), kU.substr(0, 32));
}

TEST(Aes256Keys, ValuesValidateTheirPasswordsAndAreFreshEachTime) {
  std::string longUser(200, 'u');
  Aes256Keys keys = MakeAes256Keys(longUser, "owner", PermissionBits({}));
  ASSERT_EQ(keys.fileKey.size(), 32u);
  ASSERT_EQ(keys.U.size(), 48u);
  ASSERT_EQ(keys.O.size(), 48u);
  EXPECT_EQ(keys.UE.size(), 32u);
  EXPECT_EQ(keys.OE.size(), 32u);
  EXPECT_EQ(keys.Perms.size(), 16u);
  // Readers cut a password to 127 bytes.
  EXPECT_EQ(Aes256PasswordHash(longUser.substr(0, 127), keys.U.substr(32, 8), ""),
            keys.U.substr(0, 32));
  EXPECT_EQ(Aes256PasswordHash("owner", keys.O.substr(32, 8), keys.U), keys.O.substr(0, 32));

  // A second call with the same inputs gives a new file key and U, so the salts are random.
  Aes256Keys again = MakeAes256Keys(longUser, "owner", PermissionBits({}));
  EXPECT_NE(again.fileKey, keys.fileKey);
  EXPECT_NE(again.U, keys.U);
}

TEST(Aes256Keys, PermissionBitsAsOtherWritersSetThem) {
  Permissions all{true, true, true, true, true, true, true, true};
  Permissions none{false, false, false, false, false, false, false, false};
  Permissions lowPrint = none;
  lowPrint.print = true;
  Permissions copyAndForms = none;
  copyAndForms.print = copyAndForms.printHighQuality = true;
  copyAndForms.copy = copyAndForms.annotate = copyAndForms.fillForms = true;
  struct Case {
    Permissions allow;
    std::int32_t bits;
  } cases[] = {
      {all, -4},         {none, -3392},  // accessibility stays allowed at revision 6
      {lowPrint, -3388}, {copyAndForms, -1036}, {Permissions{}, -1340},
  };
  // For lowPrint, -3392 (reserved bits plus accessibility bit 10) gains print bit 3 (value 4),
  // giving -3388; the default Permissions add high-quality print bit 12 (2048) as well, giving
  // -1340.
  for (const Case& c : cases) EXPECT_EQ(PermissionBits(c.allow), c.bits);
}

}  // namespace
}  // namespace payslip::pdf
