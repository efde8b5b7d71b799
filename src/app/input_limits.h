#pragma once
// The values a slip of the keyboard typically gives (a missed decimal point, a digit too many)
// that would turn a failing check into a passing one, the values no ground can have (a
// deformation-lag factor below 1, a soil lighter than water or heavier than any soil), and the
// magnitudes no case has (a static pressure of 1e308 MPa, which the report would print in 309
// digits): one row per field and limit, with the side of it that is unsafe and why. The
// condition dialogs and the calculation run ask each row of their own place before they adopt
// such a value (a Yes/No question, いいえ the default, いいえ back to the field's box), or refuse
// it where the row's place refuses; a new limit is a new row. 計算する applies every row, of every
// place, to the record before it calculates, whatever gave the value (typed, or a file): a row of
// a dialog goes back to the dialog's button.
//
// Every number box of the document window and of the two condition dialogs is a row here or an
// accepted slip (acceptedSlips()): a value a real case can have, which no limit can tell from the
// intended one. The README's list of slips is checked against both tables.
#include <limits>
#include <span>
#include <string>

#include "app/design_data.h"
#include "app/layer.h"

namespace tovakin::app {

// The title every guarding question of the program shows.
inline constexpr const char* kGuardTitle = "確認して下さい。";

// What no soil or water weighs (kN/m³): the document's rows and the options dialog's unit weights
// are asked beyond these. Wet compacted gravel and rock fill stay below 23; sea water weighs
// about 10.1, fresh water 9.8.
inline constexpr double kHeaviestSoil = 25.0;
inline constexpr double kLightestWater = 9.0;
inline constexpr double kHeaviestWater = 10.5;
// Why a unit weight beyond these bounds is most likely a slip: one text each, for the document's
// rows and the options dialog's (and the settings file's) alike.
inline constexpr const char* kHeavySoilReason = "土は重いものでも約23kN/m³で、これより重い土はありません。";
inline constexpr const char* kLightWaterReason = "水の単位体積重量は約9.8kN/m³で、これより軽い水はありません。";
inline constexpr const char* kHeavyWaterReason = "水の単位体積重量は海水でも約10.1kN/m³で、これより重い水はありません。";

// Where a row is asked.
enum class LimitPlace {
  CombinationDialog,  // OK / Apply of the combination-formula dialog
  CombinationRefusal,  // OK / Apply of the combination-formula dialog, before it asks: refused
  FormulaMethod,      // OK / Apply of the reaction-modulus dialog, method e'0・αa・αb・αw
  FormulaRefusal,     // the same, refused: a value no bedding has, which the report would print
  DeflectionMethod,   // OK / Apply of the reaction-modulus dialog, the back-calculation
  DeflectionRefusal,  // the same, refused: a deflection no pipe of the radius has
  ReactionModulus,    // OK / Apply of the reaction-modulus dialog, whatever the method, after the above
  Calculation,        // 計算する, before the calculation, when the report uses the field
  CalculationRefusal,  // 計算する, before the calculation, when the report uses the field: refused,
                       // with no answer that adopts it
  PipeTable,          // a value of the pipe-material workbook: named at start for every pipe, and
                      // asked by 計算する for the case's own pipe
  PipeTableRefusal,   // the same, a value no pipe has: named at start, refused by 計算する
};

// Where the report uses a field of a row: 計算する asks (or refuses) the row only there, and only
// where the case reads the field at all (a rigid pipe reads no flexible pipe's value, a pipe
// whose allowable pressure follows from its stress neither S nor n).
enum class ReportUse {
  Always,          // every report states it
  Deflection,      // a flexible pipe's report that checks its deflection or EI
  Trench,          // a burial with a trench (the box is disabled for 突出型)
  ReactionModulus,  // the report's e' sheet, with the method the row is asked for
};

// The unsafe side of a limit; the "At" sides take in the limit itself (a settlement ratio of
// exactly -1.0 is more likely -0.1 mistyped than a ground).
enum class UnsafeSide { Below, Above, AtOrBelow, AtOrAbove };

// A limit that follows from the case's own pipe, as a multiple of it: the Young's modulus of the
// pipe table for the case's pipe type, the moment of inertia per unit length of the case's wall
// thickness (t³/12), the case's centre radius, or the centre radius its outer diameter and design
// wall give, (D - t) / 2.
// ClassBand: the band of the pipe's material class (pipeBands()), its lower end for a row whose
// unsafe side is below, its upper end otherwise, times `factor`.
enum class PipeReference { None, YoungModulus, MomentOfInertia, CentreRadius, DerivedCentreRadius, ClassBand };

// A number of the pipe-material workbook that the calculation reads, as a row of a pipe place
// reads it: a column, or a column measured against another (a ratio, which no size changes).
enum class PipeColumn {
  None,             // not a pipe row
  WallRatio,        // 管厚 / 外径
  DiameterRatio,    // 外径 / 呼び径
  UnitWeight,       // 管材データ.単位体積重量, kN/m³
  Elasticity,       // 管材データ.弾性係数, kN/m²
  Tensile,          // 管材データ.引張応力
  AllowableTensile,  // 管材データ.許容引張応力度, kN/m²
  CrackExternal,    // ひびわれ外圧, kN/m
  CrackInternal,    // ひびわれ内圧, MPa
  StiffnessRatio,   // EI値 / (弾性係数 × 管厚³ / 12), the stiffness against the wall's
};

// The case's own pipe values a row of PipeReference compares with, as the caller looked them up
// (the pipe table is no part of this layer); NaN where the case has none (a pipe the table does
// not hold, no wall thickness): such a row then asks nothing.
struct PipeReferences {
  double youngModulus = std::numeric_limits<double>::quiet_NaN();     // kN/m²
  double momentOfInertia = std::numeric_limits<double>::quiet_NaN();  // m⁴/m
  double centreRadius = std::numeric_limits<double>::quiet_NaN();     // 管厚中心半径, m
  double derivedCentreRadius = std::numeric_limits<double>::quiet_NaN();  // (管外径 - 管厚計算値) / 2, m
};

struct InputLimit {
  double DesignData::*field;
  LimitPlace place;
  const char* name;     // as the field's caption names it
  double limit;         // the limit itself is ordinary
  UnsafeSide unsafe;
  const char* pattern;  // the value and the limit written as the field's box shows them
  const char* unit;     // as on the box, "" for none
  const char* reason;   // why a value beyond the limit is most likely a slip
  ReportUse use = ReportUse::Always;
  // A limit that is another field of the same place (the soil's unit weight below the water's),
  // times `factor`: that field, as its caption names it; `limit` is then unused.
  double DesignData::*limitField = nullptr;
  const char* limitName = nullptr;
  // A number the record keeps as a text (上載荷重): the row reads it, and `field` is null.
  FixedText<32> DesignData::*numberText = nullptr;
  // A limit that is the case's own pipe value times `factor` (limitName names it); `limit` is
  // then unused.
  PipeReference reference = PipeReference::None;
  double factor = 1.0;
  // A box that shows the record's number in another unit: the value and the limit are written
  // as the record's times ten to this power (3: a pipe box shows millimetres of a record kept in
  // metres). `limit` stays in the record's unit.
  int boxPowerOfTen = 0;
  // A row of a pipe place: what it reads of the pipe (`field` and `numberText` are then null;
  // `name` names the workbook's column and `limitName` the ratio, where it is one).
  PipeColumn column = PipeColumn::None;
};

// One pipe as the workbook hands it to the calculation, in the workbook's units (mm, kN/m, MPa,
// kN/m², kN/m³, kN·m²/m); NaN where the cell is empty or the pipe has none.
struct PipeValues {
  std::string sheet;  // "" where the pipe is the case's, named by 管種, 規格 and 呼び径 alone
  std::string kanshu, kikaku, yobikei;
  double materialClass = std::numeric_limits<double>::quiet_NaN();  // 管材データ.管材区分
  double nominal = std::numeric_limits<double>::quiet_NaN();        // 呼び径 as a number
  double gaikei = std::numeric_limits<double>::quiet_NaN();
  double kanatu = std::numeric_limits<double>::quiet_NaN();  // the catalogue wall 管厚
  double crackExternal = std::numeric_limits<double>::quiet_NaN();
  double crackInternal = std::numeric_limits<double>::quiet_NaN();
  double ei = std::numeric_limits<double>::quiet_NaN();
  double unitWeight = std::numeric_limits<double>::quiet_NaN();
  double elasticity = std::numeric_limits<double>::quiet_NaN();
  double tensile = std::numeric_limits<double>::quiet_NaN();
  double allowableTensile = std::numeric_limits<double>::quiet_NaN();
};

// The band of a value for one material class: half the smallest to twice the largest value of
// the shipped pipe table's rows of that class (data/pipe-material), so that every shipped row
// lies well inside and a digit too many or too few leaves it. A class reads exactly the columns
// it has a band of: a row of a column the class has none of asks nothing of its pipes.
struct PipeBand {
  int materialClass;
  PipeColumn column;
  double low, high;
};
std::span<const PipeBand> pipeBands();
// The band of a pipe's class for a column; nullptr where the class does not read the column.
const PipeBand* pipeBandOf(double materialClass, PipeColumn column);

// The pipe row's value for a pipe (a ratio where the row is one), its limit, and whether it lies
// beyond: never for a value or a limit that is none (an empty cell is the lookups' to name).
double pipeValueOf(const InputLimit& row, const PipeValues& pipe);
double pipeLimitOf(const InputLimit& row, const PipeValues& pipe);
bool pipeBeyond(const InputLimit& row, const PipeValues& pipe);
// "硬質ポリ塩化ビニル管 VU 700", with its sheet first where it has one.
std::string pipeName(const PipeValues& pipe);
// 計算する's question and refusal on the case's pipe: the workbook, the pipe, the column, its
// value and the band it leaves, the reason, and what いいえ does or that it cannot be adopted.
std::string pipeLimitQuestion(const InputLimit& row, const PipeValues& pipe, const std::string& workbook);
std::string pipeLimitRefusal(const InputLimit& row, const PipeValues& pipe, const std::string& workbook);
// The start-up's notice on the workbook `workbook`: one line per pipe and row it goes beyond, in
// the order of the pipes; "" when there is none.
std::string pipeTableNotice(const std::string& workbook, std::span<const PipeValues> pipes);

// Every row, in the order its place asks them.
std::span<const InputLimit> inputLimits();

// The row's field in a record: the number, or the number its text holds (0 for one that holds
// none, as the calculation reads it).
double valueOf(const InputLimit& row, const DesignData& design);
// The row's limit for a record: its own, the value of the field it compares with, or the case's
// pipe value times the row's factor.
double limitOf(const InputLimit& row, const DesignData& design, const PipeReferences& pipe = {});
// True when the row's field lies on the unsafe side of its limit. A text that is not a number
// never does (the boxes refuse such texts before), nor a value or a limit that is none (NaN, an
// infinity: a damaged file's, which the input check names; a pipe value the case lacks).
bool beyondLimit(const InputLimit& row, const DesignData& design, const PipeReferences& pipe = {});
// The question: the field, its value and the limit (naming the field or the pipe value it
// compares with), the reason, where the value is set when it is asked away from its box
// (`where`, a line of its own, "" for none), and "この値を採用しますか？".
std::string limitQuestion(const InputLimit& row, const DesignData& design, const PipeReferences& pipe = {},
                          const std::string& where = "");
// The refusal of a row of a refusing place: the field, its value and the limit, the reason,
// `where` as above, and what to do. A value of 15 digits or more is written in its short form
// (1E+308), never digit by digit.
std::string limitRefusal(const InputLimit& row, const DesignData& design, const PipeReferences& pipe = {},
                         const std::string& where = "");
// True for the rows a place refuses rather than asks.
bool refusingPlace(LimitPlace place);

// ---- accepted slips -----------------------------------------------------------------------------

// The windows whose number boxes are rows or accepted slips.
enum class SlipPlace { Document, ReactionModulusDialog, CombinationDialog };

// A slip that gives a value a real case can have: taken as typed, and stated by the report for
// the engineer who signs it to read.
struct AcceptedSlip {
  SlipPlace place;
  // The record's name of the field its box shows ("dokaburi"); "" for a slip that is no one
  // box's (two boxes swapped, a list's entry), which the README lists and no box walk meets.
  const char* field;
  const char* caption;  // as the window names it
  const char* slip;     // the slip, as an example ("0.2 for 2.0"); "" where the caption says it
  const char* reason;   // why no limit can tell it from the intended value
};
std::span<const AcceptedSlip> acceptedSlips();

}  // namespace tovakin::app
