/*
 * Produces and checks the eight-character self-service passwords. GeneratePassword turns random
 * bytes into alphabet positions and repeats until IsValidPassword accepts the result.
 */
#include "remote/password_generator.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace payslip::remote {

void SystemRandomBytes(unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // getrandom may return fewer bytes than asked, so the loop continues from where it stopped; an
    // interrupted call is retried.
    const ssize_t got = ::getrandom(bytes + done, size - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("No random bytes from the system: ") +
                               std::strerror(errno));
    }
    done += static_cast<std::size_t>(got);
  }
}

bool IsValidPassword(std::string_view password) {
  if (password.size() != kPasswordLength) return false;
  bool digit = false, upper = false, lower = false;
  for (char c : password) {
    if (kPasswordAlphabet.find(c) == std::string_view::npos) return false;
    digit |= c >= '0' && c <= '9';
    upper |= c >= 'A' && c <= 'Z';
    lower |= c >= 'a' && c <= 'z';
  }
  return digit && upper && lower;
}

std::string GeneratePassword(const RandomBytes& random) {
  // Bytes at or above the largest multiple of the alphabet's size are drawn again, so
  // that every character is equally likely.
  constexpr unsigned kLimit = 256 - 256 % kPasswordAlphabet.size();
  for (;;) {
    std::string password;
    while (password.size() < kPasswordLength) {
      unsigned char bytes[16];
      random(bytes, sizeof bytes);
      for (unsigned char byte : bytes) {
        // Once eight characters are in, the rest of the 16 bytes is discarded.
        if (byte >= kLimit || password.size() == kPasswordLength) continue;
        password += kPasswordAlphabet[byte % kPasswordAlphabet.size()];
      }
    }
    if (IsValidPassword(password)) return password;
  }
}

}  // namespace payslip::remote
