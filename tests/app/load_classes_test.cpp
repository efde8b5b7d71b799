// The fixed lists of the design record: each entry once, each load and impact a place of its own
// in the settings.
#include "app/load_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "app/condition_lists.h"
#include "app/settings.h"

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

// Each class's load stands where the program keeps one: a truck's rear-wheel load in a slot that
// TOVAKIN.INI keeps (the options dialog sets those of the classes with a load), each road state's
// impact coefficients likewise, a bulldozer's
// track load and width in a slot with built-in values. A class pointing elsewhere would be
// calculated with no load while the report names it.
TEST(LoadClasses, EachLoadStandsInASlotTheProgramKeeps) {
  CalcSettings probe;
  for (const TruckClass& truck : truckClasses()) {
    const bool kept = truck.load < probe.korinKaju.size() &&
                      std::any_of(settingsKeys().begin(), settingsKeys().end(), [&](const SettingsKey& k) {
                        return &k.member(probe) == &probe.korinKaju[truck.load];
                      });
    EXPECT_TRUE(kept) << truck.text << ": korinKaju[" << truck.load << "] has no key";
  }
  // Each road state's impact coefficients, one for each cover depth.
  for (const RoadState& road : roadStates()) {
    if (road.impact >= probe.shogekiKeisu.size()) {
      ADD_FAILURE() << road.text << ": shogekiKeisu[" << road.impact << "] does not exist";
      continue;
    }
    ValueABC& impact = probe.shogekiKeisu[road.impact];
    for (double* coefficient : {&impact.a, &impact.b, &impact.c}) {
      const bool kept = std::any_of(settingsKeys().begin(), settingsKeys().end(),
                                    [&](const SettingsKey& k) { return &k.member(probe) == coefficient; });
      EXPECT_TRUE(kept) << road.text << ": an impact coefficient of shogekiKeisu[" << road.impact << "] has no key";
    }
  }
  const CalcSettings builtIn = builtInCalcSettings();
  for (const BulldozerClass& dozer : bulldozerClasses()) {
    if (!dozer.load) continue;
    const std::size_t slot = *dozer.load;
    EXPECT_TRUE(slot < builtIn.buruKaju.size() && builtIn.buruKaju[slot].a > 0 && builtIn.buruKaju[slot].b > 0)
        << dozer.text << ": buruKaju[" << slot << "] holds no load";
  }
}

}  // namespace
}  // namespace tovakin::app
