// Every path of the calculation run against a stand-in document, with the message windows, the
// file dialog, the boxes and the desktop answered from scripts, the busy pointer recorded and
// the notices caught as they are painted.
#include "document/calculation_run.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "app/app_state.h"
#include "app/input_limits.h"
#include "calc/coefficients.h"
#include "calc/reaction_modulus.h"
#include "report/xlsx_report_book.h"
#include "support/calc_fixture.h"
#include "support/fake_pipe_source.h"
#include "support/recording_cursor.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_launcher.h"
#include "support/scripted_message_windows.h"
#include "support/temp_dir.h"
#include "support/unknown_codes.h"

namespace tovakin::testing {
namespace {

using gui::CheckTarget;
using gui::RunOutcome;

// A document whose controls hold `typed`; it records where the check put the focus.
struct FakeDocument final : gui::CalculationDocument {
  DesignData& myData() override { return data; }
  CalcResult& myCalcResult() override { return result; }
  bool myForm2Data() override {
    data = typed;
    return taken;
  }
  void focusCheckTarget(const CheckTarget& target) override { focused.push_back(target); }
  QString lblMyFilename() const override { return path; }
  CommonDialog& dlgCommonDialog() override { return dialog; }
  QWidget* messageOwner() const override { return const_cast<QWidget*>(&owner); }

  QWidget owner;
  DesignData typed, data;
  bool taken = true;  // false: a box refused its text
  CalcResult result;
  QString path;
  std::vector<CheckTarget> focused;
  struct : ScriptedCommonDialog {
    std::function<void()> during;
    DialogOutcome ShowSave() override {
      if (during) during();
      return ScriptedCommonDialog::ShowSave();
    }
  } dialog;
};

// Records the texts of the notice as they reach the screen.
struct NoticePaints final : QObject {
  NoticePaints() { qApp->installEventFilter(this); }
  ~NoticePaints() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* label = event->type() == QEvent::Paint ? qobject_cast<QLabel*>(watched) : nullptr;
    auto* window = label ? qobject_cast<gui::frmMessage*>(label->window()) : nullptr;
    if (window && window->frmMessageSrc == gui::kMessageNotice) {
      const std::string text = window->lblMessage()->text().toStdString();
      if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
    return false;
  }
  std::vector<std::string> texts;
};

struct CalculationRun : CalcTest {
  void SetUp() override {
    CalcTest::SetUp();
    g_app.g_appPath = dir.path() + "/";
    std::filesystem::create_directories(dir.path() + "/DATA");
    g_app.g_templatePath = std::string(TOVAKIN_APPDIR) + "/DATABASE/QXWork.xlsx";
    g_app.g_excelVersion = 12;
    g_app.g_docCount = 1;
    doc.typed = makeDesign(rigidCase());
    doc.result.wv = -1.0;  // no calculation of the case gives it
    // The pointer while a message or the file dialog waits.
    windows.during = [this](gui::frmMessage&) { busyWhileWaiting.push_back(cursor.switches.back()); };
    doc.dialog.during = [this] { busyWhileWaiting.push_back(cursor.switches.back()); };
  }
  void TearDown() override {
    g_app = saved;
    CalcTest::TearDown();
  }
  // After every path: the ordinary pointer, no message window, no run going on.
  void expectCleanEnd() {
    EXPECT_TRUE(cursor.switches.front());
    EXPECT_FALSE(cursor.switches.back());
    EXPECT_EQ(liveMessageWindows(), 0);
    EXPECT_FALSE(gui::calculationRunning());
  }

  AppState saved = g_app;
  test::TempDir dir;
  std::string report = dir.file("my report 1.xlsx");
  report::XlsxReportTemplateOpener opener;
  Installed<report::ReportTemplateOpener> openerInstalled = report::installReportTemplateOpener(opener);
  ScriptedMessageWindows windows;
  RecordingBusyCursor cursor;
  ScriptedMessageBox messages;
  Installed<MessageBoxService> messagesInstalled = installMessageBox(messages);
  ScriptedLauncher desktop;
  NoticePaints notices;
  FakeDocument doc;
  std::vector<bool> busyWhileWaiting;
  struct : ExcelProbe {
    std::int16_t answer = 12;
    std::int16_t version() override { return answer; }
  } probe;
  Installed<ExcelProbe> probeInstalled = installExcelProbe(probe);
};

struct Path {
  const char* name;
  std::function<void(CalculationRun&)> arrange;
  RunOutcome outcome;
  int notices;                 // how many of the four notices were painted, in order
  const char* message;         // the one modal message, "" for none
  bool reportWritten;
  std::vector<ScriptedLauncher::Started> started;  // REPORT: the report's path
  QString (*box)(const QString&) = nullptr;        // the message box that follows, of the path
};

const std::vector<std::string> kNotices{gui::kNoticeChecking, gui::kNoticeCalculating, gui::kNoticeChooseReport,
                                        gui::kNoticeWriting};

void writeReport(CalculationRun& t, int answer) {
  t.doc.dialog.answerOk(t.report);
  t.windows.answer(answer);
}

const Path kPaths[] = {
    {"check", [](CalculationRun& t) { t.doc.typed.naibuMasatukaku = 0.0; }, RunOutcome::CheckFailed, 1,
     "内部摩擦角を0以下にすることは出来ません。", false, {}},
    {"incomplete calculation", [](CalculationRun& t) { t.doc.typed.josaiKaju = "abc"; },
     RunOutcome::CalculationFailed, 2, gui::kNotCompletedText, false, {}},
    {"no report writer", [](CalculationRun& t) { t.probe.answer = -1; }, RunOutcome::NoReportWriter, 2,
     gui::kNoWriterText, false, {}},
    {"report file cancelled", [](CalculationRun& t) { t.doc.dialog.answerCancel(); }, RunOutcome::ReportCancelled, 3,
     "", false, {}},
    {"はい", [](CalculationRun& t) {
       writeReport(t, 1);
       t.desktop.programs["xlsx"] = DesktopProgram{"sheets.desktop", "/usr/bin/sheets", {"--view", "%f"}};
     },
     RunOutcome::ReportOpened, 4, gui::kOpenQuestion, true, {{"/usr/bin/sheets", {"--view", "REPORT"}}}},
    {"いいえ", [](CalculationRun& t) { writeReport(t, 0); }, RunOutcome::ReportKept, 4, gui::kOpenQuestion, true, {}},
    {"no program for .xlsx", [](CalculationRun& t) { writeReport(t, 1); }, RunOutcome::NoProgram, 4,
     gui::kOpenQuestion, true, {}, gui::noReportProgramText},
    {"the program does not start", [](CalculationRun& t) {
       writeReport(t, 1);
       t.desktop.programs["xlsx"] = DesktopProgram{"s.desktop", "/usr/bin/s", {"%f"}};
       t.desktop.starts = false;
     },
     RunOutcome::ProgramNotStarted, 4, gui::kOpenQuestion, true, {{"/usr/bin/s", {"REPORT"}}},
     gui::reportProgramFailedText},
    {"report not written",
     [](CalculationRun& t) {
       std::ofstream(t.report) << "earlier report";
       t.messages.answer(MsgAnswer::Yes);  // overwrite
       g_app.g_templatePath = t.dir.file("missing.xlsx");
       writeReport(t, 1);
     },
     RunOutcome::ReportNotWritten, 4, gui::kNotWrittenText, false, {}},
};

struct RunPath : CalculationRun, ::testing::WithParamInterface<Path> {};

TEST_P(RunPath, ShowsOneMessageWindowAtATimeAndEndsWithTheOrdinaryPointer) {
  const Path& p = GetParam();
  p.arrange(*this);
  g_app.g_excelVersion = funcExcelVersion();  // as the start-up asks it
  EXPECT_EQ(gui::runCalculation(doc), p.outcome);
  EXPECT_EQ(notices.texts, std::vector<std::string>(kNotices.begin(), kNotices.begin() + p.notices));
  ASSERT_EQ(windows.shown.size(), std::string(p.message).empty() ? 0u : 1u);
  for (const auto& shown : windows.shown) {
    EXPECT_EQ(shown.text.toStdString(), p.message);
    EXPECT_EQ(shown.liveWindows, 1) << "the notice is gone before the message comes";
    EXPECT_EQ(shown.owner, &doc.owner);
  }
  EXPECT_EQ(busyWhileWaiting, std::vector<bool>(windows.shown.size() + doc.dialog.calls.size(), false));
  EXPECT_EQ(doc.dialog.calls.size(), p.notices >= 3 ? 1u : 0u);
  EXPECT_EQ(std::filesystem::exists(report) && std::filesystem::file_size(report) > 100, p.reportWritten);
  auto started = p.started;
  for (auto& s : started) std::replace(s.arguments.begin(), s.arguments.end(), std::string("REPORT"), report);
  EXPECT_EQ(desktop.started, started) << "the path with blanks is one argument";
  if (p.box) {
    EXPECT_EQ(messages.shown.at(0).text, p.box(QString::fromStdString(report)).toStdString());
  }
  const bool checked = p.outcome == RunOutcome::CheckFailed;
  EXPECT_EQ(doc.focused, checked ? std::vector<CheckTarget>{CheckTarget::box(12)} : std::vector<CheckTarget>{});
  EXPECT_EQ(doc.result.wv > 0.0, !checked) << "a stopped check keeps the last result";
  expectCleanEnd();
}
INSTANTIATE_TEST_SUITE_P(Paths, RunPath, ::testing::ValuesIn(kPaths), [](const auto& info) {
  return "path" + std::to_string(info.index);
});

// A file's list code that no table has (the notice named it when the file opened) stops 計算する
// at the check with one error box naming it; after Ignore nothing is calculated and no report
// file is asked for or written. The e' method's code stops only a case that reads e': a rigid
// pipe is calculated.
TEST_F(CalculationRun, AnUnknownListCodeEndsTheRunWithoutAReport) {
  for (const UnknownCode& row : unknownListCodes()) {
    SCOPED_TRACE(row.named);
    const bool method = std::holds_alternative<std::int32_t DesignData::*>(row.field);
    doc.typed = makeDesign(method ? flexibleCase() : rigidCase());
    row.setInto(doc.typed);
    box.shown.clear();
    EXPECT_EQ(gui::runCalculation(doc), RunOutcome::CheckFailed);
    EXPECT_EQ(box.shown, std::vector<std::string>{std::string(row.named) + "(9)\n in cmdCommand_Click"});
    EXPECT_EQ(doc.result.wv, -1.0);
    EXPECT_TRUE(windows.shown.empty());
    EXPECT_TRUE(doc.dialog.calls.empty());
    expectCleanEnd();
  }
  EXPECT_FALSE(std::filesystem::exists(report));
  doc.typed = makeDesign(rigidCase());
  doc.typed.hanryokuKeisuHoho = lackedMethodCode();
  box.shown.clear();
  EXPECT_NE(gui::runCalculation(doc), RunOutcome::CheckFailed);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_GT(doc.result.wv, 0.0);
}

// ---- the e' question before the report --------------------------------------------------------

TEST(ReactionModulusQuestion, AskedWhereTheReportWouldStateAnEThatNoLongerHolds) {
  struct BuiltInSettings {  // K of the support angles
    CalcSettings saved = std::exchange(g_calcSettings, builtInCalcSettings());
    ~BuiltInSettings() { g_calcSettings = saved; }
  } settings;
  struct Row {
    const char* name;
    std::function<void(DesignData&)> change;
    const char* asks;  // the head of the question, nullptr for none
  };
  const auto formula = [](DesignData& d) {
    d.hanryokuKeisuHoho = 1;
    d.kisozaiMizohaba = 1.0;
    d.hyojunMizohaba = 800;
    d.alphaA = 1.02;  // computed for B 1.0 m
    d.katameDo = 90;
    d.alphaW = 0.90;  // computed for Pr 90
  };
  const Row rows[] = {
      {"an entered e'", [](DesignData&) {}, nullptr},
      {"αa computed for this trench", formula, nullptr},
      {"the trench widened since",
       [&](DesignData& d) {
         formula(d);
         d.kisozaiMizohaba = 1.5;
       },
       "基礎材の反力係数ｅ’の溝幅による補正係数αａ（1.02）は、現在の溝幅Ｂ＝1.500mと標準溝幅BS値＝800.000mmから"
       "求まる値（1.07）と異なります。"},
      {"αa typed",
       [&](DesignData& d) {
         formula(d);
         d.alphaA = 1.05;
       },
       "基礎材の反力係数ｅ’の溝幅による補正係数αａ（1.05）"},
      {"Pr raised since: αw computed for 90, OK pressed without its 計算",
       [&](DesignData& d) {
         formula(d);
         d.katameDo = 95;
       },
       "基礎材の反力係数ｅ’の地下水位の影響による補正係数αw（0.90）は、現在の縦固め度Pr＝95から求まる値（1.00）と"
       "異なります。"},
      {"rock ground: αw follows Pr all the same",
       [&](DesignData& d) {
         formula(d);
         d.alphaA = 1.0;
         d.ganbanFlg = -1;
         d.alphaW = 0.95;
       },
       "基礎材の反力係数ｅ’の地下水位の影響による補正係数αw（0.95）"},
      {"rock ground: αa is not corrected",
       [&](DesignData& d) {
         formula(d);
         d.alphaA = 1.0;
         d.kisozaiMizohaba = 1.5;
         d.ganbanFlg = -1;
       },
       nullptr},
      {"the small-bore value on a 600 pipe", [](DesignData& d) { d.hanryokuKeisuHoho = 3; },
       "基礎材の反力係数ｅ’を「口径300mm以下として3000とする」としていますが、呼び径は600です。"},
      {"the small-bore value on a 300 pipe",
       [](DesignData& d) {
         d.hanryokuKeisuHoho = 3;
         d.yobikei = "300";
       },
       nullptr},
      {"fixed support: no e' sheet",
       [](DesignData& d) {
         d.hanryokuKeisuHoho = 3;
         d.kisoKeishiki = 1;
       },
       nullptr},
      {"a rigid pipe: no e' sheet",
       [](DesignData& d) {
         d.hanryokuKeisuHoho = 3;
         d.kanzaiKubun = 0;
       },
       nullptr},
      {"the back-calculation's K of the current support angle",
       [](DesignData& d) {
         d.hanryokuKeisuHoho = 4;
         d.tawamiK = calc::func設計支持角係数(d.shijikaku, 0);
       },
       nullptr},
      {"K taken for 90° kept after the angle became 120°",
       [](DesignData& d) {
         d.hanryokuKeisuHoho = 4;
         d.tawamiK = calc::func設計支持角係数(90.0, 0);
       },
       "基礎材の反力係数ｅ’の基礎の支持角から決まる係数Ｋ（"},
      {"a file's K of 1E+308, written short",
       [](DesignData& d) {
         d.hanryokuKeisuHoho = 4;
         d.tawamiK = 1e308;
       },
       "基礎材の反力係数ｅ’の基礎の支持角から決まる係数Ｋ（1E+308）は"},
  };
  for (const Row& row : rows) {
    DesignData d = makeDesign(flexibleCase());
    CalcResult r;
    r.kanzaiKubun = static_cast<std::int32_t>(d.kanzaiKubun);
    row.change(d);
    const std::optional<QString> question = gui::reactionModulusQuestion(d, r);
    ASSERT_EQ(question.has_value(), row.asks != nullptr) << row.name;
    if (!question) continue;
    const std::string text = question->toStdString();
    EXPECT_TRUE(text.starts_with(row.asks)) << text;
    EXPECT_TRUE(text.ends_with(std::string("\r\n計算書をこのまま作成しますか？\r\n") + gui::kReactionModulusBack)) << text;
  }
}

// BS is the other input of αa: one filled for another nominal size gives an αa, and an e', of
// that size.
TEST(ReactionModulusQuestion, AskedWhereBSIsNotTheStandardWidthOfTheCurrentSize) {
  FakePipeSource source;
  source.trenches = {{"300", 700}, {"400", 800}, {"600", 1000}};
  Installed<PipeDataSource> installed = installPipeDataSource(&source);
  struct Row {
    const char* name;
    std::function<void(DesignData&)> change;
    const char* asks;  // the head of the question, nullptr for none
  };
  const Row rows[] = {
      {"BS of the current size", [](DesignData&) {}, nullptr},
      {"BS 700 of VU300 kept after the size became 400",
       [](DesignData& d) {
         d.yobikei = "400";
         d.hyojunMizohaba = 700;
       },
       "基礎材の反力係数ｅ’の標準溝幅BS値（700.000mm）は、現在の呼び径400の標準溝幅（800.000mm）と異なります。"},
      {"a size the table does not hold", [](DesignData& d) { d.yobikei = "350"; }, nullptr},
      {"rock ground: BS corrects nothing", [](DesignData& d) {
         d.yobikei = "400";
         d.ganbanFlg = -1;
       },
       nullptr},
      {"突出型: αa is entered", [](DesignData& d) {
         d.yobikei = "400";
         d.maisetuKeishiki = 1;
       },
       nullptr},
      {"an entered e'", [](DesignData& d) {
         d.yobikei = "400";
         d.hanryokuKeisuHoho = 0;
       },
       nullptr},
  };
  for (const Row& row : rows) {
    DesignData d = makeDesign(flexibleCase());
    d.hanryokuKeisuHoho = 1;
    d.kisozaiMizohaba = 1.2;
    d.hyojunMizohaba = 1000;
    d.katameDo = 95;
    d.alphaW = 1.0;
    row.change(d);
    d.alphaA = calc::trenchWidthFactor(d.kisozaiMizohaba, d.hyojunMizohaba);  // αa follows B and BS
    CalcResult r;
    r.kanzaiKubun = static_cast<std::int32_t>(d.kanzaiKubun);
    const std::optional<QString> question = gui::reactionModulusQuestion(d, r);
    ASSERT_EQ(question.has_value(), row.asks != nullptr) << row.name;
    if (question) {
      EXPECT_TRUE(question->toStdString().starts_with(row.asks)) << question->toStdString();
    }
  }
}

// A case without a trench has no αa to follow from B: whatever αa it holds is entered, and the
// run does not ask about it at every calculation.
TEST(ReactionModulusQuestion, NotAskedAboutAlphaAWithoutATrench) {
  for (const auto& [burial, width] : {std::pair{1.0, 0.0}, std::pair{1.0, 1.2}, std::pair{0.0, 0.0}}) {
    DesignData d = makeDesign(flexibleCase());
    d.hanryokuKeisuHoho = 1;
    d.maisetuKeishiki = burial;
    d.kisozaiMizohaba = width;
    d.hyojunMizohaba = 800;
    d.alphaA = 1.10;
    d.katameDo = 95;
    d.alphaW = 1.0;
    CalcResult r;
    r.kanzaiKubun = static_cast<std::int32_t>(d.kanzaiKubun);
    EXPECT_FALSE(gui::reactionModulusQuestion(d, r)) << burial << " " << width;
  }
}

struct ReactionModulusRun : CalculationRun {
  void SetUp() override {
    CalculationRun::SetUp();
    doc.typed = makeDesign(flexibleCase());
    doc.typed.hanryokuKeisuHoho = 3;  // 3000 for a bore of 300 mm or less, on a 600 pipe
  }
};

TEST_F(ReactionModulusRun, NoGoesBackBeforeTheReportFileIsChosen) {
  windows.answer(0);  // いいえ
  EXPECT_EQ(gui::runCalculation(doc), RunOutcome::ReactionModulusQuestioned);
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_EQ(windows.shown[0].mode, gui::kMessageYesNo);
  EXPECT_EQ(windows.shown[0].title.toStdString(), gui::kCheckCaption);
  EXPECT_EQ(windows.shown[0].text, *gui::reactionModulusQuestion(doc.data, doc.result));
  EXPECT_EQ(windows.shown[0].focused, "cmdCommand_0") << "いいえ: Enter alone writes no report";
  EXPECT_EQ(windows.shown[0].liveWindows, 1);
  EXPECT_TRUE(doc.dialog.calls.empty());
  EXPECT_EQ(notices.texts, std::vector<std::string>(kNotices.begin(), kNotices.begin() + 2));
  EXPECT_EQ(doc.focused, std::vector<CheckTarget>{CheckTarget::kisozaiSet()});
  EXPECT_FALSE(std::filesystem::exists(report));
  EXPECT_GT(doc.result.wv, 0.0) << "the calculation itself ran";
  expectCleanEnd();
}

TEST_F(ReactionModulusRun, YesWritesTheReportAsUsual) {
  windows.answer(1);  // はい: the engineer stands by the value
  writeReport(*this, 0);
  EXPECT_EQ(gui::runCalculation(doc), RunOutcome::ReportKept);
  ASSERT_EQ(windows.shown.size(), 2u);
  EXPECT_EQ(windows.shown[1].text.toStdString(), gui::kOpenQuestion);
  EXPECT_EQ(windows.shown[1].focused, "cmdCommand_1") << "はい: the offer to open the report guards nothing";
  EXPECT_EQ(notices.texts, kNotices);
  EXPECT_TRUE(std::filesystem::file_size(report) > 100);
  EXPECT_TRUE(doc.focused.empty());
  expectCleanEnd();
}

// 設計たわみ率 30 for 3.0 passes every deflection check, a file's S of 0.5 both allowable-pressure
// checks: asked before anything is calculated, where the report uses the value; いいえ goes back
// to the box, or to the button of the value's dialog. A rigid pipe's report does not state 設計たわみ率.
TEST_F(CalculationRun, AValueBeyondItsLimitIsAskedBeforeItIsCalculated) {
  const struct {
    std::function<void(DesignData&)> change;
    const char* head;
    CheckTarget focus;
  } rows[] = {
      {[](DesignData& d) { d.sekkeiTawamiritu = 30; }, "設計たわみ率は30.0％で、10.0％を超えています。", CheckTarget::box(23)},
      {[](DesignData& d) {
         d = makeDesign(rigidCase());
         d.naigaiatuAnzenritu = 0.5;
       },
       "安全率(S)は0.50で、1.00未満です。", CheckTarget::naigaiatuSet()},
  };
  for (const auto& row : rows) {
    windows.shown.clear();
    doc.focused.clear();
    doc.typed = makeDesign(flexibleCase());
    row.change(doc.typed);
    windows.answer(0);  // いいえ
    EXPECT_EQ(gui::runCalculation(doc), RunOutcome::LimitQuestioned);
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_EQ(windows.shown[0].title.toStdString(), app::kGuardTitle);
    EXPECT_TRUE(windows.shown[0].text.startsWith(QString::fromUtf8(row.head))) << windows.shown[0].text.toStdString();
    EXPECT_EQ(windows.shown[0].focused, "cmdCommand_0") << "いいえ focused";
    EXPECT_TRUE(doc.dialog.calls.empty());
    EXPECT_EQ(doc.focused, std::vector<CheckTarget>{row.focus});
    EXPECT_EQ(doc.result.wv, -1.0) << "asked before it is calculated";
    expectCleanEnd();
  }

  doc.typed = makeDesign(rigidCase());
  doc.typed.sekkeiTawamiritu = 30;
  EXPECT_TRUE(gui::limitQuestions(doc.typed, CalcResult{}).empty());
}

// A file's number that is none, left in its empty box, stops the run at the check, named, with the
// focus on its box: no report file is asked for.
TEST_F(CalculationRun, ANumberThatIsNoneStopsTheRunAtTheCheck) {
  doc.typed.seisuiatu = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(gui::runCalculation(doc), RunOutcome::CheckFailed);
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_EQ(windows.shown[0].text, QStringLiteral("静水圧の値が数値ではありません。\r\n値を入力して下さい。"));
  EXPECT_EQ(doc.focused, std::vector<CheckTarget>{CheckTarget::box(17)});
  EXPECT_TRUE(doc.dialog.calls.empty());
  expectCleanEnd();
}

// A magnitude no case has is refused with a close button before anything is calculated, and the
// run ends where it is corrected: the value's box, or for the adopted e' its dialog's button.
TEST_F(CalculationRun, AMagnitudeNoCaseHasIsRefusedBeforeItIsCalculated) {
  const struct {
    std::function<void(DesignData&)> change;
    const char* head;
    CheckTarget focus;
  } rows[] = {
      {[](DesignData& d) { d.seisuiatu = 1e308; }, "静水圧は1E+308Mpaで、100.000Mpaを超えています。", CheckTarget::box(17)},
      {[](DesignData& d) { d.hanryokuKeisu = 1e6; }, "基礎材の反力係数は1000000.00kN/m²で、100000.00kN/m²を超えています。",
       CheckTarget::kisozaiSet()},
      // F1 divides the reactions: refused, named, before the division could fail unnamed.
      {[](DesignData& d) { d.henkeiOkureF1 = 0.0; }, "変形遅れ係数(F1)は0.0で、0.1未満です。", CheckTarget::box(20)},
      // A pipe box's dimension, as the box shows it: the wall's rounding overflowed unnamed; the
      // reactions divide by the centre radius.
      {[](DesignData& d) { d.kanatu = d.kanatuKeisan = 1e308; }, "管厚計算値は1E+311mmで、管厚中心半径303.30mm以上です。",
       CheckTarget::box(2)},
      {[](DesignData& d) { d.chushinHankei = 0.0; }, "管厚中心半径は0.00mmで、0.00mm以下です。", CheckTarget::box(3)},
      {[](DesignData& d) {
         d = makeDesign(rigidCase());
         d.naigaiatuKeisuN = 1e308;
       },
       "管の種類や構造等によって決まる係数(n)は1E+308で、100.00を超えています。", CheckTarget::naigaiatuSet()},
  };
  for (const auto& row : rows) {
    windows.shown.clear();
    doc.focused.clear();
    doc.typed = makeDesign(flexibleCase());
    row.change(doc.typed);
    EXPECT_EQ(gui::runCalculation(doc), RunOutcome::LimitRefused) << row.head;
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_EQ(windows.shown[0].mode, gui::kMessageClose);
    EXPECT_TRUE(windows.shown[0].text.startsWith(QString::fromUtf8(row.head))) << windows.shown[0].text.toStdString();
    EXPECT_TRUE(doc.dialog.calls.empty());
    EXPECT_EQ(doc.focused, std::vector<CheckTarget>{row.focus});
    EXPECT_EQ(doc.result.wv, -1.0) << "refused before it is calculated";
    expectCleanEnd();
  }
}

// A box that refused its text has said so: the run checks nothing.
TEST_F(CalculationRun, ARefusedBoxEndsTheRunBeforeTheCheck) {
  doc.taken = false;
  EXPECT_EQ(gui::runCalculation(doc), RunOutcome::CheckFailed);
  EXPECT_TRUE(windows.shown.empty() && notices.texts.empty());
  EXPECT_FALSE(cursor.switches.back());
  EXPECT_EQ(liveMessageWindows(), 0);
}

TEST_F(CalculationRun, TheReportIsProposedFromACopyOfTheDocumentsPath) {
  const std::string dataFile = dir.file("case 1.PIPEDATA");
  std::ofstream(dataFile) << "x";
  doc.path = QString::fromStdString(dataFile);
  writeReport(*this, 0);
  EXPECT_EQ(gui::runCalculation(doc), RunOutcome::ReportKept);
  EXPECT_EQ(doc.dialog.calls.at(0).fileName, dir.file("case 1.xlsx"));
  EXPECT_EQ(doc.path.toStdString(), dataFile) << "the report never becomes the document's file";
}

// A run can be asked for again inside itself: by a timer in the event pass that paints a
// notice, from the file dialog, from a message. None of them starts.
TEST_F(CalculationRun, NoSecondRunStartsInsideARun) {
  std::vector<RunOutcome> inner;
  const auto again = [&] { inner.push_back(gui::runCalculation(doc)); };
  QTimer::singleShot(0, again);
  doc.dialog.during = again;
  windows.during = [&](gui::frmMessage&) { again(); };
  writeReport(*this, 0);
  EXPECT_EQ(gui::runCalculation(doc), RunOutcome::ReportKept);
  EXPECT_EQ(inner, std::vector<RunOutcome>(3, RunOutcome::Refused));
  expectCleanEnd();
}

TEST_F(CalculationRun, AbortEndsTheRunWithoutAWindowOrTheBusyPointerLeft) {
  doc.typed.josaiKaju = "abc";
  box.answer(ErrorAnswer::Abort);
  EXPECT_THROW(gui::runCalculation(doc), ProgramAborted);
  expectCleanEnd();
}

}  // namespace
}  // namespace tovakin::testing
