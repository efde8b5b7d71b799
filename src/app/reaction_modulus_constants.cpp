/*
 * Builds the list of reaction-modulus methods once and finds entries in it three ways: by stored
 * code, raising on an unknown one; by stored code, returning nullptr; and by kind, with a linear
 * search.
 */
#include "app/reaction_modulus_constants.h"

#include "app/code_table.h"
#include "app/number_format.h"

namespace tovakin::app {

const std::array<ReactionModulusMethodEntry, kReactionModulusMethodCount>& reactionModulusMethods() {
  using enum ReactionModulusMethod;
  // A function-local static built on the first call, since the captions are std::string values
  // joined from formatGeneral; for example, the code 2 caption reads "ソイルセメント使用より7000とする".
  static const std::array<ReactionModulusMethodEntry, kReactionModulusMethodCount> methods = {{
      {0, Entered, "入力値とする"},
      {1, Formula, "式：e'0・αa・αb・αw で計算"},
      {2, SoilCement, "ソイルセメント使用より" + formatGeneral(kSoilCementReactionModulus) + "とする"},
      {3, SmallBore, "口径" + formatGeneral(kSmallBoreLargestSize) + "mm以下として" +
                         formatGeneral(kSmallBoreReactionModulus) + "とする"},
      {4, Deflection, "たわみ量計測値から計算"},
  }};
  return methods;
}

const ReactionModulusMethodEntry& reactionModulusMethod(double code) {
  return rowOfCode(std::span<const ReactionModulusMethodEntry>(reactionModulusMethods()), code,
                   kReactionModulusListName);
}

const ReactionModulusMethodEntry* findReactionModulusMethod(double code) {
  return findRowOfCode(std::span<const ReactionModulusMethodEntry>(reactionModulusMethods()), code);
}

const ReactionModulusMethodEntry& reactionModulusMethodOf(ReactionModulusMethod kind) {
  for (const ReactionModulusMethodEntry& method : reactionModulusMethods())
    if (method.kind == kind) return method;
  raiseNotFound("ReactionModulusMethod " + std::to_string(static_cast<int>(kind)));
}

}  // namespace tovakin::app
