#pragma once

#include <cstdint>
#include <string>

namespace payslip::report {

// An RGB colour, 0xRRGGBB.
struct Color {
  std::uint32_t rgb = 0x000000;
  bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack{0x000000};
inline constexpr Color kNavy{0x000080};
inline constexpr Color kWhite{0xFFFFFF};

// A font as the layout names it ("Arial", 8 point). Devices map the Windows
// families to metric-compatible ones (Arial -> Liberation Sans).
struct Font {
  std::string name = "Arial";
  double size = 8.0;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = kBlack;
  bool operator==(const Font&) const = default;
};

// Horizontal placement of text in its box.
enum class Alignment { kLeft, kCenter, kRight };

}  // namespace payslip::report
