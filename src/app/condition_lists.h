#pragma once
// The fixed lists of the burial, the support and the road (埋設形式, 基礎形式, 道路の状態): the
// code a design record keeps, the text the document's list and the report show, and what the
// calculation, the report and the document window take from the entry. Every reader asks these
// tables; a code a table lacks raises wherever it is read, naming the list and the code, so a code
// nobody knows is never calculated as one entry and printed as another.
#include <cstddef>
#include <span>

#include "app/design_data.h"
#include "app/layer.h"

namespace tovakin::app {

// The list names, as the document's lists and the raise of an unknown code show them.
inline constexpr const char* kBurialListName = "埋設形式";
inline constexpr const char* kSupportListName = "基礎形式";
inline constexpr const char* kRoadListName = "道路の状態";

// How the pipe is buried: the vertical earth pressure follows from it. Every reader switches on
// it without a default, so a new kind is a -Wswitch error until each reader handles it.
enum class BurialKind {
  Trench,      // the smaller of the trench and the projection formula
  Projecting,  // the projection formula; no trench, so no trench width
  SheetPile,   // γ·H·B／D on the sheet-pile width (rigid), γ·H (flexible)
};

struct BurialForm {
  double code;               // DesignData::maisetuKeishiki
  const char* text;          // "溝型", "突出型", "矢板施工"
  BurialKind kind;
  const char* widthCaption;  // the caption of the width box (lblMizohaba) and of the report's width
  bool trenchWidth;          // the width is the case's: typed, checked against the pipe, printed, and gives αa
};

// How the pipe is supported. As with the burial, a new kind is a -Wswitch error in every reader
// (fixed() included) until each decides what it takes from it.
enum class SupportKind {
  Free,   // 自由支承: the side pressure reaches the pipe's invert; flexible pipes take side reactions
  Fixed,  // 固定支承: the side pressure reaches the foundation at the support angle; 30° and 60° refused
};

struct SupportForm {
  double code;                    // DesignData::kisoKeishiki
  const char* text;               // "自由支承", "固定支承"
  SupportKind kind;
  const char* lowerSidePressure;  // the heading of the side pressure's lower end on the report

  // 固定支承: the side pressure's depth, the moment coefficients (the table's 固定支承 rows), the
  // horizontal load of a flexible pipe and the support angles refused all follow from it.
  bool fixed() const;
};

struct RoadState {
  double code;         // DesignData::doroJoken
  const char* text;    // "未舗装道路", "舗装道路"
  std::size_t impact;  // its truck impact coefficients: CalcSettings::shogekiKeisu[impact]
};

// In list order; the first is a new case's.
std::span<const BurialForm> burialForms();
std::span<const SupportForm> supportForms();
std::span<const RoadState> roadStates();

// The entry of a code; a code the table lacks raises subscript out of range (9), naming the list
// and the code: "埋設形式のコード 3 は一覧にありません。".
const BurialForm& burialForm(double code);
const SupportForm& supportForm(double code);
const RoadState& roadState(double code);

// Looks up every fixed-list code of the record (these three, the truck and the bulldozer class,
// and the e' method where the case reads e': `readsReactionModulus`, false for a rigid pipe, which
// has no e' and no button to mend its method with) and raises on the first the tables lack: a
// calculation or a report is started on none of them.
void requireKnownListCodes(const DesignData& d, bool readsReactionModulus);

}  // namespace tovakin::app
