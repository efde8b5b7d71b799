#pragma once
// The methods of obtaining the foundation-material reaction modulus e' (kN/m²), as the design
// record stores them: a fixed list like the burial and the support (app/condition_lists.h), with
// the fixed values and limits that go with them. The new-document defaults, the reaction-modulus
// dialog (its captions, its checks), the input check, the calculation, the calculation run and
// the report all read them from here, so that a caption never names a value the calculation does
// not use and a code nobody knows is never calculated or printed as a method.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/layer.h"

namespace tovakin::app {

// The list name, as the dialog's frame of the methods and the raise of an unknown code show it.
inline constexpr const char* kReactionModulusListName = "基礎材の反力係数の計算方法";

// How e' is obtained. Every reader switches on it without a default, so a new kind is a -Wswitch
// error (in every build) until each reader decides what it does with it.
enum class ReactionModulusMethod {
  Entered,     // e' typed directly
  Formula,     // e' = e'0 × αa × αb × αw
  SoilCement,  // soil-cement bedding: kSoilCementReactionModulus
  SmallBore,   // a bore up to kSmallBoreLargestSize: kSmallBoreReactionModulus
  Deflection,  // back-calculated from a measured deflection
};

// One method of the list.
struct ReactionModulusMethodEntry {
  std::int32_t code;            // DesignData::hanryokuKeisuHoho, a Long in the file; the codes are the files'
  ReactionModulusMethod kind;
  std::string caption;          // the dialog's option and its panel's frame, and wherever a message names the method
};

// The number of methods: the dialog lays out one option and one panel for each.
inline constexpr std::size_t kReactionModulusMethodCount = 5;

// Every method, in code order: the dialog's options top to bottom, option i the entry i. The
// fixed methods' captions name the values they adopt.
const std::array<ReactionModulusMethodEntry, kReactionModulusMethodCount>& reactionModulusMethods();

// The method of a stored code; a code the list lacks (a record made elsewhere or damaged) raises
// subscript out of range (9), naming the list and the code: "基礎材の反力係数の計算方法のコード 5
// は一覧にありません。". The document names such a code when the file opens; the check, the
// calculation and the report raise on it, so that no e' is calculated or printed for it.
const ReactionModulusMethodEntry& reactionModulusMethod(double code);
// The same, or nullptr for a code the list lacks: for the readers that show the record as it is.
const ReactionModulusMethodEntry* findReactionModulusMethod(double code);
// The entry of a kind; a kind without an entry raises (9), naming it.
const ReactionModulusMethodEntry& reactionModulusMethodOf(ReactionModulusMethod kind);

// The fixed e' of the two fixed methods, as their captions and the report state them.
inline constexpr double kSoilCementReactionModulus = 7000.0;  // soil-cement bedding
inline constexpr double kSmallBoreReactionModulus = 3000.0;   // bores up to kSmallBoreLargestSize
// The e' of kSmallBoreReactionModulus holds for bores up to this nominal size (mm) only.
inline constexpr double kSmallBoreLargestSize = 300.0;

// The largest e' any method names (soil-cement bedding). Every slip that enlarges e' turns a
// failing flexible pipe into a passing one, so a larger e' is adopted only once confirmed.
inline constexpr double kLargestNamedReactionModulus = kSoilCementReactionModulus;

// αw = (Pr − kLowestCompactionDegree) / kGroundwaterFactorDivisor: below this compaction degree
// (%) αw, and with it e', would be negative.
inline constexpr double kLowestCompactionDegree = 45.0;
inline constexpr double kGroundwaterFactorDivisor = 50.0;
// Pr is a degree of compaction in %: above 100 it is a slip of the keyboard, not a measurement.
inline constexpr double kHighestCompactionDegree = 100.0;

// No derivation of the correction factors αa, αb and αw reaches this value (αw is 1.10 at Pr 100):
// a factor above it is a missed decimal point (9.0 for 0.90) until the engineer confirms it.
inline constexpr double kLargestOrdinaryCorrectionFactor = 1.50;

}  // namespace tovakin::app
