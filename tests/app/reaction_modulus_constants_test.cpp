#include "app/reaction_modulus_constants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "app/condition_lists.h"
#include "app/number_format.h"
#include "platform/error_box.h"
#include "support/unknown_codes.h"

namespace tovakin::app {
namespace {

// The codes are the files': a method that moved would read every saved case as another one.
TEST(ReactionModulusMethods, EveryMethodKeepsTheCodeItsFilesHoldAndReadsBackFromIt) {
  struct Row {
    ReactionModulusMethod kind;
    std::int32_t code;
  };
  const Row rows[] = {{ReactionModulusMethod::Entered, 0},
                      {ReactionModulusMethod::Formula, 1},
                      {ReactionModulusMethod::SoilCement, 2},
                      {ReactionModulusMethod::SmallBore, 3},
                      {ReactionModulusMethod::Deflection, 4}};
  std::set<ReactionModulusMethod> kinds;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const ReactionModulusMethodEntry& method = reactionModulusMethods().at(i);
    EXPECT_EQ(method.kind, rows[i].kind) << method.caption;
    EXPECT_EQ(method.code, rows[i].code) << method.caption;
    // the first entry of its code and of its kind is itself
    EXPECT_EQ(&reactionModulusMethod(method.code), &method) << method.caption;
    EXPECT_EQ(findReactionModulusMethod(method.code), &method) << method.caption;
    EXPECT_EQ(&reactionModulusMethodOf(method.kind), &method) << method.caption;
    EXPECT_TRUE(kinds.insert(method.kind).second) << method.caption;
  }
  // the fixed methods' captions name the values they adopt
  EXPECT_NE(reactionModulusMethodOf(ReactionModulusMethod::SoilCement).caption.find(formatGeneral(kSoilCementReactionModulus)),
            std::string::npos);
  EXPECT_NE(reactionModulusMethodOf(ReactionModulusMethod::SmallBore).caption.find(formatGeneral(kSmallBoreReactionModulus)),
            std::string::npos);
}

// Every code a table lacks (the e' method's included, where the case reads e') raises subscript
// out of range (9) wherever the record's codes are looked up, its text naming the list and the
// code; a case that reads no e' (a rigid pipe) is not stopped by its method's code.
TEST(UnknownListCodes, EveryCodeATableLacksRaisesNamingTheListAndTheCode) {
  for (const testing::UnknownCode& row : testing::unknownListCodes()) {
    DesignData d;
    row.setInto(d);
    try {
      requireKnownListCodes(d, true);
      ADD_FAILURE() << row.named << " was found";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kOutOfRange) << row.named;
      EXPECT_EQ(e.description(), row.named);
    }
  }
  EXPECT_EQ(findReactionModulusMethod(testing::lackedMethodCode()), nullptr);
  EXPECT_NO_THROW(requireKnownListCodes(DesignData{}, true));
  DesignData rigid;
  rigid.hanryokuKeisuHoho = testing::lackedMethodCode();
  EXPECT_NO_THROW(requireKnownListCodes(rigid, false));
}

}  // namespace
}  // namespace tovakin::app
