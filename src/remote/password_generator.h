#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace payslip::remote {

// The characters of a self-service password: no 0, no upper-case I or O.
inline constexpr std::string_view kPasswordAlphabet =
    "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::size_t kPasswordLength = 8;

// Fills `size` bytes at `bytes` with random bytes.
using RandomBytes = std::function<void(unsigned char* bytes, std::size_t size)>;

// The operating system's cryptographic generator (getrandom). Throws std::runtime_error
// when it cannot give bytes.
void SystemRandomBytes(unsigned char* bytes, std::size_t size);

// A new self-service password: kPasswordLength characters, each drawn uniformly from
// kPasswordAlphabet with bytes of `random`, holding at least one digit, one upper-case
// and one lower-case letter (drawn again until it does).
std::string GeneratePassword(const RandomBytes& random = SystemRandomBytes);

// True when `password` keeps the rule above.
bool IsValidPassword(std::string_view password);

}  // namespace payslip::remote
