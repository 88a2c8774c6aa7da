#pragma once

namespace payslip::report {

// The model measures in millimetres; the form sets positions in inches and
// devices draw in points.
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;

constexpr double InchesToMm(double inches) { return inches * kMmPerInch; }
constexpr double MmToInches(double mm) { return mm / kMmPerInch; }
constexpr double MmToPoints(double mm) { return mm * kPointsPerInch / kMmPerInch; }
constexpr double PointsToMm(double points) { return points * kMmPerInch / kPointsPerInch; }

}  // namespace payslip::report
