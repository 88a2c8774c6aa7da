/*
 * Checks the Des block cipher on 64-bit blocks held as integers. Every known answer must encipher
 * from plain to cipher, and decipher back from cipher to plain, under the same key. Two keys that
 * differ only in the low bit of each byte must give the same output. Each Apply call is made on a
 * Des built fresh from the key.
 */
#include "util/des.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace payslip::util {
namespace {

// One test vector: the block expected from enciphering plain under key, and so also the plain
// block expected back from deciphering cipher.
struct KnownAnswer {
  std::uint64_t key;
  std::uint64_t plain;
  std::uint64_t cipher;
};

// Published vectors: the classic worked example, the FIPS 81 ECB example, and entries of
// the NIST SP 800-17 variable-plaintext, variable-key and S-box tables.
constexpr KnownAnswer kKnownAnswers[] = {
    {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},
    {0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815},
    {0x0123456789ABCDEF, 0x68652074696D6520, 0x6A271787AB8883F9},
    {0x0123456789ABCDEF, 0x666F7220616C6C20, 0x893D51EC4B563B53},
    {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},
    {0x0101010101010101, 0x4000000000000000, 0xDD7F121CA5015619},
    {0x8001010101010101, 0x0000000000000000, 0x95A8D72813DAA94D},
    {0x4001010101010101, 0x0000000000000000, 0x0EEC1487DD8C26D5},
    {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x690F5B0D9A26939B},
    {0x0131D9619DC1376E, 0x5CD54CA83DEF57DA, 0x7A389D10354BD271},
    {0x1C587F1C13924FEF, 0x305532286D6F295A, 0x63FAC0D034D9F793},
    {0x0E329232EA6D0D73, 0x8787878787878787, 0x0000000000000000},
};

TEST(Des, EnciphersKnownAnswers) {
  for (const KnownAnswer& v : kKnownAnswers) {
    EXPECT_EQ(Des(v.key).Apply(v.plain, DesDirection::kEncipher), v.cipher) << std::hex << v.key;
  }
}

TEST(Des, DeciphersKnownAnswers) {
  for (const KnownAnswer& v : kKnownAnswers) {
    EXPECT_EQ(Des(v.key).Apply(v.cipher, DesDirection::kDecipher), v.plain) << std::hex << v.key;
  }
}

// The two keys differ only in the lowest bit of each byte, for example 0x13 against 0x12 and 0xF1
// against 0xF0. DES reads that bit as parity and drops it, so both keys must encipher the block
// alike.
TEST(Des, IgnoresKeyParityBits) {
  const std::uint64_t block = 0x0123456789ABCDEF;
  EXPECT_EQ(Des(0x133457799BBCDFF1).Apply(block, DesDirection::kEncipher),
            Des(0x123556789ABDDEF0).Apply(block, DesDirection::kEncipher));
}

}  // namespace
}  // namespace payslip::util
