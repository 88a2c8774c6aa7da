#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "demo/cents.h"
#include "demo/demo_random.h"
#include "demo/workforce.h"

namespace payslip::demo {

struct PayRange {
  Cents low = 0, high = 0;
};

// A kind of job in the company and the terms it usually comes with.
struct Role {
  std::string_view occupation;
  std::string_view department;  // empty: any department (managers)
  std::string_view category;
  int weight;                   // how many hold it, relatively
  std::array<int, 3> payTypes;  // weights of salaried, daily-rated, hourly-rated
  PayRange salary, daily, hourly;
  int localPercent;  // the others come on this pass:
  Residency foreignPass;
  std::string_view levyClass;
  bool shifts;
  bool partTime;
};

// A job, drawn by how many hold it.
const Role& PickRole(DemoRandom& random);

// Department codes of the company.
std::span<const std::string_view> Departments();
// Departments of the Tampines head office; the others work at the Tuas plant.
bool HeadOffice(std::string_view department);

// Job grade within the category ("E2").
std::string GradeOf(DemoRandom& random, std::string_view category);
// Annual leave days (hundredths) of the category, growing with service.
Hundredths AnnualLeaveOf(std::string_view category, int yearsOfService);

// Sets the pay type, rate and work week of the job.
void SetPay(DemoRandom& random, const Role& role, DemoEmployee& employee);

}  // namespace payslip::demo
