#include "app/settings_limits.h"

#include <cmath>
#include <string>

#include "app/input_limits.h"
#include "app/number_format.h"
#include "app/settings.h"
#include "platform/error_box.h"

namespace tovakin::app {
namespace {

using enum SettingsAllowed;

constexpr const char* kSafetyFactorReason = "安全率が1未満では、浮力が抵抗を上回っても浮き上がらないと判定されます。";
constexpr const char* kHeavySoilReason = "これより重い土はありません。";
constexpr const char* kLightWaterReason = "水の単位体積重量は約9.8kN/m³で、これより軽い水はありません。";
constexpr const char* kHeavyWaterReason = "海水でも、これより重い水はありません。";

constexpr SettingsLimit soil(const char* key) {
  return {key, Positive, true, -kSettingsUnbounded, nullptr, kHeaviestSoil, kHeavySoilReason};
}
constexpr SettingsLimit positive(const char* key) { return {key}; }
constexpr SettingsLimit notNegative(const char* key) { return {key, NotNegative}; }
constexpr SettingsLimit angle(const char* key) { return {key, Angle}; }

// The constant a no-truck wheel load is measured against: its own built-in value is 0.
constexpr const char* kNoTruckLoad = "後輪荷重T0";
constexpr const char* kHeaviestTruckLoad = "後輪荷重T25";

std::vector<SettingsLimit> buildLimits() {
  std::vector<SettingsLimit> rows = {
      soil("土の単位体積重量"),
      {"水の単位体積重量", Positive, true, kLightestWater, kLightWaterReason, kHeaviestWater, kHeavyWaterReason},
      soil("飽和土単位体積重量"),
      positive("後輪荷重T25"),
      positive("後輪荷重T20"),
      positive("後輪荷重T14"),
      positive("後輪荷重T10"),
      notNegative(kNoTruckLoad),  // no truck: 0, and any other load is named
      positive("βT25時"),
      positive("βT25以外時"),
      notNegative("衝撃係数未舗装A"),
      notNegative("衝撃係数未舗装B"),
      notNegative("衝撃係数未舗装C"),
      notNegative("衝撃係数舗装A"),
      notNegative("衝撃係数舗装B"),
      notNegative("衝撃係数舗装C"),
      angle("荷重分布角"),
      angle("内部摩擦角"),
      positive("車両占有幅"),
      {"浮上検討安全率", Positive, true, 1.0, kSafetyFactorReason},
  };
  // The support-angle coefficients K, Ko and Kp by angle.
  for (const char* key : {"K0", "K30", "K60", "K90", "K120", "K180", "Ko0", "Ko30", "Ko60", "Ko90", "Ko120", "Ko180",
                          "Kp0", "Kp30", "Kp60", "Kp90", "Kp120", "Kp180"})
    rows.push_back(positive(key));
  const CalcSettings builtIn = builtInCalcSettings();
  const auto builtInOf = [&](std::string_view key) {
    for (const SettingsKey& k : settingsKeys()) {
      CalcSettings copy = builtIn;
      if (key == k.key) return k.member(copy);
    }
    raiseNotFound(key);
  };
  for (SettingsLimit& row : rows)
    row.most = kSettingsMagnitudeFactor *
               builtInOf(std::string_view(row.key) == kNoTruckLoad ? kHeaviestTruckLoad : row.key);
  return rows;
}

}  // namespace

const std::vector<SettingsLimit>& settingsLimits() {
  static const std::vector<SettingsLimit> rows = buildLimits();
  return rows;
}

const SettingsLimit& settingsLimit(std::string_view key) {
  for (const SettingsLimit& row : settingsLimits())
    if (key == row.key) return row;
  raiseNotFound(key);
}

std::string settingsRefusal(const SettingsLimit& limit, const std::string& name, double value) {
  switch (limit.allowed) {
    case Positive:
      if (!(value > 0)) return name + "を0以下にすることは出来ません。";
      break;
    case NotNegative:
      if (!(value >= 0)) return name + "を負の値にすることは出来ません。";
      break;
    case Angle:
      if (!(value > 0)) return name + "を0以下にすることは出来ません。";
      if (!(value < 90)) return name + "を90以上にすることは出来ません。";
      break;
  }
  if (value > limit.most)
    return name + "を" + formatGeneral(limit.most) + "より大きくすることは出来ません。標準値の" +
           formatGeneral(kSettingsMagnitudeFactor) + "倍を超える定数はありません。";
  return {};
}

SettingsBeyond settingsBeyond(const SettingsLimit& limit, double value, double builtIn) {
  if (value < limit.floor) return SettingsBeyond::BelowFloor;
  if (value > limit.ceiling) return SettingsBeyond::AboveCeiling;
  if (limit.band && value < builtIn / 2) return SettingsBeyond::BelowHalf;
  if (limit.band && value > builtIn * 2) return SettingsBeyond::AboveTwice;
  return SettingsBeyond::Within;
}

std::string settingsNotice(const std::string& file, const CalcSettings& settings) {
  CalcSettings value = settings, builtIn = builtInCalcSettings();
  std::string lines;
  for (const SettingsKey& k : settingsKeys()) {
    const SettingsLimit& limit = settingsLimit(k.key);
    const double v = k.member(value), b = k.member(builtIn);
    std::string passed;
    switch (settingsBeyond(limit, v, b)) {
      case SettingsBeyond::Within:
        continue;
      case SettingsBeyond::BelowFloor:
        passed = formatGeneral(limit.floor) + " 未満です。" + limit.floorReason;
        break;
      case SettingsBeyond::AboveCeiling:
        passed = formatGeneral(limit.ceiling) + " を超えています。" + limit.ceilingReason;
        break;
      case SettingsBeyond::BelowHalf:
        passed = "標準値の半分未満です。";
        break;
      case SettingsBeyond::AboveTwice:
        passed = "標準値の2倍を超えています。";
        break;
    }
    lines += "\n・" + std::string(k.key) + "=" + formatGeneral(v) + "（標準値 " + formatGeneral(b) + "）：" + passed;
  }
  if (lines.empty()) return {};
  return "設定ファイル '" + file + "' の次の値は、標準の定数から大きく外れています。入力の誤りと思われます。" + lines +
         "\nこれらの値をファイルのとおりに計算に使います。[ﾂｰﾙ]-[ｵﾌﾟｼｮﾝ] で確かめて下さい。";
}

}  // namespace tovakin::app
