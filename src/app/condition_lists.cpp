/*
 * Holds the burial, support and road lists as constant arrays and hands each out as a span in list
 * order. Each by-code look-up goes through rowOfCode, which raises for a code no row has and names
 * the list. requireKnownListCodes runs those look-ups on a record, so a run stops at its first
 * unknown code.
 */
#include "app/condition_lists.h"

#include <array>

#include "app/code_table.h"
#include "app/load_classes.h"
#include "app/reaction_modulus_constants.h"

namespace tovakin::app {

namespace {

// Both the trench and the projecting form caption their width box with this text.
constexpr const char* kTopWidth = "管頂部溝幅";

constexpr std::array kBurials = {
    BurialForm{0.0, "溝型", BurialKind::Trench, kTopWidth, true},
    BurialForm{1.0, "突出型", BurialKind::Projecting, kTopWidth, false},
    BurialForm{2.0, "矢板施工", BurialKind::SheetPile, "矢板中心溝幅", true},
};

constexpr std::array kSupports = {
    SupportForm{0.0, "自由支承", SupportKind::Free, "－２．管底部水平荷重"},
    SupportForm{1.0, "固定支承", SupportKind::Fixed, "－２．コンクリート基礎部水平荷重"},
};

// shogekiKeisu holds the unpaved coefficients first.
constexpr std::array kRoads = {
    RoadState{0.0, "未舗装道路", 0},
    RoadState{1.0, "舗装道路", 1},
};

}  // namespace

// The switch has no default, so a new kind is a -Wswitch error here; the final return is reached
// only by a value outside the enumerators.
bool SupportForm::fixed() const {
  switch (kind) {
    case SupportKind::Free: return false;
    case SupportKind::Fixed: return true;
  }
  return false;
}

std::span<const BurialForm> burialForms() { return kBurials; }
std::span<const SupportForm> supportForms() { return kSupports; }
std::span<const RoadState> roadStates() { return kRoads; }

const BurialForm& burialForm(double code) { return rowOfCode(burialForms(), code, kBurialListName); }
const SupportForm& supportForm(double code) { return rowOfCode(supportForms(), code, kSupportListName); }
const RoadState& roadState(double code) { return rowOfCode(roadStates(), code, kRoadListName); }

// The entries found are discarded: each call is made only for its raise, in this order, so the
// first unknown code is the one named.
void requireKnownListCodes(const DesignData& d, bool readsReactionModulus) {
  burialForm(d.maisetuKeishiki);
  supportForm(d.kisoKeishiki);
  truckClass(d.kajuJoken);
  roadState(d.doroJoken);
  bulldozerClass(d.buruJoken);
  if (readsReactionModulus) reactionModulusMethod(d.hanryokuKeisuHoho);
}

}  // namespace tovakin::app
