// The pipe database: rebuild from workbooks the tests write, the lookups on it through the free
// lookup functions, the live sheets and the Japanese order.
#include "calc/pipe_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <set>
#include <tuple>

#include "calc/pipe_calc.h"
#include "calc/pipe_lookups.h"
#include "support/fake_pipe_source.h"
#include "support/hang_limit.h"
#include "support/pipe_db_workbook.h"
#include "support/scripted_error_box.h"

namespace tovakin::testing {
using namespace tovakin::calc;
namespace {

using Rows = std::vector<std::vector<std::string>>;
namespace fs = std::filesystem;

// `app` is declared before `source` and `source` before `installed`, so each is built from the one
// before it: the source opens app.path(), and installing it makes the free lookups read it.
class PipeDatabaseTest : public ::testing::Test {
 protected:
  void build(const Sheets& sheets = baseSheets()) {
    app.write(sheets);
    // A rebuild that shows any box fails the calling test at once.
    ASSERT_EQ(app.rebuild(), std::vector<std::string>{});
  }
  DesignData pipe(const std::string& kanshu, const std::string& kikaku, const std::string& yobikei) {
    DesignData d;
    d.kanshu = kanshu;
    d.kikaku = kikaku;
    d.yobikei = yobikei;
    return d;
  }

  TestApp app;
  SqlitePipeDataSource source{app.path()};
  Installed<PipeDataSource> installed = installPipeDataSource(&source);
};

// Box texts end with the error number and the function's name, so most checks below compare the
// tail.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(PipeDatabaseTest, RebuildCopiesRigidThenFlexibleRowsAndLinksTheOtherSheets) {
  build();
  // Rigid sheet rows come first, then flexible ones; an empty cell is stored as Null and the query
  // shows it as "<null>".
  EXPECT_EQ(app.query("SELECT 管種, 呼び径, ひびわれ外圧 FROM 管DB ORDER BY rowid"),
            (Rows{{"ヒューム管", "300", "18"}, {"ヒューム管", "62.5", "7"}, {"鋼管", "400", "<null>"},
                  {"ヒューム管", "300", "99"}}));
  EXPECT_EQ(app.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'MSysLinks' ORDER BY rowid"),
            (Rows{{"不とう性管"}, {"とう性管"}, {"管DB"}, {"管材データ"}, {"モーメント係数"}, {"標準溝幅"}}));
  // The rebuild creates no index on any table.
  EXPECT_EQ(app.query("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), (Rows{{"0"}}));
  // A number cell in a text column reads as its shortest decimal text.
  EXPECT_EQ(app.query("SELECT 呼び径, typeof(呼び径) FROM 標準溝幅"), (Rows{{"100以下", "text"}, {"150", "text"}}));
}

TEST_F(PipeDatabaseTest, RebuildReplacesAnOldDatabaseAndLeavesNothingElseBehind) {
  app.write(baseSheets());
  // A garbage database file and a stale journal must both be replaced.
  writeFile(app.database(), "not a database at all");
  writeFile(app.database() + "-journal", "stale journal of the old file");
  EXPECT_EQ(app.rebuild(), std::vector<std::string>{});
  EXPECT_EQ(app.query("SELECT count(*) FROM 管DB"), (Rows{{"4"}}));
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(fs::path(app.database()).parent_path()))
    files.insert(e.path().filename().string());
  // Only the database and the workbook remain in the folder: no journal and no temporary file.
  EXPECT_EQ(files, (std::set<std::string>{"Tovakin.MDB", "Tovakin.xlsx"}));

  // The next start rebuilds from the workbook as it is then.
  Sheets sheets = baseSheets();
  // Keeps only the header row of the sheet.
  sheetOf(sheets, "とう性管").resize(1);
  build(sheets);
  EXPECT_EQ(app.query("SELECT count(*) FROM 管DB"), (Rows{{"2"}}));
}

// A rebuild that cannot complete leaves the database of the last good start in place: the pipe
// lists do not go empty.
TEST_F(PipeDatabaseTest, AFailedRebuildKeepsThePreviousDatabaseAndSaysSo) {
  // The sentence appended to every start-up refusal, naming the kept database.
  const std::string kept = " 前回のデータベース '" + app.database() +
                           "' をそのまま使います。ブックを直して Tovakin を起動し直すと、データベースを作り直します。";
  const struct {
    const char* what;
    std::function<void()> spoil;
    std::string box;
  } cases[] = {
      {"workbook missing", [&] { fs::remove(app.workbook()); },
       "ファイル '" + app.workbook() + "' が見つかりません。" + kept + "(3024)\n in CreateMyDatabase"},
      {"sheet missing",
       [&] {
         Sheets sheets = baseSheets();
         std::erase_if(sheets, [](const auto& s) { return s.first == "とう性管"; });
         app.write(sheets);
       },
       "シート 'とう性管' がブック '" + app.workbook() + "' に見つかりません。" + kept + "(3011)\n in CreateMyDatabase"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a good database, so there is a previous one to keep.
    build();
    c.spoil();
    const std::string before = readFile(app.database());
    EXPECT_EQ(app.rebuild(), std::vector<std::string>{c.box});
    // The database file is byte for byte the one before the failed rebuild.
    EXPECT_EQ(readFile(app.database()), before);
    EXPECT_EQ(app.query("SELECT count(*) FROM 管DB"), (Rows{{"4"}}));
    for (const auto& e : fs::directory_iterator(fs::path(app.database()).parent_path()))
      EXPECT_EQ(e.path().filename().string().find(".tovakin-tmp."), std::string::npos) << e.path();
  }
}

TEST_F(PipeDatabaseTest, HeaderOnlyPipeSheetsGiveAnEmptyPipeTable) {
  Sheets sheets = baseSheets();
  sheetOf(sheets, "不とう性管").resize(1);
  sheetOf(sheets, "とう性管").resize(1);
  build(sheets);
  EXPECT_EQ(app.query("SELECT count(*) FROM 管DB"), (Rows{{"0"}}));
  EXPECT_TRUE(source.pipeTypes().empty());
  ScriptedErrorBox box;
  // An empty pipe table is a missing row: 0, and no box.
  EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管", "1種", "300")), 0.0);
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(PipeDatabaseTest, DuplicateRowsAndExtraColumnsAreCopiedWhole) {
  Sheets sheets = baseSheets();
  for (const char* name : {"不とう性管", "とう性管"}) {
    Sheet& s = sheetOf(sheets, name);
    // An extra column on both pipe sheets, with a value naming the sheet and row, plus a duplicate
    // of the first data row.
    s[0].push_back("備考");
    for (std::size_t r = 1; r < s.size(); ++r) s[r].push_back(std::string(name) + std::to_string(r));
    s.push_back(s[1]);
  }
  build(sheets);
  EXPECT_EQ(app.query("SELECT 管種, 呼び径, 備考 FROM 管DB ORDER BY rowid"),
            (Rows{{"ヒューム管", "300", "不とう性管1"}, {"ヒューム管", "62.5", "不とう性管2"},
                  {"ヒューム管", "300", "不とう性管1"}, {"鋼管", "400", "とう性管1"}, {"ヒューム管", "300", "とう性管2"},
                  {"鋼管", "400", "とう性管1"}}));
  // Rigid rows come first in the table, so the first match is the rigid one.
  EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管", "1種", "300")), 18.0);  // the first row, a rigid one
}

TEST_F(PipeDatabaseTest, AFlexibleColumnTheRigidSheetLacksStopsOnlyTheFlexibleCopy) {
  Sheets sheets = baseSheets();
  Sheet& flexible = sheetOf(sheets, "とう性管");
  // The flexible sheet gains a column that the rigid sheet, and so the table made from it, lacks.
  flexible[0].push_back("継手形式");
  flexible[1].push_back("溶接");
  app.write(sheets);
  const auto shown = app.rebuild();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("'継手形式'"), std::string::npos) << shown[0];
  EXPECT_TRUE(endsWith(shown[0], "(3127)\n in CreateMyDatabase")) << shown[0];
  EXPECT_EQ(app.query("SELECT 管種, 呼び径 FROM 管DB ORDER BY rowid"),
            (Rows{{"ヒューム管", "300"}, {"ヒューム管", "62.5"}}));
  // The material sheet is still linked after the flexible copy stopped.
  EXPECT_EQ(管材の単位体積重量("鋼管"), 77.0);  // the rest of the rebuild went on
}

TEST_F(PipeDatabaseTest, WhatTheWorkbookLacksIsNamedInOneErrorBox) {
  struct Case {
    std::string what;        // the sheet to drop, "column", "workbook" or "garbage"
    std::string named;       // the text the box must contain
    std::string numberText;  // "(n)"
  };
  const std::vector<Case> cases = {
      {"workbook", "Tovakin.xlsx", "(3024)"},
      {"garbage", "Tovakin.xlsx", "(3274)"},
      {"不とう性管", "'不とう性管'", "(3011)"},
      {"とう性管", "'とう性管'", "(3011)"},
      {"管材データ", "'管材データ'", "(3011)"},
      {"モーメント係数", "'モーメント係数'", "(3011)"},
      {"標準溝幅", "'標準溝幅'", "(3011)"},
      {"column", "'弾性係数'", "(3265)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A separate app for each case, so that no previous database exists.
    TestApp local;
    Sheets sheets = baseSheets();
    if (c.what == "column") {
      // Index 2 of the material sheet is the 弾性係数 column the box must name.
      for (auto& row : sheetOf(sheets, "管材データ")) row.erase(row.begin() + 2);
    } else {
      std::erase_if(sheets, [&](const auto& s) { return s.first == c.what; });
    }
    if (c.what == "garbage") {
      writeFile(local.workbook(), "PK not really a zip");
    } else if (c.what != "workbook") {
      local.write(sheets);
    }
    const auto shown = local.rebuild();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(c.named), std::string::npos) << shown[0];
    EXPECT_TRUE(endsWith(shown[0], c.numberText + "\n in CreateMyDatabase")) << shown[0];
    // A database file is created even when the workbook cannot be read.
    EXPECT_TRUE(fs::exists(local.database()));
  }
}

TEST_F(PipeDatabaseTest, LookupsOnWhatTheRebuildCouldNotMakeShowTheirOwnBox) {
  Sheets sheets = baseSheets();
  // Without the material sheet and the rigid sheet the rebuild fails.
  std::erase_if(sheets, [](const auto& s) { return s.first == "管材データ" || s.first == "不とう性管"; });
  app.write(sheets);
  EXPECT_EQ(app.rebuild().size(), 1u);  // the first failure is the rebuild's one box
  ScriptedErrorBox box;
  EXPECT_EQ(管材の単位体積重量("鋼管"), 0.0);
  EXPECT_EQ(func管材区分("鋼管"), 0);  // after Ignore: the value the lookup started from
  EXPECT_EQ(funcEI値("鋼管", "STW", 400), 0.0);
  ASSERT_EQ(box.shown.size(), 3u);
  // The material lookup's box names the workbook and ends with error 3078.
  EXPECT_TRUE(endsWith(box.shown[0], "を起動し直して下さい。(3078)\n in 管材の単位体積重量")) << box.shown[0];
  EXPECT_NE(box.shown[0].find(app.workbook()), std::string::npos) << box.shown[0];
  EXPECT_TRUE(endsWith(box.shown[1], "\n in func管材区分")) << box.shown[1];
  EXPECT_NE(box.shown[2].find("管DB"), std::string::npos) << box.shown[2];

  // Inside one action the user is told once, and the action knows its values are missing.
  box.shown.clear();
  // Inside a PipeDataAction only the first failure is shown; the later lookups fail silently, and
  // failed() reports it.
  PipeDataAction action;
  EXPECT_EQ(管材の単位体積重量("鋼管"), 0.0);
  EXPECT_EQ(func管材区分("鋼管"), 0);
  EXPECT_TRUE(pipeTypeList().empty());
  EXPECT_EQ(管材の単位体積重量("ヒューム管"), 0.0);
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(action.failed());
}

// Without any database worth the name nothing is calculated: one box, and the run is incomplete.
TEST_F(PipeDatabaseTest, WithoutAUsableDatabaseTheCalculationRefusesInOneBox) {
  writeFile(app.workbook(), "PK not really a zip");
  EXPECT_EQ(app.rebuild().size(), 1u);
  // unavailable() holds the refusal text naming the workbook, and pipeDataUnavailable() gives the
  // same through the installed source.
  const std::optional<std::string> why = source.unavailable();
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find(app.workbook()), std::string::npos) << *why;
  EXPECT_EQ(pipeDataUnavailable(), why);

  ScriptedErrorBox box;
  DesignData d = pipe("鋼管", "STW", "400");
  CalcResult r;
  r.kanzaiKubun = 7.0;
  EXPECT_FALSE(funcPipeCalc(d, r));
  ASSERT_EQ(box.shown.size(), 1u);
  // The calculation shows that refusal text once, as error 3024, and calculates nothing.
  EXPECT_EQ(box.shown[0], *why + "(3024)\n in funcPipeCalc");
  EXPECT_EQ(r.kanzaiKubun, 7.0);  // nothing calculated

  build();  // a clean rebuild makes the database usable again
  EXPECT_EQ(source.unavailable(), std::nullopt);
}

// A failed rebuild keeps the previous database, and the program works on it as it stood: no
// lookup reads the refused workbook again, none shows a box, until the workbook reads cleanly.
TEST_F(PipeDatabaseTest, TheKeptDatabaseAnswersEveryLookupUntilTheWorkbookReadsCleanly) {
  const struct {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"missing", [&] { fs::remove(app.workbook()); }},
      {"garbage", [&] { writeFile(app.workbook(), "PK not really a zip"); }},
      {"sheet missing",
       [&] {
         Sheets sheets = baseSheets();
         std::erase_if(sheets, [](const auto& s) { return s.first == "標準溝幅"; });
         app.write(sheets);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    c.spoil();
    EXPECT_EQ(app.rebuild().size(), 1u);
    // A failed rebuild that kept a database leaves it usable.
    EXPECT_EQ(source.unavailable(), std::nullopt);
    ScriptedErrorBox box;
    std::string size = "150";
    // Each lookup, including the sheet the spoiled workbook lacks, answers from the kept database,
    // and no box is shown.
    EXPECT_EQ(管材の単位体積重量("ヒューム管"), 24.5);
    EXPECT_EQ(func管材区分("鋼管"), 2);
    EXPECT_EQ(func曲げモーメント係数(1, 0, 90, 0), 0.314);
    EXPECT_EQ(func標準溝幅(size), 550.0);
    EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管", "1種", "300")), 18.0);
    EXPECT_EQ(pipeTypeList().size(), 2u);
    EXPECT_EQ(box.shown, std::vector<std::string>{});

    // A mended workbook is read live again.
    Sheets mended = baseSheets();
    // Row 1, column 1 of the material sheet is the Hume pipe's unit weight.
    sheetOf(mended, "管材データ")[1][1] = "23";
    app.write(mended);
    // Once the workbook reads cleanly again the linked sheet is read live: the edited 23 is seen.
    EXPECT_EQ(管材の単位体積重量("ヒューム管"), 23.0);
    EXPECT_EQ(func標準溝幅(size), 550.0);
    EXPECT_EQ(box.shown, std::vector<std::string>{});
  }
}

// Hostile workbooks are refused from the sheets' sizes, without reading the grid, whether the
// program starts with a previous database or without one, and the refusal names the workbook and
// the sheet. What the refusal takes is measured in bench/ (BM_CreateMyDatabase_hostile, 5
// to 20 ms); here only a hang, or a read of the whole grid, is caught.
TEST_F(PipeDatabaseTest, HostileWorkbooksAreRefusedWithinTheirBounds) {
  // Every sheet as wide and as tall as the grid: a cell in column XFD and one on the last row.
  std::vector<std::pair<std::string, std::string>> hostile;
  // Two cells per sheet, one in column XFD and one on row 1048576, make every sheet claim the
  // whole grid.
  for (const auto& [name, rows] : baseSheets())
    hostile.emplace_back(name, sheetXml("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>"
                                        "<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>"));
  for (bool previous : {false, true}) {
    SCOPED_TRACE(previous ? "with a previous database" : "without one");
    TestApp local;
    if (previous) {
      local.write(baseSheets());
      EXPECT_EQ(local.rebuild(), std::vector<std::string>{});
    }
    writeZip(local.workbook(), minimalWorkbook(hostile));
    const auto began = std::chrono::steady_clock::now();
    const auto shown = local.rebuild();
    const auto took = std::chrono::steady_clock::now() - began;
    // hangLimit bounds the time of the refusal, so only a hang or a read of the whole grid fails
    // here.
    EXPECT_LT(took, hangLimit(std::chrono::seconds(1)));
    ASSERT_EQ(shown.size(), 1u);
    // The first sheet is refused: 16384 columns against a limit of 2000.
    EXPECT_NE(shown[0].find("シート '不とう性管' は 16384 列あります。読める列は 2000 列まで"), std::string::npos)
        << shown[0];
    EXPECT_NE(shown[0].find(local.workbook()), std::string::npos) << shown[0];
    EXPECT_TRUE(endsWith(shown[0], "(3190)\n in CreateMyDatabase")) << shown[0];
  }
}

TEST_F(PipeDatabaseTest, LookupsWithoutADatabaseReportTheMissingFileAndCreateNone) {
  ScriptedErrorBox box;
  EXPECT_EQ(funcσa("鋼管"), 0.0);
  ASSERT_EQ(box.shown.size(), 1u);
  // A lookup without a database reports the missing file and must not create it.
  EXPECT_EQ(box.shown[0], "ファイル '" + app.database() + "' が見つかりません。(3024)\n in funcσa");
  EXPECT_FALSE(fs::exists(app.database()));
}

TEST_F(PipeDatabaseTest, ARebuildWithoutItsFolderFailsInOneBox) {
  // Without its folder the database cannot be written, and the rebuild fails with error 76.
  fs::remove_all(fs::path(app.database()).parent_path());
  const auto shown = app.rebuild();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(endsWith(shown[0], "(76)\n in CreateMyDatabase")) << shown[0];
}

// Retry repeats the failing step with the workbook as it is saved now.
TEST_F(PipeDatabaseTest, RetryReadsTheWorkbookAgain) {
  Sheets sheets = baseSheets();
  std::erase_if(sheets, [](const auto& s) { return s.first == "標準溝幅"; });
  app.write(sheets);
  struct MendingBox final : ErrorBox {
    const TestApp* app = nullptr;
    std::vector<std::string> shown;
    ErrorAnswer show(const std::string& text, const std::string&) override {
      shown.push_back(text);
      // The first box saves the full workbook and asks to retry; any later box is ignored.
      if (shown.size() > 1) return ErrorAnswer::Ignore;
      app->write(baseSheets());
      return ErrorAnswer::Retry;
    }
  } box;
  box.app = &app;
  {
    // The mending box is installed only for the rebuild and uninstalled before the lookup below.
    const auto installed = installErrorBox(box);
    CreateMyDatabase(app.path());
  }
  // The retried step read the saved workbook and did not fail again.
  EXPECT_EQ(box.shown.size(), 1u);
  std::string size = "150";
  EXPECT_EQ(func標準溝幅(size), 550.0);
}

TEST_F(PipeDatabaseTest, SharedAndInlineStringsAndNumbersStoredAsText) {
  // 管種 inline, 規格 shared, 呼び径 a number stored as text with a trailing blank, ひびわれ外圧 a
  // text that is no number.
  const std::string header =
      "<row r=\"1\">" + [] {
        std::string cells;
        // Column letters come from 'A' plus the index, one letter per column.
        for (std::size_t i = 0; i < kPipeHeader.size(); ++i)
          cells += "<c r=\"" + std::string(1, static_cast<char>('A' + i)) + "1\" t=\"s\"><v>" + std::to_string(i) +
                   "</v></c>";
        return cells;
      }() + "</row>";
  std::vector<std::string> shared;
  for (const auto& h : kPipeHeader) shared.push_back("<t>" + h + "</t>");
  // Shared index 10, after the ten header names, is this rich-text string: two runs that join into
  // "1種".
  shared.push_back("<r><t>1</t></r><r><t>種</t></r>");  // rich text runs: "1種"
  const std::string rigid = header +
                            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>ヒューム管</t></is></c>"
                            "<c r=\"B2\" t=\"s\"><v>10</v></c>"
                            "<c r=\"C2\" t=\"inlineStr\"><is><t>300 </t></is></c>"
                            "<c r=\"D2\"><v>360</v></c>"
                            "<c r=\"H2\" t=\"inlineStr\"><is><t>abc</t></is></c>"
                            "<c r=\"I2\" t=\"str\"><f>0.25*2</f><v>0.5</v></c></row>";
  auto simple = [](const std::vector<std::string>& names) {
    std::string cells;
    for (std::size_t i = 0; i < names.size(); ++i)
      cells += "<c r=\"" + std::string(1, static_cast<char>('A' + i)) + "1\" t=\"inlineStr\"><is><t>" + names[i] +
               "</t></is></c>";
    return sheetXml("<row r=\"1\">" + cells + "</row>");
  };
  writeZip(app.workbook(),
           minimalWorkbook({{"不とう性管", sheetXml(rigid)},
                            {"とう性管", sheetXml(header)},
                            {"管材データ", simple({"管種", "単位体積重量", "弾性係数", "管材区分", "引張応力", "許容引張応力度"})},
                            {"モーメント係数", simple({"対象管", "対象荷重", "設計支持角", "支承条件", "係数"})},
                            {"標準溝幅", simple({"呼び径", "BS値"})}},
                           sharedStringsXml(shared)));
  ASSERT_EQ(app.rebuild(), std::vector<std::string>{});
  ScriptedErrorBox box;
  // The 0.5 of the formula cell, times 1000.
  EXPECT_EQ(func許容内水圧HC(pipe("ヒューム管", "1種", "300")), 500.0);
  EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管", "1種", "300")), 0.0);
  ASSERT_EQ(box.shown.size(), 1u);
  // The non-numeric cell is stored as text, and reading it as a number is a type mismatch whose
  // box names its column.
  EXPECT_NE(box.shown[0].find("ひびわれ外圧"), std::string::npos) << box.shown[0];
  EXPECT_TRUE(endsWith(box.shown[0], "(13)\n in func許容内水圧PC")) << box.shown[0];
}

TEST_F(PipeDatabaseTest, LinkedSheetsReadTheWorkbookAsSavedWhilePipesKeepTheStartUpRows) {
  build();
  EXPECT_EQ(管材の単位体積重量("ヒューム管"), 24.5);
  Sheets edited = baseSheets();
  sheetOf(edited, "管材データ")[1][1] = "23";
  // Column 7 of the rigid sheet is the ひびわれ外圧 value that PC reads.
  sheetOf(edited, "不とう性管")[1][7] = "20";
  app.write(edited);
  EXPECT_EQ(管材の単位体積重量("ヒューム管"), 23.0);
  // The pipe table was copied at the rebuild, so the edit to the rigid sheet is not seen: still
  // 18.
  EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管", "1種", "300")), 18.0);

  ScriptedErrorBox box;
  std::erase_if(edited, [](const auto& s) { return s.first == "標準溝幅"; });
  app.write(edited);
  std::string size = "150";
  EXPECT_EQ(func標準溝幅(size), 0.0);
  fs::remove(app.workbook());
  EXPECT_EQ(funcσ("鋼管"), 0.0);
  ASSERT_EQ(box.shown.size(), 2u);
  // The missing trench sheet and then the missing workbook each give one box.
  EXPECT_TRUE(endsWith(box.shown[0], "(3011)\n in func標準溝幅")) << box.shown[0];
  EXPECT_NE(box.shown[1].find(app.workbook()), std::string::npos) << box.shown[1];

  app.write(baseSheets());
  EXPECT_EQ(func標準溝幅(size), 550.0);
  // Once the workbook is saved whole again, the lookups read it with no further box.
  EXPECT_EQ(box.shown.size(), 2u);
}

// Whatever the database cannot be built from, the message names the workbook and says what to do:
// at start-up a new start after mending it, during the run saving it mended and trying again.
TEST_F(PipeDatabaseTest, EveryFailureOfAWorkbookNamesItAndSaysWhatToDo) {
  const std::string restart = "を直してから、Tovakin を起動し直して下さい。";
  const std::string again = "ブックを直して保存してから、もう一度実行して下さい。";
  {
    SCOPED_TRACE("pipe sheets without the program's columns, no previous database");
    TestApp fresh;
    SqlitePipeDataSource freshSource{fresh.path()};
    Sheets sheets = baseSheets();
    for (const char* name : {"不とう性管", "とう性管"})
      for (std::string& column : sheetOf(sheets, name)[0]) column = "旧" + column;
    fresh.write(sheets);
    EXPECT_EQ(fresh.rebuild().size(), 1u);
    const std::optional<std::string> why = freshSource.unavailable();
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find(fresh.workbook()), std::string::npos) << *why;
    EXPECT_NE(why->find("表 '管DB' に列 '管種', '規格'"), std::string::npos) << *why;
    EXPECT_TRUE(endsWith(*why, restart)) << *why;
    // The list read must throw 3265, naming the column and telling the user to restart after
    // mending.
    try {
      freshSource.pipeTypes();
      ADD_FAILURE() << "the list was read";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), 3265);
      EXPECT_NE(e.description().find("列 '管種' がテーブル '管DB' にありません。"), std::string::npos);
      EXPECT_NE(e.description().find(fresh.workbook()), std::string::npos) << e.description();
      EXPECT_TRUE(endsWith(e.description(), restart)) << e.description();
    }
  }

  build();
  ScriptedErrorBox box;
  const struct {
    const char* what;
    std::function<void(Sheets&)> spoil;
    std::function<void()> lookup;
    std::string number;
  } during[] = {
      {"column gone", [](Sheets& s) { for (auto& row : sheetOf(s, "管材データ")) row.erase(row.begin() + 2); },
       [] { 管材の弾性係数("鋼管"); }, "(3265)"},
      {"sheet gone", [](Sheets& s) { std::erase_if(s, [](const auto& sh) { return sh.first == "標準溝幅"; }); },
       [] { std::string size = "150"; func標準溝幅(size); }, "(3011)"},
  };
  for (const auto& c : during) {
    SCOPED_TRACE(c.what);
    box.shown.clear();
    Sheets sheets = baseSheets();
    c.spoil(sheets);
    app.write(sheets);
    c.lookup();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].find(app.workbook()), std::string::npos) << box.shown[0];
    // During a run the box names the workbook and says to save it mended and run again, followed
    // by the error number.
    EXPECT_NE(box.shown[0].find(again + c.number), std::string::npos) << box.shown[0];
    app.write(baseSheets());  // mended and saved: read again
  }
  box.shown.clear();
  EXPECT_GT(管材の弾性係数("鋼管"), 0.0);
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(PipeDatabaseTest, LookupRules) {
  build();
  ScriptedErrorBox box;
  // Not found and Null cells.
  EXPECT_EQ(管材の単位体積重量("無い管"), 0.0);
  EXPECT_EQ(func管材区分("無い管"), -1);
  EXPECT_EQ(管材の単位体積重量("中空管"), 0.0);
  EXPECT_EQ(func管材区分("中空管"), -1);
  EXPECT_EQ(管材の弾性係数("ヒューム管"), 0.0);
  // Two rows for one pipe type: the first, but the smallest modulus; the class halves to even.
  EXPECT_EQ(管材の単位体積重量("鋼管"), 77.0);
  EXPECT_EQ(管材の弾性係数("鋼管"), 200000000.0);
  EXPECT_EQ(func管材区分("鋼管"), 2);
  EXPECT_EQ(funcσ("鋼管"), 1.0);
  EXPECT_EQ(funcσa("鋼管"), 137000.0);
  // Pipes: sizes as exact numbers, blanks around the texts ignored, HC in its larger unit.
  EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管  ", "1種　", "300   ")), 18.0);
  EXPECT_EQ(func許容内水圧HC(pipe("ヒューム管", "1種", "300")), 500.0);
  EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管", "1種", "62.5")), 7.0);
  // 62 is not 62.5: only exact numbers match.
  EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管", "1種", "62")), 0.0);
  EXPECT_EQ(func許容内水圧PC(pipe("ヒューム管", "1種", "abc")), 0.0);
  EXPECT_EQ(func許容内水圧PC(pipe("鋼管", "STW", "400")), 0.0);  // an empty cell
  EXPECT_EQ(funcEI値("鋼管", "STW", 400.0), 1200.0);
  // Moment coefficients.
  EXPECT_EQ(func曲げモーメント係数(1, 0, 90.0, 0), 0.314);
  EXPECT_EQ(func曲げモーメント係数(0, 0, 90.0, 0), 0.0);
  EXPECT_EQ(func曲げモーメント係数(6, 0, 90.0, 0), 0.0);
  // Load case 3 at fixed 120° for class -1, a flexible pipe.
  EXPECT_EQ(func曲げモーメント係数(3, 1, 120.0, -1), 0.111);
  // Standard trench widths by the size text.
  for (const auto& [given, key, width] : std::vector<std::tuple<std::string, std::string, double>>{
           {"80", "100以下", 500}, {"100.4", "100以下", 500}, {"150", "150", 550}, {"160", "160", 0}}) {
    std::string size = given;
    EXPECT_EQ(func標準溝幅(size), width) << given;
    // The caller's size text comes back as the key it was queried with: 80 and 100.4 become
    // "100以下".
    EXPECT_EQ(size, key);
  }
  EXPECT_EQ(box.shown, std::vector<std::string>{});
}

TEST_F(PipeDatabaseTest, QuotesInKeysAreOrdinaryCharacters) {
  // A key holding double and single quotes and SQL-like text.
  const std::string odd = "鋼管\"A' OR '1'='1";
  Sheets sheets = baseSheets();
  sheetOf(sheets, "不とう性管").push_back({odd, "x\"y", "500", "", "", "", "", "31", "", ""});
  sheetOf(sheets, "管材データ").push_back({odd, "12.5", "", "", "", ""});
  build(sheets);
  ScriptedErrorBox box;
  EXPECT_EQ(func許容内水圧PC(pipe(odd, "x\"y", "500")), 31.0);
  EXPECT_EQ(管材の単位体積重量(odd), 12.5);
  // The quoted tail alone matches no row.
  EXPECT_EQ(管材の単位体積重量("' OR '1'='1"), 0.0);
  EXPECT_EQ(box.shown, std::vector<std::string>{});
}

TEST_F(PipeDatabaseTest, PipeListsSortInJapaneseOrderAndSizesAsNumbers) {
  Sheets sheets = baseSheets();
  Sheet& rigid = sheetOf(sheets, "不とう性管");
  rigid.resize(1);
  for (const char* kanshu :
       {"鋼管", "硬質ポリ塩化ビニル管", "ダクタイル鋳鉄管", "強化プラスチック複合管", "遠心力鉄筋コンクリート管"})
    rigid.push_back({kanshu, "A", "100", "", "", "", "", "", "", ""});
  // Size texts in an order that a text sort would not keep: 1000, 75, 100.
  for (const char* size : {"1000", "75", "100"}) rigid.push_back({"鋼管", "B", size, "", "", "", "", "", "", ""});
  sheetOf(sheets, "とう性管").resize(1);
  build(sheets);
  using List = std::vector<std::optional<std::string>>;
  // Katakana before kanji; kanji by their reading (えん, きょう, こう), as in the JIS order.
  EXPECT_EQ(source.pipeTypes(), (List{"ダクタイル鋳鉄管", "遠心力鉄筋コンクリート管", "強化プラスチック複合管",
                                      "硬質ポリ塩化ビニル管", "鋼管"}));
  EXPECT_EQ(source.standards("鋼管"), (List{"A", "B"}));
  EXPECT_EQ(source.nominalSizes("鋼管", "B"), (List{"75", "100", "1000"}));
  // 76 matches no size, so no dimensions come back.
  EXPECT_FALSE(source.pipeDimensions("鋼管", "B", 76).has_value());
}

TEST_F(PipeDatabaseTest, TheSelectionListsReachTheInstalledDatabase) {
  Sheets sheets = baseSheets();
  sheetOf(sheets, "とう性管").push_back({"鋼管\"A", "x\"y", "500", "510", "5", "", "", "", "", ""});
  build(sheets);
  using List = std::vector<std::optional<std::string>>;
  // The free list functions reach the installed source.
  EXPECT_EQ(pipeTypeList(), source.pipeTypes());
  EXPECT_EQ(pipeStandardList("鋼管\"A"), List{"x\"y"});
  EXPECT_EQ(pipeSizeList("鋼管\"A", "x\"y"), List{"500"});
  const std::optional<PipeDimensions> row = pipeDimensionsOf("鋼管\"A", "x\"y", 500);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->gaikei, 510.0);
  EXPECT_EQ(row->kanatu, 5.0);
  // An empty cell gives an empty optional, not 0.
  EXPECT_EQ(row->chushinHankei, std::nullopt);
}

TEST_F(PipeDatabaseTest, TheShippedWorkbookRebuildsCleanly) {
  fs::copy_file(TOVAKIN_APPDIR "/DATABASE/Tovakin.xlsx", app.workbook());
  ASSERT_EQ(app.rebuild(), std::vector<std::string>{});
  const auto rigid = app.query("SELECT count(*) FROM 不とう性管")[0][0];
  const auto flexible = app.query("SELECT count(*) FROM とう性管")[0][0];
  // The pipe table holds every row of both pipe sheets.
  EXPECT_EQ(app.query("SELECT count(*) FROM 管DB")[0][0], std::to_string(std::stoi(rigid) + std::stoi(flexible)));
  EXPECT_EQ(source.pipeTypes().front(), "ダクタイル鋳鉄管");
  EXPECT_EQ(func管材区分("遠心力鉄筋コンクリート管"), 0);
}

// The bands of the pipe rows come from the shipped pipes: each band holds a shipped value, every
// shipped value lies well inside (a factor 1.9 from each end; the bands are half the smallest to
// twice the largest), so the start names none; a slip of a digit in a pipe is named at start with
// its sheet, pipe, column, value and band.
TEST_F(PipeDatabaseTest, TheShippedPipesLieWellInsideTheirBandsAndASlipIsNamedAtStart) {
  fs::copy_file(TOVAKIN_APPDIR "/DATABASE/Tovakin.xlsx", app.workbook());
  ASSERT_EQ(app.rebuild(), std::vector<std::string>{});
  const std::vector<app::PipeValues> pipes = workbookPipes();
  std::set<std::pair<int, app::PipeColumn>> shipped;
  for (const app::PipeValues& pipe : pipes) {
    for (const app::InputLimit& row : app::inputLimits()) {
      if (row.column == app::PipeColumn::None) continue;
      EXPECT_FALSE(app::pipeBeyond(row, pipe)) << app::pipeName(pipe) << " " << row.name;
      const app::PipeBand* band = app::pipeBandOf(pipe.materialClass, row.column);
      const double value = app::pipeValueOf(row, pipe);
      // Only pipe-table columns that have a band and a finite value are checked against the band.
      if (row.place != app::LimitPlace::PipeTable || !band || !std::isfinite(value)) continue;
      shipped.insert({band->materialClass, band->column});
      const bool below = row.unsafe == app::UnsafeSide::Below;
      // The factor 1.9 from the unsafe end of the band: value ≥ 1.9·low when low is the unsafe
      // side (a zero low always passes), value·1.9 ≤ high otherwise.
      EXPECT_TRUE(below ? band->low == 0 || value >= 1.9 * band->low : value * 1.9 <= band->high)
          << app::pipeName(pipe) << " " << row.name << " " << value;
    }
  }
  for (const app::PipeBand& band : app::pipeBands())
    EXPECT_TRUE(shipped.contains({band.materialClass, band.column})) << "class " << band.materialClass;
  // The shipped pipes raise no notice.
  EXPECT_EQ(app::pipeTableNotice(app.workbook(), pipes), "");

  const auto vu700 = std::ranges::find_if(pipes, [](const app::PipeValues& p) { return p.kikaku == "VU" && p.yobikei == "700"; });
  ASSERT_NE(vu700, pipes.end());
  app::PipeValues wall = *vu700, diameter = *vu700, modulus = *vu700;
  // Each copy of the VU 700 row has a one-value slip: a 210 mm wall, a 73.2 mm outer diameter, or
  // a tenfold modulus.
  wall.kanatu = 210;
  diameter.gaikei = 73.2;
  modulus.elasticity *= 10;
  const std::string notice = app::pipeTableNotice(app.workbook(), std::vector{wall, diameter, modulus, modulus});
  for (const char* line : {"・とう性管 硬質ポリ塩化ビニル管 VU 700：管厚は210mm（管厚/外径0.287）で、管材区分3の範囲0.0136～0.124を超えています。",
                           "・とう性管 硬質ポリ塩化ビニル管 VU 700：外径は73.2mm（外径/呼び径0.105）で、管材区分3の範囲0.52～2.38未満です。",
                           "・管材データ 硬質ポリ塩化ビニル管：弾性係数は33300000kN/m²で、管材区分3の範囲1660000～6660000を超えています。"})
    EXPECT_NE(notice.find(line), std::string::npos) << notice;
  // The modulus slip is passed twice but is named only once, by its pipe type.
  EXPECT_EQ(notice.find("弾性係数"), notice.rfind("弾性係数")) << "a pipe type's material value is named once";
  EXPECT_TRUE(notice.starts_with("管材データのブック '" + app.workbook() + "' の")) << notice;
}

}  // namespace
}  // namespace tovakin::testing
