#pragma once
// The look-up every code table of the design record shares: the row of a code, or a raise that
// names the list and the code. It knows no table: each table's header includes it.
#include <span>
#include <string>

#include "app/layer.h"
#include "platform/error_box.h"

namespace tovakin::app {

// What the raise of an unknown code says: "輪荷重規格のコード 30 は一覧にありません。".
std::string unknownCodeText(const char* listName, double code);

// The first row whose code is `code`, or nullptr for a code no row has (NaN included).
template <class Row>
const Row* findRowOfCode(std::span<const Row> rows, double code) {
  for (const Row& row : rows)
    if (row.code == code) return &row;
  return nullptr;
}

// The first row whose code is `code`; a code no row has (NaN included) raises subscript out of
// range (9), its text naming the list and the code.
template <class Row>
const Row& rowOfCode(std::span<const Row> rows, double code, const char* listName) {
  if (const Row* row = findRowOfCode(rows, code)) return *row;
  raiseError(err::kOutOfRange, unknownCodeText(listName, code));
}

}  // namespace tovakin::app
