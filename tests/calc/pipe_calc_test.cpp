/*
 * Tests funcPipeCalc, which fills a CalcResult from a DesignData and returns whether the run
 * completed. Golden cases are compared member by member; focused tests then cover the vertical
 * earth pressure branches, depths, wall thickness rounding, live loads, flexible-pipe checks,
 * members left from an earlier run and run-time errors. makeDesign turns a CaseInput built from
 * rigidCase or flexibleCase into a DesignData. The fixture's `source` answers the table lookups,
 * and its `box` records and answers each error box. A statement passed by Ignore makes the run
 * incomplete, and allDoubles lets every test require finite values in the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/data_check.h"
#include "calc/pipe_calc.h"
#include "support/calc_fixture.h"
#include "support/unknown_codes.h"

namespace tovakin::testing {
using namespace tovakin::calc;
namespace {

// The π used by the tests to turn the expected degrees into radians.
constexpr double kPi = 3.14159265358979;

// The text of funcPipeCalc's error box: the description, the error number in parentheses, a line
// break and the function's name.
std::string boxText(const std::string& description, int number) {
  return description + "(" + std::to_string(number) + ")\n in funcPipeCalc";
}

// Every Double of the result record, to prove that no inf or NaN is ever stored.
std::vector<double> allDoubles(const CalcResult& r) {
  std::vector<double> v = {r.keisuK, r.keisuKo, r.keisuKp, r.sekkeiSuiatu, r.kanzaiTanniJuryo,
                           r.fujoHitsuyoDokaburi, r.keisuCd, r.keisuCc, r.wv1, r.wv2, r.wv, r.mu, r.muDash,
                           r.doatuKeisu, r.he, r.h2, r.q1, r.q2, r.doatuHanryoku, r.doatuTawami, r.katsuKaju,
                           r.sekojiKaju, r.jidoshaTawami, r.jidoshaHanryoku, r.buruTawami, r.buruHanryoku,
                           r.jijuTawami, r.jijuHanryoku, r.suijuTawami, r.suijuHanryoku, r.kantaiJiju, r.buruL,
                           r.danseiKeisu, r.danmenNijiMoment, r.ei, r.kantaiJuryo, r.hippariOryoku,
                           r.kyoyoHippariOryokudo, r.eiChi};
  for (const LoadRow& row : r.kajuKeisan) v.insert(v.end(), {row.kaju, row.shogeki, row.beta, row.senKaju, row.bunpuKaju});
  // Index 0 and 1 of every two-element array in the result, so no column of the per-case members
  // escapes the finiteness check.
  for (int c = 0; c < 2; ++c) {
    const MomentRow& m = r.mageMoment[c];
    const PressureRow& p = r.naiatuKento[c];
    v.insert(v.end(), {r.sekkeiKaju[c], r.hanryokuGokei[c], r.mageMomentGokei[c], r.tawamiritu[c], r.hitsuyoEi[c],
                       m.enchoku, m.suiju, m.jiju, m.suihei, p.pDash, p.hibiwareGaiatu, p.hibiwareNaiatu,
                       p.kyoyoNaiatu, p.kyoyoNaiatuMpa});
  }
  return v;
}

class PipeCalcTest : public CalcTest {
 protected:
  // A run that does not complete fails the test, but the result is still returned so the caller's
  // checks also run.
  CalcResult run(const CaseInput& in) {
    DesignData d = makeDesign(in);
    CalcResult r;
    EXPECT_TRUE(funcPipeCalc(d, r));
    return r;
  }
};

// ---- Whole calculations against the reference values -------------------------------------

class GoldenTest : public PipeCalcTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(GoldenTest, EveryMemberOfTheCaseMatchesTheReference) {
  const GoldenCase& g = goldenCases()[GetParam()];
  const CalcResult r = run(g.input);
  // The message is streamed only on failure, so front() is read only when a box was in fact shown.
  EXPECT_TRUE(box.shown.empty()) << box.shown.front();
  for (const auto& [member, expected] : g.expect) {
    // The tolerance is relative to the expected value, and absolute 1e-9 when its magnitude is
    // below 1.
    EXPECT_NEAR(goldenMember(r, member), expected, 1e-9 * std::max(1.0, std::fabs(expected))) << member;
  }
  for (double v : allDoubles(r)) EXPECT_TRUE(std::isfinite(v));
}

// Seven golden cases, each test named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::Range<std::size_t>(0, 7),
                         [](const auto& info) { return goldenCases()[info.param].name; });

// ---- Vertical earth pressure --------------------------------------------------------------

TEST_F(PipeCalcTest, RigidAboveThePlaneOfEqualSettlementUsesTheFormulaWithHe) {
  CaseInput in = rigidCase();
  in.m = 1.0;  // projection: Wv is Ｗｖ２
  const CalcResult r = run(in);
  EXPECT_NEAR(r.he, 1.0453, 5e-5);
  EXPECT_DOUBLE_EQ(r.keisuCc, 4.441);
  // 18 is γ; the expected load is γ times Cc times the factor 0.7.
  EXPECT_DOUBLE_EQ(r.wv, 18.0 * 4.441 * 0.7);
}

TEST_F(PipeCalcTest, CoverBelowThePlaneOfEqualSettlementUsesTheFormulaWithoutHe) {
  struct Row {
    const char* what;
    CaseInput in;
  };
  CaseInput rigid = rigidCase();  // a negative projection ratio puts He above the cover
  rigid.m = 1.0, rigid.H = 1.0, rigid.D = 0.6, rigid.delta = -0.1;
  CaseInput flexible = flexibleCase();  // a positive ratio does the same for a flexible pipe
  flexible.m = 1.0, flexible.H = 1.0, flexible.delta = 0.7;
  for (const Row& row : {Row{"rigid", rigid}, Row{"flexible", flexible}}) {
    SCOPED_TRACE(row.what);
    const CalcResult r = run(row.in);
    ASSERT_GE(r.he, row.in.H);
    // K = 1/3 and μ = tan 30° are the values rigidCase and flexibleCase give. The expected Cc is
    // (e^(a·H/D) − 1)/a rounded to three decimals, with a = +2Kμ for the rigid pipe and −2Kμ for
    // the flexible one.
    const double K = 1.0 / 3.0, mu = std::tan(30.0 * kPi / 180.0);
    const double a = (row.in.kanshu == "ヒューム管" ? 2.0 : -2.0) * K * mu;
    EXPECT_NEAR(r.keisuCc, std::round((std::exp(a * row.in.H / row.in.D) - 1.0) / a * 1000.0) / 1000.0, 1e-12);
  }
}

TEST_F(PipeCalcTest, NoSettlementGivesHeZeroAndThePrismCoefficient) {
  for (double H : {1.0, 2.5, 4.0}) {
    CaseInput in = rigidCase();
    // Without settlement He is 0 and Cc is H/D to three decimals: H = 1.0, 2.5 and 4.0 over D =
    // 0.8 give 1.25, 3.125 and 5.0.
    in.m = 1.0, in.delta = 0.0, in.H = H, in.D = 0.8;
    const CalcResult r = run(in);
    EXPECT_EQ(r.he, 0.0);
    EXPECT_DOUBLE_EQ(r.keisuCc, std::round(H / 0.8 * 1000.0) / 1000.0) << H;
  }
}

TEST_F(PipeCalcTest, SheetPileBurial) {
  struct Row {
    bool rigid;
    double m, H;
    double wv;
  };
  // For the first row, 18·1.4·1.2/0.7 = 43.2. Neither kind of pipe goes through He, and the 2γ
  // flag stays 0.
  const Row rows[] = {
      {true, 2.0, 1.4, 18.0 * 1.4 * 1.2 / 0.7},  // γ·H·B/D
      {false, 2.0, 1.4, 18.0 * 1.4},            // flexible sheet pile: γ·H at any depth
      {false, 2.0, 3.5, 18.0 * 3.5},
  };
  for (const Row& row : rows) {
    CaseInput in = row.rigid ? rigidCase() : flexibleCase();
    in.m = row.m, in.H = row.H;
    if (row.rigid) in.B = 1.2, in.D = 0.7;
    const CalcResult r = run(in);
    EXPECT_DOUBLE_EQ(r.wv, row.wv) << row.rigid << " m=" << row.m << " H=" << row.H;
    EXPECT_EQ(r.he, 0.0);
    EXPECT_EQ(r.wv2GammaFlg, 0);
  }
}

TEST_F(PipeCalcTest, FlexibleCoverBands) {
  struct Row {
    double m, H, B;
    double wv;  // < 0: the trench/projection value itself, at least 2γ
    bool flag;
  };
  const Row rows[] = {
      {0.0, 1.2, 1.0, 18.0 * 1.2, false},  // prism load up to 2 m
      {0.0, 2.0, 1.0, 18.0 * 2.0, false},  // 2.0 itself is still the prism load
      {1.0, 2.0, 1.0, 18.0 * 2.0, false},
      {0.0, 2.01, 1.0, 36.0, true},  // the trench load is below 2γ
      {1.0, 2.01, 1.0, 36.0, true},
      {0.0, 5.0, 3.0, -1.0, false},  // the trench load is above 2γ and stays
  };
  for (const Row& row : rows) {
    CaseInput in = flexibleCase();
    in.m = row.m, in.H = row.H, in.B = row.B;
    const CalcResult r = run(in);
    SCOPED_TRACE(::testing::Message() << "m=" << row.m << " H=" << row.H);
    // Above 2 m the load is the smaller of Ｗｖ１ and Ｗｖ２, raised to 2γ = 36 when below it, and the
    // flag then reads -1.
    if (row.wv >= 0.0) {
      EXPECT_DOUBLE_EQ(r.wv, row.wv);
    } else {
      EXPECT_GT(r.wv, 36.0);
      EXPECT_EQ(r.wv, std::min(r.wv1, r.wv2));
    }
    EXPECT_EQ(r.wv2GammaFlg, row.flag ? -1 : 0);
  }
}

// ---- Depths, wall thickness, live loads -----------------------------------------------------

TEST_F(PipeCalcTest, DepthOfTheSidePressure) {
  CaseInput in = rigidCase();
  CalcResult r = run(in);
  // With the case's 2.0, 0.06 and 0.58 this is 2.64.
  EXPECT_DOUBLE_EQ(r.h2, 2.0 + 0.06 + 0.58);  // free support: H + t + d
  in.kiso = 1.0, in.angle = 180.0;
  r = run(in);
  // The fixed 120° depth adds a further quarter of d (0.29·0.5 = 0.145) on top of the 180° depth.
  EXPECT_NEAR(r.h2, 2.0 + 0.06 + 0.29, 1e-15);  // fixed 180°: the pipe's lower half
  in.angle = 120.0;
  // Cleared so that only this run's queries are checked below.
  source.momentQueries.clear();
  r = run(in);
  EXPECT_NEAR(r.h2, 2.0 + 0.06 + 0.29 + 0.29 * 0.5, 1e-12);
  // The fixed support's depth and its moment coefficients go together.
  ASSERT_FALSE(source.momentQueries.empty());
  for (const FakeMomentQuery& q : source.momentQueries) EXPECT_EQ(q.shoJoken, "固定支承");
}

TEST_F(PipeCalcTest, WallThicknessesAreRoundedInTheDesignRecord) {
  DesignData d = makeDesign(rigidCase());
  // Both wall thicknesses are rounded to five decimals in the design record itself: 0.0123456
  // becomes 0.01235, and 0.000005 becomes 0.00001.
  d.kanatu = 0.0123456;
  d.kanatuKeisan = 0.000005;  // the half goes away from zero
  CalcResult r;
  funcPipeCalc(d, r);
  EXPECT_EQ(d.kanatu, 0.01235);
  EXPECT_EQ(d.kanatuKeisan, 0.00001);
  // The second moment t³/12 is taken from the rounded thickness.
  EXPECT_DOUBLE_EQ(r.danmenNijiMoment, std::pow(0.01235, 3) / 12.0);
}

TEST_F(PipeCalcTest, ImpactCoefficientByRoadAndCoverBand) {
  struct Row {
    double road, H, shogeki;
  };
  // Road 0 gives 0.4 below 1.5 m, 0.3 below 2.5 m and 0.2 from 2.5 m on; road 1 gives 0.3, 0.2 and
  // 0.1 on the same bands. Each band starts at its own boundary value.
  const Row rows[] = {{0, 1.4999, 0.4}, {0, 1.5, 0.3}, {0, 2.4999, 0.3}, {0, 2.5, 0.2},  {1, 1.0, 0.3},
                      {1, 1.5, 0.2},    {1, 2.5, 0.1}, {1, 6.0, 0.1}};
  for (const Row& row : rows) {
    CaseInput in = rigidCase();
    in.road = row.road, in.H = row.H;
    EXPECT_EQ(run(in).kajuKeisan[0].shogeki, row.shogeki) << row.road << " " << row.H;
  }
}

TEST_F(PipeCalcTest, TruckLoadSpreadAtExactly45DegreesSkipsTheTangent) {
  CaseInput in = rigidCase();
  CalcResult r = run(in);
  const LoadRow t = r.kajuKeisan[0];
  EXPECT_EQ(t.kaju, 100.0);
  EXPECT_EQ(t.beta, 0.9);
  // 2·100/2.75·1.2 ≈ 87.27: the rear-wheel load P over the vehicle width 2.75, raised by the
  // impact coefficient 0.2.
  EXPECT_EQ(t.senKaju, 2.0 * 100.0 / 2.75 * (1.0 + 0.2));
  // At exactly 45° the spread 2H (H = 2.0) is not multiplied by the tangent.
  EXPECT_EQ(t.bunpuKaju, t.senKaju * 0.9 / (2.0 * 2.0 + 0.2));

  g_calcSettings.kajuBunpukaku = 45.0000001;
  r = run(in);
  const double tangent = std::tan(45.0000001 * kPi / 180.0);
  EXPECT_EQ(r.kajuKeisan[0].bunpuKaju, r.kajuKeisan[0].senKaju * 0.9 / (2.0 * 2.0 * tangent + 0.2));
  // Just above 45° the computed tangent differs from 1, so the distributed load must change.
  EXPECT_NE(r.kajuKeisan[0].bunpuKaju, t.bunpuKaju);
}

TEST_F(PipeCalcTest, TruckClasses) {
  struct Row {
    double truck, kaju, beta;
  };
  // Class 0 takes the T-0 entry.
  const Row rows[] = {{25, 100, 0.9}, {20, 78, 1.0}, {14, 55, 1.0}, {10, 39, 1.0}, {0, 0, 1.0}};
  CalcResult r;
  for (const Row& row : rows) {
    CaseInput in = rigidCase();
    in.truck = row.truck;
    DesignData d = makeDesign(in);
    EXPECT_TRUE(funcPipeCalc(d, r));
    EXPECT_EQ(r.kajuKeisan[0].kaju, row.kaju) << row.truck;
    EXPECT_EQ(r.kajuKeisan[0].beta, row.beta) << row.truck;
  }
  CaseInput none = rigidCase();
  none.truck = 0;
  r = run(none);
  EXPECT_EQ(r.kajuKeisan[0].bunpuKaju, 0.0);
  // Without a truck load only the surcharge 10 remains.
  EXPECT_EQ(r.katsuKaju, 10.0);  // the surcharge alone
}

// The constants passed in are the ones used; the working copy is neither read nor changed.
TEST_F(PipeCalcTest, ExplicitSettingsAreUsedInsteadOfTheWorkingCopy) {
  CalcSettings other = builtInCalcSettings();
  // Here the T-0 entry is 5, and funcPipeCalc gives 5 for truck 0 below. rearWheelLoad gives 0 for
  // 0 whatever that entry holds.
  other.korinKaju = {120, 90, 60, 45, 5, 0};
  other.sharyoSenyuHaba = 2.5;
  other.shijikakuKeisu[3][0] = 0.2;  // K at 90°
  // A copy taken before the runs, compared afterwards to show the working copy was not written.
  const CalcSettings working = g_calcSettings;
  struct Row {
    double truck, kaju;
  };
  for (const Row& row : {Row{25, 120}, Row{20, 90}, Row{14, 60}, Row{10, 45}, Row{0, 5}}) {
    CaseInput in = rigidCase();
    in.truck = row.truck;
    DesignData d = makeDesign(in);
    CalcResult r;
    EXPECT_TRUE(funcPipeCalc(d, r, other));
    EXPECT_EQ(r.kajuKeisan[0].kaju, row.kaju) << row.truck;
    // The line load uses the passed vehicle width 2.5 instead of 2.75.
    EXPECT_EQ(r.kajuKeisan[0].senKaju, 2.0 * row.kaju / 2.5 * (1.0 + r.kajuKeisan[0].shogeki)) << row.truck;
    EXPECT_EQ(r.keisuK, 0.2) << row.truck;
  }
  EXPECT_EQ(g_calcSettings, working);
  const CalcResult global = run(rigidCase());  // the short form still reads the working copy
  EXPECT_EQ(global.kajuKeisan[0].kaju, 100.0);
  EXPECT_EQ(global.keisuK, 0.096);
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(PipeCalcTest, BulldozerClasses) {
  CaseInput in = flexibleCase();
  // Bulldozer class 8 on 2 tracks, impact coefficient 0.3 and a 3 m cover.
  in.buru = 8, in.tracks = 2, in.ic = 0.3, in.H = 3.0;
  CalcResult r = run(in);
  EXPECT_EQ(r.kajuKeisan[2].kaju, 47.0);
  EXPECT_EQ(r.buruL, 0.41);
  // 2·P·(1+i)·L/(2H+L): 2·47·1.3·0.41/6.41 ≈ 7.82.
  EXPECT_DOUBLE_EQ(r.kajuKeisan[2].bunpuKaju, 2 * 47.0 * 1.3 * 0.41 / (2 * 3.0 + 0.41));
  EXPECT_EQ(r.sekojiKaju, r.kajuKeisan[2].bunpuKaju);
  // The construction case adds the bulldozer load to Wv and rounds to three decimals.
  EXPECT_EQ(r.sekkeiKaju[1], std::round((r.wv + r.sekojiKaju) * 1000.0) / 1000.0);

  in.buru = 0;  // none: no load, no track width
  r = run(in);
  EXPECT_EQ(r.kajuKeisan[2].kaju, 0.0);
  EXPECT_EQ(r.buruL, 0.0);
  EXPECT_EQ(r.kajuKeisan[2].bunpuKaju, 0.0);
  EXPECT_EQ(r.sekkeiKaju[1], r.wv);
  EXPECT_EQ(r.buruTawami, 0.0);
}

// A list code the tables lack is never calculated as another entry (or as none): the run shows
// one error box naming the list and the code, calculates nothing, and is not completed; the input
// check raises the same to its caller rather than pass the case.
TEST_F(PipeCalcTest, AnUnknownListCodeLeavesTheRunIncompleteAndTheCaseUnchecked) {
  for (const UnknownCode& row : unknownListCodes()) {
    DesignData d = makeDesign(flexibleCase());
    // Writes the unknown code into the field it belongs to.
    row.setInto(d);
    CalcResult r;
    r.wv = -1.0;  // no calculation of the case gives it
    box.shown.clear();
    EXPECT_FALSE(funcPipeCalc(d, r)) << row.named;
    EXPECT_EQ(box.shown, std::vector<std::string>{boxText(row.named, 9)});
    EXPECT_EQ(r.wv, -1.0) << row.named;
    // The input check raises the same fault as an exception instead of a box.
    EXPECT_THROW(MyDataCheck(d), platform::RuntimeError) << row.named;
  }
}

TEST_F(PipeCalcTest, SurchargeTextWithBlanks) {
  CaseInput in = rigidCase();
  in.surcharge = "  12.5 ";
  const CalcResult r = run(in);
  // Blanks around the surcharge text are dropped before it is read as a number.
  EXPECT_EQ(r.kajuKeisan[1].bunpuKaju, 12.5);
  EXPECT_DOUBLE_EQ(r.katsuKaju, 12.5 + r.kajuKeisan[0].bunpuKaju);
}

// ---- Flexible pipes: deflections, reactions, moments, Pa ----------------------------------

TEST_F(PipeCalcTest, ClassFiveHasNoSelfWeightDeflection) {
  CaseInput in = flexibleCase();
  in.kanshu = "鋼管", in.kikaku = "STW400", in.designClass = 5.0;
  CalcResult r;
  // Preset to 9.0 so the run is seen to write 0, not to leave them alone.
  r.jijuTawami = r.jijuHanryoku = 9.0;
  DesignData d = makeDesign(in);
  funcPipeCalc(d, r);
  EXPECT_EQ(r.kanzaiKubun, 5);
  EXPECT_EQ(r.jijuTawami, 0.0);
  EXPECT_EQ(r.jijuHanryoku, 0.0);
  EXPECT_EQ(r.mageMoment[0].jiju, 0.0);
  EXPECT_EQ(r.eiChi, 1234.5);
  // The self-weight still counts in the EI check though not in the deflection.
  EXPECT_GT(r.kantaiJiju, 0.0);  // still in the EI check
  EXPECT_EQ(r.tawamiritu[0], 0.0);
}

TEST_F(PipeCalcTest, MissingPipeTypeIsAFlexiblePipeWithoutMaterial) {
  CaseInput in = flexibleCase();
  in.kanshu = "未登録管", in.designClass = -1.0;
  source.record = true;
  const CalcResult r = run(in);
  // A pipe type the material table lacks gives no material values. Its class of -1 still makes it
  // flexible, which the moment queries show.
  EXPECT_EQ(r.kanzaiKubun, -1);
  EXPECT_EQ(r.danseiKeisu, 0.0);
  EXPECT_EQ(r.ei, 0.0);
  EXPECT_EQ(r.kantaiJiju, 0.0);
  EXPECT_EQ(r.naiatuKento[0].kyoyoNaiatu, 0.0);  // σ = σa = 0 in the stress formula
  // The deflection is still calculated from the other terms.
  EXPECT_GT(r.tawamiritu[0], 0.0);
  ASSERT_FALSE(source.momentQueries.empty());
  for (const FakeMomentQuery& q : source.momentQueries) EXPECT_EQ(q.taishoKan, "とう性管");
}

TEST_F(PipeCalcTest, WithoutMomentCoefficientsTheAllowablePressureIsItsBase) {
  source.moments.clear();  // every moment 0
  CaseInput rigid = rigidCase();
  CalcResult r = run(rigid);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(r.mageMomentGokei[c], 0.0);
    EXPECT_EQ(r.naiatuKento[c].pDash, 0.0);
    // 450/2 = 225, shown as 0.225 in MPa, the value over 1000.
    EXPECT_EQ(r.naiatuKento[c].kyoyoNaiatu, 450.0 / 2.0);  // Pint / S
    EXPECT_EQ(r.naiatuKento[c].kyoyoNaiatuMpa, 0.225);
  }
  CaseInput flexible = flexibleCase();
  r = run(flexible);
  const double t = 0.0234;  // 2·t·σa/d
  // 2·0.0234·45000/0.5832 ≈ 3611.1, the same for both cases.
  EXPECT_DOUBLE_EQ(r.naiatuKento[0].kyoyoNaiatu, t * t * 45000.0 / (0.5 * 0.5832 * t));
  EXPECT_EQ(r.naiatuKento[0].kyoyoNaiatu, r.naiatuKento[1].kyoyoNaiatu);
}

TEST_F(PipeCalcTest, NegativeMomentGivesNoAllowablePressure) {
  for (FakeMomentRow& row : source.moments)
    if (row.taishoKaju == "側面水平荷重1") row.keisu = 8.0;  // the side term outweighs the rest
  const CalcResult r = run(rigidCase());
  for (int c = 0; c < 2; ++c) {
    ASSERT_LT(r.mageMomentGokei[c], 0.0);
    // P′ is taken from the negative moment itself, but the allowable pressure is then 0.
    EXPECT_DOUBLE_EQ(r.naiatuKento[c].pDash, r.mageMomentGokei[c] / (0.318 * 0.32));
    EXPECT_EQ(r.naiatuKento[c].kyoyoNaiatu, 0.0);
  }
}

// ---- The record is not cleared between runs -----------------------------------------------

TEST_F(PipeCalcTest, ASecondRunKeepsTheMembersOfBranchesNotTaken) {
  DesignData flexible = makeDesign(flexibleCase());
  CalcResult r;
  // A flexible run fills the flexible-only members that the rigid run below never writes.
  funcPipeCalc(flexible, r);
  const CalcResult first = r;
  ASSERT_GT(first.tawamiritu[0], 0.0);

  CaseInput rigid = rigidCase();
  rigid.m = 2.0;  // sheet pile: neither Cd, Cc, Ｗｖ１ nor Ｗｖ２
  DesignData d = makeDesign(rigid);
  funcPipeCalc(d, r);
  EXPECT_EQ(r.kanzaiKubun, 0);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(r.tawamiritu[c], first.tawamiritu[c]);
    // The rigid run rounds these members again; rounding the already rounded values leaves them
    // unchanged.
    EXPECT_EQ(r.hanryokuGokei[c], first.hanryokuGokei[c]);  // rounded again, unchanged
  }
  EXPECT_EQ(r.keisuKo, first.keisuKo);
  EXPECT_EQ(r.keisuKp, first.keisuKp);
  EXPECT_EQ(r.ei, first.ei);
  EXPECT_EQ(r.kantaiJiju, first.kantaiJiju);
  EXPECT_EQ(r.jidoshaTawami, first.jidoshaTawami);
  EXPECT_EQ(r.suijuHanryoku, first.suijuHanryoku);
  EXPECT_EQ(r.doatuTawami, first.doatuTawami);
  EXPECT_EQ(r.keisuCd, first.keisuCd);
  EXPECT_EQ(r.keisuCc, first.keisuCc);
  EXPECT_EQ(r.wv1, first.wv1);
  EXPECT_EQ(r.wv2, first.wv2);
  EXPECT_EQ(r.wv2GammaFlg, first.wv2GammaFlg);  // only flexible pipes reset it
  EXPECT_EQ(r.hippariOryoku, first.hippariOryoku);
  EXPECT_EQ(r.kyoyoHippariOryokudo, first.kyoyoHippariOryokudo);
  // Written by every run.
  EXPECT_EQ(r.doatuHanryoku, 0.0);
  EXPECT_EQ(r.he, 0.0);
  EXPECT_EQ(r.mageMoment[0].jiju, 0.0);
  EXPECT_GT(r.naiatuKento[0].hibiwareNaiatu, 0.0);
}

// ---- Run-time errors ----------------------------------------------------------------------

TEST_F(PipeCalcTest, DivisionByZeroShowsTheBoxAndIgnoreKeepsTheMember) {
  DesignData d = makeDesign(rigidCase());
  // With γsat = γw the flotation check divides by zero.
  d.howadoTanniJuryo = d.mizuTanniJuryo;  // γsat = γw in the flotation check
  CalcResult r;
  r.fujoHitsuyoDokaburi = 123.0;
  // The second box is answered so the run goes on, and the result then reports it incomplete.
  box.answer(ErrorAnswer::Retry);  // Retry repeats the statement, which fails again
  EXPECT_FALSE(funcPipeCalc(d, r)) << "a statement passed by Ignore leaves the result incomplete";
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[0], "0 で除算しました。(11)\n in funcPipeCalc");
  EXPECT_EQ(box.shown[1], box.shown[0]);
  EXPECT_EQ(box.titles[0], "エラーが発生しました");
  // The failed statement never stored, so the preset 123.0 remains.
  EXPECT_EQ(r.fujoHitsuyoDokaburi, 123.0);
  EXPECT_GT(r.wv, 0.0);  // the run went on to the end
  EXPECT_GT(r.naiatuKento[1].kyoyoNaiatu, 0.0);
}

// A statement that fails and then succeeds on Retry is no failure: the run is complete.
TEST_F(PipeCalcTest, AStatementThatSucceedsOnRetryLeavesTheRunComplete) {
  DesignData d = makeDesign(rigidCase());
  d.josaiKaju = "abc";  // the surcharge cannot be read as a number
  // A box that mends the surcharge before answering Retry, so the repeated statement succeeds.
  struct MendingBox final : ErrorBox {
    DesignData* design = nullptr;
    std::vector<std::string> shown;
    ErrorAnswer show(const std::string& text, const std::string&) override {
      shown.push_back(text);
      design->josaiKaju = "10";  // the user mends the value, then Retry
      return ErrorAnswer::Retry;
    }
  } mending;
  mending.design = &d;
  // The mending box replaces the fixture's box while `installed` lives.
  const auto installed = installErrorBox(mending);
  CalcResult r;
  EXPECT_TRUE(funcPipeCalc(d, r));
  // Only the first failure was shown; the retried statement passed.
  EXPECT_EQ(mending.shown, std::vector<std::string>{boxText("型が一致しません。", 13)});
  EXPECT_EQ(r.kajuKeisan[1].bunpuKaju, 10.0);
}

// A statement passed by Ignore makes the run incomplete wherever it stands.
TEST_F(PipeCalcTest, IgnoreAnywhereMakesTheRunIncomplete) {
  const std::vector<void (*)(DesignData&)> faults = {
      [](DesignData& d) { d.howadoTanniJuryo = d.mizuTanniJuryo; },  // flotation, an early group
      [](DesignData& d) { d.josaiKaju = "abc"; },                      // surcharge, a middle group
      [](DesignData& d) { d.henkeiOkureF1 = 0.0; },                    // deflection, the last group
  };
  for (std::size_t i = 0; i < faults.size(); ++i) {
    DesignData d = makeDesign(flexibleCase());
    faults[i](d);
    CalcResult r;
    box.shown.clear();
    EXPECT_FALSE(funcPipeCalc(d, r)) << i;
    EXPECT_FALSE(box.shown.empty()) << i;
  }
}

TEST_F(PipeCalcTest, FaultsOfAFlexiblePipeNeverStoreInfOrNaN) {
  struct Row {
    const char* what;
    void (*change)(DesignData&);
    std::vector<std::string> texts;
  };
  const Row rows[] = {
      {"R = 0", [](DesignData& d) { d.chushinHankei = 0.0; }, {}},
      {"no stiffness and no e'", [](DesignData& d) { d.hanryokuKeisu = 0.0, d.kanshu = "未登録管"; }, {}},
      {"F1 = F2 = 0", [](DesignData& d) { d.henkeiOkureF1 = 0.0, d.henkeiOkureF2 = 0.0; }, {}},
      {"d = 0", [](DesignData& d) { d.naikei = 0.0; }, {}},
      {"pressures overflow", [](DesignData& d) { d.seisuiatu = 1e308, d.suigekiatu = 1e308; },
       {"オーバーフローしました。(6)\n in funcPipeCalc"}},
      {"surcharge not a number", [](DesignData& d) { d.josaiKaju = "abc"; },
       {"型が一致しません。(13)\n in funcPipeCalc", "型が一致しません。(13)\n in funcPipeCalc",
        "型が一致しません。(13)\n in funcPipeCalc"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DesignData d = makeDesign(flexibleCase());
    row.change(d);
    CalcResult r;
    box.shown.clear();
    EXPECT_FALSE(funcPipeCalc(d, r));
    EXPECT_FALSE(box.shown.empty());
    // Rows with no texts only require some box, each naming funcPipeCalc.
    if (!row.texts.empty()) {
      EXPECT_EQ(box.shown, row.texts);
    }
    for (const std::string& text : box.shown) EXPECT_NE(text.find("\n in funcPipeCalc"), std::string::npos) << text;
    for (double v : allDoubles(r)) ASSERT_TRUE(std::isfinite(v));
  }
}

TEST_F(PipeCalcTest, ClassFiveErrors) {
  CaseInput in = flexibleCase();
  in.kanshu = "鋼管", in.kikaku = "STW400", in.designClass = 5.0;
  DesignData d = makeDesign(in);
  // A zero allowable deflection and a non-numeric size make the class-five EI check fail in three
  // boxes.
  d.sekkeiTawamiritu = 0.0;  // δa = 0
  d.yobikei = "六百";        // not a number
  CalcResult r;
  r.eiChi = 1.5, r.hitsuyoEi = {2.5, 3.5};
  funcPipeCalc(d, r);
  EXPECT_EQ(box.shown, (std::vector<std::string>{boxText("型が一致しません。", 13), boxText("0 で除算しました。", 11),
                                                 boxText("0 で除算しました。", 11)}));
  // The failed statements never stored, so the preset values remain.
  EXPECT_EQ(r.eiChi, 1.5);
  EXPECT_EQ(r.hitsuyoEi[0], 2.5);
  EXPECT_EQ(r.hitsuyoEi[1], 3.5);
}

TEST_F(PipeCalcTest, ZeroCrackPressureWithNegativeExponentIsAnInvalidCall) {
  source.moments.clear();  // M = 0, so P' = 0
  CaseInput in = rigidCase();
  // With M = 0, P′ = 0, and 0 raised to the exponent -1 is an invalid procedure call (5).
  in.nExp = -1.0;
  DesignData d = makeDesign(in);
  CalcResult r;
  r.naiatuKento[0].kyoyoNaiatu = 7.0;
  funcPipeCalc(d, r);
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[0], boxText("プロシージャの呼び出し、または引数が不正です。", 5));
  EXPECT_EQ(r.naiatuKento[0].kyoyoNaiatu, 7.0);
  // The allowable pressure keeps its preset 7.0, and the MPa value is still derived from it:
  // 7.0/1000 = 0.007.
  EXPECT_EQ(r.naiatuKento[0].kyoyoNaiatuMpa, 0.007);
}

TEST_F(PipeCalcTest, AbortEndsTheRun) {
  DesignData d = makeDesign(rigidCase());
  d.howadoTanniJuryo = d.mizuTanniJuryo;
  CalcResult r;
  box.answer(ErrorAnswer::Abort);
  // Abort does not return; it ends the run with ProgramAborted.
  EXPECT_THROW(funcPipeCalc(d, r), ProgramAborted);
}

}  // namespace
}  // namespace tovakin::testing
