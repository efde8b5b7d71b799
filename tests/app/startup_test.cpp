/*
 * Drives runStartup from a root folder of its own and checks what the start leaves behind: the
 * progress texts and their order, the settings file it creates or leaves alone, the working and
 * default settings, and the boxes it shows. runStartup takes a rebuild callback and, optionally, a
 * progress-text callback. It returns Ready, or WorkbookInUse when a lock file sits beside the
 * database workbook, and in that case stops before the settings are read. An Abort answer in an
 * error box ends the start with ProgramAborted.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cursor.h"
#include "app/foundation_fixture.h"
#include "app/input_limits.h"
#include "app/settings_limits.h"
#include "platform/file_system.h"
#include "support/recording_cursor.h"

namespace tovakin::app {
namespace {

using testing::readAll;
using testing::writeAll;

// Each test starts with the application folder pointed at root_ and both settings zeroed, so a
// test can tell whether the start loaded them: a stopped start leaves CalcSettings{} in place.
class StartupTest : public testing::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    setAppFolderOverride(root_);
    g_calcSettings = CalcSettings{};
    g_calcSettingsDefault = CalcSettings{};
  }
  // Records each switch of the busy cursor; a full start switches it on once and never off.
  testing::RecordingBusyCursor cursor_;
  // Passed as the rebuild callback where a test does not follow the rebuild.
  static void noRebuild() {}
};

TEST_F(StartupTest, AMissingSettingsFileIsCreatedAndLoaded) {
  std::vector<std::string> steps;
  // Progress texts and the rebuild go into one list, so the order shows the rebuild runs after the
  // database text and before the program-settings text.
  EXPECT_EQ(runStartup([&] { steps.push_back("rebuild"); }, [&](const std::string& text) { steps.push_back(text); }),
            StartupOutcome::Ready);
  EXPECT_EQ(steps, (std::vector<std::string>{"初期設定を行っています。しばらくお待ち下さい。",
                                             "作業ファイル設定を確認しています。しばらくお待ち下さい。",
                                             "データベース設定を行っています。しばらくお待ち下さい。", "rebuild",
                                             "プログラムの動作設定を行っています。しばらくお待ち下さい。",
                                             "メイン画面を呼び出しています。しばらくお待ち下さい。"}));
  // The application path is the override root with a slash appended.
  EXPECT_EQ(g_app.g_appPath, root_ + "/");
  EXPECT_EQ(iniText().substr(0, 11), "[Tovakin]\r\n");
  EXPECT_EQ(g_calcSettings, builtInCalcSettings());
  EXPECT_EQ(g_calcSettingsDefault, builtInCalcSettings());
  EXPECT_EQ(cursor_.switches, std::vector<bool>{true});  // the caller switches it off after the main window
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(errors_.shown.empty());
}

TEST_F(StartupTest, AnExistingSettingsFileIsNeverRewritten) {
  const std::string ini = "[Tovakin]\r\n土の単位体積重量=16\r\n";
  // Written in code page 932, as the program stores it, so the byte comparison after the start
  // shows the file was not rewritten.
  writeAll(root_ + "/TOVAKIN.INI", toCp932(ini));
  EXPECT_EQ(runStartup(noRebuild), StartupOutcome::Ready);
  EXPECT_EQ(readAll(root_ + "/TOVAKIN.INI"), toCp932(ini));
  EXPECT_EQ(g_calcSettings.tuchiTanniJuryo, 16);
  // The default copy keeps the built-in 18 while the working copy takes the file's 16.
  EXPECT_EQ(g_calcSettingsDefault.tuchiTanniJuryo, 18);
}

// Constants far from the standard's, used as the file has them, and those refused for their
// built-in values are named at start in one notice, after the settings are read.
TEST_F(StartupTest, ConstantsFarFromTheStandardsAreNamedInOneNotice) {
  // T25=10 and 0.12 are used though far from the standard, K0=bad is refused as no number and
  // K30=1e308 as a magnitude no case has, so one notice must name all four.
  writeAll(root_ + "/TOVAKIN.INI", toCp932("[Tovakin]\r\n後輪荷重T25=10\r\n浮上検討安全率=0.12\r\nK0=bad\r\nK30=1e308\r\n"));
  EXPECT_EQ(runStartup(noRebuild), StartupOutcome::Ready);
  ASSERT_EQ(messages_.shown.size(), 1u);
  // The start shows exactly the text settingsNotice builds from the same path, working copy and
  // refused list.
  EXPECT_EQ(messages_.shown[0].text, settingsNotice(settingsFilePath(), g_calcSettings, settingsRefused()));
  EXPECT_NE(messages_.shown[0].text.find("・K0=bad："), std::string::npos);
  EXPECT_NE(messages_.shown[0].text.find("・K30=1E+308："), std::string::npos);  // as the messages write it
  EXPECT_EQ(messages_.shown[0].title, kGuardTitle);
  EXPECT_EQ(g_calcSettings.korinKaju[0], 10);
  EXPECT_TRUE(errors_.shown.empty());
}

// A folder in the settings file's place: every box of the start names the path.
TEST_F(StartupTest, AFolderInPlaceOfTheSettingsFileIsNamedInEveryBox) {
  // A folder where the file should be makes reading and creating fail; the start still ends Ready,
  // on built-in values.
  std::filesystem::create_directory(root_ + "/TOVAKIN.INI");
  EXPECT_EQ(runStartup(noRebuild), StartupOutcome::Ready);
  ASSERT_FALSE(errors_.shown.empty());
  for (const std::string& shown : errors_.shown) EXPECT_NE(shown.find(root_ + "/TOVAKIN.INI"), std::string::npos) << shown;
  EXPECT_EQ(g_calcSettings, builtInCalcSettings());
}

TEST_F(StartupTest, AHeldWorkbookStopsTheStart) {
  // A lock file named after the workbook marks it held; MyFileCheck then answers 1.
  writeAll(root_ + "/DATABASE/Tovakin.xlsx", "workbook");
  writeAll(root_ + "/DATABASE/.~lock.Tovakin.xlsx#", "someone");
  bool rebuilt = false;
  // The start stops before the rebuild callback, before loading settings and before any database
  // file is made.
  EXPECT_EQ(runStartup([&] { rebuilt = true; }), StartupOutcome::WorkbookInUse);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "管材データベースファイルが他のアプリケーションで使用中です。\n終了してから、Tovakinを起動して下さい。");
  EXPECT_EQ(messages_.shown[0].buttons, MsgButtons::OK);
  EXPECT_EQ(messages_.shown[0].icon, MsgIcon::None);
  EXPECT_EQ(messages_.shown[0].title, "Tovakin");
  EXPECT_FALSE(rebuilt);
  EXPECT_EQ(g_calcSettings, CalcSettings{});  // the settings are not loaded
  EXPECT_FALSE(fileExists(root_ + "/DATABASE/Tovakin.MDB"));
}

TEST_F(StartupTest, FileCheckResults) {
  // After the check, the settings file exists, so the check leaves it in place.
  MyFlagSet();
  EXPECT_EQ(MyFileCheck(), 0);  // no workbook counts as free
  EXPECT_TRUE(fileExists(iniPath()));
  writeAll(root_ + "/DATABASE/Tovakin.xlsx", "workbook");
  EXPECT_EQ(MyFileCheck(), 0);
  writeAll(root_ + "/DATABASE/.~lock.Tovakin.xlsx#", "someone");
  EXPECT_EQ(MyFileCheck(), 1);
}

TEST_F(StartupTest, AbortInAnErrorBoxEndsTheStart) {
  std::filesystem::create_directory(root_ + "/TOVAKIN.INI");
  // The first error box raised by the folder answers Abort, which leaves runStartup as
  // ProgramAborted.
  errors_.answer(ErrorAnswer::Abort);
  EXPECT_THROW(runStartup(noRebuild), ProgramAborted);
}

}  // namespace
}  // namespace tovakin::app
