#pragma once

#include <string>
#include <string_view>

namespace payslip::util {

// Each pair of hexadecimal digits (0-9, A-F, a-f) as one character with that code; an
// odd last digit is ignored. Throws UtilError "Error: not a Hex String" on any other
// character.
std::string HexToText(std::string_view hex);

// DES deciphering (electronic codebook) of the whole 8-character blocks of `data`. The
// key is `key` filled with blanks or cut to 8 characters. Characters after the last
// whole block are ignored; zero characters at the end of the result are removed.
std::string DecipherText(std::string_view data, std::string_view key);

// The table password that the utilities opening payroll tables through their own
// queries give on a connection without a data dictionary.
std::string DecipherTablePassword();

}  // namespace payslip::util
