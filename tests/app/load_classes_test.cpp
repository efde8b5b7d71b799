// The fixed lists of the design record: each entry once, each load and impact a place of its own
// in the settings, and a code no table has raised by name.
#include "app/load_classes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/condition_lists.h"
#include "platform/error_box.h"
#include "support/unknown_codes.h"

namespace tovakin::app {
namespace {

TEST(LoadClasses, EachClassHasOneCodeAndALoadOfItsOwn) {
  const auto walk = [](auto classes, std::size_t loads, auto lookup) {
    std::set<std::optional<std::size_t>> places;
    for (const auto& c : classes) {
      EXPECT_EQ(&lookup(c.code), &c) << c.text;  // the first row of its code is itself
      EXPECT_TRUE(places.insert(c.load).second && std::optional<std::size_t>(c.load).value_or(0) < loads) << c.text;
    }
  };
  const CalcSettings s;
  walk(truckClasses(), s.korinKaju.size(), truckClass);
  walk(bulldozerClasses(), s.buruKaju.size(), bulldozerClass);
}

}  // namespace
}  // namespace tovakin::app

namespace tovakin::app {
namespace {

// The burial, support and road tables: each code once, each road its own impact coefficients.
TEST(ConditionLists, EachEntryHasOneCodeAndEachRoadItsOwnImpact) {
  const auto walk = [](auto rows, auto lookup) {
    for (const auto& row : rows) EXPECT_EQ(&lookup(row.code), &row) << row.text;
  };
  walk(burialForms(), burialForm);
  walk(supportForms(), supportForm);
  walk(roadStates(), roadState);
  std::set<std::size_t> impacts;
  for (const RoadState& road : roadStates())
    EXPECT_TRUE(impacts.insert(road.impact).second && road.impact < CalcSettings{}.shogekiKeisu.size()) << road.text;
}

// A code no table has, a fraction and NaN included, raises (9) naming the list and the code.
TEST(ConditionLists, ACodeNoTableHasRaisesNamingTheListAndTheCode) {
  for (const testing::UnknownCode& row : testing::unknownListCodes()) {
    DesignData d;  // every list at its first entry
    requireKnownListCodes(d);
    d.*row.field = row.code;
    try {
      requireKnownListCodes(d);
      ADD_FAILURE() << row.named;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), platform::err::kOutOfRange) << row.named;
      EXPECT_EQ(e.description(), row.named);
    }
  }
}

}  // namespace
}  // namespace tovakin::app
