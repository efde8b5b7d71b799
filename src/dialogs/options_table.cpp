#include "dialogs/options_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "app/load_classes.h"
#include "app/number_format.h"
#include "app/settings.h"
#include "app/std_io.h"
#include "platform/error_box.h"

namespace tovakin::gui {
namespace {

// Rows of the pages (twips from the frame's top) and the columns of the support-angle grid and
// of the impact-coefficient table.
constexpr int kRow0 = 240, kRow1 = 600, kRow2 = 960, kRow3 = 1320, kRow4 = 1680;
constexpr int kBoxColumn = 3360;    // pages 1 and 3
constexpr int kAngleColumn0 = 1800;  // 0°; each further angle 1200 to the right
constexpr int kImpactColumn0 = 7200;  // H < 1.5; each further column 1200 to the right
constexpr int kColumnStep = 1200;
constexpr int kImpactPavedRow = 1440;
constexpr int kGridRowStep = 360;

// Enter runs through the support-angle grid row by row and leaves its last box for OK.
constexpr int gridNext(int row, int col) { return row == 2 && col == 5 ? kEnterOk : 13 + 6 * row + col + 1; }

// The captions of the support-angle grid's columns and rows and of the impact table's columns
// and rows.
constexpr std::array<const char*, 6> kAngles = {"0°", "30°", "60°", "90°", "120°", "180°"};
constexpr std::array<const char*, 3> kGridRows = {"K", "Ko", "Kp"};
constexpr std::array<const char*, 3> kDepths = {"1.5未満", "1.5～2.5未満", "2.5以上"};

// The truck class whose rear-wheel load is korinKaju[load].
std::string truckOfLoad(std::size_t load) {
  for (const app::TruckClass& truck : app::truckClasses())
    if (truck.load == load) return truck.text;
  raiseNotFound("korinKaju[" + std::to_string(load) + "]");
}

// The road state whose impact coefficients are shogekiKeisu[impact].
std::string roadOfImpact(std::size_t impact) {
  for (const app::RoadState& road : app::roadStates())
    if (road.impact == impact) return road.text;
  raiseNotFound("shogekiKeisu[" + std::to_string(impact) + "]");
}

// The class with a reduction factor β of its own, and the caption of every other class's.
const std::string& ownBetaClass() {
  static const std::string text = [] {
    for (const app::TruckClass& truck : app::truckClasses())
      if (truck.beta == &CalcSettings::betaT25) return std::string(truck.text);
    raiseNotFound("betaT25");
  }();
  return text;
}
const std::string& otherBetaClasses() {
  static const std::string text = ownBetaClass() + "以外";
  return text;
}

}  // namespace

const std::array<OptionsBox, kOptionsBoxCount>& optionsBoxes() {
#define M(expr) [](CalcSettings& s) -> double& { return s.expr; }
  // The support-angle grid: the first index of shijikakuKeisu is the angle column, the second
  // the row (K, Ko, Kp); box 13 + i is K at column i, 19 + i Ko, 25 + i Kp. OK reads the grid
  // last, row by row.
#define K_BOX(row, col, key)                                                                          \
  OptionsBox {                                                                                        \
    kPageSupportAngle, "0.000", key, M(shijikakuKeisu[col][row]), gridNext(row, col),                 \
        kAngleColumn0 + kColumnStep * (col), kRow1 + kGridRowStep * (row), nullptr,                   \
        std::string("設計支持角係数") + kGridRows[row] + "(" + kAngles[col] + ")", 19 + 6 * (row) + (col) \
  }
  // OK reads the impact coefficients after the reduction factors, unpaved first.
#define IMPACT_BOX(road, member, col, key, next)                                                       \
  OptionsBox {                                                                                         \
    kPageLoads, "0.0", key, M(shogekiKeisu[road].member), next, kImpactColumn0 + kColumnStep * (col),  \
        (road) == 0 ? kRow2 : kImpactPavedRow, nullptr,                                                \
        "衝撃係数(" + roadOfImpact(road) + "・" + kDepths[col] + ")", 13 + 3 * (road) + (col)             \
  }
  const auto wheel = [](std::size_t load) { return "後輪荷重(" + truckOfLoad(load) + ")"; };
  static const std::array<OptionsBox, kOptionsBoxCount> boxes = {{
      /* 0 */ {kPageUnitWeights, "0.00", "土の単位体積重量", M(tuchiTanniJuryo), 1, kBoxColumn, kRow0, "kN/m^3",
               "土の単位体積重量", 0},
      /* 1 */ {kPageUnitWeights, "0.00", "飽和土単位体積重量", M(howadoTanniJuryo), 2, kBoxColumn, kRow1, "kN/m^3",
               "飽和土単位体積重量", 2},
      /* 2 */ {kPageUnitWeights, "0.00", "水の単位体積重量", M(mizuTanniJuryo), kEnterOk, kBoxColumn, kRow2, "kN/m^3",
               "水の単位体積重量", 1},
      /* 3 */ {kPageConditions, "0", "荷重分布角", M(kajuBunpukaku), 4, kBoxColumn, kRow0, "^o", "荷重分布角", 3},
      /* 4 */ {kPageConditions, "0.00", "車両占有幅", M(sharyoSenyuHaba), 12, kBoxColumn, kRow1, "m", "車両占有幅", 5},
      /* 5 */ {kPageLoads, "0.00", "後輪荷重T25", M(korinKaju[0]), 6, 1680, kRow1, nullptr, wheel(0), 7},
      /* 6 */ {kPageLoads, "0.00", "後輪荷重T20", M(korinKaju[1]), 7, 1680, kRow2, nullptr, wheel(1), 8},
      /* 7 */ {kPageLoads, "0.00", "後輪荷重T14", M(korinKaju[2]), 8, 1680, kRow3, nullptr, wheel(2), 9},
      /* 8 */ {kPageLoads, "0.00", "後輪荷重T10", M(korinKaju[3]), 9, 1680, kRow4, nullptr, wheel(3), 10},
      /* 9 */ {kPageLoads, "0.00", "βT25時", M(betaT25), 10, 4440, kRow1, nullptr,
               "断面力の低減係数β(" + ownBetaClass() + ")", 11},
      /* 10 */ {kPageLoads, "0.00", "βT25以外時", M(betaT25Igai), 31, 4440, kRow2, nullptr,
                "断面力の低減係数β(" + otherBetaClasses() + ")", 12},
      /* 11 */ {kPageConditions, "0", "内部摩擦角", M(naibuMasatukaku), kEnterOk, kBoxColumn, kRow3, "^o",
                "内部摩擦角の標準値", 4},
      /* 12 */ {kPageConditions, "0.0", "浮上検討安全率", M(fujoKentoAnzenritu), 11, kBoxColumn, kRow2, nullptr,
                "浮上検討時の安全率(S)", 6},
      /* 13 to 18 */ K_BOX(0, 0, "K0"), K_BOX(0, 1, "K30"), K_BOX(0, 2, "K60"),
      K_BOX(0, 3, "K90"), K_BOX(0, 4, "K120"), K_BOX(0, 5, "K180"),
      /* 19 to 24 */ K_BOX(1, 0, "Ko0"), K_BOX(1, 1, "Ko30"), K_BOX(1, 2, "Ko60"),
      K_BOX(1, 3, "Ko90"), K_BOX(1, 4, "Ko120"), K_BOX(1, 5, "Ko180"),
      /* 25 to 30 */ K_BOX(2, 0, "Kp0"), K_BOX(2, 1, "Kp30"), K_BOX(2, 2, "Kp60"),
      K_BOX(2, 3, "Kp90"), K_BOX(2, 4, "Kp120"), K_BOX(2, 5, "Kp180"),
      /* 31 to 33 */ IMPACT_BOX(0, a, 0, "衝撃係数未舗装A", 32), IMPACT_BOX(0, b, 1, "衝撃係数未舗装B", 33),
      IMPACT_BOX(0, c, 2, "衝撃係数未舗装C", 34),
      /* 34 to 36 */ IMPACT_BOX(1, a, 0, "衝撃係数舗装A", 35), IMPACT_BOX(1, b, 1, "衝撃係数舗装B", 36),
      IMPACT_BOX(1, c, 2, "衝撃係数舗装C", kEnterOk),
  }};
#undef IMPACT_BOX
#undef K_BOX
#undef M
  return boxes;
}

const std::array<OptionsPageDesign, kOptionsPageCount>& optionsPages() {
  static const std::array<OptionsPageDesign, kOptionsPageCount> pages = {{
      {"単位体積重量", "単位体積重量", 5640, 1425},
      {"設計支持角係数", "設計支持角", 9120, 1755},
      {"計算条件", "計算条件", 5640, 3225},
      {"荷重規格", "荷重規格", 10800, 2505},
      {"プログラムオプション", "プログラムオプション", 5640, 3225},
  }};
  return pages;
}

namespace {

constexpr int kLabelHeight = 255;
constexpr int kCaptionLeft = 120;                   // the labels in front of the rows
constexpr int kCaptionWidth = 3135;                 // pages 1 and 3
constexpr int kAngleCaptionWidth = 1560;            // page 2
constexpr int kLoadCaptionWidth = 1440;             // page 4
constexpr int kUnitLeft = 4560, kUnitWidth = 855, kUnitHeight = 255;
constexpr int kButtonWidth = 1095, kButtonHeight = 375;

}  // namespace

const app::SettingsLimit& optionsLimit(const OptionsBox& box) { return app::settingsLimit(box.iniKey); }

int rearWheelLoadBox(const app::TruckClass& truck) {
  CalcSettings probe;
  if (truck.load < probe.korinKaju.size())
    for (int i = 0; i < kOptionsBoxCount; ++i)
      if (&optionsBoxes()[static_cast<std::size_t>(i)].member(probe) == &probe.korinKaju[truck.load]) return i;
  raiseNotFound(std::string("後輪荷重(") + truck.text + ")");
}

int impactBox(const app::RoadState& road, int depth) {
  // The coefficients of the depth columns, left to right.
  constexpr std::array<double ValueABC::*, 3> kDepthMembers = {&ValueABC::a, &ValueABC::b, &ValueABC::c};
  static_assert(kDepthMembers.size() == kDepths.size());
  if (depth < 0 || depth >= static_cast<int>(kDepths.size())) raiseNotFound("衝撃係数の列 " + std::to_string(depth));
  const std::size_t column = static_cast<std::size_t>(depth);
  CalcSettings probe;
  if (road.impact < probe.shogekiKeisu.size()) {
    const double* member = &(probe.shogekiKeisu[road.impact].*kDepthMembers[column]);
    for (int i = 0; i < kOptionsBoxCount; ++i)
      if (&optionsBoxes()[static_cast<std::size_t>(i)].member(probe) == member) return i;
  }
  raiseNotFound(std::string("衝撃係数(") + road.text + "・" + kDepths[column] + ")");
}

namespace {

std::vector<OptionsControl> buildControls() {
  using enum OptionsKind;
  using enum OptionsText;
  std::vector<OptionsControl> v;
  // Label1 is one array across pages 1, 2 and 4, numbered in the order below.
  int label1 = 0;
  const auto label = [&](int page, const char* caption, int left, int top, int width, OptionsText text = Left,
                         int height = kLabelHeight) {
    v.push_back({"Label1", label1++, Label, page, left, top, width, height, caption, text});
  };
  const auto boxTop = [](int box) { return optionsBoxes()[static_cast<std::size_t>(box)].top; };

  // Page 1: the three unit weights.
  label(kPageUnitWeights, "土の単位体積重量", kCaptionLeft, kRow0, kCaptionWidth);
  label(kPageUnitWeights, "飽和土単位体積重量", kCaptionLeft, kRow1, kCaptionWidth);
  label(kPageUnitWeights, "水の単位体積重量", kCaptionLeft, kRow2, kCaptionWidth);

  // Page 2: K, Ko and Kp by the design support angle.
  label(kPageSupportAngle, "基礎の設計支持角", kCaptionLeft, kRow0, kAngleCaptionWidth);
  for (int col = 0; col < 6; ++col)
    label(kPageSupportAngle, kAngles[static_cast<std::size_t>(col)], kAngleColumn0 + kColumnStep * col, kRow0,
          kOptionsBoxWidth, Centred);
  for (int row = 0; row < 3; ++row)
    label(kPageSupportAngle, kGridRows[static_cast<std::size_t>(row)], kCaptionLeft, kRow1 + kGridRowStep * row,
          kAngleCaptionWidth);

  // Page 3: the calculation conditions, labels of their own array numbered like their boxes
  // (the friction angle's label is number 0), each in its box's row.
  const auto condition = [&](int index, int box, const char* caption, const char* tip) {
    v.push_back({"lblLabel", index, Label, kPageConditions, kCaptionLeft, boxTop(box), kCaptionWidth, kLabelHeight,
                 caption, Left, nullptr, tip});
  };
  condition(3, 3, "荷重分布角", "自動車荷重考慮時の荷重分布角を入力します。標準値は45°です。");
  condition(4, 4, "車両占有幅", "自動車荷重考慮時の車両占有幅を入力します。標準値は2.75です。");
  condition(12, 12, "浮上検討時の安全率(S)", "浮上検討時の安全率を入力します。標準は1.2です。");
  condition(0, 11, "内部摩擦角の標準値", nullptr);

  // Page 4: wheel loads, reduction factors and impact coefficients.
  label(kPageLoads, "荷重条件", kCaptionLeft, kRow0, kLoadCaptionWidth);
  // Each truck class's caption stands in the row of its rear-wheel load's box.
  for (const app::TruckClass& truck : app::truckClasses())
    if (truck.code != app::kNoLoadClass)
      label(kPageLoads, truck.text, kCaptionLeft, boxTop(rearWheelLoadBox(truck)), kLoadCaptionWidth);
  label(kPageLoads, "後輪荷重", 1680, kRow0, kOptionsBoxWidth, Centred);
  label(kPageLoads, "断面力の低減係数β", 2880, kRow0, 2655);
  label(kPageLoads, ownBetaClass().c_str(), 2880, boxTop(9), kLoadCaptionWidth);
  label(kPageLoads, otherBetaClasses().c_str(), 2880, boxTop(10), kLoadCaptionWidth);
  label(kPageLoads, "衝撃係数（自動車荷重） ｉ の標準値", 5640, kRow0, 5055);
  label(kPageLoads, "状態/土かぶり", 5640, kRow1, 1500);
  // The column headings stand a little left of their boxes, centred over them.
  for (int col = 0; col < 3; ++col)
    label(kPageLoads, kDepths[static_cast<std::size_t>(col)], kImpactColumn0 + kColumnStep * col - 52, kRow1,
          kColumnStep, Centred);
  label(kPageLoads, "未舗装道路", 5640, boxTop(31), 1500);
  // Two lines, broken between the words: a wrap would split the half-width katakana.
  label(kPageLoads, "ｺﾝｸﾘｰﾄおよび\nｱｽﾌｧﾙﾄ舗装道路", 5640, boxTop(34), 1500, TwoLines, 480);

  // Page 5: clearing the recent-file list.
  v.push_back({"cmdMRUClear", -1, Button, kPageProgram, 120, 240, 2415, 495, "ファイル履歴の削除(&D)"});
  v.push_back({"lblHistoryFileClearInfo", -1, Label, kPageProgram, 120, 840, 5175, 495,
               "ファイル読み込み履歴を削除する場合、このボタンを押してください。元には戻せません。", Wrapped});

  // The unit captions beside their boxes on pages 1 and 3.
  int unit = 0;
  for (int box : {0, 1, 2, 3, 4, 11}) {
    const OptionsBox& b = optionsBoxes()[static_cast<std::size_t>(box)];
    v.push_back({"picTanni", unit++, Unit, b.page, kUnitLeft, b.top, kUnitWidth, kUnitHeight, b.unit});
  }

  // OK, Cancel and Apply in picCommand.
  v.push_back({"cmdCommand", 0, Button, kOnCommandBar, 0, 0, kButtonWidth, kButtonHeight, "OK(&O)", Left, "1059"});
  v.push_back({"cmdCommand", 1, Button, kOnCommandBar, 1200, 0, kButtonWidth, kButtonHeight, "ｷｬﾝｾﾙ(&C)", Left, "1058"});
  v.push_back({"cmdCommand", 2, Button, kOnCommandBar, 2400, 0, kButtonWidth, kButtonHeight, "適用(&A)", Left, "1057"});
  return v;
}

}  // namespace

const std::vector<OptionsControl>& optionsControls() {
  static const std::vector<OptionsControl> controls = buildControls();
  return controls;
}

const std::vector<int>& optionsTabOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> v;
    const auto& boxes = optionsBoxes();
    const auto entered = [&](int box) {
      return std::any_of(boxes.begin(), boxes.end(), [&](const OptionsBox& b) { return b.next == box; });
    };
    for (int page = 0; page < kOptionsPageCount; ++page)
      for (int head = 0; head < kOptionsBoxCount; ++head) {
        if (boxes[static_cast<std::size_t>(head)].page != page || entered(head)) continue;
        // A chain longer than the table runs in a circle: the boxes it never reaches are left out.
        for (int box = head; box != kEnterOk && v.size() <= boxes.size();
             box = boxes[static_cast<std::size_t>(box)].next)
          v.push_back(box);
      }
    return v;
  }();
  return order;
}

const std::vector<int>& optionsReadOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> v(kOptionsBoxCount);
    std::iota(v.begin(), v.end(), 0);
    std::stable_sort(v.begin(), v.end(), [](int a, int b) {
      return optionsBoxes()[static_cast<std::size_t>(a)].read < optionsBoxes()[static_cast<std::size_t>(b)].read;
    });
    return v;
  }();
  return order;
}

std::string optionsBoxText(const CalcSettings& settings, int index) {
  const OptionsBox& box = optionsBoxes().at(static_cast<std::size_t>(index));
  CalcSettings copy = settings;
  const double v = box.member(copy);
  return formatForBox(std::isfinite(v) ? v : 0.0, box.pattern);
}

std::optional<double> optionsBoxValue(std::string_view text) {
  if (text.empty()) return 0.0;
  double v = 0.0;
  if (!parseDecimal(text, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> optionsForm2Data(const std::array<std::string, kOptionsBoxCount>& texts, CalcSettings& data) {
  CalcSettings work = data;
  for (int index : optionsReadOrder()) {
    const std::optional<double> v = optionsBoxValue(texts[static_cast<std::size_t>(index)]);
    if (!v) return index;
    optionsBoxes()[static_cast<std::size_t>(index)].member(work) = *v;
  }
  data = work;
  return std::nullopt;
}

namespace {

// The unit of a box as a message writes it ("kN/m^3" is "kN/m³", "^o" is "°").
std::string messageUnit(const char* markup) {
  std::string unit = markup ? markup : "";
  for (const auto& [from, to] : {std::pair{"^3", "³"}, std::pair{"^o", "°"}})
    if (const auto at = unit.find(from); at != std::string::npos) unit.replace(at, 2, to);
  return unit;
}

// The question about a box's value, or "" when its guard asks nothing. The physical bounds come
// first: they are the closer, and say why before they name the built-in value; the band names it
// at once.
std::string questionText(const OptionsBox& box, double value, double builtIn) {
  const app::SettingsLimit& limit = optionsLimit(box);
  const std::string unit = messageUnit(box.unit);
  const auto shown = [&](double v) { return formatPattern(v, box.pattern) + unit; };
  const auto physical = [&](const char* why) {
    return std::string(why ? why : "") + "\r\n標準値は" + shown(builtIn) + "です。";
  };
  std::string passed, reason;
  const app::SettingsBeyond beyond = app::settingsBeyond(limit, value, builtIn);
  // A value the pattern rounds back inside the bound (0.96 shown as 1.0, "below 1.0") is written
  // with all its digits, so that the question never contradicts itself.
  std::string valueText = formatForMessage(value, box.pattern);
  double valueShown = 0.0;
  if (readNumberText(valueText, valueShown) == NumberText::Number && app::settingsBeyond(limit, valueShown, builtIn) != beyond)
    valueText = formatGeneral(value);
  switch (beyond) {
    case app::SettingsBeyond::Within:
      return {};
    case app::SettingsBeyond::BelowFloor:
      passed = shown(limit.floor) + "未満です";
      reason = physical(limit.floorReason);
      break;
    case app::SettingsBeyond::AboveCeiling:
      passed = shown(limit.ceiling) + "を超えています";
      reason = physical(limit.ceilingReason);
      break;
    case app::SettingsBeyond::BelowHalf:
    case app::SettingsBeyond::AboveTwice:
      passed = "標準値" + shown(builtIn) + (value < builtIn / 2 ? "の半分未満です" : "の2倍を超えています");
      reason = "標準の定数から大きく外れた値は、入力の誤りと思われます。";
      break;
  }
  return box.name + "は" + valueText + unit + "で、" + passed + "。\r\n" + reason + "\r\nこの値を採用しますか？";
}

// A box's member in a record read only (the members are reached through their mutable accessors).
double valueOf(const OptionsBox& box, const CalcSettings& settings) {
  CalcSettings copy = settings;
  return box.member(copy);
}

}  // namespace

std::optional<OptionsRefusal> optionsRefusal(const CalcSettings& settings) {
  for (int index : optionsReadOrder()) {
    const OptionsBox& box = optionsBoxes()[static_cast<std::size_t>(index)];
    std::string why = app::settingsRefusal(optionsLimit(box), box.name, valueOf(box, settings));
    if (!why.empty()) return OptionsRefusal{index, std::move(why)};
  }
  return std::nullopt;
}

std::vector<OptionsQuestion> optionsQuestions(const CalcSettings& settings) {
  const CalcSettings builtIn = app::builtInCalcSettings();
  std::vector<OptionsQuestion> questions;
  for (int index : optionsReadOrder()) {
    const OptionsBox& box = optionsBoxes()[static_cast<std::size_t>(index)];
    std::string question = questionText(box, valueOf(box, settings), valueOf(box, builtIn));
    if (!question.empty()) questions.push_back({index, std::move(question)});
  }
  return questions;
}

bool historyClearEnabled(const std::array<std::string, 4>& recentFiles) {
  return std::any_of(recentFiles.begin(), recentFiles.end(), [](const std::string& f) { return !f.empty(); });
}

OptionsLayout optionsLayout(const std::array<std::pair<int, int>, kOptionsPageCount>& frames, int commandWidth) {
  std::optional<double> w = 0.0;
  std::optional<double> h = 0.0;
  for (const auto& [width, height] : frames) {
    w = UserMax(w, width);
    h = UserMax(h, height);
  }
  OptionsLayout l;
  l.frameWidth = static_cast<int>(*w);
  l.tabLeft = 120;
  l.tabTop = 120;
  l.tabWidth = static_cast<int>(*w) + 480;
  l.tabHeight = static_cast<int>(*h) + 1000;
  l.formWidth = l.tabWidth + 240;
  l.formHeight = l.tabHeight + 1000;
  l.commandLeft = l.tabWidth - commandWidth;
  l.commandTop = l.tabHeight + 240;
  return l;
}

OptionsLayout optionsLayout() {
  std::array<std::pair<int, int>, kOptionsPageCount> frames{};
  for (int page = 0; page < kOptionsPageCount; ++page) {
    const OptionsPageDesign& p = optionsPages()[static_cast<std::size_t>(page)];
    frames[static_cast<std::size_t>(page)] = {p.width, p.height};
  }
  return optionsLayout(frames, kOptionsBarWidth);
}

}  // namespace tovakin::gui
