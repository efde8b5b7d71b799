#pragma once
// List codes a design file may hold that no table has: past the end, negative, a fraction, NaN;
// each with the text of its raise, naming the list and the code. The tests of every reader (the
// tables, the check, the calculation, the report, the calculation run) walk the same rows.
#include <limits>
#include <vector>

#include "app/design_data.h"

namespace tovakin::testing {

struct UnknownCode {
  double app::DesignData::*field;
  double code;
  const char* named;
};

inline const std::vector<UnknownCode>& unknownListCodes() {
  using D = app::DesignData;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  static const std::vector<UnknownCode> rows{
      {&D::maisetuKeishiki, 3, "埋設形式のコード 3 は一覧にありません。"},
      {&D::maisetuKeishiki, -1, "埋設形式のコード -1 は一覧にありません。"},
      {&D::maisetuKeishiki, 0.4, "埋設形式のコード 0.4 は一覧にありません。"},
      {&D::kisoKeishiki, 2, "基礎形式のコード 2 は一覧にありません。"},
      {&D::kisoKeishiki, 99, "基礎形式のコード 99 は一覧にありません。"},
      {&D::kisoKeishiki, kNaN, "基礎形式のコード (数値でない値) は一覧にありません。"},
      {&D::doroJoken, 2, "道路の状態のコード 2 は一覧にありません。"},
      {&D::doroJoken, 0.4, "道路の状態のコード 0.4 は一覧にありません。"},
      {&D::doroJoken, 1.5, "道路の状態のコード 1.5 は一覧にありません。"},  // never rounded to an entry
      {&D::kajuJoken, 30, "輪荷重規格のコード 30 は一覧にありません。"},
      {&D::buruJoken, 4, "ブルドーザー規格のコード 4 は一覧にありません。"},
  };
  return rows;
}

}  // namespace tovakin::testing
