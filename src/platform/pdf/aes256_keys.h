#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pdf/pdf_permissions.h"

namespace payslip::pdf {

// The values of an AES-256 (security handler revision 6) encryption
// dictionary, and the file key they protect.
struct Aes256Keys {
  std::string fileKey;  // 32 random bytes: every string and stream is encrypted with it
  std::string O, U;     // 48 bytes each: password hash, validation salt, key salt
  std::string OE, UE;   // 32 bytes each: the file key wrapped by each password
  std::string Perms;    // 16 bytes: the permission bits, encrypted with the file key
};

// The dictionary's P for `allow`: bits 1 and 2 clear, the unused high bits set.
// Revision 6 keeps bit 10 (accessibility extraction) always set.
std::int32_t PermissionBits(const Permissions& allow);

// The revision 6 password hash (SHA-256/384/512 rounds over AES-128 output).
// `userKey` is empty for the user password and the 48-byte U for the owner's.
std::string Aes256PasswordHash(std::string_view password, std::string_view salt,
                               std::string_view userKey);

// Draws a new file key and salts and derives the dictionary values from the
// passwords (cut to 127 bytes, as readers cut them) and the permission bits;
// document metadata is encrypted with the rest.
Aes256Keys MakeAes256Keys(std::string_view userPassword, std::string_view ownerPassword,
                          std::int32_t permissionBits);

}  // namespace payslip::pdf
