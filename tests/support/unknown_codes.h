#pragma once
// List codes a design file may hold that no table has, each taken from its table: one past the
// largest code, one below the smallest, and for a list the record keeps as a Double a fraction
// between two codes (never rounded to an entry) and NaN; each with the text of its raise, naming
// the list and the code. A list that grows keeps its rows unknown. The tests of every reader (the
// tables, the check, the calculation, the report, the calculation run, the opening notice) walk
// the same rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/condition_lists.h"
#include "app/design_data.h"
#include "app/load_classes.h"
#include "app/reaction_modulus_constants.h"

namespace tovakin::testing {

struct UnknownCode {
  std::variant<double app::DesignData::*, std::int32_t app::DesignData::*> field;
  double code;
  std::string named;

  // The code into the record's field (a Long list's codes are whole numbers).
  void setInto(app::DesignData& d) const {
    std::visit([&](auto member) { d.*member = static_cast<std::remove_reference_t<decltype(d.*member)>>(code); },
               field);
  }
  // True when the record holds this code (NaN never equals itself: a record holding NaN is not told).
  bool heldBy(const app::DesignData& d) const {
    return std::visit([&](auto member) { return static_cast<double>(d.*member) == code; }, field);
  }
  bool of(double app::DesignData::*member) const {
    return std::holds_alternative<double app::DesignData::*>(field) &&
           std::get<double app::DesignData::*>(field) == member;
  }
};

// The code as the raise names it, written here on its own: plain digits, "." for the decimal point.
inline std::string shownCode(double code) {
  if (std::isnan(code)) return "(数値でない値)";
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << code;
  return out.str();
}

namespace detail {

template <class Field, class Rows>
void addUnknownCodes(std::vector<UnknownCode>& out, const char* list, Field field, const Rows& rows) {
  std::vector<double> codes;
  for (const auto& row : rows) codes.push_back(static_cast<double>(row.code));
  const double largest = *std::max_element(codes.begin(), codes.end());
  const double smallest = *std::min_element(codes.begin(), codes.end());
  std::vector<double> lacked = {largest + 1.0, smallest - 1.0};
  if constexpr (std::is_same_v<Field, double app::DesignData::*>) {
    lacked.push_back(largest - 0.5);
    lacked.push_back(std::numeric_limits<double>::quiet_NaN());
  }
  for (double code : lacked) {
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) continue;  // a table with such a code
    out.push_back({field, code, std::string(list) + "のコード " + shownCode(code) + " は一覧にありません。"});
  }
}

}  // namespace detail

inline const std::vector<UnknownCode>& unknownListCodes() {
  using D = app::DesignData;
  static const std::vector<UnknownCode> rows = [] {
    std::vector<UnknownCode> out;
    detail::addUnknownCodes(out, app::kBurialListName, &D::maisetuKeishiki, app::burialForms());
    detail::addUnknownCodes(out, app::kSupportListName, &D::kisoKeishiki, app::supportForms());
    detail::addUnknownCodes(out, app::kRoadListName, &D::doroJoken, app::roadStates());
    detail::addUnknownCodes(out, app::kTruckListName, &D::kajuJoken, app::truckClasses());
    detail::addUnknownCodes(out, app::kBulldozerListName, &D::buruJoken, app::bulldozerClasses());
    detail::addUnknownCodes(out, app::kReactionModulusListName, &D::hanryokuKeisuHoho, app::reactionModulusMethods());
    return out;
  }();
  return rows;
}

// The first code the list of a Double field lacks: one past its largest code.
inline double lackedCode(double app::DesignData::*member) {
  for (const UnknownCode& row : unknownListCodes())
    if (row.of(member)) return row.code;
  return std::numeric_limits<double>::quiet_NaN();
}

// The first e' method code the list lacks.
inline std::int32_t lackedMethodCode() {
  for (const UnknownCode& row : unknownListCodes())
    if (std::holds_alternative<std::int32_t app::DesignData::*>(row.field)) return static_cast<std::int32_t>(row.code);
  return -1;
}

}  // namespace tovakin::testing
