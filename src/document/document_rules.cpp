/*
 * Turns the document window's fixed tables into look-ups that the window applies to its controls.
 * A list table and a box table tie each list role and each box index to the record field it shows.
 * Each is built once, on its first call, as a function-local static. Fixed lists take their
 * entries from the calculation's class tables, while the pipe lists carry none. Look-ups by role,
 * index, field, object name or code raise rather than fall back, so a fault in a table shows at
 * once. The numeric helpers read a box's text into a rounded value, write values back in a box's
 * pattern and derive the pipe boxes from a catalogue row.
 */
#include "document/document_rules.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <type_traits>
#include <utility>

#include "app/code_table.h"
#include "app/condition_lists.h"
#include "app/load_classes.h"
#include "app/number_format.h"
#include "app/std_io.h"
#include "platform/cp932.h"
#include "platform/error_box.h"

namespace tovakin::gui {

// Visits the variant: the empty alternative gets a fixed placeholder name, and every member
// pointer is named by app::designFieldName, so a failed look-up by field can always name what it
// looked for.
std::string_view recordFieldName(const RecordField& field) {
  return std::visit(
      [](auto member) -> std::string_view {
        if constexpr (std::is_same_v<decltype(member), std::monostate>) return "(no field)";
        else return app::designFieldName(member);
      },
      field);
}

namespace {

// Every fixed list is the calculation's own table: the list shows what the calculation knows.
template <class Classes>
std::vector<ListItem> itemsOf(Classes classes) {
  // Copies each class's text and code in the class table's own order, so a list's positions follow
  // that table.
  std::vector<ListItem> items;
  for (const auto& c : classes) items.push_back({c.text, c.code});
  return items;
}
// These vectors are built during static initialisation, and documentLists keeps pointers to them,
// so a fixed list's items stay valid for the program's life.
const std::vector<ListItem> kMaisetu = itemsOf(app::burialForms());
const std::vector<ListItem> kKiso = itemsOf(app::supportForms());
const std::vector<ListItem> kKajuJoken = itemsOf(app::truckClasses());
const std::vector<ListItem> kBuruJoken = itemsOf(app::bulldozerClasses());
const std::vector<ListItem> kDoroJoken = itemsOf(app::roadStates());

// The entry of a code, when the code has one of its own.
const ListItem* entryOf(const std::vector<ListItem>& items, double code) {
  // Codes are compared as exact doubles, and with duplicates the first entry wins; a code that no
  // entry holds gives nullptr rather than a near neighbour.
  for (const ListItem& item : items)
    if (item.code == code) return &item;
  return nullptr;
}

// Counts the characters after the first point: "0.000" has its point at 1 and size 5, giving 5 - 1
// - 1 = 3; "0" and "" give 0.
int decimalsOf(std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

}  // namespace

const std::vector<DocumentList>& documentLists() {
  using D = DesignData;
  using R = DocRole;
  // A list's position here is its index from listIndexOf, which the window also uses to index its
  // array of list controls, so reordering this table reorders that array.
  static const std::vector<DocumentList> kLists{
      {R::Kanshu, &D::kanshu, nullptr, "管種"},
      {R::Kikaku, &D::kikaku, nullptr, "管規格"},
      {R::Yobina, &D::yobikei, nullptr, "呼び径"},
      {R::Maisetu, &D::maisetuKeishiki, &kMaisetu, app::kBurialListName},
      {R::Kiso, &D::kisoKeishiki, &kKiso, app::kSupportListName},
      {R::KajuJoken, &D::kajuJoken, &kKajuJoken, app::kTruckListName},
      {R::BuruJoken, &D::buruJoken, &kBuruJoken, app::kBulldozerListName},
      {R::DoroJoken, &D::doroJoken, &kDoroJoken, app::kRoadListName},
  };
  return kLists;
}

// A linear scan of the eight entries; a role outside the table reaches raiseNoControl and gets no
// index.
int listIndexOf(DocRole role) {
  const std::vector<DocumentList>& lists = documentLists();
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (lists[i].role == role) return static_cast<int>(i);
  raiseNoControl(role);
}

const DocumentList& documentList(DocRole role) { return documentLists()[static_cast<std::size_t>(listIndexOf(role))]; }

const std::vector<ListItem>& fixedListItems(DocRole list) {
  const DocumentList& l = documentList(list);
  if (!l.items) raiseNoControl(list);  // the pipe lists come from the database
  return *l.items;
}

double fixedListDefault(DocRole list) { return fixedListItems(list).front().code; }

std::optional<std::string> fixedListEntry(DocRole list, double code) {
  const ListItem* own = entryOf(fixedListItems(list), code);
  if (!own) return std::nullopt;
  return own->text;
}

std::string fixedListText(DocRole list, double code) {
  if (std::optional<std::string> text = fixedListEntry(list, code)) return *text;
  raiseError(err::kOutOfRange, unknownListCodeText(list, code));
}

std::string unknownListCodeText(DocRole list, double code) {
  return app::unknownCodeText(documentList(list).name, code);
}

std::optional<double> fixedListCode(DocRole list, std::string_view text) {
  for (const ListItem& item : fixedListItems(list))
    if (text == item.text) return item.code;
  return std::nullopt;
}

// The support is looked up by exact text, and a text that is no entry counts as not free. Class 0
// shows the button with the panel hidden. Class 5 shows the button and shows the panel only for a
// free support. Any other class, -1 included, hides the button and gives the panel by support.
KanshuSwitch kanshuSwitchFor(std::int32_t kanzaiKubun, std::string_view kisoText) {
  const std::optional<double> support = fixedListCode(DocRole::Kiso, kisoText);
  const bool free = support && !app::supportForm(*support).fixed();
  if (kanzaiKubun == 0) return {true, false, kRigidCaption};
  if (kanzaiKubun == 5) return {true, free, kFlexibleCaption};
  return {false, free, kFlexibleCaption};
}

TrenchControls trenchControlsFor(double maisetuKeishiki) {
  const app::BurialForm& burial = app::burialForm(maisetuKeishiki);
  return {burial.widthCaption, burial.trenchWidth};
}

// For example, class 1 with thickness 11 and outer diameter 850 gives D = 828, which is large, and
// 11 ≥ 9, so the result is 11 / 1.1 = 10. Class 1 with 6 and 300 gives D = 288 and 6 - 2 = 4.
// Class 2 with 6 and 300 also gives 4.
double designWallThickness(std::int32_t kanzaiKubun, double kanatuKeisan, double gaikei) {
  const double innerDiameter = gaikei - 2.0 * kanatuKeisan;
  const bool large = innerDiameter >= 800.0;
  if (kanzaiKubun == 1) {
    if (kanatuKeisan >= 9.0) return large ? kanatuKeisan / 1.1 : kanatuKeisan / 1.1 - 1.0;
    return large ? kanatuKeisan - 1.0 : kanatuKeisan - 2.0;
  }
  if (kanzaiKubun == 2) return large ? kanatuKeisan : kanatuKeisan - 2.0;
  return kanatuKeisan;
}

PipeBoxes pipeBoxesFor(const std::optional<calc::PipeDimensions>& row, std::int32_t kanzaiKubun,
                       double unitWeight) {
  // Any missing part yields the default PipeBoxes, all zeros, with unitWeight zero as well.
  if (!row || !row->gaikei || !row->kanatu) return {};
  PipeBoxes boxes;
  boxes.gaikei = *row->gaikei;
  boxes.kanatuKeisan = *row->kanatu;
  boxes.kanatu = designWallThickness(kanzaiKubun, boxes.kanatuKeisan, boxes.gaikei);
  // Uses the design thickness, not the catalogue one: an outer diameter of 850 with a design
  // thickness of 10 gives (850 - 10) / 2 = 420.
  boxes.chushinHankei = (boxes.gaikei - boxes.kanatu) / 2.0;
  boxes.unitWeight = unitWeight;
  return boxes;
}

std::optional<double> nominalSizeValue(std::string_view text) {
  // The empty text is tested before trimming and is 0. Other texts are trimmed and parsed, and a
  // parse that yields infinity or NaN is no size.
  if (text.empty()) return 0.0;
  double value = 0.0;
  if (!parseDecimal(myTrim(text), value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

const std::vector<DocumentBox>& documentBoxes() {
  using K = BoxKind;
  using D = DesignData;
  // Each entry's index must equal its position, because documentBox indexes the vector by
  // position. The 24 entries match kTextBoxCount. Box 4 has no field and is reached only through
  // its kind.
  static const std::vector<DocumentBox> kBoxes{
      {0, &D::keisanshoTitle, K::Text, "", false, "cbKanshu", kTitleBytes},
      {1, &D::gaikei, K::Pipe, "0.00", true, "cbKajuJoken"},
      {2, &D::kanatu, K::Pipe, "0.00", true, "cbKajuJoken"},
      {3, &D::chushinHankei, K::Pipe, "0.00", true, "cbKajuJoken"},
      {4, {}, K::Weight, "0.00", true, "cbKajuJoken"},
      {5, &D::mizohaba, K::Number, "0.000", false, "txtTextBox_12"},
      {6, &D::shijikaku, K::Number, "0", false, "txtTextBox_8"},
      {7, &D::dokaburi, K::Number, "0.000", false, ""},
      {8, &D::mizuTanniJuryo, K::Number, "0.00", false, "txtTextBox_10"},
      {9, &D::chinkahi, K::Number, "0.0", false, ""},
      {10, &D::tuchiTanniJuryo, K::Number, "0.00", false, "txtTextBox_11"},
      {11, &D::howadoTanniJuryo, K::Number, "0.00", false, "txtTextBox_9"},
      {12, &D::naibuMasatukaku, K::Number, "0", false, "txtTextBox_6"},
      {13, &D::josaiKajuMeisho, K::Text, "", false, "txtTextBox_14", kSurchargeNameBytes},
      {14, &D::josaiKaju, K::Surcharge, "0.00", false, "cbBuruJoken"},
      {15, &D::kyatapiraSu, K::Count, "0", false, "txtTextBox_16"},
      {16, &D::sekojiShogekiKeisu, K::Number, "0.0", false, "txtTextBox_17"},
      {17, &D::seisuiatu, K::Number, "0.000", false, "txtTextBox_18"},
      {18, &D::suigekiatu, K::Number, "0.000", false, "cbMaisetu"},
      {19, &D::hanryokuKeisu, K::Number, "0.00", true, "txtTextBox_20"},
      {20, &D::henkeiOkureF1, K::Number, "0.0", false, "txtTextBox_22"},
      {21, &D::kanatuKeisan, K::Pipe, "0.00", true, "cbKajuJoken"},
      {22, &D::henkeiOkureF2, K::Number, "0.0", false, "txtTextBox_23"},
      {23, &D::sekkeiTawamiritu, K::Number, "0.0", false, "cmdCommand_1"},
  };
  return kBoxes;
}

const DocumentBox& documentBox(int index) {
  const std::vector<DocumentBox>& boxes = documentBoxes();
  if (index < 0 || static_cast<std::size_t>(index) >= boxes.size()) raiseNoControl(DocRole::TextBox, index);
  return boxes[static_cast<std::size_t>(index)];
}

// The empty alternative is never matched, so the weight box can't be found by field. The variant's
// equality compares both the alternative and the member pointer.
const DocumentBox& boxOf(const RecordField& field) {
  if (!std::holds_alternative<std::monostate>(field))
    for (const DocumentBox& box : documentBoxes())
      if (field == box.field) return box;
  raiseNotFound(recordFieldName(field));
}

const DocumentBox& trenchBox() { return boxOf(&DesignData::mizohaba); }
const DocumentBox& adoptedModulusBox() { return boxOf(&DesignData::hanryokuKeisu); }

std::optional<std::string> pipeBoxText(const PipeBoxes& pipe, const DocumentBox& box) {
  using D = DesignData;
  // Maps the record field of each Pipe box to the PipeBoxes member whose value it shows; the
  // weight box is handled by its kind instead.
  static const std::pair<double D::*, double PipeBoxes::*> kPipeFields[] = {
      {&D::gaikei, &PipeBoxes::gaikei},
      {&D::kanatu, &PipeBoxes::kanatu},
      {&D::kanatuKeisan, &PipeBoxes::kanatuKeisan},
      {&D::chushinHankei, &PipeBoxes::chushinHankei}};
  switch (box.kind) {
    case BoxKind::Weight: return showNumber(pipe.unitWeight, box.pattern);
    case BoxKind::Pipe:
      for (const auto& [field, value] : kPipeFields)
        if (box.field == RecordField(field)) return showNumber(pipe.*value, box.pattern);
      raiseNotFound(recordFieldName(box.field));  // a pipe box of a field the pipe table does not give
    case BoxKind::Text:
    case BoxKind::Number:
    case BoxKind::Surcharge:
    case BoxKind::Count: return std::nullopt;
  }
  // Reached only for a kind value outside the enumerators.
  return std::nullopt;
}

std::string_view boxPattern(int index) { return documentBox(index).pattern; }

bool isReadOnlyBox(int index) { return documentBox(index).readOnly; }

bool isTextBox(int index) { return documentBox(index).kind == BoxKind::Text; }

// A blank box reads as 0 and a text that isn't one number as nullopt. A number too large for a
// double raises. Any other value is rounded to the pattern's decimals, so "3.14159" in a "0.0" box
// becomes 3.1.
std::optional<double> readNumberBox(std::string_view text, std::string_view pattern) {
  const TypedNumber read = readTypedNumber(text);
  switch (read.kind) {
    case TypedNumber::Blank: return 0.0;
    case TypedNumber::Unreadable: return std::nullopt;
    // Never held to the largest double: the box says so, as every window's box does.
    case TypedNumber::Overflow: raiseError(err::kOverflow);
    case TypedNumber::Number: break;
  }
  // Beyond 15 digits a pattern of at most five decimals has nothing left to round.
  if (std::fabs(read.value) >= kShortFormMagnitude) return read.value;
  return roundTo(read.value, decimalsOf(pattern));
}

double recordNumber(std::string_view text, std::string_view pattern) {
  // The box check's own reading: the record takes exactly what the box shows.
  const std::optional<double> value = readNumberBox(text, pattern);
  if (!value) raiseError(err::kTypeMismatch);
  return *value;
}

// nearbyint rounds in the current rounding mode, so 2.5 gives 2 and 3.5 gives 4. The range test
// written as a negation also sends NaN to the overflow error, since every comparison with NaN is
// false.
std::int32_t caterpillarCount(double value) {
  const double r = std::nearbyint(value);  // halves to the even neighbour
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) raiseError(err::kOverflow);
  return static_cast<std::int32_t>(r);
}

std::string showNumber(double value, std::string_view pattern) {
  // Infinity and NaN are replaced by 0 before formatting, so a box never shows them.
  return formatForBox(std::isfinite(value) ? value : 0.0, pattern);
}

std::string surchargeToRecord(std::string_view boxText) {
  // An empty box is stored as "0" without being read; any other text goes through recordNumber at
  // two decimals and so raises on a text that is no number.
  if (boxText.empty()) return "0";
  return formatGeneral(recordNumber(boxText, "0.00"));
}

std::string surchargeToBox(std::string_view stored) {
  // The stored text is trimmed first; one that parses as a finite number is shown at two decimals,
  // and any other is shown trimmed but otherwise as stored.
  const std::string text = myTrim(stored);
  double value = 0.0;
  if (parseDecimal(text, value) && std::isfinite(value)) return formatForBox(value, "0.00");
  return text;
}

bool fitsRecordText(std::string_view utf8, std::size_t maxBytes) {
  // The wave dash and its kin are held as their CP932 counterparts: they stay as typed.
  return !platform::firstCharNotInCp932(utf8) && platform::toCp932(utf8).size() <= maxBytes;
}

std::string refusedTextHint(std::string_view utf8, std::size_t maxBytes) {
  // The character test comes first, so a text that is both too long and holds a refused character
  // names the character.
  if (const auto refused = platform::firstCharNotInCp932(utf8))
    return "「" + platform::describeChar(*refused) + "」は入力できない文字です。";
  // With 32 bytes the message offers 32 half-width or 16 full-width characters, because the
  // integer division halves the limit.
  if (platform::toCp932(utf8).size() <= maxBytes) return {};
  // A full-width character takes two of the field's bytes, a half-width one.
  return "この欄に入力できるのは半角 " + std::to_string(maxBytes) + " 文字（全角 " + std::to_string(maxBytes / 2) +
         " 文字）までです。";
}

// Boxes 7 and 9 are decided first by the window's state, then the list-to-control links, then the
// box table's own target. For example, from box 9 with the button hidden and the panel shown,
// Enter goes to cmdKisozaiSet. A name found nowhere gives "".
std::string enterTarget(std::string_view from, const EnterState& state) {
  static const std::vector<std::pair<std::string_view, std::string_view>> kLinks{
      {"cbKanshu", "cbKikaku"},           {"cbKikaku", "cbYobina"},
      {"cbYobina", "cbKajuJoken"},        {"cbKajuJoken", "cbDoroJoken"},
      {"cbDoroJoken", "txtTextBox_13"},   {"cbBuruJoken", "txtTextBox_15"},
      {"cbMaisetu", "cbKiso"},            {"cbKiso", "txtTextBox_7"}};
  if (from == "txtTextBox_7") return state.trenchEnabled ? "txtTextBox_5" : "txtTextBox_12";
  if (from == "txtTextBox_9") {
    if (state.naigaiatuButton) return "cmdNaigaiatuSet";
    return state.touseiPanel ? "cmdKisozaiSet" : "cmdCommand_1";
  }
  for (const auto& [source, target] : kLinks)
    if (source == from) return std::string(target);
  for (const DocumentBox& box : documentBoxes())
    if (from == objectNameOf(DocRole::TextBox, box.index)) return box.enter;
  return {};
}

const std::vector<std::string>& tabOrder() {
  // Every name here must be a control of the window, since the window looks each one up by object
  // name and raises on a name it lacks.
  static const std::vector<std::string> kOrder{
      "txtTextBox_0",  "cbKanshu",      "cbKikaku",        "cbYobina",      "cbKajuJoken",   "cbDoroJoken",
      "txtTextBox_13", "txtTextBox_14", "cbBuruJoken",     "txtTextBox_15", "txtTextBox_16", "txtTextBox_17",
      "txtTextBox_18", "cbMaisetu",     "cbKiso",          "txtTextBox_7",  "txtTextBox_5",  "txtTextBox_12",
      "txtTextBox_6",  "txtTextBox_8",  "txtTextBox_10",   "txtTextBox_11", "txtTextBox_9",  "cmdNaigaiatuSet",
      "cmdKisozaiSet", "txtTextBox_19", "txtTextBox_20",   "txtTextBox_22", "txtTextBox_23", "cmdCommand_1",
      "cmdCommand_0"};
  return kOrder;
}

// Decided by kind, so the Pipe and Weight boxes 1, 2, 3, 4 and 21 are left out, while box 19,
// read-only but a Number box, stays in the order.
bool inTabOrder(int textBox) {
  const BoxKind kind = documentBox(textBox).kind;
  return kind != BoxKind::Pipe && kind != BoxKind::Weight;
}

namespace {
// A box the user types a number into, re-formatted to its pattern. The adopted e' (box 19) shows
// what the foundation-material dialog wrote; it is read with a pattern, never re-formatted.
bool reformattedNumberBox(int index) {
  return !isTextBox(index) && !boxPattern(index).empty() && index != adoptedModulusBox().index;
}
}  // namespace

// Text boxes are only trimmed. Boxes that aren't re-formatted, box 19 among them, are returned
// unchanged. A number box that reads as a number is shown again in its pattern, a blank one as 0.
std::string reformatBox(int index, std::string_view text) {
  if (isTextBox(index)) return myTrim(text);
  if (!reformattedNumberBox(index)) return std::string(text);
  const std::string_view pattern = boxPattern(index);
  // A number beyond a double's range raises (readNumberBox). A text that is not one number stays
  // as it is: the window refuses it.
  const std::optional<double> value = readNumberBox(text, pattern);
  return value ? showNumber(*value, pattern) : std::string(text);
}

bool unreadableNumberBox(int index, std::string_view text) {
  // Only the Unreadable kind counts: a blank box is readable as 0, and an overflowing number is
  // left to raise when the box is re-formatted.
  return reformattedNumberBox(index) && readTypedNumber(text).kind == TypedNumber::Unreadable;
}

// With a panel of 9000 by 6000 twips the outer size is 9000 by 6400, and documentClientSize takes
// it back to 9000 by 6000.
TwipsSize documentOuterSize(TwipsSize panel) { return {panel.width, panel.height + kCaptionAllowance}; }

TwipsSize documentClientSize(TwipsSize outer) { return {outer.width, outer.height - kCaptionAllowance}; }

// With a panel of 9000 by 6000 and buttons of 2000 by 500, the corner is at (7000, 5500), so the
// buttons' bottom-right meets the panel's.
TwipsPoint commandPanelCorner(TwipsSize panel, TwipsSize buttons) {
  return {panel.width - buttons.width, panel.height - buttons.height};
}

}  // namespace tovakin::gui
