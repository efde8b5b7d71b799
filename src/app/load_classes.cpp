/*
 * Holds the truck and bulldozer class tables as constant arrays, hands them out in list order as
 * spans, and finds the row of a stored code by passing a table and its list name to rowOfCode.
 * Each truck row also points at its β member of CalcSettings.
 */
#include "app/load_classes.h"

#include <array>

#include "app/code_table.h"

namespace tovakin::app {

namespace {

using S = CalcSettings;

// korinKaju holds the loads in this order; element 4 is the T-0 entry of no truck.
constexpr std::array kTrucks = {
    TruckClass{25.0, "T-25", 0, &S::betaT25},     TruckClass{20.0, "T-20", 1, &S::betaT25Igai},
    TruckClass{14.0, "T-14", 2, &S::betaT25Igai}, TruckClass{10.0, "T-10", 3, &S::betaT25Igai},
    TruckClass{kNoLoadClass, "なし", 4, &S::betaT25Igai},
};

// The なし row carries no load index, so no buruKaju entry stands for it; the five ton classes index
// entries 0 to 4.
constexpr std::array kBulldozers = {
    BulldozerClass{3.0, "3ton級", 0},   BulldozerClass{6.0, "6ton級", 1},   BulldozerClass{8.0, "8ton級", 2},
    BulldozerClass{11.0, "11ton級", 3}, BulldozerClass{15.0, "15ton級", 4}, BulldozerClass{kNoLoadClass, "なし", std::nullopt},
};

}  // namespace

std::span<const TruckClass> truckClasses() { return kTrucks; }
std::span<const BulldozerClass> bulldozerClasses() { return kBulldozers; }

const TruckClass& truckClass(double code) { return rowOfCode(truckClasses(), code, kTruckListName); }
const BulldozerClass& bulldozerClass(double code) { return rowOfCode(bulldozerClasses(), code, kBulldozerListName); }

}  // namespace tovakin::app
