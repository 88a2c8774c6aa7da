/*
 * Checks how the payslip form loads the company logo and the watermark while it is created, and
 * where it places the logo. Image files are written under host_ before MakeForm, which does the
 * loading. Messages collects any error shown during creation. Form positions are compared in
 * millimetres, so expected inch values are multiplied by kMm.
 */
#include <gtest/gtest.h>

#include "demo/sample_logo.h"
#include "report/form_fixture.h"

namespace payslip::slip {
namespace {

using testing::PayslipFormTest;

using PicturesTest = PayslipFormTest;

// Millimetres per inch.
constexpr double kMm = 25.4;

TEST_F(PicturesTest, CompanyLogoReplacesTheAddressRegion) {
  demo::WriteSampleLogo(host_ + "IMAGE/ACME.JPG");
  auto form = MakeForm();
  // A readable ACME.JPG fills the logo image and swaps the address region for the logo region,
  // with no message.
  EXPECT_FALSE(form->ppImage3->Empty());
  EXPECT_TRUE(form->prgnLogo->visible);
  EXPECT_FALSE(form->ppRegionAddr->visible);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PicturesTest, MissingLogoIsReportedToThePrivilegedUserOnly) {
  auto form = MakeForm();
  EXPECT_TRUE(form->ppImage3->Empty());
  EXPECT_TRUE(Messages().empty());
  // Only under this user id does a missing logo raise a message naming the full path.
  context_.userId = "WOLFRAMZ";
  auto privileged = MakeForm();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Unable to load " + host_ + "IMAGE/ACME.JPG"});
}

TEST_F(PicturesTest, AFolderIsNoLogo) {
  // A logo path naming the folder itself counts as no logo and raises nothing.
  context_.logoPath = host_;
  auto form = MakeForm();
  EXPECT_TRUE(form->ppImage3->Empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PicturesTest, UnreadableLogoShowsTheLoadErrorAndCreationGoesOn) {
  WriteFile("IMAGE/ACME.JPG", "not a picture");
  auto form = MakeForm();
  EXPECT_TRUE(form->ppImage3->Empty());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("ACME.JPG"), std::string::npos) << Messages()[0];
}

TEST_F(PicturesTest, WatermarkShowsThePageStyle) {
  demo::WriteSampleLogo(host_ + "IMAGE/ACME_WATERMARK.PNG");
  auto form = MakeForm();
  EXPECT_TRUE(form->ppPageStyle1->visible);
  EXPECT_FALSE(form->ppImage1->Empty());
}

TEST_F(PicturesTest, NoWatermarkKeepsThePageStyleHidden) {
  auto form = MakeForm();
  EXPECT_FALSE(form->ppPageStyle1->visible);
  EXPECT_TRUE(form->ppImage1->Empty());
}

TEST_F(PicturesTest, UnreadableWatermarkShowsTheLoadError) {
  WriteFile("IMAGE/ACME_WATERMARK.PNG", "garbage");
  auto form = MakeForm();
  // An unreadable file leaves the page style hidden and reports one message naming the file.
  EXPECT_FALSE(form->ppPageStyle1->visible);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("ACME_WATERMARK.PNG"), std::string::npos) << Messages()[0];
}

TEST_F(PicturesTest, LogoPlacementByIniAlignment) {
  // CENTER gives a centred, auto-sized image that starts at 0.3 inch and is 6.7 inches wide. RIGHT
  // takes its left edge from the third value, or 2 inches when that is empty. With no alignment
  // the left edge is 0.33.
  auto centred = MakeForm({nullptr, "CENTER", ""});
  EXPECT_NEAR(centred->ppImage3->left, 0.3 * kMm, 1e-9);
  EXPECT_NEAR(centred->ppImage3->width, 6.7 * kMm, 1e-9);
  EXPECT_EQ(centred->ppImage3->alignment, report::ImageAlignment::kCenter);
  EXPECT_TRUE(centred->ppImage3->autoSize);
  auto right = MakeForm({nullptr, "RIGHT", "3"});
  EXPECT_NEAR(right->ppImage3->left, 3 * kMm, 1e-9);
  auto rightDefault = MakeForm({nullptr, "RIGHT", ""});
  EXPECT_NEAR(rightDefault->ppImage3->left, 2 * kMm, 1e-9);
  auto plain = MakeForm();
  EXPECT_NEAR(plain->ppImage3->left, 0.33 * kMm, 1e-9);
}

TEST_F(PicturesTest, LeftMarginWinsOverTheIniAlignment) {
  // LEFT_MARGIN 1 moves the logo region to 1 inch and the image to 1.33, and top-left alignment
  // replaces centring.
  SetCustom("PAYSLIP", "LEFT_MARGIN", "1");
  auto form = MakeForm({nullptr, "CENTER", ""});
  EXPECT_NEAR(form->prgnLogo->left, 1 * kMm, 1e-9);
  EXPECT_NEAR(form->ppImage3->left, 1.33 * kMm, 1e-9);
  EXPECT_EQ(form->ppImage3->alignment, report::ImageAlignment::kTopLeft);
  EXPECT_TRUE(form->ppImage3->autoSize);
}

TEST_F(PicturesTest, EachCompanyOfAMultiCompanyRunPrintsItsOwnLogoOrNone) {
  context_.companyId = "COID";
  context_.companyCode = "MCO";
  context_.logoPath = host_;
  demo::WriteSampleLogo(host_ + "IMAGE/ACM2.JPG");
  // Each employee's COMPANY picks the logo file. ACM2 has one and ACM3 does not, so the second
  // header shows an empty image.
  AddEmployee({{"EMP_NO", "E1"}}, {{"COMPANY", "ACM2"}});
  AddEmployee({{"EMP_NO", "E2"}}, {{"COMPANY", "ACM3"}});
  for (const char* emp : {"E1", "E2"}) {
    db_.Insert("PAYSLIP", {{"USERID", "ADMIN"}, {"PERIOD", "202406"}, {"EMP_NO", emp}});
  }
  auto form = MakeForm();
  OpenLines(*form);
  // The header band handler reloads the logo for the current employee, so it must run after the
  // employee cursor moves.
  form->ppHeaderBand2BeforePrint();
  EXPECT_EQ(form->Context.logoPath, host_ + "IMAGE/ACM2.JPG");
  EXPECT_FALSE(form->ppImage3->Empty());
  form->AdsQueryEmp.Next();
  form->ppHeaderBand2BeforePrint();
  EXPECT_EQ(form->Context.logoPath, host_ + "IMAGE/ACM3.JPG");
  EXPECT_TRUE(form->ppImage3->Empty());
}

}  // namespace
}  // namespace payslip::slip
