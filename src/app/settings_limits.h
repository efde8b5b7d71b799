#pragma once
// The limits of the calculation constants, one row per numeric key of TOVAKIN.INI: what a
// constant may hold at all, and when its value is most likely a slip. The start-up reads the
// file through these rows and the options dialog refuses and asks about its boxes through them,
// so that a hand-edited file and the dialog are held to one rule.
//
// The constants are the standard's, so a value outside half to twice the built-in one is most
// likely a slip (a digit too many or too few); where physics bounds a constant more closely (a
// safety factor below 1, a soil heavier than any soil) that bound is asked first. Such a value is
// the user's to take: the dialog asks (いいえ keeps nothing), the start-up names it in one notice
// and uses it. A value no calculation can take (a unit weight, load or factor of 0 or less, an
// angle outside 0 to 90 degrees) or a magnitude no case has (more than 100 times the built-in
// value, which the report would print digit by digit) is refused: by the dialog, and where the
// file is read, naming the file and the key, the built-in value then standing.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/calc_settings.h"
#include "app/layer.h"

namespace tovakin::app {

inline constexpr double kSettingsUnbounded = std::numeric_limits<double>::infinity();
// A constant more than this many times its built-in value is a magnitude no case has.
inline constexpr double kSettingsMagnitudeFactor = 100.0;

// What a constant may hold at all. A unit weight, wheel load, reduction factor, safety factor,
// support-angle coefficient or vehicle width of 0 or less is refused (the calculation divides by
// some of them; a 0 in the others is an empty box and would pass a pipe on a load it never
// counted), a negative impact coefficient or no-truck load (0 is a real value), and a
// load-distribution or friction angle outside 0 to 90 degrees (exclusive).
enum class SettingsAllowed { Positive, NotNegative, Angle };

struct SettingsLimit {
  SettingsAllowed allowed = SettingsAllowed::Positive;
  bool band = true;                   // asked below half or above twice the built-in value
  double floor = -kSettingsUnbounded;  // asked below this
  const char* floorReason = nullptr;  // why a value below the floor is most likely a slip
  double ceiling = kSettingsUnbounded;  // asked above this
  const char* ceilingReason = nullptr;
  const char* slip = nullptr;  // an accepted slip: why the constant is taken as written, unasked
  // Refused above this: kSettingsMagnitudeFactor times the built-in value, or, for a constant
  // whose built-in value is 0, times that of the constant `scale` names (set by settingsKeys()).
  double most = kSettingsUnbounded;
  const char* scale = nullptr;
};

// The limits of a key of settingsKeys(); a key it lacks raises (9), naming the key.
const SettingsLimit& settingsLimit(std::string_view key);

// Why `value` may not stand at all, speaking of the constant as `name`; "" when it may. A value
// that is not a number never stands.
std::string settingsRefusal(const SettingsLimit& limit, const std::string& name, double value);

// Where a value stands against its row's questions: the physical bounds come first.
enum class SettingsBeyond { Within, BelowFloor, AboveCeiling, BelowHalf, AboveTwice };
SettingsBeyond settingsBeyond(const SettingsLimit& limit, double value, double builtIn);

// A key whose value the start-up refused: the value as the file has it, and why; the built-in
// value stands in its place.
struct SettingsRefused {
  std::string key;
  std::string value;
  std::string why;
};

// The one notice of the start-up: the settings file `file`, then one line per key, in the order
// of the keys, that `refused` names or whose value `settings` holds beyond its row: key=value,
// why, what is done with it (the built-in value used, or the file's) and the built-in value.
// "" when there is none.
std::string settingsNotice(const std::string& file, const CalcSettings& settings,
                           const std::vector<SettingsRefused>& refused = {});

}  // namespace tovakin::app
