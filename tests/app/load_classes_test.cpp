// The fixed lists of the design record: each entry once, each load and impact a place of its own
// in the settings.
#include "app/load_classes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/condition_lists.h"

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

}  // namespace
}  // namespace tovakin::app
