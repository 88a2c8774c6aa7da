#pragma once

#include <array>
#include <cstdint>

namespace payslip::util {

enum class DesDirection { kEncipher, kDecipher };

// The Data Encryption Standard block cipher (FIPS 46-3). Blocks and keys are 64-bit
// values whose most significant byte is the first byte of the block or key.
class Des {
 public:
  // Computes the sixteen subkeys. The parity bit of each key byte is ignored.
  explicit Des(std::uint64_t key);

  // Enciphers or deciphers one 64-bit block.
  std::uint64_t Apply(std::uint64_t block, DesDirection direction) const;

 private:
  std::array<std::uint64_t, 16> subkeys_;
};

}  // namespace payslip::util
