// The one table of input limits walked against the places that ask its rows: every row's field is
// shown in a box of its place, with the caption, pattern and unit the row writes, and a value
// beyond the limit is asked (or refused) there. A row its place cannot ask fails here, not in a
// user's run. Every number box of the three windows is a row or an accepted slip, and the
// README's list of slips is the two tables'.
#include "app/input_limits.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "app/number_format.h"
#include "calc/calc_result.h"
#include "calc/pipe_lookups.h"
#include "dialogs/frm_naigaiatu_set.h"
#include "dialogs/kisozai_rules.h"
#include "document/calculation_run.h"
#include "document/document_layout.h"
#include "document/document_rules.h"
#include "support/design_cases.h"
#include "support/fake_pipe_source.h"

namespace tovakin::gui {
namespace {

using app::AcceptedSlip;
using app::InputLimit;
using app::LimitPlace;
using app::SlipPlace;

// The row's field as the document window's table names it.
RecordField fieldOf(const InputLimit& row) {
  return row.numberText ? RecordField(row.numberText) : RecordField(row.field);
}

// A unit caption's markup as the question writes the unit ("kN/m^3" -> "kN/m³").
std::string shownUnit(std::string unit) {
  for (const auto& [raised, shown] : {std::pair{"^2", "²"}, std::pair{"^3", "³"}, std::pair{"^4", "⁴"}})
    for (std::size_t at = unit.find(raised); at != std::string::npos; at = unit.find(raised))
      unit.replace(at, 2, shown);
  return unit;
}

// The document window's box of a field, with its caption, pattern and unit.
void expectDocumentBox(const RecordField& field, const char* name, const char* pattern, const char* unit) {
  const DocumentBox& box = boxOf(RecordField(field));  // raises for a field the window does not show
  EXPECT_EQ(box.readOnly, box.index == adoptedModulusBox().index || box.kind == BoxKind::Pipe)
      << name << ": typed, or set by its dialog or the pipe table";
  EXPECT_EQ(box.pattern, std::string(pattern)) << name;
  ASSERT_NE(boxCaption(box.index), nullptr) << name;
  EXPECT_STREQ(boxCaption(box.index)->caption, name);
  const DesignedControl* unitCaption = boxUnit(box.index);
  EXPECT_EQ(unitCaption ? shownUnit(std::string(unitTextOf(unitCaption->index))) : "", unit) << name;
}

// The reaction-modulus dialog's box of a row for a method: on that method's panel (the adopted
// e' on every panel), its caption naming the field ("：" between name and symbol), its pattern
// and unit.
void expectKisozaiBox(const InputLimit& row, ReactionModulusMethod method) {
  const int option = *optionOfCode(reactionModulusMethodOf(method).code);
  const KisozaiBoxDesign& box = boxDesign(limitFieldBox(row, option));
  EXPECT_EQ(box.panel, option) << row.name;
  EXPECT_EQ(box.pattern, std::string(row.pattern)) << row.name;
  std::string caption = box.caption;
  if (const std::size_t colon = caption.find("："); colon != std::string::npos) caption.erase(colon, 3);
  EXPECT_EQ(caption.rfind(row.name, 0), 0u) << caption << " / " << row.name;
  EXPECT_EQ(box.tanni >= 0 ? shownUnit(kKisozaiUnits.at(static_cast<std::size_t>(box.tanni))) : "", row.unit)
      << row.name;
}

// The pipe table of the walk: the flexible case's pipe with its Young's modulus.
constexpr double kPipeE = 3330000.0;
struct WalkPipes {
  WalkPipes() { source.materials = {{testing::flexibleCase().kanshu, 14.0, kPipeE, 3.0, {}, {}}}; }
  testing::FakePipeSource source;
  Installed<calc::PipeDataSource> installed = calc::installPipeDataSource(&source);
};

// A flexible case that reads the row's field, the field just beyond its limit: the combination
// formula's pipe class, the method of the row's e' panel, the back-calculation's values its own
// pipe's.
DesignData beyond(const InputLimit& row) {
  DesignData d = testing::makeDesign(testing::flexibleCase());
  if (row.place == LimitPlace::CombinationDialog || row.place == LimitPlace::CombinationRefusal) d.kanzaiKubun = 5;
  if (row.place == LimitPlace::FormulaMethod || row.place == LimitPlace::FormulaRefusal)
    d.hanryokuKeisuHoho = reactionModulusMethodOf(ReactionModulusMethod::Formula).code;
  if (row.place == LimitPlace::DeflectionMethod || row.place == LimitPlace::DeflectionRefusal)
    d.hanryokuKeisuHoho = reactionModulusMethodOf(ReactionModulusMethod::Deflection).code;
  // A small deflection of the case's own pipe under a heavy load: a positive e' whichever value
  // a row drives beyond its limit.
  testing::setMeasuredDeflection(d);
  d.tawamiR = d.chushinHankei;
  d.tawamiWv = 1e4;
  d.tawamiDeltaX = 1e-6;
  d.katameDo = 95.0;
  d.tawamiE = kPipeE;
  d.tawamiI = d.kanatu * d.kanatu * d.kanatu / 12.0;
  const app::PipeReferences pipe = calc::pipeReferencesOf(d);
  const double limit = app::limitOf(row, d, pipe);
  double value = limit;  // the "At" sides
  // beyond a field by a part of it (ΔX above 2R/5 stays below R), beyond a number by 1
  if (row.unsafe == app::UnsafeSide::Above) value = row.limitField ? limit * 1.25 : limit + 1.0;
  if (row.unsafe == app::UnsafeSide::Below) value = limit > 0.0 ? limit / 2.0 : limit - 0.5;
  if (row.numberText) d.*row.numberText = app::formatGeneral(value);
  else d.*row.field = value;
  EXPECT_TRUE(app::beyondLimit(row, d, pipe)) << row.name;
  return d;
}

// Where 計算する goes back to for a row: the document's box, or the button of the row's dialog.
CheckTarget runTarget(const InputLimit& row) {
  switch (row.place) {
    case LimitPlace::CombinationDialog:
    case LimitPlace::CombinationRefusal: return CheckTarget::naigaiatuSet();
    case LimitPlace::FormulaMethod:
    case LimitPlace::FormulaRefusal:
    case LimitPlace::DeflectionMethod:
    case LimitPlace::DeflectionRefusal:
    case LimitPlace::ReactionModulus: return CheckTarget::kisozaiSet();
    case LimitPlace::PipeTable:
    case LimitPlace::PipeTableRefusal: return CheckTarget::list(DocRole::Kanshu);
    case LimitPlace::Calculation:
    case LimitPlace::CalculationRefusal: break;
  }
  const int box = boxOf(fieldOf(row)).index;
  return box == adoptedModulusBox().index ? CheckTarget::kisozaiSet() : CheckTarget::box(box);
}

// Every row, of every place, is applied by 計算する to the record too, whatever gave the value:
// asked or refused as its place is, going back to the box or the dialog's button.
TEST(InputLimitsWalk, EveryRowIsShownAndAskedWhereItsPlaceAsks) {
  const WalkPipes pipes;
  for (const InputLimit& row : app::inputLimits()) {
    if (row.column != app::PipeColumn::None) continue;  // walked with the pipe table's own rows
    SCOPED_TRACE(row.name);
    const bool refused = app::refusingPlace(row.place);
    const DesignData d = beyond(row);
    const app::PipeReferences pipe = calc::pipeReferencesOf(d);
    const std::string question = refused ? app::limitRefusal(row, d, pipe) : app::limitQuestion(row, d, pipe);
    const std::string head = question.substr(0, question.find("\r\n"));
    bool asked = false;
    for (const LimitQuestion& q : (refused ? limitRefusals : limitQuestions)(d, CalcResult{})) {
      const std::string text = q.text.toStdString();
      asked = asked || (text.starts_with(head) && q.target == runTarget(row) &&
                        text.ends_with(question.substr(question.rfind("\r\n"))));
    }
    EXPECT_TRUE(asked) << "by 計算する: " << head;
    switch (row.place) {
      case LimitPlace::Calculation:
      case LimitPlace::CalculationRefusal: {
        expectDocumentBox(fieldOf(row), row.name, row.pattern, row.unit);
        // A limit that is another field: that field is a box of the same window, in the same form.
        if (row.limitField) expectDocumentBox(row.limitField, row.limitName, row.pattern, row.unit);
        break;
      }
      case LimitPlace::CombinationRefusal: {
        const std::optional<NaigaiatuRefusal> refusal = naigaiatuRefusal(naigaiatuFromExchange(d));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, question);
        EXPECT_EQ(row.pattern, std::string(kNaigaiatuPattern));
        break;
      }
      case LimitPlace::CombinationDialog: {
        EXPECT_EQ(row.pattern, std::string(kNaigaiatuPattern));
        bool inDialog = false;
        for (const NaigaiatuQuestion& q : naigaiatuQuestions(naigaiatuFromExchange(d)))
          inDialog = inDialog || q.message == question;
        EXPECT_TRUE(inDialog);
        break;
      }
      case LimitPlace::FormulaMethod: expectKisozaiBox(row, ReactionModulusMethod::Formula); break;
      case LimitPlace::FormulaRefusal:
      case LimitPlace::DeflectionRefusal: {
        expectKisozaiBox(row, row.place == LimitPlace::FormulaRefusal ? ReactionModulusMethod::Formula
                                                                       : ReactionModulusMethod::Deflection);
        // OK and 適用 refuse it on its box, before they ask anything.
        const KisozaiSetData record = kisozaiFromDesign(d);
        const KisozaiStore store = kisozaiForm2Data(record, kisozaiBoxTexts(record), false, d.hanryokuKeisuHoho,
                                                    d.yobikei.str(), pipe);
        ASSERT_TRUE(store.refusal);
        EXPECT_EQ(store.refusal->box, limitFieldBox(row, d.hanryokuKeisuHoho));
        EXPECT_TRUE(store.questions.empty());
        break;
      }
      case LimitPlace::DeflectionMethod: {
        expectKisozaiBox(row, ReactionModulusMethod::Deflection);
        // OK and 適用 ask E and I against the same pipe as 計算する.
        const KisozaiSetData record = kisozaiFromDesign(d);
        bool inDialog = false;
        for (const KisozaiQuestion& q : kisozaiForm2Data(record, kisozaiBoxTexts(record), false, d.hanryokuKeisuHoho,
                                                         d.yobikei.str(), calc::pipeReferencesOf(d))
                                            .questions)
          inDialog = inDialog || q.message.starts_with(head);
        EXPECT_TRUE(inDialog);
        break;
      }
      case LimitPlace::ReactionModulus:
        for (const ReactionModulusMethodEntry& method : reactionModulusMethods()) expectKisozaiBox(row, method.kind);
        break;
      case LimitPlace::PipeTable:
      case LimitPlace::PipeTableRefusal: break;
    }
  }
}

// The rows of the run in numbers: the first question (or refusal) a value brings, and where
// いいえ goes back to: F1 and F2 below 1.0 only where the report checks a deflection; water out
// of its band on the water box before the soils are compared with it; a soil heavier than any
// soil; a negative pressure and a divisor of nothing refused; a dialog's value from a file on
// the dialog's button, only where the case reads it (S and n by the classes checked by the
// combination formula, αa by the formula's e').
TEST(InputLimitsWalk, TheRunAsksAboutValuesNoGroundHasOnTheBoxThatHoldsThem) {
  using D = DesignData;
  const WalkPipes pipes;
  const CheckTarget kisozai = CheckTarget::kisozaiSet(), naigaiatu = CheckTarget::naigaiatuSet();
  const auto box = [](int index) { return CheckTarget::box(index); };
  const struct {
    double D::*field;
    double value;
    const char* first;  // the head of the first question, "" for none
    CheckTarget target;
    bool refused;
    double pipeClass = 3;  // kanzaiKubun
    int method = 0;        // hanryokuKeisuHoho
  } rows[] = {
      {&D::henkeiOkureF1, 0.15, "変形遅れ係数(F1)は0.2で、1.0未満です。", box(20), false},
      {&D::henkeiOkureF2, 0.9, "変形遅れ係数(F2)は0.9で、1.0未満です。", box(22), false},
      {&D::henkeiOkureF1, 0.0, "変形遅れ係数(F1)は0.0で、0.1未満です。", box(20), true},
      {&D::sekkeiTawamiritu, 0.0, "設計たわみ率は0.0％で、0.1％未満です。", box(23), true},
      // rounded by the box's pattern onto the limit, a value is written with all its digits
      {&D::sekkeiTawamiritu, 0.05, "設計たわみ率は0.05％で、0.1％未満です。", box(23), true},
      {&D::sekkeiTawamiritu, 10.04, "設計たわみ率は10.04％で、10.0％を超えています。", box(23), false},
      {&D::tuchiTanniJuryo, 1.9, "土の単位体積重量は1.90kN/m³で、水の単位体積重量9.80kN/m³未満です。", box(10), false},
      {&D::howadoTanniJuryo, 9.79, "飽和土単位体積重量は9.79kN/m³で、水の単位体積重量9.80kN/m³未満です。", box(11), false},
      {&D::howadoTanniJuryo, 9.8, "", {}, false},
      {&D::mizuTanniJuryo, 0.98, "水の単位体積重量は0.98kN/m³で、9.00kN/m³未満です。", box(8), false},
      {&D::mizuTanniJuryo, 98, "水の単位体積重量は98.00kN/m³で、10.50kN/m³を超えています。", box(8), false},
      {&D::mizuTanniJuryo, 10.1, "", {}, false},
      {&D::howadoTanniJuryo, 200, "飽和土単位体積重量は200.00kN/m³で、25.00kN/m³を超えています。", box(11), false},
      {&D::howadoTanniJuryo, 2000, "飽和土単位体積重量は2000.00kN/m³で、1000.00kN/m³を超えています。", box(11), true},
      {&D::howadoTanniJuryo, 25.5, "飽和土単位体積重量は25.50kN/m³で、25.00kN/m³を超えています。", box(11), false},
      {&D::tuchiTanniJuryo, 190, "土の単位体積重量は190.00kN/m³で、25.00kN/m³を超えています。", box(10), false},
      {&D::tuchiTanniJuryo, 23.0, "", {}, false},
      {&D::chinkahi, -7.0, "沈下比は-7.0で、-1.0以下です。", box(9), false},
      {&D::chinkahi, -1.0, "沈下比は-1.0で、-1.0以下です。", box(9), false},
      {&D::chinkahi, 1.0, "沈下比は1.0で、1.0以上です。", box(9), false},
      {&D::chinkahi, -0.95, "", {}, false},
      {&D::sekojiShogekiKeisu, -0.3, "施工時衝撃係数は-0.3で、0.0未満です。", box(16), true},
      {&D::seisuiatu, -0.555, "静水圧は-0.555Mpaで、0.000Mpa未満です。", box(17), true},
      {&D::suigekiatu, 99.0, "", {}, false},
      // a pipe box's value as the box shows it, in millimetres of the record's metres
      {&D::kanatuKeisan, -0.0234, "管厚は-23.40mmで、0.00mm以下です。", box(21), true},
      // the centre radius a file holds is compared with the one its diameter and wall give
      {&D::gaikei, 0.7, "管厚中心半径は303.30mmで、(管外径－管厚計算値)/2の0.99倍（334.92mm）未満です。", box(3), false},
      {&D::chushinHankei, 0.0, "管厚中心半径は0.00mmで、0.00mm以下です。", box(3), true},
      {&D::chushinHankei, 1e-20, "管厚計算値は23.40mmで、管厚中心半径1E-17mm以上です。", box(2), true},
      {&D::naigaiatuAnzenritu, 0.5, "安全率(S)は0.50で、1.00未満です。", naigaiatu, false, 5},
      {&D::naigaiatuAnzenritu, 1e-300, "安全率(S)は1E-300で、0.10未満です。", naigaiatu, true, 0},
      {&D::naigaiatuAnzenritu, 0.5, "", {}, false, 3},
      {&D::alphaA, 5.0, "溝幅による補正係数αａは5.00で、1.50を超えています。", kisozai, false, 3, 1},
      {&D::alphaA, 5.0, "", {}, false, 3, 0},
      {&D::alphaW, -0.2, "地下水位の影響による補正係数αwは-0.20で、0.00未満です。", kisozai, true, 3, 1},
      {&D::tawamiE, 3330, "管材のヤング係数Ｅは3330.000kN/m²で、管種の弾性係数の1/2（1665000.000kN/m²）未満です。", kisozai,
       false, 3, 4},
      {&D::tawamiE, 2 * kPipeE, "", {}, false, 3, 4},
      // R and ΔX typed in millimetres: R against the case's own centre radius (303.3 mm)
      {&D::tawamiR, 355.5, "管厚中心半径Ｒは355.5mで、管厚中心半径の2倍（0.6066m）を超えています。", kisozai, false, 3, 4},
      {&D::tawamiDeltaX, 0.2, "増加たわみ量ΔXは0.2mで、管厚中心半径Ｒの2/5（0.12132m）を超えています。", kisozai, false, 3, 4},
      {&D::tawamiDeltaX, 20, "増加たわみ量ΔXは20mで、管厚中心半径Ｒ0.3033m以上です。", kisozai, true, 3, 4},
  };
  CalcResult flexible;
  flexible.kanzaiKubun = 1;
  for (const auto& row : rows) {
    DesignData d = testing::makeDesign(testing::flexibleCase());
    d.kanzaiKubun = row.pipeClass;
    d.hanryokuKeisuHoho = row.method;
    d.tawamiF1 = 1.0;
    d.katameDo = 95.0;
    d.tawamiE = kPipeE;
    d.tawamiI = d.kanatu * d.kanatu * d.kanatu / 12.0;  // 1.07E-06 for the 23.4 mm wall
    d.tawamiR = d.chushinHankei;
    d.tawamiDeltaX = 0.01;
    d.*row.field = row.value;
    const std::vector<LimitQuestion> refusals = limitRefusals(d, flexible);
    const std::vector<LimitQuestion> questions = refusals.empty() ? limitQuestions(d, flexible) : refusals;
    ASSERT_EQ(questions.empty(), !*row.first) << row.value;
    if (questions.empty()) continue;
    EXPECT_TRUE(questions[0].text.section(QStringLiteral("\r\n"), 0, 0).startsWith(QString::fromUtf8(row.first)))
        << questions[0].text.toStdString();
    EXPECT_EQ(questions[0].target, row.target) << row.first;
    EXPECT_EQ(!refusals.empty(), row.refused) << row.first;
    // A dialog's value names the button that opens its dialog.
    EXPECT_EQ(questions[0].text.contains(QStringLiteral("]で設定します。")), row.target.role != DocRole::TextBox)
        << row.first;
  }
  DesignData rigid = testing::makeDesign(testing::rigidCase());  // its report checks no deflection
  rigid.henkeiOkureF1 = rigid.henkeiOkureF2 = 0.1;
  rigid.sekkeiTawamiritu = 1e308;
  EXPECT_TRUE(limitQuestions(rigid, CalcResult{}).empty());
  EXPECT_TRUE(limitRefusals(rigid, CalcResult{}).empty());
  DesignData projecting = testing::makeDesign(testing::flexibleCase());  // 突出型: its trench box is disabled
  projecting.maisetuKeishiki = 1;
  projecting.mizohaba = 1e308;
  EXPECT_TRUE(limitRefusals(projecting, flexible).empty());
  projecting.josaiKaju = "1E+308";
  EXPECT_EQ(limitRefusals(projecting, flexible).at(0).target, CheckTarget::box(14)) << "the surcharge, kept as a text";
  projecting.josaiKaju = "-10";
  EXPECT_EQ(limitRefusals(projecting, flexible).at(0).target, CheckTarget::box(14)) << "a negative surcharge";
}

// Every number box of the three windows is a row of its window or an accepted slip; and every
// slip that names a field names a box of its window.
TEST(InputLimitsWalk, EveryNumberBoxIsARowOrAnAcceptedSlip) {
  const auto slipOf = [](SlipPlace place, std::string_view field) {
    for (const AcceptedSlip& slip : app::acceptedSlips())
      if (slip.place == place && *slip.field && field == slip.field) return true;
    return false;
  };
  std::set<std::pair<SlipPlace, std::string>> boxes;
  for (const DocumentBox& box : documentBoxes()) {
    if (box.kind == BoxKind::Text || box.kind == BoxKind::Weight) continue;
    const std::string name(recordFieldName(box.field));
    boxes.insert({SlipPlace::Document, name});
    bool row = false;
    for (const InputLimit& limit : app::inputLimits()) row = row || fieldOf(limit) == box.field;
    if (!row && !slipOf(SlipPlace::Document, name))
      ADD_FAILURE() << "document box txtTextBox_" << box.index << " (" << name << ") is no row and no accepted slip";
  }
  for (const KisozaiBoxDesign& box : kKisozaiBoxDesigns) {
    const std::string name(app::designFieldName(kisozaiBoxField(box.box)));
    boxes.insert({SlipPlace::ReactionModulusDialog, name});
    const ReactionModulusMethod method = optionMethod(box.panel)->kind;
    bool row = false;
    for (const InputLimit& limit : app::inputLimits())
      row = row || (kisozaiAsks(limit.place, method) && limitFieldBox(limit, box.panel) == box.box);
    if (!row && !slipOf(SlipPlace::ReactionModulusDialog, name))
      ADD_FAILURE() << "reaction-modulus box txtTextBox_" << box.box << " (" << box.caption
                    << ") is no row and no accepted slip";
  }
  for (const NaigaiatuBox& box : kNaigaiatuBoxes) {
    const std::string name(app::designFieldName(box.field));
    boxes.insert({SlipPlace::CombinationDialog, name});
    bool row = false;
    for (const InputLimit& limit : app::inputLimits())
      row = row || (limit.place == LimitPlace::CombinationDialog && limit.field == box.field);
    if (!row && !slipOf(SlipPlace::CombinationDialog, name))
      ADD_FAILURE() << "combination box txtTextBox_" << box.box << " (" << box.caption << ") is no row and no accepted slip";
  }
  for (const AcceptedSlip& slip : app::acceptedSlips()) {
    if (!*slip.field) continue;
    EXPECT_TRUE(boxes.contains({slip.place, slip.field})) << slip.caption << ": no box of its window";
  }
}

// ---- the README's list ---------------------------------------------------------------------

std::string limitItem(const InputLimit& row) {
  const char* side = " above ";
  if (row.unsafe == app::UnsafeSide::Below) side = " below ";
  if (row.unsafe == app::UnsafeSide::AtOrAbove) side = " at or above ";
  if (row.unsafe == app::UnsafeSide::AtOrBelow) side = " at or below ";
  if (row.column != app::PipeColumn::None) {
    const std::string subject = row.limitName ? row.limitName : row.name;
    if (row.reference == app::PipeReference::None) return subject + side + app::formatGeneral(row.limit) + row.unit;
    return subject + side + (row.factor == 1.0 ? "" : app::formatGeneral(row.factor) + " times ") + "its class's band";
  }
  return std::string(row.name) + side +
         (row.limitName ? std::string(row.limitName)
                        : app::formatPattern(row.limit * std::pow(10.0, row.boxPowerOfTen), row.pattern) + row.unit);
}

// The README's section, each bullet on one line.
std::vector<std::string> readmeBullets() {
  std::ifstream file(TOVAKIN_SOURCE_DIR "/README.md");
  std::string line;
  std::vector<std::string> bullets;
  bool inSection = false;
  while (std::getline(file, line)) {
    if (line.starts_with("## ")) inSection = line == "## Slips the program cannot tell";
    if (!inSection) continue;
    if (line.starts_with("- ")) bullets.push_back(line);
    else if (line.starts_with("  ") && !bullets.empty()) bullets.back() += " " + line.substr(line.find_first_not_of(' '));
  }
  return bullets;
}

// The README's section lists the rows of every place and the accepted slips of each window, as
// the tables hold them.
TEST(InputLimitsWalk, TheReadmeListsEveryRowAndEverySlip) {
  const std::pair<LimitPlace, const char*> places[] = {
      {LimitPlace::CombinationRefusal, "combination dialog, refused by OK and 適用"},
      {LimitPlace::CombinationDialog, "combination dialog, asked by OK and 適用"},
      {LimitPlace::FormulaMethod, "reaction-modulus dialog, asked by OK and 適用 with e'0・αa・αb・αw"},
      {LimitPlace::FormulaRefusal, "reaction-modulus dialog, refused by OK and 適用 with e'0・αa・αb・αw"},
      {LimitPlace::DeflectionMethod, "reaction-modulus dialog, asked by OK and 適用 with the back-calculation"},
      {LimitPlace::DeflectionRefusal, "reaction-modulus dialog, refused by OK and 適用 with the back-calculation"},
      {LimitPlace::ReactionModulus, "reaction-modulus dialog, asked by OK and 適用 with every method"},
      {LimitPlace::Calculation, "document window, asked by 計算する where the report uses the value"},
      {LimitPlace::CalculationRefusal, "document window, refused by 計算する where the report uses the value"},
      {LimitPlace::PipeTableRefusal, "pipe workbook, named at start and refused by 計算する for the case's pipe"},
      {LimitPlace::PipeTable, "pipe workbook, named at start and asked by 計算する for the case's pipe"}};
  const std::pair<SlipPlace, const char*> windows[] = {{SlipPlace::Document, "document window"},
                                                        {SlipPlace::ReactionModulusDialog, "reaction-modulus dialog"},
                                                        {SlipPlace::CombinationDialog, "combination dialog"}};
  std::vector<std::string> expected;
  for (const auto& [place, title] : places) {
    std::string items;
    for (const InputLimit& row : app::inputLimits())
      if (row.place == place) items += (items.empty() ? "" : "; ") + limitItem(row);
    if (!items.empty()) expected.push_back(std::string("- ") + title + ": " + items);
  }
  for (const auto& [place, title] : windows) {
    std::string items;
    for (const AcceptedSlip& slip : app::acceptedSlips()) {
      if (slip.place != place) continue;
      items += (items.empty() ? "" : ", ") + std::string(slip.caption) + (*slip.slip ? std::string(" (") + slip.slip + ")" : "");
    }
    if (!items.empty()) expected.push_back(std::string("- ") + title + ": " + items + ";");
  }
  // The bands, one line per material class.
  for (int materialClass = 0; materialClass < 10; ++materialClass) {
    std::string items;
    for (const app::PipeBand& band : app::pipeBands()) {
      if (band.materialClass != materialClass) continue;
      const auto row = std::ranges::find_if(app::inputLimits(), [&](const InputLimit& r) {
        return r.column == band.column && r.place == LimitPlace::PipeTable;
      });
      items += (items.empty() ? "" : "; ") + std::string(row->limitName ? row->limitName : row->name) + " " +
               app::formatGeneral(band.low) + " to " + app::formatGeneral(band.high);
    }
    if (!items.empty()) expected.push_back("- 管材区分 " + std::to_string(materialClass) + ": " + items);
  }
  const std::vector<std::string> bullets = readmeBullets();
  for (const std::string& line : expected)
    EXPECT_NE(std::find(bullets.begin(), bullets.end(), line), bullets.end()) << "README lacks:\n" << line;
}

// 計算する applies the pipe table's rows to the case's own pipe (VU 600 here): a wall or a diameter
// a digit off and PVC's modulus ten times over are asked, a negative modulus refused, each naming
// the workbook and the pipe and going back to the pipe-type list; a class that reads no modulus
// (a rigid pipe) is not asked about it.
TEST(InputLimitsWalk, TheCaseOwnPipeIsHeldToTheBandsOfItsClass) {
  const struct {
    double gaikei, kanatu, elasticity, kanzaiKubun;
    const char* first;  // "" for none
    bool refused = false;
  } cases[] = {
      {0.63, 0.0178, kPipeE, 3, ""},
      {0.63, 0.178, kPipeE, 3, "管厚は178mm（管厚/外径0.283）で、管材区分3の範囲0.0136～0.124を超えています。"},
      {0.063, 0.0178, kPipeE, 3, "外径は63mm（外径/呼び径0.105）で、管材区分3の範囲0.52～2.38未満です。"},
      {0.63, 0.0178, 10 * kPipeE, 3, "弾性係数は33300000kN/m²で、管材区分3の範囲1660000～6660000を超えています。"},
      {0.63, 0.0178, -1.0, 3, "弾性係数は-1kN/m²で、0kN/m²以下です。", true},
      {0.63, 0.05, 10 * kPipeE, 0, ""},
  };
  for (const auto& c : cases) {
    testing::FakePipeSource source;
    source.materials = {{testing::flexibleCase().kanshu, 14.0, c.elasticity, c.kanzaiKubun, {}, {}}};
    const Installed<calc::PipeDataSource> installed = calc::installPipeDataSource(&source);
    DesignData d = testing::makeDesign(testing::flexibleCase());
    d.gaikei = c.gaikei;
    d.kanatuKeisan = c.kanatu;
    d.kanzaiKubun = c.kanzaiKubun;
    d.kanatu = c.kanatu;
    d.chushinHankei = (c.gaikei - c.kanatu) / 2.0;
    std::vector<LimitQuestion> found = limitRefusals(d, CalcResult{});
    EXPECT_EQ(!found.empty(), c.refused) << c.first;
    if (found.empty()) found = limitQuestions(d, CalcResult{});
    std::erase_if(found, [](const LimitQuestion& q) { return !q.text.startsWith(QStringLiteral("管材データのブック")); });
    ASSERT_EQ(found.empty(), !*c.first) << c.first;
    if (found.empty()) continue;
    const std::string named = "Tovakin.xlsx' の管（硬質ポリ塩化ビニル管 VU 600）の" + std::string(c.first);
    EXPECT_TRUE(std::ranges::any_of(found, [&](const LimitQuestion& q) {
      return q.text.toStdString().find(named) != std::string::npos && q.target == CheckTarget::list(DocRole::Kanshu);
    })) << found[0].text.toStdString();
  }
}

// Every refusing row a magnitude passes refuses 1E+308 by 計算する, written short in the box's
// unit (a pipe box's metres as 1E+311 mm), never digit by digit; and so does its dialog.
TEST(InputLimitsWalk, EveryRefusingRowRefusesAMagnitudeWrittenShort) {
  const WalkPipes pipes;
  for (const InputLimit& row : app::inputLimits()) {
    const bool above = row.unsafe == app::UnsafeSide::Above || row.unsafe == app::UnsafeSide::AtOrAbove;
    if (!app::refusingPlace(row.place) || !above || row.column != app::PipeColumn::None) continue;
    SCOPED_TRACE(row.name);
    DesignData d = beyond(row);
    if (row.numberText) d.*row.numberText = "1E+308";
    else d.*row.field = 1e308;
    const std::string head = std::string(row.name) + "は1E+" + (row.boxPowerOfTen ? "311" : "308");
    bool named = false;
    for (const LimitQuestion& q : limitRefusals(d, CalcResult{})) {
      named = named || q.text.toStdString().starts_with(head);
      EXPECT_FALSE(q.text.contains(QRegularExpression(QStringLiteral("[0-9]{16}")))) << q.text.toStdString();
    }
    EXPECT_TRUE(named) << head;
    if (row.place == LimitPlace::CombinationRefusal) {
      const std::optional<NaigaiatuRefusal> refusal = naigaiatuRefusal(naigaiatuFromExchange(d));
      EXPECT_TRUE(refusal && refusal->message.starts_with(head));
    }
    if (row.place == LimitPlace::FormulaRefusal || row.place == LimitPlace::DeflectionRefusal) {
      const KisozaiSetData record = kisozaiFromDesign(d);
      const KisozaiStore store = kisozaiForm2Data(record, kisozaiBoxTexts(record), false, d.hanryokuKeisuHoho,
                                                  d.yobikei.str(), calc::pipeReferencesOf(d));
      // Pr is refused by its own rule first
      ASSERT_TRUE(store.refusal);
      EXPECT_TRUE(store.refusal->message.starts_with(row.field == &DesignData::katameDo ? prHighMessage() : head));
    }
  }
}

}  // namespace
}  // namespace tovakin::gui
