#pragma once

namespace payslip::lines {

// What a build did.
struct LineBuildOutcome {
  // A person confirmed a stop (Esc, "Terminate processing ?"): the build ended early,
  // and the lines of the employees closed so far, the one in hand included, stay.
  bool stopped = false;
  // Payslips written (employees closed), over every period built.
  int employees = 0;
};

}  // namespace payslip::lines
