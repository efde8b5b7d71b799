#include "calc/data_check.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <type_traits>

#include "app/condition_lists.h"
#include "app/load_classes.h"
#include "app/std_io.h"
#include "calc/layer.h"
#include "platform/error_box.h"

namespace tovakin::calc {

namespace {

// "Not greater than 0" takes in 0, every negative value and a NaN.
bool notPositive(double v) { return !(v > 0.0); }

using D = DesignData;
// The numbers only a flexible pipe reads: its panel's and its reaction-modulus dialog's.
constexpr double D::*kFlexibleOnly[] = {
    &D::hanryokuKeisu,  &D::henkeiOkureF1,         &D::henkeiOkureF2,         &D::sekkeiTawamiritu,
    &D::hyojunMizohaba, &D::kisozaiMizohaba,       &D::hanryokuKeisuNyuryoku, &D::kijunHanryokuKeisu,
    &D::alphaA,         &D::alphaB,                &D::katameDo,              &D::alphaW,
    &D::hanryokuKeisuHyojunshiki, &D::hanryokuKeisuSemento, &D::hanryokuKeisuShokokei, &D::tawamiDeltaX,
    &D::tawamiF1,       &D::tawamiK,               &D::tawamiWv,              &D::tawamiR,
    &D::tawamiE,        &D::tawamiI,               &D::hanryokuKeisuTawamiryoshiki};
// The numbers of the combination formula, read where the allowable internal pressure is checked.
constexpr double D::*kCombinationFormula[] = {&D::naigaiatuAnzenritu, &D::naigaiatuKeisuN};

bool among(double D::*field, std::span<double D::* const> fields) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

CheckCode check(const DesignData& d) {
  // A damaged value first: the tests below would name it as a value out of their range.
  if (firstNumberNotFinite(d)) return CheckCode::NumberNotFinite;
  if (myTrim(d.kanshu.str()).empty()) return CheckCode::NoPipeType;
  if (myTrim(d.kikaku.str()).empty()) return CheckCode::NoStandard;
  if (myTrim(d.yobikei.str()).empty()) return CheckCode::NoNominalSize;
  if (notPositive(d.gaikei)) return CheckCode::OuterDiameterNotPositive;
  if (notPositive(d.kanatu)) return CheckCode::WallThicknessNotPositive;
  if ((d.kanzaiKubun == 0.0 || d.kanzaiKubun == 5.0) && notPositive(d.naigaiatuAnzenritu))
    return CheckCode::SafetyFactorNotPositive;

  const bool fixedSupport = app::supportForm(d.kisoKeishiki).fixed();
  const double angle = d.shijikaku;
  // A flexible pipe on a fixed support rests on 180° only.
  if (d.kanzaiKubun != 0.0 && fixedSupport && angle != 180.0) return CheckCode::FlexibleFixedSupportAngle;
  if ((angle == 30.0 || angle == 60.0) && fixedSupport) return CheckCode::FixedSupportAngle;
  if (angle != 30.0 && angle != 60.0 && angle != 90.0 && angle != 120.0 && angle != 180.0)
    return fixedSupport ? CheckCode::FixedSupportAngle : CheckCode::FreeSupportAngle;

  if (notPositive(d.naibuMasatukaku)) return CheckCode::FrictionAngleNotPositive;
  if (d.naibuMasatukaku >= 90.0) return CheckCode::FrictionAngleFrom90;
  if (notPositive(d.mizuTanniJuryo)) return CheckCode::WaterWeightNotPositive;
  if (d.mizuTanniJuryo == d.howadoTanniJuryo) return CheckCode::WaterEqualsSaturated;
  if (notPositive(d.dokaburi)) return CheckCode::CoverNotPositive;
  if (notPositive(d.tuchiTanniJuryo)) return CheckCode::SoilWeightNotPositive;
  if (notPositive(d.howadoTanniJuryo)) return CheckCode::SaturatedWeightNotPositive;
  if (d.mizohaba < d.gaikei && app::burialForm(d.maisetuKeishiki).trenchWidth)
    return CheckCode::TrenchNarrowerThanPipe;
  const bool bulldozer = app::bulldozerClass(d.buruJoken).load.has_value();
  if (bulldozer && d.kyatapiraSu != 1 && d.kyatapiraSu != 2) return CheckCode::TrackCount;
  return CheckCode::Passed;
}

}  // namespace

bool caseReadsNumber(const DesignData& d, double D::*field) {
  if (app::designFieldName(field).starts_with("spare")) return false;  // reserved
  if (d.kanzaiKubun == 0.0 && among(field, kFlexibleOnly)) return false;
  if (d.kanzaiKubun != 0.0 && d.kanzaiKubun != 5.0 && among(field, kCombinationFormula)) return false;
  return true;
}

std::optional<double DesignData::*> firstNumberNotFinite(const DesignData& d) {
  std::optional<double D::*> found;
  // The dates are numbers too, but none a case is calculated with.
  const auto look = [&](std::string_view kind, auto field) {
    if constexpr (std::is_same_v<decltype(field), double D::*>)
      if (!found && kind == "Double" && !std::isfinite(d.*field) && caseReadsNumber(d, field)) found = field;
  };
#define TOVAKIN_LOOK(kind, member, offset, width) look(#kind, &D::member);
  TOVAKIN_DESIGN_FIELDS(TOVAKIN_LOOK)
#undef TOVAKIN_LOOK
  return found;
}

bool isCheckCode(std::int32_t code) {
  using enum CheckCode;
  switch (static_cast<CheckCode>(code)) {
    case Passed:
    case FrictionAngleNotPositive:
    case SoilWeightNotPositive:
    case SaturatedWeightNotPositive:
    case TrenchNarrowerThanPipe:
    case FrictionAngleFrom90:
    case TrackCount:
    case FixedSupportAngle:
    case FreeSupportAngle:
    case WaterWeightNotPositive:
    case WaterEqualsSaturated:
    case CoverNotPositive:
    case FlexibleFixedSupportAngle:
    case NoPipeType:
    case NoStandard:
    case NoNominalSize:
    case OuterDiameterNotPositive:
    case WallThicknessNotPositive:
    case SafetyFactorNotPositive:
    case NumberNotFinite: return true;
  }
  return false;
}

std::int32_t MyDataCheck(const DesignData& d) {
  // A list code the tables lack is no input the check can judge: it raises to the caller, naming
  // the list, rather than pass the case as checked after Ignore.
  app::requireKnownListCodes(d, caseReadsNumber(d, &D::hanryokuKeisu));
  std::int32_t code = 0;
  guardStep("MyDataCheck", [&] { code = static_cast<std::int32_t>(check(d)); });
  return code;
}

}  // namespace tovakin::calc
