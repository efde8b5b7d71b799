/*
 * Tests the whole report run, subExcelSheetCreate, against a recording workbook that a scoped
 * opener hands out in place of the template, and also tests the slot table, the defined names and
 * the opener hook. The fixture points the global app state at a temporary folder that holds a
 * DATABASE template file. It fills the recording book like the template and scripts the save
 * dialog and an error box that answers Ignore; TearDown puts the saved global state back. The
 * tests check the sheet operations against computeSheetPlan and the single save. They also check
 * that a missing template, unknown list code, missing sheet or defined name, failed save or Abort
 * shows exactly one box and leaves an earlier report as it was.
 */
#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/calc_settings.h"
#include "app/std_io.h"
#include "report/report_slots.h"
#include "report/section_writer.h"
#include "report_fixture.h"
#include "support/design_cases.h"
#include "support/recording_report_book.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_error_box.h"
#include "support/unknown_codes.h"
#include "support/xlsx_test_util.h"

namespace tovakin::report {
namespace {

using testing::RecordingReportBook;

// Each test gets a fresh temporary folder, a template-like book and a scripted dialog whose file
// name is the target report.
class ReportWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whole global state is copied before any path in it is changed, so TearDown can restore
    // it and no test leaks its folder into the next.
    saved_ = g_app;
    g_app.g_appPath = dir_.path().string() + "/";
    std::filesystem::create_directories(dir_.file("DATABASE"));
    g_app.g_templatePath = dir_.file("DATABASE/QXWork.xlsx");
    // A file has to exist at the template path; the book the writer works on is book_, handed out
    // by opener_.
    testing::writeFile(g_app.g_templatePath, "template");
    // Cleared so that a test can tell whether the run set the report path (success) or left it
    // empty (failure).
    g_app.g_reportPath = "";
    testing::fillLikeTemplate(book_);
    dialog_.FileName = target();
    // opened is shared by every opener scope, so it is emptied here; otherwise an earlier test's
    // opens would count.
    testing::RecordingOpenerScope::opened.clear();
  }
  void TearDown() override { g_app = saved_; }

  std::string target() const { return dir_.file("case1.xlsx"); }
  // Returns the writer's success flag; the book, the boxes and the folder are inspected
  // afterwards.
  bool run() { return subExcelSheetCreate(case_.design, case_.result, dialog_); }
  // Files in the report folder other than the template folder.
  std::set<std::string> folderFiles() const {
    std::set<std::string> out;
    // Only the top level is listed, so the DATABASE folder and the template in it never appear. A
    // leftover temporary file beside the report would.
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
      if (e.is_regular_file()) out.insert(e.path().filename().string());
    return out;
  }

  // dir_ is declared first so that it exists before SetUp builds paths from it.
  testing::TempDir dir_;
  AppState saved_;
  testing::ReportCase case_ = testing::largestCase();
  RecordingReportBook book_;
  // Installed after book_ is built, since it holds a reference to it; while it lives, opening the
  // template yields book_ and records the path and second argument.
  testing::RecordingOpenerScope opener_{book_};
  testing::ScriptedCommonDialog dialog_;
  // Ignore by default, so an error lets the run go on; single tests switch it to Abort.
  testing::ScriptedErrorBox errors_{ErrorAnswer::Ignore};
};

TEST_F(ReportWriter, WritesTheReportAndFollowsThePlan) {
  ASSERT_TRUE(run());
  EXPECT_TRUE(errors_.shown.empty());
  EXPECT_EQ(g_app.g_reportPath, target());
  // The template is opened exactly once, from the template path and with a fixed second argument.
  ASSERT_EQ(testing::RecordingOpenerScope::opened.size(), 1u);
  EXPECT_EQ(testing::RecordingOpenerScope::opened[0].first, g_app.g_templatePath);
  EXPECT_EQ(testing::RecordingOpenerScope::opened[0].second, "qorvin_tadelux");

  // The expected log is derived from the plan's delete phase: each op becomes "delete <from>" or
  // "rename <from>><to>". The book must have carried out exactly those structural changes in that
  // order, and kept the plan's result names.
  const SheetPlan plan = computeSheetPlan(case_.design, case_.result);
  std::vector<std::string> expected;
  for (const SheetOp& op : plan.deletePhase)
    expected.push_back(op.kind == SheetOp::Kind::Delete ? "delete " + op.from() : "rename " + op.from() + ">" + op.to());
  EXPECT_EQ(book_.structureLog(), expected);
  EXPECT_EQ(book_.sheetNames(), plan.resultNames());

  // first the cover is selected, at the end its A1, the case's title (trimmed), then the one save
  EXPECT_EQ(book_.log.front(), "select 表紙");
  // The last four entries pin down how the run ends: reselect the cover, put the cursor on A1,
  // write the title, then save once.
  const auto n = book_.log.size();
  ASSERT_GE(n, 4u);
  EXPECT_EQ(book_.log[n - 4], "select 表紙");
  EXPECT_EQ(book_.log[n - 3], "selectCell 表紙!A1");
  EXPECT_EQ(book_.log[n - 2], "title ○○地区 幹線水路");
  EXPECT_EQ(book_.log[n - 1].rfind("saveAs ", 0), 0u);
  EXPECT_EQ(book_.activeSheet, "表紙");
  ASSERT_EQ(book_.savedPaths.size(), 1u);
  EXPECT_EQ(book_.savedPaths[0], target());  // the book writes aside and renames itself
  EXPECT_EQ(myFilenameDir(book_.savedPaths[0]), myFilenameDir(target()));
  EXPECT_TRUE(std::filesystem::exists(target()));
  // Only the report itself remains in the folder; no temporary copy is left beside it.
  EXPECT_EQ(folderFiles(), (std::set<std::string>{"case1.xlsx"}));
  EXPECT_EQ(book_.text("設計条件", "C1"), "１．設計条件");
}

TEST_F(ReportWriter, ReplacesAnEarlierReport) {
  testing::writeFile(target(), "OLD");
  ASSERT_TRUE(run());
  // An existing file at the target is replaced rather than kept or renamed.
  EXPECT_NE(testing::readFile(target()), "OLD");
}

TEST_F(ReportWriter, MissingTemplateFileIsOneBoxAndNoReport) {
  // With the template file gone the box carries code 53 and the writer's name. The opener is never
  // called and the old report survives.
  std::filesystem::remove(g_app.g_templatePath);
  testing::writeFile(target(), "OLD");
  EXPECT_FALSE(run());
  ASSERT_EQ(errors_.shown.size(), 1u);
  EXPECT_NE(errors_.shown[0].find("(53)"), std::string::npos);
  EXPECT_NE(errors_.shown[0].find(" in subExcelSheetCreate"), std::string::npos);
  EXPECT_TRUE(testing::RecordingOpenerScope::opened.empty());
  EXPECT_EQ(testing::readFile(target()), "OLD");
}

// A list code the tables lack is never written as another entry: one box names the list and the
// code, and after Ignore nothing is opened or written.
TEST_F(ReportWriter, AnUnknownListCodeIsOneBoxAndNoReport) {
  // Each row sets one design field to a code its list lacks; the box text is exactly the list
  // name, "(9)" and the writer's name, one box per row.
  for (const testing::UnknownCode& row : testing::unknownListCodes()) {
    testing::ReportCase c = testing::largestCase();
    row.setInto(c.design);
    // Cleared per row so the equality below covers only this row's boxes.
    errors_.shown.clear();
    EXPECT_FALSE(subExcelSheetCreate(c.design, c.result, dialog_)) << row.named;
    EXPECT_EQ(errors_.shown, std::vector<std::string>{std::string(row.named) + "(9)\n in subExcelSheetCreate"});
  }
  // Across all rows no template was opened, no report was written and the report path stayed
  // empty.
  EXPECT_TRUE(testing::RecordingOpenerScope::opened.empty());
  EXPECT_FALSE(std::filesystem::exists(target()));
  EXPECT_EQ(g_app.g_reportPath, "");
}

// Every failure of the template names the report template and its file and says what to do.
class DamagedTemplateOpener final : public ReportTemplateOpener {
 public:
  // Fails every open with the same message, which must reappear in parentheses in the box text.
  std::unique_ptr<ReportBook> open(const std::string&, const std::string&) override {
    throw std::runtime_error("ブックの部品「xl/workbook.xml」が壊れています。");
  }

 private:
  // The opener is installed for as long as this object lives; the test owns it through the spoil
  // result.
  Installed<ReportTemplateOpener> installed_ = installReportTemplateOpener(*this);
};

// Three ways the template can fail each yield one box. The box names the template path, gives the
// reason, adds the advice and carries a code: 53 missing, 1004 unusable, 9 without the cover
// sheet.
TEST_F(ReportWriter, TemplateFailuresNameTheTemplateAndSayWhatToDo) {
  const std::string advice = "Tovakin に付いている雛形を Tovakin のフォルダーの DATABASE に置き直すか、"
                             "Tovakin を入れ直してから、もう一度計算して下さい。";
  const std::string named = "計算書の雛形 '" + g_app.g_templatePath + "' ";
  // A recording book with no sheets at all, so opening succeeds but the cover sheet cannot be
  // found.
  RecordingReportBook sheetless;
  const struct {
    const char* what;
    // Each spoil returns a type-erased owner whose deleter undoes the spoiling when the owner
    // leaves scope. For "missing" the owner is empty, because removing the file needs no undo.
    std::function<std::unique_ptr<void, void (*)(void*)>()> spoil;
    std::string expected;
  } cases[] = {
      {"missing",
       [] {
         std::filesystem::remove(g_app.g_templatePath);
         return std::unique_ptr<void, void (*)(void*)>(nullptr, [](void*) {});
       },
       named + "が見つかりません。" + advice + "(53)\n in subExcelSheetCreate"},
      {"damaged",
       [] {
         return std::unique_ptr<void, void (*)(void*)>(new DamagedTemplateOpener,
                                                       [](void* p) { delete static_cast<DamagedTemplateOpener*>(p); });
       },
       named + "を使えません（ブックの部品「xl/workbook.xml」が壊れています。）。" + advice +
           "(1004)\n in subExcelSheetCreate"},
      {"without its sheets",
       [&] {
         return std::unique_ptr<void, void (*)(void*)>(new testing::RecordingOpenerScope(sheetless), [](void* p) {
           delete static_cast<testing::RecordingOpenerScope*>(p);
         });
       },
       named + "を使えません（計算書の雛形にシート '表紙' がありません。）。" + advice + "(9)\n in subExcelSheetCreate"},
  };
  // The template and the old report are rewritten for every case, since "missing" removes the
  // template and each case must find the same starting state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors_.shown.clear();
    testing::writeFile(g_app.g_templatePath, "template");
    testing::writeFile(target(), "OLD");
    {
      // The owner lives only inside this block, so the fixture's opener is back in force before
      // the checks and the next case.
      const auto spoiled = c.spoil();
      EXPECT_FALSE(run());
    }
    EXPECT_EQ(errors_.shown, std::vector<std::string>{c.expected});
    EXPECT_EQ(testing::readFile(target()), "OLD");
  }
}

TEST_F(ReportWriter, MissingSheetIsOneBoxAndNothingWritten) {
  // One variant sheet is removed from the template-like book. The log is then cleared, so an empty
  // log afterwards shows the writer checked the sheets before selecting or writing anything.
  book_.deleteSheet("自重水重水平荷重2");
  book_.log.clear();
  testing::writeFile(target(), "OLD");
  EXPECT_FALSE(run());
  ASSERT_EQ(errors_.shown.size(), 1u);
  EXPECT_NE(errors_.shown[0].find("自重水重水平荷重2"), std::string::npos);
  EXPECT_TRUE(book_.log.empty());
  EXPECT_EQ(testing::readFile(target()), "OLD");
  EXPECT_EQ(g_app.g_reportPath, "");
}

TEST_F(ReportWriter, MissingDefinedNameIsOneBox) {
  // A book with every template sheet but only one of the required defined names; the box names
  // another missing one, '呼び径'.
  RecordingReportBook other;
  for (auto name : sheetNameTable()) other.addSheet(std::string(name));
  other.addLocalName("設計条件", "管種類", "F4");  // and none of the others
  // While this scope lives the writer opens `other` instead of the fixture's book.
  testing::RecordingOpenerScope scope(other);
  EXPECT_FALSE(run());
  ASSERT_EQ(errors_.shown.size(), 1u);
  EXPECT_NE(errors_.shown[0].find("'呼び径'"), std::string::npos);
}

TEST_F(ReportWriter, FailedSaveLeavesTheOldReportAndNoTemporaryFile) {
  testing::writeFile(target(), "OLD");
  // Saving throws. The old report must remain byte for byte and no temporary file may be left
  // beside it.
  book_.failOn = "saveAs";
  EXPECT_FALSE(run());
  ASSERT_EQ(errors_.shown.size(), 1u);
  EXPECT_EQ(testing::readFile(target()), "OLD");
  EXPECT_EQ(folderFiles(), (std::set<std::string>{"case1.xlsx"}));
}

TEST_F(ReportWriter, AbortMidwayLeavesTheOldReport) {
  testing::writeFile(target(), "OLD");
  book_.failOn = "write 設計条件!管外径";
  // With Abort the run does not return false: ProgramAborted propagates, and still nothing reaches
  // the target file.
  errors_.answer(ErrorAnswer::Abort);
  EXPECT_THROW(run(), ProgramAborted);
  EXPECT_EQ(testing::readFile(target()), "OLD");
  EXPECT_EQ(folderFiles(), (std::set<std::string>{"case1.xlsx"}));
}

TEST_F(ReportWriter, IgnoredWriteGoesOnWithTheNextCell) {
  // Ignoring a failed cell write shows one box and goes on. Later cells on the same sheet are
  // still written and the run succeeds.
  book_.failOn = "write 設計条件!管外径";
  ASSERT_TRUE(run());
  ASSERT_EQ(errors_.shown.size(), 1u);
  EXPECT_NE(errors_.shown[0].find(" in subExcelSheetCreate"), std::string::npos);
  EXPECT_EQ(book_.text("設計条件", "管内径"), "295.60");
  EXPECT_EQ(book_.text("設計条件", "水撃圧"), "0.250");
}

TEST_F(ReportWriter, UnwritableFolderIsReportedAndFalse) {
  // A target inside a folder that does not exist fails with one box instead of creating the
  // folder.
  dialog_.FileName = dir_.file("no-such-folder/case1.xlsx");
  EXPECT_FALSE(run());
  EXPECT_EQ(errors_.shown.size(), 1u);
}

// Every cell the writers touch is a slot of the template, on a sheet of its own section, and
// every slot of a built writer is written by some case.
TEST(ReportSlots, WritersTouchOnlySlotsAndFillThemAll) {
  // Abort makes any error box end the test with an exception instead of silently skipping cells.
  testing::ScriptedErrorBox errors(ErrorAnswer::Abort);
  std::set<std::pair<int, std::string>> touched;
  // 3 burials × 3 classes × 2 supports × 3 covers × 3 e' methods, 162 cases, with He fixed at 1.0
  // below so that 0.5 is below He and 1.5 and 2.5 are above.
  for (double burial : {0.0, 1.0, 2.0})
    for (double cls : {0.0, 3.0, 5.0})
      for (double support : {0.0, 1.0})
        for (double cover : {0.5, 1.5, 2.5})
          for (int method : {0, 1, 4}) {
          testing::ReportCase c = testing::largestCase();
          c.design.hanryokuKeisuHoho = method;
          if (method == 4) testing::setMeasuredDeflection(c.design);  // its fraction is printed
          c.design.maisetuKeishiki = burial;
          c.design.kanzaiKubun = cls;
          // The result record's class mirrors the design record's.
          c.result.kanzaiKubun = static_cast<int>(cls);
          c.design.kisoKeishiki = support;
          c.design.dokaburi = cover;
          c.result.he = 1.0;
          RecordingReportBook book;
          testing::fillLikeTemplate(book);
          const SheetPlan plan = computeSheetPlan(c.design, c.result);
          fillReport(book, c.design, c.result, g_calcSettings, plan);
          // The sheets the plan keeps, as template names; a write to any other sheet fails the
          // first check below.
          std::set<std::string> planned;
          for (const auto& s : plan.sections)
            for (int e : s.entries) planned.insert(sheetName(e));
          for (const auto& [sheet, address] : book.writes) {
            EXPECT_TRUE(planned.count(sheet)) << sheet;
            // Linear search for the sheet's template entry. sheetName raises past the table, so an
            // unknown sheet ends the search with an error instead of looping.
            int e = 0;
            while (sheetName(e) != sheet) ++e;
            EXPECT_TRUE(isSlot(e, address)) << sheet << "!" << address;
            touched.emplace(e, address);
          }
        }
  for (const Slot& s : reportSlots()) {
    // Slots whose owning section has no built writer are not expected to be written.
    if (!sectionWriter(s.owner)) continue;
    EXPECT_TRUE(touched.count({s.entry, std::string(s.address)})) << sheetName(s.entry) << "!" << s.address;
  }
}

TEST(ReportSlots, DefinedNamesOfTheTemplate) {
  // 28 required names: 27 on the design-conditions sheet and one, 設計水圧, on the internal-pressure
  // sheet.
  const auto names = requiredDefinedNames();
  int conditions = 0, pressure = 0;
  for (const auto& [e, name] : names) {
    conditions += e == entry::k設計条件;
    pressure += e == entry::k内水圧 && name == "設計水圧";
  }
  EXPECT_EQ(conditions, 27);
  EXPECT_EQ(pressure, 1);
  EXPECT_EQ(names.size(), 28u);
  // A cell reference is one to three column letters, optionally anchored with $, then a row of at
  // least 1. So AC17 and $C$1 pass, a name, row 0 and four letters do not.
  EXPECT_TRUE(isCellReference("AC17"));
  EXPECT_TRUE(isCellReference("$C$1"));
  EXPECT_FALSE(isCellReference("管厚"));
  EXPECT_FALSE(isCellReference("C0"));
  EXPECT_FALSE(isCellReference("ABCD1"));
}

TEST(ReportBookHook, NoOpenerOrNoBookIsAnError) {
  // With no opener installed opening raises, and an opener that returns no book raises too.
  EXPECT_THROW(openReportTemplate("x", "y"), RuntimeError);
  struct NoBook final : ReportTemplateOpener {
    std::unique_ptr<ReportBook> open(const std::string&, const std::string&) override { return nullptr; }
  } noBook;
  const auto installed = installReportTemplateOpener(noBook);
  EXPECT_THROW(openReportTemplate("x", "y"), RuntimeError);
}

}  // namespace
}  // namespace tovakin::report
