/*
 * Holds each calculation constant to its row in settingsKeys(). settingsRefusal says why a value
 * may not stand at all, settingsBeyond places a standing value against the row's floor, ceiling
 * and half-to-twice band, and settingsNotice joins both into the start-up's one message. A key
 * named in the refused list gets only its refusal line and is never also weighed against the band.
 */
#include "app/settings_limits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/input_limits.h"
#include "app/number_format.h"
#include "app/settings.h"
#include "platform/error_box.h"

namespace tovakin::app {
using enum SettingsAllowed;

// Linear search over the key rows; a key with no row falls through to raiseNotFound.
const SettingsLimit& settingsLimit(std::string_view key) {
  for (const SettingsKey& row : settingsKeys())
    if (key == row.key) return row.limit;
  raiseNotFound(key);
}

std::string settingsRefusal(const SettingsLimit& limit, const std::string& name, double value) {
  // Each test is negated (!(value > 0)), so a NaN fails the first test of every kind and is
  // refused with that message.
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
  // most defaults to infinity, so only rows with a set most refuse here; with built-in 18 and most
  // 1800, 1801 is refused.
  if (value > limit.most)
    return name + "を" + formatGeneral(limit.most) + "より大きくすることは出来ません。標準値の" +
           formatGeneral(kSettingsMagnitudeFactor) + "倍を超える定数はありません。";
  return {};
}

// Physical bounds come before the band; with built-in 10, 4.9 gives BelowHalf, 20.1 AboveTwice, 20
// Within.
SettingsBeyond settingsBeyond(const SettingsLimit& limit, double value, double builtIn) {
  if (value < limit.floor) return SettingsBeyond::BelowFloor;
  if (value > limit.ceiling) return SettingsBeyond::AboveCeiling;
  if (limit.band && value < builtIn / 2) return SettingsBeyond::BelowHalf;
  if (limit.band && value > builtIn * 2) return SettingsBeyond::AboveTwice;
  return SettingsBeyond::Within;
}

std::string settingsNotice(const std::string& file, const CalcSettings& settings,
                           const std::vector<SettingsRefused>& refused) {
  // Copies are needed because member returns a non-const reference.
  CalcSettings value = settings, builtIn = builtInCalcSettings();
  std::string lines;
  for (const SettingsKey& k : settingsKeys()) {
    const double b = k.member(builtIn);
    const std::string builtInText = "標準値 " + formatGeneral(b);
    const auto refusal = std::find_if(refused.begin(), refused.end(), [&](const SettingsRefused& r) { return r.key == k.key; });
    if (refusal != refused.end()) {
      lines += "\n・" + std::string(k.key) + "=" + refusal->value + "：" + refusal->why + "この値は使えません。" +
               builtInText + " を使います。";
      continue;
    }
    const SettingsLimit& limit = k.limit;
    const double v = k.member(value);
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
    lines += "\n・" + std::string(k.key) + "=" + formatGeneral(v) + "：" + passed + "ファイルの値を使います（" +
             builtInText + "）。";
  }
  // No lines means no notice, so the start-up shows no box.
  if (lines.empty()) return {};
  return "設定ファイル '" + file + "' の次の値は、使えないか、標準の定数から大きく外れています。入力の誤りと思われます。" +
         lines + "\n[ﾂｰﾙ]-[ｵﾌﾟｼｮﾝ] で確かめて下さい。";
}

}  // namespace tovakin::app
