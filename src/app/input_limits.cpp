#include "app/input_limits.h"

#include <algorithm>
#include <array>
#include <vector>
#include <cmath>

#include "app/number_format.h"
#include "app/reaction_modulus_constants.h"
#include "app/std_io.h"
#include "platform/error_box.h"

namespace tovakin::app {

namespace {

using D = DesignData;
using P = LimitPlace;
constexpr UnsafeSide kAbove = UnsafeSide::Above;
constexpr UnsafeSide kBelow = UnsafeSide::Below;

// No derivation of αa, αb or αw reaches 1.50 (αw is 1.10 at Pr 100).
constexpr const char* kFactorReason = "補正係数をどの方法で求めても、この値にはなりません。";
constexpr const char* kNegativeFactorReason = "補正係数は負になりません。";
// A factor beyond this is a magnitude, not a slip of a digit (αw 18.10 of a Pr typed 950 is asked).
constexpr double kMostFactor = 100.0;
constexpr const char* kHugeFactorReason = "補正係数が{}を超えることはありません。";
constexpr const char* kLagReason = "変形遅れ係数はたわみを大きくする係数で、{}未満にはなりません。";
constexpr const char* kSoilReason = "土は水より重く、これより軽い土はありません。";
// 190 for 19.0 is no soil.
constexpr const char* kUnitWeight = "kN/m³";
constexpr const char* kNoMatterReason = "最も重い金属でも約220kN/m³で、{}を超える物質はありません。";
constexpr ReportUse kDeflection = ReportUse::Deflection;
constexpr ReportUse kAlways = ReportUse::Always;
constexpr ReportUse kModulusSheet = ReportUse::ReactionModulus;
constexpr const char* kPressure = "Mpa";
constexpr const char* kNegativePressureReason = "水圧は負になりません。負の値は設計水圧を小さくします。";
constexpr const char* kSmallLagReason = "変形遅れ係数は1.0から2.0程度で、{}未満になることはありません。";
constexpr const char* kYoungModulus = "管材のヤング係数Ｅ";
constexpr const char* kMomentOfInertia = "管材断面二次モーメントI";
constexpr const char* kYoungModulusReason =
    "ヤング係数は管種の弾性係数とほぼ同じ値です（単位はkN/m²で、MPaの値の1000倍です）。";
constexpr const char* kCentreRadius = "管厚中心半径Ｒ";
constexpr const char* kDerivedRadiusReason =
    "管厚中心半径は管外径と管厚計算値から(管外径－管厚計算値)/2で求まり、これと異なる値はファイルの誤りです。";
constexpr const char* kDeflectionIncrease = "増加たわみ量ΔX";
constexpr const char* kCentreRadiusReason =
    "Ｒは管の管厚中心半径（m）で、この管の管厚中心半径と大きく異なることはありません。";
// The largest deflection a pipe that still stands has measured, as a part of its diameter.
constexpr double kLargestMeasuredDeflection = 0.2;
constexpr const char* kMomentOfInertiaReason =
    "断面二次モーメントは管厚tからt³/12（m⁴/m）で求まり、これと大きく異なることはありません。";

// A row of a pipe box: the record keeps metres, the box shows millimetres.
constexpr InputLimit inMillimetres(InputLimit row) {
  row.boxPowerOfTen = 3;
  return row;
}

// A row of the pipe-material workbook's values: `limitName` names the ratio a row of one reads.
constexpr InputLimit pipeRow(LimitPlace place, PipeColumn column, const char* name, const char* ratio, UnsafeSide side,
                             const char* unit, const char* reason, PipeReference reference = PipeReference::ClassBand,
                             double factor = 1.0, double limit = 0.0) {
  return InputLimit{nullptr, place, name, limit, side, kGeneralPattern, unit, reason, ReportUse::Always, nullptr, ratio,
                    nullptr, reference, factor, 0, column};
}
constexpr const char* kWallRatioReason =
    "管厚と外径の比は管材ごとにほぼ決まっています。桁を誤った管厚や外径は、許容内圧やたわみの照査を通してしまいます。";
constexpr const char* kDiameterRatioReason =
    "外径は呼び径に近い寸法です。桁を誤った外径は、許容内圧やたわみの照査を通してしまいます。";
constexpr const char* kMaterialReason =
    "管材の値は管材ごとにほぼ決まっています。桁を誤った値は、照査を通してしまいます。";
constexpr const char* kStiffnessReason = "EI値は弾性係数×管厚³/12で、これと大きく異なることはありません。";
constexpr const char* kPipeNotPositiveReason = "管材の値は正の値で、0以下になりません。";
constexpr const char* kPipeNegativeReason = "管材の値は負になりません。";
constexpr const char* kPipeMagnitudeReason = "管材区分の範囲を桁違いに超える値の管材はありません。";
// A magnitude no pipe has, beyond the band of its class by this factor: the report would print it
// digit by digit.
constexpr double kPipeMagnitudeFactor = 100.0;

const std::array kLimits = {
    // A safety factor below 1 makes the allowable pressure larger than the cracking pressure.
    InputLimit{&D::naigaiatuAnzenritu, P::CombinationDialog, "安全率(S)", 1.00,
               UnsafeSide::Below, "0.00", "", "安全率が{}未満では、許容内圧がひびわれ内圧を超えます。"},
    // The report prints S and n: a magnitude no design has is refused, as the run refuses those
    // of the document window.
    InputLimit{&D::naigaiatuAnzenritu, P::CombinationRefusal, "安全率(S)", 100.0, kAbove, "0.00", "",
               "安全率が{}を超える設計はありません。"},
    // S divides the cracking pressure: 1e-300 would print a 303-digit allowable pressure.
    InputLimit{&D::naigaiatuAnzenritu, P::CombinationRefusal, "安全率(S)", 0.1, kBelow, "0.00", "",
               "安全率が{}未満の設計はありません。"},
    InputLimit{&D::naigaiatuKeisuN, P::CombinationRefusal, "管の種類や構造等によって決まる係数(n)", 100.0, kAbove, "0.00",
               "", "係数(n)は2から3程度の指数で、{}を超えることはありません。"},
    // A negative n divides by a zero ratio of the pressures.
    InputLimit{&D::naigaiatuKeisuN, P::CombinationRefusal, "管の種類や構造等によって決まる係数(n)", 0.1, kBelow, "0.00",
               "", "係数(n)は2から3程度の指数で、{}未満になることはありません。"},
    // With a base below 1 a larger n always raises the allowable pressure: 15 for 1.5 passes it.
    InputLimit{&D::naigaiatuKeisuN, P::CombinationDialog, "管の種類や構造等によって決まる係数(n)", 3.0,
               kAbove, "0.00", "", "係数(n)が大きいほど、許容内圧は大きくなります。"},
    InputLimit{&D::alphaA, P::FormulaMethod, "溝幅による補正係数αａ", kLargestOrdinaryCorrectionFactor, kAbove, "0.00", "",
               kFactorReason, kModulusSheet},
    InputLimit{&D::alphaB, P::FormulaMethod, "基礎材の縦固め度による補正係数αb", kLargestOrdinaryCorrectionFactor, kAbove,
               "0.00", "", kFactorReason, kModulusSheet},
    InputLimit{&D::alphaW, P::FormulaMethod, "地下水位の影響による補正係数αw", kLargestOrdinaryCorrectionFactor, kAbove,
               "0.00", "", kFactorReason, kModulusSheet},
    // The formula's values as the e' sheet prints them: a file's negative value or a magnitude no
    // bedding has (e'0 1E+308 in 309 digits) is refused wherever it comes from.
    InputLimit{&D::kijunHanryokuKeisu, P::FormulaRefusal, "基礎材の基準反力係数e'0", 0.0, kBelow, "0.00", "",
               "e'0は基礎材の反力の係数で、負になりません。", kModulusSheet},
    InputLimit{&D::kijunHanryokuKeisu, P::FormulaRefusal, "基礎材の基準反力係数e'0", 100000.0, kAbove, "0.00", "",
               "e'0はソイルセメントでも7000kN/m²で、{}を超える基礎材はありません。", kModulusSheet},
    InputLimit{&D::alphaA, P::FormulaRefusal, "溝幅による補正係数αａ", 0.0, kBelow, "0.00", "", kNegativeFactorReason,
               kModulusSheet},
    InputLimit{&D::alphaA, P::FormulaRefusal, "溝幅による補正係数αａ", kMostFactor, kAbove, "0.00", "", kHugeFactorReason,
               kModulusSheet},
    InputLimit{&D::alphaB, P::FormulaRefusal, "基礎材の縦固め度による補正係数αb", 0.0, kBelow, "0.00", "",
               kNegativeFactorReason, kModulusSheet},
    InputLimit{&D::alphaB, P::FormulaRefusal, "基礎材の縦固め度による補正係数αb", kMostFactor, kAbove, "0.00", "",
               kHugeFactorReason, kModulusSheet},
    // A Pr below 45 with αw typed is asked as a stale αw; below 0 it is no compaction degree.
    InputLimit{&D::katameDo, P::FormulaRefusal, "基礎材の縦固め度Pr", 0.0, kBelow, "0", "％",
               "Prは締固め度(％)で、負になりません。", kModulusSheet},
    InputLimit{&D::katameDo, P::FormulaRefusal, "基礎材の縦固め度Pr", kHighestCompactionDegree, kAbove, "0", "％",
               "Prは締固め度(％)のため{}を超えることはありません。", kModulusSheet},
    InputLimit{&D::alphaW, P::FormulaRefusal, "地下水位の影響による補正係数αw", 0.0, kBelow, "0.00", "",
               kNegativeFactorReason, kModulusSheet},
    InputLimit{&D::alphaW, P::FormulaRefusal, "地下水位の影響による補正係数αw", kMostFactor, kAbove, "0.00", "",
               kHugeFactorReason, kModulusSheet},
    // F1 multiplies the back-calculated e' (10 for 1.0 multiplies it tenfold).
    InputLimit{&D::tawamiF1, P::DeflectionMethod, "変形遅れ係数F1", kLargestOrdinaryCorrectionFactor, kAbove, "0.0", "",
               "F1は通常1.0で、大きいほど逆算するe'が大きくなります。", kModulusSheet},
    // A deformation-lag factor below 1 would shrink the deflection it is there to enlarge.
    InputLimit{&D::tawamiF1, P::DeflectionMethod, "変形遅れ係数F1", 1.0, UnsafeSide::Below, "0.0", "", kLagReason, kModulusSheet},
    // E in MPa for kN/m² (3330 for 3330000), or I a tenth of the wall's, raises the
    // back-calculated e' and passes the deflection: both are compared with the case's own pipe.
    InputLimit{&D::tawamiE, P::DeflectionMethod, kYoungModulus, 0.0, kAbove, "0.000", "kN/m²", kYoungModulusReason,
               kModulusSheet, nullptr, "管種の弾性係数の2倍", nullptr, PipeReference::YoungModulus, 2.0},
    InputLimit{&D::tawamiE, P::DeflectionMethod, kYoungModulus, 0.0, kBelow, "0.000", "kN/m²", kYoungModulusReason,
               kModulusSheet, nullptr, "管種の弾性係数の1/2", nullptr, PipeReference::YoungModulus, 0.5},
    InputLimit{&D::tawamiI, P::DeflectionMethod, kMomentOfInertia, 0.0, kAbove, kGeneralPattern, "m⁴/m",
               kMomentOfInertiaReason, kModulusSheet, nullptr, "管厚から求まる断面二次モーメントの2倍", nullptr,
               PipeReference::MomentOfInertia, 2.0},
    InputLimit{&D::tawamiI, P::DeflectionMethod, kMomentOfInertia, 0.0, kBelow, kGeneralPattern, "m⁴/m",
               kMomentOfInertiaReason, kModulusSheet, nullptr, "管厚から求まる断面二次モーメントの1/2", nullptr,
               PipeReference::MomentOfInertia, 0.5},
    // R in millimetres for metres (355.5 for 0.3555) drops the E·I term and passes the deflection:
    // R is the case's own centre radius, as E and I are its pipe's.
    InputLimit{&D::tawamiR, P::DeflectionMethod, kCentreRadius, 0.0, kAbove, kGeneralPattern, "m", kCentreRadiusReason,
               kModulusSheet, nullptr, "管厚中心半径の2倍", nullptr, PipeReference::CentreRadius, 2.0},
    InputLimit{&D::tawamiR, P::DeflectionMethod, kCentreRadius, 0.0, kBelow, kGeneralPattern, "m", kCentreRadiusReason,
               kModulusSheet, nullptr, "管厚中心半径の1/2", nullptr, PipeReference::CentreRadius, 0.5},
    InputLimit{&D::tawamiR, P::DeflectionRefusal, kCentreRadius, 0.0, UnsafeSide::AtOrBelow, kGeneralPattern, "m",
               "管厚中心半径は管の寸法で、0以下になりません。", kModulusSheet},
    // A deflection is a part of the diameter 2R: at R the pipe is flat, beyond a fifth it has failed.
    InputLimit{&D::tawamiDeltaX, P::DeflectionRefusal, kDeflectionIncrease, 0.0, UnsafeSide::AtOrAbove, kGeneralPattern,
               "m", "増加たわみ量が管厚中心半径以上の管は、つぶれています。", kModulusSheet, &D::tawamiR, kCentreRadius},
    InputLimit{&D::tawamiDeltaX, P::DeflectionMethod, kDeflectionIncrease, 0.0, kAbove, kGeneralPattern, "m",
               "増加たわみ量が直径2Ｒの1/5を超える管は、つぶれています。", kModulusSheet, &D::tawamiR, "管厚中心半径Ｒの2/5",
               nullptr, PipeReference::None, kLargestMeasuredDeflection * 2.0},
    // Every slip that enlarges e' turns a failing flexible pipe into a passing one.
    InputLimit{&D::hanryokuKeisu, P::ReactionModulus, "基礎材の反力係数ｅ’", kLargestNamedReactionModulus, kAbove,
               "0.00", "kN/m²", "どの方法で定めるe'も、この値を超えません。", kModulusSheet},

    // The run refuses the magnitudes no case has, before it asks anything: the report would
    // print them digit by digit (a static pressure of 1e308 in 309 digits), and the values the
    // calculation would divide by zero or by nearly nothing (F1 0). Each bound is far beyond the
    // largest real case, so that no design meets it; a load or a pressure is never negative.
    // The rows of the flexible pipes' values are refused wherever the calculation reads them.
    // The pipe's dimensions are the pipe table's, shown read-only, and a damaged file or table
    // can still bring one no pipe has: 0 or a negative 外径 or 管厚計算値 is the input check's,
    // which names the pipe. The rest bound each other from the outer diameter down, so that the
    // inner diameters (外径 - 2 管厚) stay positive: a wall thickness below the centre radius
    // (外径 - 管厚計算値) / 2 is below a third of the outer diameter, and the thickest real wall is
    // about a seventh of it. The deflections and their reactions divide by the centre radius.
    inMillimetres(InputLimit{&D::gaikei, P::CalculationRefusal, "管外径", 10.0, kAbove, "0.00", "mm",
                             "埋設管の管外径は大きいものでも約4mで、{}を超える管はありません。"}),
    inMillimetres(InputLimit{&D::chushinHankei, P::CalculationRefusal, "管厚中心半径", 0.0, UnsafeSide::AtOrBelow,
                             "0.00", "mm", "管厚中心半径は管の寸法で、0以下になりません。"}),
    inMillimetres(InputLimit{&D::chushinHankei, P::CalculationRefusal, "管厚中心半径", 0.0, UnsafeSide::AtOrAbove,
                             "0.00", "mm", "管厚中心半径は管外径の1/2未満で、管外径以上になりません。", kAlways,
                             &D::gaikei, "管外径"}),
    inMillimetres(InputLimit{&D::kanatu, P::CalculationRefusal, "管厚計算値", 0.0, UnsafeSide::AtOrAbove, "0.00", "mm",
                             "管厚は厚いものでも管外径の1/7程度で、管厚中心半径以上の管はありません。", kAlways,
                             &D::chushinHankei, "管厚中心半径"}),
    inMillimetres(InputLimit{&D::kanatuKeisan, P::CalculationRefusal, "管厚", 0.0, UnsafeSide::AtOrBelow, "0.00", "mm",
                             "管厚は管の寸法で、0以下になりません。"}),
    inMillimetres(InputLimit{&D::kanatuKeisan, P::CalculationRefusal, "管厚", 0.0, UnsafeSide::AtOrAbove, "0.00", "mm",
                             "管厚は厚いものでも管外径の1/7程度で、管厚中心半径以上の管はありません。", kAlways,
                             &D::chushinHankei, "管厚中心半径"}),
    // The centre radius is held beside the outer diameter and the wall it follows from: a file whose
    // radius is not theirs (a damaged or hand-made file) calculates the deflection on another pipe.
    inMillimetres(InputLimit{&D::chushinHankei, P::Calculation, "管厚中心半径", 0.0, kAbove, "0.00", "mm",
                             kDerivedRadiusReason, kAlways, nullptr, "(管外径－管厚計算値)/2の1.01倍", nullptr,
                             PipeReference::DerivedCentreRadius, 1.01}),
    inMillimetres(InputLimit{&D::chushinHankei, P::Calculation, "管厚中心半径", 0.0, kBelow, "0.00", "mm",
                             kDerivedRadiusReason, kAlways, nullptr, "(管外径－管厚計算値)/2の0.99倍", nullptr,
                             PipeReference::DerivedCentreRadius, 0.99}),
    InputLimit{&D::mizohaba, P::CalculationRefusal, "管頂部溝幅", 100.0, kAbove, "0.000", "m",
               "管を埋設する溝の幅が{}を超えることはありません。", ReportUse::Trench},
    InputLimit{&D::dokaburi, P::CalculationRefusal, "土かぶり", 100.0, kAbove, "0.000", "m",
               "土かぶりが{}を超える埋設管はありません。"},
    // A unit weight a digit or two too many (190 for 19.0) is asked below; this bound is beyond
    // every substance (the heaviest metal weighs about 220 kN/m³).
    InputLimit{&D::mizuTanniJuryo, P::CalculationRefusal, "水の単位体積重量", 1000.0, kAbove, "0.00", kUnitWeight,
               kNoMatterReason},
    InputLimit{&D::tuchiTanniJuryo, P::CalculationRefusal, "土の単位体積重量", 1000.0, kAbove, "0.00", kUnitWeight,
               kNoMatterReason},
    InputLimit{&D::howadoTanniJuryo, P::CalculationRefusal, "飽和土単位体積重量", 1000.0, kAbove, "0.00", kUnitWeight,
               kNoMatterReason},
    InputLimit{&D::chinkahi, P::CalculationRefusal, "沈下比", 10.0, kAbove, "0.0", "",
               "沈下比は-1.0から1.0の間の比で、{}を超えることはありません。"},
    InputLimit{&D::chinkahi, P::CalculationRefusal, "沈下比", -10.0, UnsafeSide::Below, "0.0", "",
               "沈下比は-1.0から1.0の間の比で、{}未満になることはありません。"},
    InputLimit{nullptr, P::CalculationRefusal, "上載荷重", 10000.0, kAbove, "0.00", "kN/m²",
               "{}を超える上載荷重は土かぶり数百mの土圧に当たり、このような上載荷重はありません。", kAlways, nullptr,
               nullptr, &D::josaiKaju},
    // A negative surcharge lightens the load on the pipe (-10 passes the deflection).
    InputLimit{nullptr, P::CalculationRefusal, "上載荷重", 0.0, kBelow, "0.00", "kN/m²",
               "上載荷重は管に加わる荷重で、負になりません。", kAlways, nullptr, nullptr, &D::josaiKaju},
    InputLimit{&D::sekojiShogekiKeisu, P::CalculationRefusal, "施工時衝撃係数", 10.0, kAbove, "0.0", "",
               "衝撃係数が{}を超える衝撃はありません。"},
    // An impact factor enlarges the load: a negative one would lighten it.
    InputLimit{&D::sekojiShogekiKeisu, P::CalculationRefusal, "施工時衝撃係数", 0.0, kBelow, "0.0", "",
               "衝撃係数は荷重を割り増す係数で、負になりません。"},
    InputLimit{&D::seisuiatu, P::CalculationRefusal, "静水圧", 100.0, kAbove, "0.000", kPressure,
               "{}は水深約1万mの水圧で、これを超える管路はありません。"},
    // A negative pressure lowers the design pressure: both allowable-pressure checks would pass.
    InputLimit{&D::seisuiatu, P::CalculationRefusal, "静水圧", 0.0, kBelow, "0.000", kPressure, kNegativePressureReason},
    InputLimit{&D::suigekiatu, P::CalculationRefusal, "水撃圧", 100.0, kAbove, "0.000", kPressure,
               "{}は水深約1万mの水圧で、これを超える管路はありません。"},
    InputLimit{&D::suigekiatu, P::CalculationRefusal, "水撃圧", 0.0, kBelow, "0.000", kPressure, kNegativePressureReason},
    InputLimit{&D::henkeiOkureF1, P::CalculationRefusal, "変形遅れ係数(F1)", 10.0, kAbove, "0.0", "",
               "変形遅れ係数は1.0から2.0程度で、{}を超えることはありません。"},
    // The reactions of the deflections divide by F1 and F2.
    InputLimit{&D::henkeiOkureF1, P::CalculationRefusal, "変形遅れ係数(F1)", 0.1, kBelow, "0.0", "", kSmallLagReason},
    InputLimit{&D::henkeiOkureF2, P::CalculationRefusal, "変形遅れ係数(F2)", 10.0, kAbove, "0.0", "",
               "変形遅れ係数は1.0から2.0程度で、{}を超えることはありません。"},
    InputLimit{&D::henkeiOkureF2, P::CalculationRefusal, "変形遅れ係数(F2)", 0.1, kBelow, "0.0", "", kSmallLagReason},
    InputLimit{&D::sekkeiTawamiritu, P::CalculationRefusal, "設計たわみ率", 100.0, kAbove, "0.0", "％",
               "たわみ率が{}を超える管は、つぶれています。"},
    // The required EI divides by the allowed deflection.
    InputLimit{&D::sekkeiTawamiritu, P::CalculationRefusal, "設計たわみ率", 0.1, kBelow, "0.0", "％",
               "設計たわみ率は数％で、{}未満のたわみを許容値とする管はありません。"},
    // The dialog asks above 7000; an e' confirmed there still has a bound no bedding reaches.
    InputLimit{&D::hanryokuKeisu, P::CalculationRefusal, "基礎材の反力係数", 100000.0, kAbove, "0.00", "kN/m²",
               "e'はソイルセメントでも7000kN/m²で、{}を超える基礎材はありません。"},
    // The dialog refuses a negative e' (a negative deflection passes); a file's is refused here.
    InputLimit{&D::hanryokuKeisu, P::CalculationRefusal, "基礎材の反力係数", 0.0, kBelow, "0.00", "kN/m²",
               "e'は基礎材の反力の係数で、負になりません。"},

    // The allowed deflection: 30 for 3.0 passes every deflection check.
    InputLimit{&D::sekkeiTawamiritu, P::Calculation, "設計たわみ率", 10.0, kAbove, "0.0", "％",
               "設計たわみ率が大きいほど、たわみの照査は通りやすくなります。", kDeflection},
    InputLimit{&D::henkeiOkureF1, P::Calculation, "変形遅れ係数(F1)", 1.0, UnsafeSide::Below, "0.0", "", kLagReason,
               kDeflection},
    InputLimit{&D::henkeiOkureF2, P::Calculation, "変形遅れ係数(F2)", 1.0, UnsafeSide::Below, "0.0", "", kLagReason,
               kDeflection},
    // The settlement ratio of the He equation lies between -1.0 and 1.0 (0.7 and -0.1 the usual
    // values): 7 for 0.7, or -1 for -0.1, is a slip; the ends themselves are no ground's.
    InputLimit{&D::chinkahi, P::Calculation, "沈下比", 1.0, UnsafeSide::AtOrAbove, "0.0", "",
               "沈下比は-1.0から1.0の間の比です。"},
    InputLimit{&D::chinkahi, P::Calculation, "沈下比", -1.0, UnsafeSide::AtOrBelow, "0.0", "",
               "沈下比は-1.0から1.0の間の比です。"},
    // An impact factor above 1.0 more than doubles the load.
    InputLimit{&D::sekojiShogekiKeisu, P::Calculation, "施工時衝撃係数", 1.0, kAbove, "0.0", "",
               "衝撃係数は荷重を割り増す係数で、荷重を2倍を超えて割り増すことはありません。"},
    // The water's own band first: water of 98 for 9.8 is asked on its own box, not through the
    // soils it makes look lighter. Lighter water lightens the uplift of the flotation check (0.98
    // for 9.80 passes it), and hides a soil lighter than water from the rows after it; sea water
    // weighs about 10.1.
    InputLimit{&D::mizuTanniJuryo, P::Calculation, "水の単位体積重量", kLightestWater, UnsafeSide::Below, "0.00", kUnitWeight,
               kLightWaterReason},
    InputLimit{&D::mizuTanniJuryo, P::Calculation, "水の単位体積重量", kHeaviestWater, kAbove, "0.00", kUnitWeight,
               kHeavyWaterReason},
    // A soil heavier than any soil is a digit too many (190 for 19.0); with saturated soil it
    // drops the required cover of the flotation check to nothing.
    InputLimit{&D::tuchiTanniJuryo, P::Calculation, "土の単位体積重量", kHeaviestSoil, kAbove, "0.00", kUnitWeight,
               kHeavySoilReason},
    InputLimit{&D::howadoTanniJuryo, P::Calculation, "飽和土単位体積重量", kHeaviestSoil, kAbove, "0.00", kUnitWeight,
               kHeavySoilReason},
    // A soil lighter than water lightens every earth pressure (1.9 for 19.00).
    InputLimit{&D::tuchiTanniJuryo, P::Calculation, "土の単位体積重量", 0.0, UnsafeSide::Below, "0.00", kUnitWeight,
               kSoilReason, ReportUse::Always, &D::mizuTanniJuryo, "水の単位体積重量"},
    InputLimit{&D::howadoTanniJuryo, P::Calculation, "飽和土単位体積重量", 0.0, UnsafeSide::Below, "0.00", kUnitWeight,
               kSoilReason, ReportUse::Always, &D::mizuTanniJuryo, "水の単位体積重量"},

    // The pipe-material workbook's values, by the band of the pipe's material class: what no pipe
    // has is refused first (a cell typed negative, or a magnitude the report would print digit by
    // digit), then a value outside the band is asked. Each column's rows only where the class
    // reads it. The dimensions are measured against each other, so that every size has one band;
    // the record's own dimension rows above refuse what no pipe of any class has.
    pipeRow(P::PipeTableRefusal, PipeColumn::UnitWeight, "単位体積重量", nullptr, UnsafeSide::AtOrBelow, kUnitWeight,
            kPipeNotPositiveReason, PipeReference::None),
    pipeRow(P::PipeTableRefusal, PipeColumn::Elasticity, "弾性係数", nullptr, UnsafeSide::AtOrBelow, "kN/m²",
            kPipeNotPositiveReason, PipeReference::None),
    pipeRow(P::PipeTableRefusal, PipeColumn::Tensile, "引張応力", nullptr, kBelow, "", kPipeNegativeReason,
            PipeReference::None),
    pipeRow(P::PipeTableRefusal, PipeColumn::AllowableTensile, "許容引張応力度", nullptr, UnsafeSide::AtOrBelow, "kN/m²",
            kPipeNotPositiveReason, PipeReference::None),
    pipeRow(P::PipeTableRefusal, PipeColumn::CrackExternal, "ひびわれ外圧", nullptr, UnsafeSide::AtOrBelow, "kN/m",
            kPipeNotPositiveReason, PipeReference::None),
    pipeRow(P::PipeTableRefusal, PipeColumn::CrackInternal, "ひびわれ内圧", nullptr, kBelow, "MPa", kPipeNegativeReason,
            PipeReference::None),
    pipeRow(P::PipeTableRefusal, PipeColumn::StiffnessRatio, "EI値", nullptr, UnsafeSide::AtOrBelow, "kN・m²/m",
            kPipeNotPositiveReason, PipeReference::None),
    pipeRow(P::PipeTableRefusal, PipeColumn::UnitWeight, "単位体積重量", nullptr, kAbove, kUnitWeight, kPipeMagnitudeReason,
            PipeReference::ClassBand, kPipeMagnitudeFactor),
    pipeRow(P::PipeTableRefusal, PipeColumn::Elasticity, "弾性係数", nullptr, kAbove, "kN/m²", kPipeMagnitudeReason,
            PipeReference::ClassBand, kPipeMagnitudeFactor),
    pipeRow(P::PipeTableRefusal, PipeColumn::Tensile, "引張応力", nullptr, kAbove, "", kPipeMagnitudeReason,
            PipeReference::ClassBand, kPipeMagnitudeFactor),
    pipeRow(P::PipeTableRefusal, PipeColumn::AllowableTensile, "許容引張応力度", nullptr, kAbove, "kN/m²",
            kPipeMagnitudeReason, PipeReference::ClassBand, kPipeMagnitudeFactor),
    pipeRow(P::PipeTableRefusal, PipeColumn::CrackExternal, "ひびわれ外圧", nullptr, kAbove, "kN/m", kPipeMagnitudeReason,
            PipeReference::ClassBand, kPipeMagnitudeFactor),
    pipeRow(P::PipeTableRefusal, PipeColumn::CrackInternal, "ひびわれ内圧", nullptr, kAbove, "MPa", kPipeMagnitudeReason,
            PipeReference::ClassBand, kPipeMagnitudeFactor),
    pipeRow(P::PipeTableRefusal, PipeColumn::StiffnessRatio, "EI値", "EI値/(弾性係数×管厚³/12)", kAbove, "kN・m²/m",
            kPipeMagnitudeReason, PipeReference::ClassBand, kPipeMagnitudeFactor),
    // 210 for 21 (VU 700) or 外径 73.2 for 732 passes both allowable-pressure and deflection checks.
    pipeRow(P::PipeTable, PipeColumn::WallRatio, "管厚", "管厚/外径", kBelow, "mm", kWallRatioReason),
    pipeRow(P::PipeTable, PipeColumn::WallRatio, "管厚", "管厚/外径", kAbove, "mm", kWallRatioReason),
    pipeRow(P::PipeTable, PipeColumn::DiameterRatio, "外径", "外径/呼び径", kBelow, "mm", kDiameterRatioReason),
    pipeRow(P::PipeTable, PipeColumn::DiameterRatio, "外径", "外径/呼び径", kAbove, "mm", kDiameterRatioReason),
    pipeRow(P::PipeTable, PipeColumn::UnitWeight, "単位体積重量", nullptr, kBelow, kUnitWeight, kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::UnitWeight, "単位体積重量", nullptr, kAbove, kUnitWeight, kMaterialReason),
    // PVC's modulus ten times over flips both deflection checks, and the report never prints it.
    pipeRow(P::PipeTable, PipeColumn::Elasticity, "弾性係数", nullptr, kBelow, "kN/m²", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::Elasticity, "弾性係数", nullptr, kAbove, "kN/m²", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::Tensile, "引張応力", nullptr, kBelow, "", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::Tensile, "引張応力", nullptr, kAbove, "", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::AllowableTensile, "許容引張応力度", nullptr, kBelow, "kN/m²", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::AllowableTensile, "許容引張応力度", nullptr, kAbove, "kN/m²", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::CrackExternal, "ひびわれ外圧", nullptr, kBelow, "kN/m", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::CrackExternal, "ひびわれ外圧", nullptr, kAbove, "kN/m", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::CrackInternal, "ひびわれ内圧", nullptr, kBelow, "MPa", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::CrackInternal, "ひびわれ内圧", nullptr, kAbove, "MPa", kMaterialReason),
    pipeRow(P::PipeTable, PipeColumn::StiffnessRatio, "EI値", "EI値/(弾性係数×管厚³/12)", kBelow, "kN・m²/m",
            kStiffnessReason),
    pipeRow(P::PipeTable, PipeColumn::StiffnessRatio, "EI値", "EI値/(弾性係数×管厚³/12)", kAbove, "kN・m²/m",
            kStiffnessReason),
};

// The bands, each half the smallest to twice the largest of the shipped rows of the class
// (rounded outward); a class reads the columns it has a band of. The shipped ratios, smallest
// to largest: 管厚/外径 0.0704-0.0833 (class 0), 0.0164-0.0806 (1), 0.00869-0.00886 (2),
// 0.0272-0.0618 (3), 0.0249-0.0286 (5); 外径/呼び径 1.164-1.2, 1.064-1.24, 1.016, 1.04-1.187,
// 1.046-1.05; EI値 against 弾性係数×管厚³/12 1.000 (5). The material values are one row each.
// Two bands reach further, where the shipped value is a placeholder: the rigid pipes'
// ひびわれ内圧 is 0 in every shipped row (external-pressure pipes), and their band reaches as
// high as the FRPM's; PVC's 許容引張応力度 of 10000 is the hoop stress of the working pressure
// alone, and its band reaches up to PVC's tensile strength (about 50 N/mm²), where the design
// standard's value lies.
using C = PipeColumn;
constexpr PipeBand kBands[] = {
    {0, C::WallRatio, 0.035, 0.167},         {0, C::DiameterRatio, 0.58, 2.4},
    {0, C::UnitWeight, 12.2, 49.0},          {0, C::CrackExternal, 9.0, 148.0},
    {0, C::CrackInternal, 0.0, 2.8},         {1, C::WallRatio, 0.0082, 0.162},
    {1, C::DiameterRatio, 0.53, 2.48},       {1, C::UnitWeight, 35.0, 141.0},
    {1, C::Elasticity, 8.0e7, 3.2e8},        {1, C::Tensile, 0.5, 2.0},
    {1, C::AllowableTensile, 94500.0, 378000.0}, {2, C::WallRatio, 0.0043, 0.0178},
    {2, C::DiameterRatio, 0.508, 2.04},      {2, C::UnitWeight, 38.5, 154.0},
    {2, C::Elasticity, 1.03e8, 4.12e8},      {2, C::Tensile, 0.5, 2.0},
    {2, C::AllowableTensile, 68500.0, 274000.0}, {3, C::WallRatio, 0.0136, 0.124},
    {3, C::DiameterRatio, 0.52, 2.38},       {3, C::UnitWeight, 7.0, 28.0},
    {3, C::Elasticity, 1.66e6, 6.66e6},      {3, C::Tensile, 0.5, 2.0},
    {3, C::AllowableTensile, 5000.0, 50000.0}, {5, C::WallRatio, 0.0124, 0.0572},
    {5, C::DiameterRatio, 0.523, 2.1},       {5, C::UnitWeight, 10.0, 40.0},
    {5, C::Elasticity, 2.42e6, 9.68e6},      {5, C::CrackExternal, 21.0, 100.0},
    {5, C::CrackInternal, 0.25, 2.8},        {5, C::StiffnessRatio, 0.5, 2.0},
};

// Every document box that is no row, and each dialog box that is none, with why no limit can
// tell its slip from a real case; and the slips that are no one box's.
using S = SlipPlace;
const std::array kSlips = {
    AcceptedSlip{S::Document, "mizohaba", "管頂部溝幅", "1.0 for 1.2",
                 "Every trench width from the pipe's own up to a wide excavation is a real case."},
    AcceptedSlip{S::Document, "shijikaku", "設計支持角", "90 for 120",
                 "The input check takes the angles of the table only, and each of them is a real support."},
    AcceptedSlip{S::Document, "dokaburi", "土かぶり", "0.2 for 2.0", "Shallow and deep covers are both real cases."},
    AcceptedSlip{S::Document, "chinkahi", "沈下比", "-0.3 for -0.1", "Any ratio between -1.0 and 1.0 is a real ground."},
    AcceptedSlip{S::Document, "naibuMasatukaku", "内部摩擦角", "3 for 30",
                 "The input check refuses 0 and 90° or more; every angle between is a real soil."},
    AcceptedSlip{S::Document, "josaiKaju", "上載荷重", "1 for 10; a negative value is refused",
                 "Any surcharge up to a high embankment is a real load."},
    AcceptedSlip{S::Document, "kyatapiraSu", "キャタピラ数", "1 for 2",
                 "The input check takes 1 or 2 tracks for a bulldozer, and both are real machines."},
    AcceptedSlip{S::Document, "sekojiShogekiKeisu", "施工時衝撃係数", "0.1 for 0.3",
                 "Every factor between 0 and 1.0 is a real construction load."},
    AcceptedSlip{S::Document, "seisuiatu", "静水圧", "0.0774 for 0.774; a negative value is refused",
                 "Low and high heads are both real pipelines."},
    AcceptedSlip{S::Document, "suigekiatu", "水撃圧", "0.025 for 0.25; a negative value is refused",
                 "Low and high surges are both real pipelines."},
    AcceptedSlip{S::Document, "sekkeiTawamiritu", "設計たわみ率", "5.0 for 3.0",
                 "Allowed deflections up to 10 % are used for real pipes."},
    AcceptedSlip{S::Document, "", "変形遅れ係数(F1) and 変形遅れ係数(F2)", "swapped",
                 "Both are factors of 1.0 or more, in either order."},
    AcceptedSlip{S::Document, "", "変形遅れ係数(F1)", "typed as 変形遅れ係数(F2)'s value, 1.0 for 1.5",
                 "1.0 is the usual value of both factors."},
    AcceptedSlip{S::Document, "", "輪荷重規格", "なし for T-25", "Every entry of the list is a real road."},
    AcceptedSlip{S::ReactionModulusDialog, "hanryokuKeisuNyuryoku", "基礎材の反力係数：ｅ’", "the method-0 e' itself",
                 "Any e' up to the largest a method names is a real bedding."},
    AcceptedSlip{S::ReactionModulusDialog, "kijunHanryokuKeisu", "基礎材の基準反力係数：e'0", "",
                 "The standard's e'0 values span soft to stiff bedding."},
    AcceptedSlip{S::ReactionModulusDialog, "hyojunMizohaba", "標準溝幅：BS値", "",
                 "The run asks about a BS that is not the standard width of the case's size."},
    AcceptedSlip{S::ReactionModulusDialog, "katameDo", "基礎材の縦固め度：Pr", "within 45 to 100",
                 "OK refuses a Pr outside 45 to 100; every degree within is a real compaction."},
    AcceptedSlip{S::ReactionModulusDialog, "tawamiF1", "変形遅れ係数：F1(F1=1.0)", "1.5",
                 "F1 between 1.0 and 1.5 is a real deformation lag; it is the measured pipe's, which the case's "
                 "変形遅れ係数(F1) need not equal."},
    AcceptedSlip{S::ReactionModulusDialog, "tawamiK", "基礎の支持角から決まる係数：Ｋ", "",
                 "Every coefficient of the support-angle table is real."},
    AcceptedSlip{S::ReactionModulusDialog, "tawamiWv", "土圧・上載荷重による鉛直荷重：Ｗｖ", "",
                 "Light and heavy vertical loads are both measured cases; it is the measured pipe's load, which "
                 "the case's own Wv need not equal."},
    AcceptedSlip{S::ReactionModulusDialog, "tawamiE", "管材のヤング係数：Ｅ", "within half to twice the pipe's",
                 "Materials of one pipe type differ; within a factor of 2 of the pipe table's E is a real pipe."},
    AcceptedSlip{S::ReactionModulusDialog, "tawamiI", "管材断面二次モーメント：I", "within half to twice the wall's",
                 "The measured pipe's wall may differ from the case's; within a factor of 2 is a real wall."},
    AcceptedSlip{S::ReactionModulusDialog, "tawamiDeltaX", "増加たわみ量：ΔX", "0.00417 for 0.0417",
                 "Small and large measured deflections are both real, up to a fifth of the diameter."},
    AcceptedSlip{S::CombinationDialog, "", "安全率(S) and 管の種類や構造等によって決まる係数(n)", "swapped",
                 "Both are about 2.0, each within the other's band."},
    // A smaller S divides the cracking pressure by less; a larger n raises the allowable pressure.
    AcceptedSlip{S::CombinationDialog, "", "安全率(S)",
                 "typed as 管の種類や構造等によって決まる係数(n)'s value, 1.5 for 2.0: both 許容内圧 checks may turn to ＯＫ",
                 "Both are about 1.5 to 3, each within the other's band."},
    AcceptedSlip{S::CombinationDialog, "", "管の種類や構造等によって決まる係数(n)",
                 "typed as 安全率(S)'s value, 2.0 for 1.5: both 許容内圧 checks may turn to ＯＫ",
                 "Both are about 1.5 to 3, each within the other's band."},
};
}  // namespace

std::span<const InputLimit> inputLimits() { return kLimits; }

std::span<const AcceptedSlip> acceptedSlips() { return kSlips; }

double valueOf(const InputLimit& row, const DesignData& design) {
  if (row.column != PipeColumn::None) return std::numeric_limits<double>::quiet_NaN();  // the pipe's, not the record's
  if (row.numberText) {
    try {
      return numberFromText(myTrim((design.*row.numberText).str()));
    } catch (const RuntimeError&) {
      return 0.0;  // the calculation refuses such a text itself
    }
  }
  return design.*row.field;
}

double limitOf(const InputLimit& row, const DesignData& design, const PipeReferences& pipe) {
  switch (row.reference) {
    case PipeReference::YoungModulus: return pipe.youngModulus * row.factor;
    case PipeReference::MomentOfInertia: return pipe.momentOfInertia * row.factor;
    case PipeReference::CentreRadius: return pipe.centreRadius * row.factor;
    case PipeReference::DerivedCentreRadius: return pipe.derivedCentreRadius * row.factor;
    case PipeReference::ClassBand: return std::numeric_limits<double>::quiet_NaN();  // a pipe row's
    case PipeReference::None: break;
  }
  return row.limitField ? design.*row.limitField * row.factor : row.limit;
}

namespace {
bool onUnsafeSide(UnsafeSide side, double value, double limit) {
  switch (side) {
    case UnsafeSide::Above: return value > limit;
    case UnsafeSide::Below: return value < limit;
    case UnsafeSide::AtOrAbove: return value >= limit;
    case UnsafeSide::AtOrBelow: return value <= limit;
  }
  return false;
}
}  // namespace

bool beyondLimit(const InputLimit& row, const DesignData& design, const PipeReferences& pipe) {
  const double value = valueOf(row, design);
  const double limit = limitOf(row, design, pipe);
  // A value that is none (a damaged file's NaN or infinity) is the input check's to name.
  if (!std::isfinite(value) || !std::isfinite(limit)) return false;
  return onUnsafeSide(row.unsafe, value, limit);
}

bool refusingPlace(LimitPlace place) {
  switch (place) {
    case LimitPlace::CombinationRefusal:
    case LimitPlace::FormulaRefusal:
    case LimitPlace::CalculationRefusal:
    case LimitPlace::DeflectionRefusal:
    case LimitPlace::PipeTableRefusal: return true;
    case LimitPlace::PipeTable:
    case LimitPlace::CombinationDialog:
    case LimitPlace::FormulaMethod:
    case LimitPlace::DeflectionMethod:
    case LimitPlace::ReactionModulus:
    case LimitPlace::Calculation: return false;
  }
  return false;
}

namespace {
// A record's number as the row's box shows it: in the box's unit, and where that unit carries it
// beyond every double (1E+308 m is 1E+311 mm), the record's short form with its exponent moved.
std::string shownInBox(double value, const InputLimit& row, const char* pattern) {
  const double inBox = value * std::pow(10.0, row.boxPowerOfTen);
  if (std::isfinite(inBox)) return formatForMessage(inBox, pattern);
  const std::string text = formatGeneral(value);  // of 15 digits or more: "1E+308"
  const std::size_t e = text.find('E');
  const double exponent = numberFromText(text.substr(e + 1)) + row.boxPowerOfTen;
  return text.substr(0, e) + (exponent < 0 ? "E-" : "E+") + formatGeneral(std::fabs(exponent));
}

const char* sideText(UnsafeSide side) {
  switch (side) {
    case UnsafeSide::Above: return "を超えています。";
    case UnsafeSide::Below: return "未満です。";
    case UnsafeSide::AtOrAbove: return "以上です。";
    case UnsafeSide::AtOrBelow: return "以下です。";
  }
  return "";
}

// A reason speaks of its bound as "{}": the bound as the message writes it, so that a changed
// bound changes its reason too.
std::string reasonWithBound(std::string reason, const std::string& bound) {
  if (const std::size_t at = reason.find("{}"); at != std::string::npos) reason.replace(at, 2, bound);
  return reason;
}

// "name は value で、limit を超えています。", the reason, and where the value is set.
std::string beyondText(const InputLimit& row, const DesignData& design, const PipeReferences& pipe,
                       const std::string& where) {
  const std::string unit = row.unit;
  const std::string limitText = shownInBox(limitOf(row, design, pipe), row, row.pattern);
  const std::string limit = limitText + unit;
  const std::string limitName = row.limitName ? row.limitName : "";
  // A pipe value or a multiple of a field is named, and the number follows in brackets.
  const bool multiple = row.reference != PipeReference::None || row.factor != 1.0;
  const std::string named = multiple ? limitName + "（" + limit + "）" : limitName + limit;
  // A value the pattern rounds onto the safe side of the limit (設計たわみ率 0.05 shown as 0.1,
  // "below 0.1") is written with all its digits, so that the message never contradicts itself.
  const double value = valueOf(row, design);
  std::string valueText = shownInBox(value, row, row.pattern);
  double valueShown = 0.0, limitShown = 0.0;
  if (readNumberText(valueText, valueShown) == NumberText::Number &&
      readNumberText(limitText, limitShown) == NumberText::Number && !onUnsafeSide(row.unsafe, valueShown, limitShown))
    valueText = shownInBox(value, row, kGeneralPattern);
  return std::string(row.name) + "は" + valueText + unit + "で、" + named + sideText(row.unsafe) + "\r\n" +
         reasonWithBound(row.reason, shownInBox(limitOf(row, design, pipe), row, kGeneralPattern) + unit) +
         (where.empty() ? "" : "\r\n" + where);
}
}  // namespace

std::string limitQuestion(const InputLimit& row, const DesignData& design, const PipeReferences& pipe,
                          const std::string& where) {
  return beyondText(row, design, pipe, where) + "\r\nこの値を採用しますか？";
}

std::string limitRefusal(const InputLimit& row, const DesignData& design, const PipeReferences& pipe,
                         const std::string& where) {
  return beyondText(row, design, pipe, where) + "\r\nこの値は採用できません。値を確認して下さい。";
}

// ---- the pipe-material workbook -----------------------------------------------------------------

std::span<const PipeBand> pipeBands() { return kBands; }

const PipeBand* pipeBandOf(double materialClass, PipeColumn column) {
  for (const PipeBand& band : kBands)
    if (band.materialClass == materialClass && band.column == column) return &band;
  return nullptr;
}

namespace {
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The column's own cell: the numerator of a ratio.
double cellOf(PipeColumn column, const PipeValues& p) {
  switch (column) {
    case PipeColumn::WallRatio: return p.kanatu;
    case PipeColumn::DiameterRatio: return p.gaikei;
    case PipeColumn::UnitWeight: return p.unitWeight;
    case PipeColumn::Elasticity: return p.elasticity;
    case PipeColumn::Tensile: return p.tensile;
    case PipeColumn::AllowableTensile: return p.allowableTensile;
    case PipeColumn::CrackExternal: return p.crackExternal;
    case PipeColumn::CrackInternal: return p.crackInternal;
    case PipeColumn::StiffnessRatio: return p.ei;
    case PipeColumn::None: break;
  }
  return kNone;
}

// What a ratio's cell is measured against; NaN for a column that is no ratio.
double measureOf(PipeColumn column, const PipeValues& p) {
  switch (column) {
    case PipeColumn::WallRatio: return p.gaikei;
    case PipeColumn::DiameterRatio: return p.nominal;
    case PipeColumn::StiffnessRatio: {
      const double t = p.kanatu / 1000.0;  // mm to m: E·t³/12 in kN·m²/m
      return p.elasticity * t * t * t / 12.0;
    }
    case PipeColumn::UnitWeight:
    case PipeColumn::Elasticity:
    case PipeColumn::Tensile:
    case PipeColumn::AllowableTensile:
    case PipeColumn::CrackExternal:
    case PipeColumn::CrackInternal:
    case PipeColumn::None: break;
  }
  return kNone;
}

bool isRatio(const InputLimit& row) { return row.limitName != nullptr; }

std::string shown(double value) { return formatForMessage(value, kGeneralPattern); }

// A ratio to three significant digits, as its band is written; all its digits where those would
// put it on the band's side of the end it leaves (0.1244 above 0.124).
std::string shownRatio(double ratio, const InputLimit& row, double limit) {
  if (!std::isfinite(ratio) || ratio == 0.0) return shown(ratio);
  const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(std::fabs(ratio)))), 0, 12);
  const std::string text = formatPattern(ratio, decimals ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0");
  double rounded = 0.0;
  if (readNumberText(text, rounded) != NumberText::Number || !onUnsafeSide(row.unsafe, rounded, limit)) return shown(ratio);
  return text;
}
}  // namespace

double pipeValueOf(const InputLimit& row, const PipeValues& pipe) {
  // A fixed limit (0) is the cell's own; a band is a ratio's where the column is one.
  const double cell = cellOf(row.column, pipe);
  if (row.reference != PipeReference::ClassBand || !isRatio(row)) return cell;
  const double measure = measureOf(row.column, pipe);
  return std::isfinite(measure) && measure > 0.0 ? cell / measure : kNone;
}

double pipeLimitOf(const InputLimit& row, const PipeValues& pipe) {
  const PipeBand* band = pipeBandOf(pipe.materialClass, row.column);
  if (!band) return kNone;  // the class does not read the column
  if (row.reference != PipeReference::ClassBand) return row.limit;
  const bool below = row.unsafe == UnsafeSide::Below || row.unsafe == UnsafeSide::AtOrBelow;
  return (below ? band->low : band->high) * row.factor;
}

bool pipeBeyond(const InputLimit& row, const PipeValues& pipe) {
  const double value = pipeValueOf(row, pipe), limit = pipeLimitOf(row, pipe);
  if (!std::isfinite(value) || !std::isfinite(limit)) return false;
  return onUnsafeSide(row.unsafe, value, limit);
}

std::string pipeName(const PipeValues& pipe) {
  return (pipe.sheet.empty() ? "" : pipe.sheet + " ") + pipe.kanshu + " " + pipe.kikaku + " " + pipe.yobikei;
}

namespace {
// "管厚は210mm（管厚/外径0.287）で、管材区分3の管の範囲0.0136～0.124を超えています。"
std::string pipeBeyondText(const InputLimit& row, const PipeValues& pipe) {
  const double cell = cellOf(row.column, pipe);
  std::string text = std::string(row.name) + "は" + shown(cell) + row.unit;
  const PipeBand* band = pipeBandOf(pipe.materialClass, row.column);
  const std::string kind = "管材区分" + shown(pipe.materialClass) + "の";
  if (isRatio(row)) text += "（" + std::string(row.limitName) + shownRatio(pipeValueOf(row, pipe), row, pipeLimitOf(row, pipe)) + "）";
  if (row.reference == PipeReference::ClassBand && row.factor == 1.0) {
    return text + "で、" + kind + "範囲" + shown(band->low) + "～" + shown(band->high) + sideText(row.unsafe);
  }
  if (row.reference == PipeReference::ClassBand)
    return text + "で、" + kind + "範囲の上限" + shown(band->high) + "の" + shown(row.factor) + "倍" +
           sideText(row.unsafe);
  return text + "で、" + shown(row.limit) + row.unit + sideText(row.unsafe);
}

std::string pipeHead(const PipeValues& pipe, const std::string& workbook) {
  return "管材データのブック '" + workbook + "' の管（" + pipeName(pipe) + "）の";
}
}  // namespace

std::string pipeLimitQuestion(const InputLimit& row, const PipeValues& pipe, const std::string& workbook) {
  return pipeHead(pipe, workbook) + pipeBeyondText(row, pipe) + "\r\n" + row.reason +
         "\r\nこの値を採用しますか？（「いいえ」を選ぶと計算しません。ブックを直して保存し、管を選び直して下さい。）";
}

std::string pipeLimitRefusal(const InputLimit& row, const PipeValues& pipe, const std::string& workbook) {
  return pipeHead(pipe, workbook) + pipeBeyondText(row, pipe) + "\r\n" + row.reason +
         "\r\nこの値は採用できません。ブックを直して保存し、管を選び直して下さい。";
}

std::string pipeTableNotice(const std::string& workbook, std::span<const PipeValues> pipes) {
  std::string lines;
  // A material value is the pipe type's row of 管材データ: named once, not for each of its pipes.
  std::vector<std::pair<std::string, PipeColumn>> materialsNamed;
  for (const PipeValues& pipe : pipes) {
    std::vector<PipeColumn> named;  // a column refused is not asked about as well
    for (const InputLimit& row : kLimits) {
      if (row.column == PipeColumn::None || !pipeBeyond(row, pipe) ||
          std::find(named.begin(), named.end(), row.column) != named.end())
        continue;
      named.push_back(row.column);
      const bool material = std::isnan(measureOf(row.column, pipe)) && row.column != PipeColumn::CrackExternal &&
                            row.column != PipeColumn::CrackInternal;
      if (material) {
        const std::pair<std::string, PipeColumn> key{pipe.kanshu, row.column};
        if (std::find(materialsNamed.begin(), materialsNamed.end(), key) != materialsNamed.end()) continue;
        materialsNamed.push_back(key);
      }
      lines += "\n・" + (material ? "管材データ " + pipe.kanshu : pipeName(pipe)) + "：" + pipeBeyondText(row, pipe) +
               (refusingPlace(row.place) ? "この値では計算できません。" : "");
    }
  }
  if (lines.empty()) return {};
  return "管材データのブック '" + workbook + "' の次の値は、管材区分ごとの範囲を外れています。入力の誤りと思われます。" +
         lines + "\nこれらの管を使う計算では、[計算する] で確かめます。ブックを確かめて下さい。";
}

}  // namespace tovakin::app
