#include "dialogs/options_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/number_format.h"
#include "app/settings.h"

namespace tovakin::gui {
namespace {

// Where a binding's member lives in a record: two bindings of one member give the same offset.
std::ptrdiff_t offsetOf(double& (*member)(CalcSettings&)) {
  static CalcSettings probe;
  return reinterpret_cast<const char*>(&member(probe)) - reinterpret_cast<const char*>(&probe);
}

TEST(OptionsTable, EachBoxShowsTheMemberOfItsIniKeyWithItsBuiltInValue) {
  std::set<std::ptrdiff_t> members;
  for (int i = 0; i < kOptionsBoxCount; ++i) {
    const OptionsBox& box = optionsBoxes()[static_cast<std::size_t>(i)];
    const app::SettingsKey* key = nullptr;
    for (const app::SettingsKey& k : app::settingsKeys())
      if (std::strcmp(k.key, box.iniKey) == 0) key = &k;
    ASSERT_NE(key, nullptr) << "box " << i;
    EXPECT_EQ(offsetOf(box.member), offsetOf(key->member)) << "box " << i << " " << box.iniKey;
    members.insert(offsetOf(box.member));
  }
  EXPECT_EQ(members.size(), static_cast<std::size_t>(kOptionsBoxCount));  // no member shown twice
  const CalcSettings s = app::builtInCalcSettings();
  const std::pair<int, const char*> shown[] = {{0, "18.00"},  {1, "20.00"}, {2, "9.80"}, {3, "45"},    {4, "2.75"},
                                               {5, "100.00"}, {8, "39.00"}, {9, "0.90"}, {10, "1.00"}, {11, "30"},
                                               {12, "1.2"},   {31, "0.4"},  {33, "0.2"}, {36, "0.1"}};
  for (const auto& [box, text] : shown) EXPECT_EQ(optionsBoxText(s, box), text) << "box " << box;
  // Box 13 + i is K at the i-th angle, 19 + i Ko, 25 + i Kp: a transposed grid shows 0.107 in 14.
  const char* grid[3][6] = {{"0.110", "0.108", "0.103", "0.096", "0.089", "0.083"},
                            {"0.107", "0.104", "0.096", "0.085", "0.075", "0.065"},
                            {"0.215", "0.208", "0.191", "0.169", "0.149", "0.131"}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 6; ++col) EXPECT_EQ(optionsBoxText(s, 13 + 6 * row + col), grid[row][col]) << row << col;
}

TEST(OptionsTable, ReadingStoresEveryBoxAsShownOrNothingWhenOneHoldsNoNumber) {
  CalcSettings data = app::builtInCalcSettings();
  data.korinKaju[4] = 7;  // members without a box
  data.shijikakuKeisu[6] = {0.5, 0.6, 0.7};
  data.kajuA = 0.25;
  data.shijikakuKeisu[3][1] = 0.1234;  // more decimals than its box shows
  std::array<std::string, kOptionsBoxCount> texts;
  for (int i = 0; i < kOptionsBoxCount; ++i) texts[static_cast<std::size_t>(i)] = optionsBoxText(data, i);
  const CalcSettings before = data;
  for (const char* bad : {" ", "abc", "12,5", "inf", "nan", "1e999"}) {
    auto wrong = texts;
    wrong[1] = bad;
    wrong[2] = "x";  // read before box 1: the one reported
    EXPECT_EQ(optionsForm2Data(wrong, data), 2) << bad;
    wrong[2] = "9.80";
    EXPECT_EQ(optionsForm2Data(wrong, data), 1) << bad;
    EXPECT_EQ(data, before) << bad;
  }
  texts[28] = "0.170";  // Kp at 90°
  texts[33] = "";       // an emptied box stores 0
  ASSERT_EQ(optionsForm2Data(texts, data), std::nullopt);
  CalcSettings expected = before;
  expected.shijikakuKeisu[3][2] = 0.17;
  expected.shogekiKeisu[0].c = 0;
  expected.shijikakuKeisu[3][1] = 0.123;
  EXPECT_EQ(data, expected);
}

TEST(OptionsTable, ConstantsThatMakeAResultMeaninglessAreRefusedByTheirBox) {
  EXPECT_EQ(optionsRefusal(app::builtInCalcSettings()), std::nullopt);
  struct Row {
    const char* what;
    void (*set)(CalcSettings&);
    std::optional<int> box;
    const char* message;
  };
  const Row rows[] = {
      {"soil 0", [](CalcSettings& s) { s.tuchiTanniJuryo = 0; }, 0, "土の単位体積重量を0以下にすることは出来ません。"},
      {"water < 0", [](CalcSettings& s) { s.mizuTanniJuryo = -9.8; }, 2, "水の単位体積重量を0以下にすることは出来ません。"},
      {"saturated NaN", [](CalcSettings& s) { s.howadoTanniJuryo = std::nan(""); }, 1,
       "飽和土単位体積重量を0以下にすることは出来ません。"},
      {"wheel T-25 0", [](CalcSettings& s) { s.korinKaju[0] = 0; }, 5, "後輪荷重(T-25)を0以下にすることは出来ません。"},
      {"wheel T-10 < 0", [](CalcSettings& s) { s.korinKaju[3] = -1; }, 8, "後輪荷重(T-10)を0以下にすることは出来ません。"},
      {"width 0 (divides)", [](CalcSettings& s) { s.sharyoSenyuHaba = 0; }, 4, "車両占有幅を0以下にすることは出来ません。"},
      {"beta 0", [](CalcSettings& s) { s.betaT25 = 0; }, 9, "断面力の低減係数β(T-25)を0以下にすることは出来ません。"},
      {"flotation S 0", [](CalcSettings& s) { s.fujoKentoAnzenritu = 0; }, 12, "浮上検討時の安全率(S)を0以下にすることは出来ません。"},
      {"K at 60° 0", [](CalcSettings& s) { s.shijikakuKeisu[2][0] = 0; }, 15, "設計支持角係数K(60°)を0以下にすることは出来ません。"},
      {"Kp at 180° < 0", [](CalcSettings& s) { s.shijikakuKeisu[5][2] = -0.1; }, 30,
       "設計支持角係数Kp(180°)を0以下にすることは出来ません。"},
      {"impact < 0", [](CalcSettings& s) { s.shogekiKeisu[1].b = -0.1; }, 35,
       "衝撃係数(舗装道路・1.5～2.5未満)を負の値にすることは出来ません。"},
      {"spread angle 0 (divides)", [](CalcSettings& s) { s.kajuBunpukaku = 0; }, 3, "荷重分布角を0以下にすることは出来ません。"},
      {"spread angle 90", [](CalcSettings& s) { s.kajuBunpukaku = 90; }, 3, "荷重分布角を90以上にすることは出来ません。"},
      {"friction angle 95", [](CalcSettings& s) { s.naibuMasatukaku = 95; }, 11, "内部摩擦角の標準値を90以上にすることは出来ません。"},
      {"width 1e308 (a 309-digit report)", [](CalcSettings& s) { s.sharyoSenyuHaba = 1e308; }, 4,
       "車両占有幅を275より大きくすることは出来ません。標準値の100倍を超える定数はありません。"},
      {"first in reading order", [](CalcSettings& s) { s.howadoTanniJuryo = 0, s.mizuTanniJuryo = 0; }, 2,
       "水の単位体積重量を0以下にすることは出来ません。"},
      // unusual values stand, and so do the members no box shows
      {"impact 0", [](CalcSettings& s) { s.shogekiKeisu = {}; }, std::nullopt, ""},
      {"heavy soil, steep angle", [](CalcSettings& s) { s.tuchiTanniJuryo = 100, s.kajuBunpukaku = 89.9; },
       std::nullopt, ""},
      {"no box", [](CalcSettings& s) { s.korinKaju[4] = 0, s.shijikakuKeisu[6] = {}, s.buruKaju[0].a = -1; },
       std::nullopt, ""},
  };
  for (const Row& row : rows) {
    CalcSettings s = app::builtInCalcSettings();
    row.set(s);
    const auto refusal = optionsRefusal(s);
    ASSERT_EQ(refusal.has_value(), row.box.has_value()) << row.what;
    if (!refusal) continue;
    EXPECT_EQ(refusal->box, *row.box) << row.what;
    EXPECT_EQ(refusal->message, row.message) << row.what;
  }
}

// Every box has a name, its one place in each order, and is guarded or an accepted slip with its
// reason; a guarded box lets its built-in value stand and asks about (or refuses) a tenth and ten
// times it. A box added without these fails here, named.
TEST(OptionsTable, EveryBoxIsGuardedAndHasItsPlaceInBothOrders) {
  const CalcSettings builtIn = app::builtInCalcSettings();
  std::map<int, int> readPlaces;
  for (int i = 0; i < kOptionsBoxCount; ++i) {
    const OptionsBox& box = optionsBoxes()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(std::string("box ") + std::to_string(i) + " " + box.iniKey + " " + box.name);
    EXPECT_FALSE(box.name.empty());
    EXPECT_TRUE(box.read >= 0 && box.read < kOptionsBoxCount && readPlaces.emplace(box.read, i).second)
        << "read place " << box.read << " (also box " << readPlaces[box.read] << ")";
    const auto& tab = optionsTabOrder();
    EXPECT_EQ(std::count(tab.begin(), tab.end(), i), 1) << "in the Tab order";
    const app::SettingsLimit& g = optionsLimit(box);
    const bool guarded = g.band || std::isfinite(g.floor) || std::isfinite(g.ceiling);
    EXPECT_NE(guarded, g.slip != nullptr) << "guarded, or an accepted slip with its reason: one of the two";
    EXPECT_EQ(std::isfinite(g.floor), g.floorReason != nullptr);
    EXPECT_EQ(std::isfinite(g.ceiling), g.ceilingReason != nullptr);
    if (!guarded) continue;
    const auto asked = [&](double factor) {
      CalcSettings s = builtIn;
      double& v = box.member(s);
      v *= factor;
      const auto refusal = optionsRefusal(s);
      if (refusal) return refusal->box == i;
      const auto questions = optionsQuestions(s);
      return questions.size() == 1 && questions[0].box == i && questions[0].message.starts_with(box.name + "は");
    };
    EXPECT_FALSE(asked(1.0));
    EXPECT_TRUE(asked(0.1));
    EXPECT_TRUE(asked(10.0));
    // a magnitude no case has is refused, not asked
    CalcSettings s = builtIn;
    box.member(s) *= app::kSettingsMagnitudeFactor * 1.01;
    EXPECT_EQ(optionsRefusal(s).value_or(OptionsRefusal{-1, ""}).box, i);
  }
  EXPECT_EQ(optionsReadOrder().size(), static_cast<std::size_t>(kOptionsBoxCount));
  // The Enter chains give the designed Tab order: page by page, as the boxes stand on screen.
  EXPECT_EQ(optionsTabOrder(), (std::vector<int>{0,  1,  2,  13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                 23, 24, 25, 26, 27, 28, 29, 30, 3,  4,  12, 11, 5,
                                                 6,  7,  8,  9,  10, 31, 32, 33, 34, 35, 36}));
}

// Each question names the box, its value as the box shows it (all its digits where the box would
// show it inside the bound), the bound it passes and the
// built-in value; the physical bounds are asked before the band.
TEST(OptionsTable, AConstantFarFromTheStandardsIsAskedByItsBox) {
  struct Row {
    const char* what;
    void (*set)(CalcSettings&);
    std::vector<std::pair<int, const char*>> asked;  // box and the question's first line
  };
  const Row rows[] = {
      {"flotation S 0.1 (0.12 typed)", [](CalcSettings& s) { s.fujoKentoAnzenritu = 0.1; },
       {{12, "浮上検討時の安全率(S)は0.1で、1.0未満です。"}}},
      // a value the box would show on the bound's safe side is written with all its digits
      {"flotation S 0.96", [](CalcSettings& s) { s.fujoKentoAnzenritu = 0.96; },
       {{12, "浮上検討時の安全率(S)は0.96で、1.0未満です。"}}},
      {"T-25 wheel 49.999", [](CalcSettings& s) { s.korinKaju[0] = 49.999; },
       {{5, "後輪荷重(T-25)は49.999で、標準値100.00の半分未満です。"}}},
      {"flotation S 12", [](CalcSettings& s) { s.fujoKentoAnzenritu = 12; },
       {{12, "浮上検討時の安全率(S)は12.0で、標準値1.2の2倍を超えています。"}}},
      {"T-25 wheel 10", [](CalcSettings& s) { s.korinKaju[0] = 10; },
       {{5, "後輪荷重(T-25)は10.00で、標準値100.00の半分未満です。"}}},
      {"K at 180° 0.008", [](CalcSettings& s) { s.shijikakuKeisu[5][0] = 0.008; },
       {{18, "設計支持角係数K(180°)は0.008で、標準値0.083の半分未満です。"}}},
      {"saturated soil 200", [](CalcSettings& s) { s.howadoTanniJuryo = 200; },
       {{1, "飽和土単位体積重量は200.00kN/m³で、25.00kN/m³を超えています。"}}},
      {"soil 190 and water 98, in reading order",
       [](CalcSettings& s) { s.tuchiTanniJuryo = 190, s.mizuTanniJuryo = 98; },
       {{0, "土の単位体積重量は190.00kN/m³で、25.00kN/m³を超えています。"},
        {2, "水の単位体積重量は98.00kN/m³で、10.50kN/m³を超えています。"}}},
      // within the band and the physical bounds: nothing asked
      {"at the bounds", [](CalcSettings& s) {
         s.fujoKentoAnzenritu = 1.0, s.tuchiTanniJuryo = 25, s.howadoTanniJuryo = 10, s.mizuTanniJuryo = 10.5;
         s.korinKaju[1] = 156, s.betaT25Igai = 0.5, s.kajuBunpukaku = 89;
       }, {}},
      {"no box", [](CalcSettings& s) { s.korinKaju[4] = 1000, s.buruKaju[0].a = 0, s.kajuA = 50; }, {}},
  };
  for (const Row& row : rows) {
    CalcSettings s = app::builtInCalcSettings();
    row.set(s);
    ASSERT_EQ(optionsRefusal(s), std::nullopt) << row.what;
    const auto questions = optionsQuestions(s);
    ASSERT_EQ(questions.size(), row.asked.size()) << row.what;
    for (std::size_t q = 0; q < questions.size(); ++q) {
      EXPECT_EQ(questions[q].box, row.asked[q].first) << row.what;
      EXPECT_EQ(questions[q].message.substr(0, questions[q].message.find("\r\n")), row.asked[q].second) << row.what;
      EXPECT_TRUE(questions[q].message.ends_with("\r\nこの値を採用しますか？")) << row.what;
    }
  }
  // A physical bound says why, then names the built-in value.
  CalcSettings s = app::builtInCalcSettings();
  s.howadoTanniJuryo = 200;
  EXPECT_EQ(optionsQuestions(s).at(0).message,
            "飽和土単位体積重量は200.00kN/m³で、25.00kN/m³を超えています。\r\n土は重いものでも約23kN/m³で、これより重い土はありません。\r\n"
            "標準値は20.00kN/m³です。\r\nこの値を採用しますか？");
}

// Every truck class with a load sets it in a box of its own, where the page names the class; a
// class whose load stands in a slot no box shows fails here, named.
TEST(OptionsTable, EveryTruckClassWithALoadHasItsBox) {
  std::set<int> boxes;
  for (const app::TruckClass& truck : app::truckClasses()) {
    if (truck.code == app::kNoLoadClass) continue;
    int box = -1;
    EXPECT_NO_THROW(box = rearWheelLoadBox(truck)) << truck.text;
    if (box < 0) continue;
    EXPECT_TRUE(boxes.insert(box).second) << truck.text;
    EXPECT_EQ(optionsBoxes()[static_cast<std::size_t>(box)].name, std::string("後輪荷重(") + truck.text + ")");
  }
}

// Every road state sets its three impact coefficients in boxes of their own, named by the state
// (each box's key is checked with every box's); a state whose coefficients no box shows (a third
// state added to the road table) fails here, named.
TEST(OptionsTable, EveryRoadStateHasItsImpactBoxes) {
  std::set<int> boxes;
  for (const app::RoadState& road : app::roadStates())
    for (int depth = 0; depth < 3; ++depth) {
      int box = -1;
      EXPECT_NO_THROW(box = impactBox(road, depth)) << road.text;
      if (box < 0) continue;
      EXPECT_TRUE(boxes.insert(box).second) << road.text;
      EXPECT_EQ(optionsBoxes()[static_cast<std::size_t>(box)].name.find(std::string("衝撃係数(") + road.text + "・"), 0u)
          << road.text;
    }
}

// Every control of a page, boxes included, inside its frame's designed size and clear of the
// others; each unit caption in its box's row, to the right of it.
TEST(OptionsTable, ThePagesControlsStayInsideTheirFrameAndApart) {
  struct Place {
    std::string what;
    int page, left, top, right, bottom;
  };
  std::vector<Place> places;
  for (int i = 0; i < kOptionsBoxCount; ++i) {
    const OptionsBox& b = optionsBoxes()[static_cast<std::size_t>(i)];
    places.push_back({"box " + std::to_string(i), b.page, b.left, b.top, b.left + kOptionsBoxWidth,
                      b.top + kOptionsBoxHeight});
  }
  int units = 0;
  for (const OptionsControl& c : optionsControls()) {
    if (c.page == kOnCommandBar) {
      EXPECT_LE(c.left + c.width, kOptionsBarWidth) << c.index;
      EXPECT_LE(c.top + c.height, kOptionsBarHeight) << c.index;
      continue;
    }
    places.push_back({std::string(c.name) + " " + std::to_string(c.index), c.page, c.left, c.top, c.left + c.width,
                      c.top + c.height});
    if (c.kind != OptionsKind::Unit) continue;
    const int box = std::array{0, 1, 2, 3, 4, 11}.at(static_cast<std::size_t>(units++));
    const OptionsBox& b = optionsBoxes()[static_cast<std::size_t>(box)];
    EXPECT_EQ(c.index, units - 1);
    EXPECT_EQ(std::make_pair(c.page, c.top), std::make_pair(b.page, b.top)) << "unit of box " << box;
    EXPECT_GT(c.left, b.left + kOptionsBoxWidth) << "unit of box " << box;
    EXPECT_STREQ(c.caption, b.unit) << "unit of box " << box;
  }
  EXPECT_EQ(units, 6);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& a = places[i];
    const OptionsPageDesign& page = optionsPages()[static_cast<std::size_t>(a.page)];
    EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= page.width && a.bottom <= page.height) << a.what;
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      const Place& b = places[j];
      const bool apart = a.page != b.page || a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
                         b.bottom <= a.top;
      EXPECT_TRUE(apart) << a.what << " overlaps " << b.what;
    }
  }
}

// The README's options paragraph states the table's bounds: the band, every physical bound in the
// order OK reads the boxes, and the magnitude refused.
TEST(OptionsTable, TheReadmeStatesTheBoundsOfTheTable) {
  std::ifstream file(TOVAKIN_SOURCE_DIR "/README.md");
  std::string line, bullet;
  while (std::getline(file, line) && !line.starts_with("- options dialog")) continue;
  for (bullet = line; std::getline(file, line) && line.starts_with("  ");) bullet += " " + line.substr(2);
  std::string physical;
  const auto item = [&](const OptionsBox& box, const char* side, double bound) {
    physical += (physical.empty() ? "" : "; ") + box.name + side + app::formatPattern(bound, box.pattern);
  };
  for (int i : optionsReadOrder()) {
    const OptionsBox& box = optionsBoxes()[static_cast<std::size_t>(i)];
    if (std::isfinite(optionsLimit(box).floor)) item(box, " below ", optionsLimit(box).floor);
    if (std::isfinite(optionsLimit(box).ceiling)) item(box, " above ", optionsLimit(box).ceiling);
  }
  for (const std::string& part : {std::string("half to twice its built-in value"), "(" + physical + ";",
                                  "above " + app::formatGeneral(app::kSettingsMagnitudeFactor) + " times"})
    EXPECT_NE(bullet.find(part), std::string::npos) << "README's options paragraph lacks: " << part << "\n" << bullet;
}

TEST(OptionsTable, TheLayoutFollowsTheWidestAndTallestFrame) {
  const OptionsLayout l =
      optionsLayout({{{5640, 1425}, {9120, 1755}, {5640, 3225}, {10800, 2505}, {5640, 3225}}}, 3615);
  EXPECT_EQ(l.frameWidth, 10800);
  EXPECT_EQ(std::make_pair(l.tabWidth, l.tabHeight), std::make_pair(11280, 4225));
  EXPECT_EQ(std::make_pair(l.formWidth, l.formHeight), std::make_pair(11520, 5225));
  EXPECT_EQ(std::make_pair(l.commandLeft, l.commandTop), std::make_pair(7665, 4465));
}

}  // namespace
}  // namespace tovakin::gui
