/*
 * Moves the combination-formula dialog's two values, S and n, between the exchange copy and the
 * dialog's copy, reads them back from the box texts, and judges them for OK and Apply. The refusal
 * check tests the fixed rule (a finite value at or below 0) before the limit table, and reports
 * only the first refusal; the question check collects every asking row exceeded. Both checks copy
 * the values into a default DesignData so the table's rows can read them by field pointer. The
 * layout functions are fixed twip arithmetic with no shared state.
 */
#include "dialogs/naigaiatu_rules.h"

#include <cmath>

#include "app/input_limits.h"
#include "platform/error_box.h"
#include "ui/box_style.h"

namespace tovakin::gui {

namespace {
QRect rect(int left, int top, int width, int height) { return {left, top, width, height}; }
}  // namespace

NaigaiatuSetData naigaiatuFromExchange(const DesignData& work) {
  NaigaiatuSetData data;
  data.naigaiatuAnzenritu = work.naigaiatuAnzenritu;
  data.naigaiatuKeisuN = work.naigaiatuKeisuN;
  return data;
}

void naigaiatuToExchange(const NaigaiatuSetData& data, DesignData& work) {
  work.naigaiatuAnzenritu = data.naigaiatuAnzenritu;
  work.naigaiatuKeisuN = data.naigaiatuKeisuN;
}

NaigaiatuSetData naigaiatuFromBoxes(const NaigaiatuSetData& held, const std::array<std::string, 2>& texts) {
  NaigaiatuSetData shown;
  // Box 0 is S and box 1 is n, in the order of kNaigaiatuBoxes.
  shown.naigaiatuAnzenritu = boxValueOver(held.naigaiatuAnzenritu, texts[0], kNaigaiatuPattern);
  shown.naigaiatuKeisuN = boxValueOver(held.naigaiatuKeisuN, texts[1], kNaigaiatuPattern);
  return shown;
}

namespace {
// A number at or below 0; a value that is none is not one.
bool notAboveZero(double value) { return std::isfinite(value) && value <= 0; }

// The box of a field the dialog shows; a row of this dialog for another field is a fault of the
// table, raised at once.
int boxOf(double DesignData::*field) {
  // A linear search over the two boxes, so a row's field pointer must equal one listed in
  // kNaigaiatuBoxes.
  for (const NaigaiatuBox& box : kNaigaiatuBoxes)
    if (box.field == field) return box.box;
  raiseNotFound(app::designFieldName(field));
}
}  // namespace

std::optional<NaigaiatuRefusal> naigaiatuRefusal(const NaigaiatuSetData& data) {
  // S is tested before n, so with S = 0 and n = -1 only S is refused and box 0 takes the focus.
  if (notAboveZero(data.naigaiatuAnzenritu)) return NaigaiatuRefusal{0, kNaigaiatuSRefused};
  if (notAboveZero(data.naigaiatuKeisuN)) return NaigaiatuRefusal{1, kNaigaiatuNRefused};
  // Only S and n are set in this copy; every other field keeps its default.
  DesignData shown;
  naigaiatuToExchange(data, shown);
  // Returns on the first refusing row in the table's order.
  for (const InputLimit& row : inputLimits())
    if (row.place == LimitPlace::CombinationRefusal && beyondLimit(row, shown))
      return NaigaiatuRefusal{boxOf(row.field), limitRefusal(row, shown)};
  return std::nullopt;
}

std::vector<NaigaiatuQuestion> naigaiatuQuestions(const NaigaiatuSetData& data) {
  DesignData shown;
  naigaiatuToExchange(data, shown);
  std::vector<NaigaiatuQuestion> questions;
  for (const InputLimit& row : inputLimits()) {
    // Every exceeded asking row is kept, in the table's order, rather than only the first.
    if (row.place != LimitPlace::CombinationDialog || !beyondLimit(row, shown)) continue;
    questions.push_back({boxOf(row.field), limitQuestion(row, shown)});
  }
  return questions;
}

NaigaiatuLayout naigaiatuLayout() {
  NaigaiatuLayout l;
  l.picMyForm = rect(0, 0, 6495, 5235);
  l.picImage = rect(120, 60, 6135, 3135);
  l.fraFrame = rect(120, 3300, 6120, 1125);
  l.label1 = rect(120, 360, 3375, 255);
  l.box0 = rect(3600, 360, 1095, 270);
  l.label2 = rect(120, 660, 3375, 255);
  l.box1 = rect(3600, 660, 1095, 270);
  constexpr int kBarWidth = 3735, kBarHeight = 555;
  // The bar's corner meets picMyForm's: left 6495 − 3735 = 2760, top 5235 − 555 = 4680.
  l.picCommand = rect(l.picMyForm.width() - kBarWidth, l.picMyForm.height() - kBarHeight, kBarWidth, kBarHeight);
  return l;
}

QSize conditionDialogOuterTwips(QSize picMyForm, int captionTwips) {
  return {picMyForm.width(), picMyForm.height() + captionTwips};
}

QSize conditionDialogClientTwips(QSize outer, int captionTwips, int borderTwips) {
  // The border is taken from both sides and the caption once from the height; for an outer size
  // from conditionDialogOuterTwips and a zero border this gives picMyForm back, e.g. 6495 × 5235.
  return {outer.width() - 2 * borderTwips, outer.height() - captionTwips - 2 * borderTwips};
}

}  // namespace tovakin::gui
