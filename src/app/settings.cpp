#include "app/settings.h"

#include <cmath>
#include <optional>
#include <utility>

#include "app/app_state.h"
#include "app/input_limits.h"
#include "app/layer.h"
#include "app/number_format.h"
#include "app/recent_files.h"
#include "app/settings_limits.h"
#include "app/std_io.h"
#include "platform/cp932.h"
#include "platform/error_box.h"
#include "platform/file_system.h"
#include "platform/private_profile.h"

namespace tovakin::app {

CalcSettings g_calcSettings;
CalcSettings g_calcSettingsDefault;

CalcSettings builtInCalcSettings() {
  CalcSettings s;
  s.fujoKentoAnzenritu = 1.2;
  s.tuchiTanniJuryo = 18;
  s.howadoTanniJuryo = 20;
  s.mizuTanniJuryo = 9.8;
  s.naibuMasatukaku = 30;
  s.korinKaju = {100, 78, 55, 39, 0, 0};
  s.betaT25 = 0.9;
  s.betaT25Igai = 1;
  s.kajuBunpukaku = 45;
  s.sharyoSenyuHaba = 2.75;
  // Columns 0°, 30°, 60°, 90°, 120°, 180°; the 360° column has no values.
  s.shijikakuKeisu = {{{0.110, 0.107, 0.215},
                       {0.108, 0.104, 0.208},
                       {0.103, 0.096, 0.191},
                       {0.096, 0.085, 0.169},
                       {0.089, 0.075, 0.149},
                       {0.083, 0.065, 0.131},
                       {0.0, 0.0, 0.0}}};
  s.shogekiKeisu = {{{0.4, 0.3, 0.2}, {0.3, 0.2, 0.1}}};
  s.buruKaju = {{{32.3, 0.30, 0.0}, {45.1, 0.35, 0.0}, {47, 0.41, 0.0}, {56.8, 0.46, 0.0}, {58.8, 0.51, 0.0}}};
  s.kajuA = 0.2;
  s.buruBunpukaku = 45;
  return s;
}

namespace {

constexpr const char* kSafetyFactorReason = "安全率が1未満では、浮力が抵抗を上回っても浮き上がらないと判定されます。";

using enum SettingsAllowed;
constexpr SettingsLimit kSoil = {Positive, true, -kSettingsUnbounded, nullptr, kHeaviestSoil, kHeavySoilReason};
constexpr SettingsLimit kWater = {Positive, true, kLightestWater, kLightWaterReason, kHeaviestWater, kHeavyWaterReason};
constexpr SettingsLimit kPositive = {};
constexpr SettingsLimit kNotNegative = {NotNegative};
constexpr SettingsLimit kAngle = {Angle};
constexpr SettingsLimit kSafetyFactor = {Positive, true, 1.0, kSafetyFactorReason};
// No truck: 0, and any other load is named; its magnitude is measured against the heaviest truck.
constexpr SettingsLimit kNoTruck = {NotNegative, true, -kSettingsUnbounded, nullptr, kSettingsUnbounded, nullptr, nullptr,
                                    kSettingsUnbounded, "後輪荷重T25"};

std::vector<SettingsKey> buildKeys() {
#define TOVAKIN_KEY(name, expr, limit) SettingsKey{name, [](CalcSettings& s) -> double& { return s.expr; }, limit}
  std::vector<SettingsKey> keys = {
      TOVAKIN_KEY("土の単位体積重量", tuchiTanniJuryo, kSoil),
      TOVAKIN_KEY("水の単位体積重量", mizuTanniJuryo, kWater),
      TOVAKIN_KEY("飽和土単位体積重量", howadoTanniJuryo, kSoil),
      TOVAKIN_KEY("後輪荷重T25", korinKaju[0], kPositive),
      TOVAKIN_KEY("後輪荷重T20", korinKaju[1], kPositive),
      TOVAKIN_KEY("後輪荷重T14", korinKaju[2], kPositive),
      TOVAKIN_KEY("後輪荷重T10", korinKaju[3], kPositive),
      TOVAKIN_KEY("後輪荷重T0", korinKaju[4], kNoTruck),
      TOVAKIN_KEY("βT25時", betaT25, kPositive),
      TOVAKIN_KEY("βT25以外時", betaT25Igai, kPositive),
      TOVAKIN_KEY("衝撃係数未舗装A", shogekiKeisu[0].a, kNotNegative),
      TOVAKIN_KEY("衝撃係数未舗装B", shogekiKeisu[0].b, kNotNegative),
      TOVAKIN_KEY("衝撃係数未舗装C", shogekiKeisu[0].c, kNotNegative),
      TOVAKIN_KEY("衝撃係数舗装A", shogekiKeisu[1].a, kNotNegative),
      TOVAKIN_KEY("衝撃係数舗装B", shogekiKeisu[1].b, kNotNegative),
      TOVAKIN_KEY("衝撃係数舗装C", shogekiKeisu[1].c, kNotNegative),
      TOVAKIN_KEY("荷重分布角", kajuBunpukaku, kAngle),
      TOVAKIN_KEY("内部摩擦角", naibuMasatukaku, kAngle),
      TOVAKIN_KEY("車両占有幅", sharyoSenyuHaba, kPositive),
      TOVAKIN_KEY("浮上検討安全率", fujoKentoAnzenritu, kSafetyFactor),
      // The support-angle coefficients K, Ko and Kp by angle.
      TOVAKIN_KEY("K0", shijikakuKeisu[0][0], kPositive),
      TOVAKIN_KEY("K30", shijikakuKeisu[1][0], kPositive),
      TOVAKIN_KEY("K60", shijikakuKeisu[2][0], kPositive),
      TOVAKIN_KEY("K90", shijikakuKeisu[3][0], kPositive),
      TOVAKIN_KEY("K120", shijikakuKeisu[4][0], kPositive),
      TOVAKIN_KEY("K180", shijikakuKeisu[5][0], kPositive),
      TOVAKIN_KEY("Ko0", shijikakuKeisu[0][1], kPositive),
      TOVAKIN_KEY("Ko30", shijikakuKeisu[1][1], kPositive),
      TOVAKIN_KEY("Ko60", shijikakuKeisu[2][1], kPositive),
      TOVAKIN_KEY("Ko90", shijikakuKeisu[3][1], kPositive),
      TOVAKIN_KEY("Ko120", shijikakuKeisu[4][1], kPositive),
      TOVAKIN_KEY("Ko180", shijikakuKeisu[5][1], kPositive),
      TOVAKIN_KEY("Kp0", shijikakuKeisu[0][2], kPositive),
      TOVAKIN_KEY("Kp30", shijikakuKeisu[1][2], kPositive),
      TOVAKIN_KEY("Kp60", shijikakuKeisu[2][2], kPositive),
      TOVAKIN_KEY("Kp90", shijikakuKeisu[3][2], kPositive),
      TOVAKIN_KEY("Kp120", shijikakuKeisu[4][2], kPositive),
      TOVAKIN_KEY("Kp180", shijikakuKeisu[5][2], kPositive),
  };
#undef TOVAKIN_KEY
  // A magnitude no case has: a hundred times the built-in value (or the scale's).
  CalcSettings builtIn = builtInCalcSettings();
  const auto builtInOf = [&](std::string_view key) -> double {
    for (const SettingsKey& k : keys)
      if (key == k.key) return k.member(builtIn);
    raiseNotFound(key);
  };
  for (SettingsKey& k : keys) k.limit.most = kSettingsMagnitudeFactor * builtInOf(k.limit.scale ? k.limit.scale : k.key);
  return keys;
}

std::vector<SettingsRefused> g_refused;

}  // namespace

const std::vector<SettingsKey>& settingsKeys() {
  static const std::vector<SettingsKey> keys = buildKeys();
  return keys;
}

const std::vector<SettingsRefused>& settingsRefused() { return g_refused; }

std::string settingsFilePath() { return g_app.g_appPath + kSettingsFileName; }

namespace {

// Creates the file empty when the directory search does not find it; a failure is raised with
// the number of its cause and names the file.
void ensureFile(const std::string& file) {
  if (fileExists(file)) return;
  if (WriteResult created = createEmptyFileIfMissing(file); !created) raiseWriteError(created, file);
}

// A file larger than any settings file is neither read nor written: the runtime ran out of
// memory on what it could not hold, and so does this message. It says how to go on: with the
// file moved aside, Retry reads or writes a new one.
[[noreturn]] void raiseTooLarge(const std::string& file) {
  raiseError(err::kOutOfMemory, errorDescription(err::kOutOfMemory) + "（設定ファイル '" + file + "' は " +
                                    std::to_string(kProfileMaxBytes >> 20) +
                                    " MB を超えているため、読み書きできません。このファイルを別の場所へ移すか"
                                    "削除してから、[再試行] を押して下さい。）");
}

// The settings file read once.
Profile loadIni(const std::string& file) {
  std::optional<Profile> profile = profileLoad(file);
  if (!profile) raiseTooLarge(file);
  return std::move(*profile);
}

// Why a key's value cannot be the constant it sets: a value that is no number or beyond a double
// (the runtime's error), one no calculation can take or a magnitude no case has (as the options
// dialog refuses it); nullopt, with the value in `out`, when it can.
std::optional<std::string> refusalOf(const SettingsKey& k, const std::string& value, double& out) {
  try {
    out = numberFromText(myTrim(value));
  } catch (const RuntimeError& e) {
    return errorDescription(e.number());
  }
  if (std::string why = settingsRefusal(k.limit, k.key, out); !why.empty()) return why;
  return std::nullopt;
}

}  // namespace

void myAppSetting() {
  g_calcSettings = builtInCalcSettings();
  g_calcSettingsDefault = g_calcSettings;
  APP初期値ファイルの読み込み();
}

void APP初期値ファイルの作成() {
  guardStep("APP初期値ファイルの作成", [] {
    CalcSettings builtIn = builtInCalcSettings();
    std::string bytes = "[" + std::string(kSettingsSection) + "]\r\n";
    for (const SettingsKey& k : settingsKeys())
      bytes += toCp932(k.key) + "=" + formatGeneral(k.member(builtIn)) + "\r\n";
    const std::string path = settingsFilePath();
    if (WriteResult written = writeFileAtomically(path, bytes); !written) raiseWriteError(written, path);
  });
}

void APP初期値ファイルの読み込み() {
  const char* label = "APP初期値ファイルの読み込み";
  const std::string path = settingsFilePath();
  Profile ini;
  guardStep("myINIRead", [&] { ensureFile(path); });
  guardStep(label, [&] { ini = loadIni(path); });
  g_refused.clear();
  for (const SettingsKey& k : settingsKeys()) {
    const std::string s = ini.value(kSettingsSection, k.key, kIniValueMaxBytes);
    double& member = k.member(g_calcSettings);
    member = k.member(g_calcSettingsDefault);
    if (s.empty()) continue;
    double value = 0.0;
    // A number of more digits than a double keeps is named in its short form, never digit by digit.
    if (std::optional<std::string> why = refusalOf(k, s, value))
      g_refused.push_back({k.key, std::fabs(value) >= kShortFormMagnitude ? formatGeneral(value) : s, std::move(*why)});
    else
      member = value;
  }
  for (std::size_t i = 0; i < g_recentFiles.size(); ++i)
    g_recentFiles[i] = pathOnDiskFromCp932(ini.value(kSettingsSection, "FILE" + std::to_string(i), kIniPathMaxBytes));
}

void APP初期値ファイルの書き込み() {
  const char* label = "APP初期値ファイルの書き込み";
  ProfileEntries entries;
  for (const SettingsKey& k : settingsKeys()) {
    std::string text;
    if (!guardStep(label, [&] { text = formatGeneral(k.member(g_calcSettings)); })) continue;
    entries.emplace_back(k.key, std::move(text));
  }
  if (!entries.empty()) myINIWriteKeys(settingsFilePath(), kSettingsSection, entries, label);
}

std::string myINIRead(const std::string& file, const std::string& section, const std::string& key,
                      std::size_t maxBytes) {
  std::string value;
  guardStep("myINIRead", [&] { ensureFile(file); });
  guardStep("myINIRead", [&] { value = loadIni(file).value(section, key, maxBytes); });
  return value;
}

void myINIWrite(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value) {
  myINIWriteKeys(file, section, {{key, value}}, "myINIWrite");
}

bool myINIWriteKeys(const std::string& file, const std::string& section, const ProfileEntries& entries,
                    const std::string& label, const std::string& note) {
  // The note replaces the cause's detail, which would name the file a second time; the advice
  // about an oversized file stays.
  const auto noted = [&](auto&& step) {
    return [&, step] {
      try {
        step();
      } catch (const RuntimeError& e) {
        if (note.empty()) throw;
        const std::string& own = e.number() == err::kOutOfMemory ? e.description() : std::string();
        raiseError(e.number(), (own.empty() ? errorDescription(e.number()) : own) + "（" + note + "）");
      }
    };
  };
  if (!guardStep(label, noted([&] { ensureFile(file); }))) return false;  // one cause, one box
  return guardStep(label, noted([&] {
    WriteResult written = profileWrite(file, section, entries);
    if (!written && written.error() == kProfileTooLarge) raiseTooLarge(file);
    if (!written) raiseWriteError(written, file);
  }));
}

}  // namespace tovakin::app
