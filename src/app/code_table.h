#pragma once
// The look-up every code table of the design record shares: the row of a code, or a raise that
// names the list and the code.
#include <span>

#include "app/load_classes.h"
#include "platform/error_box.h"

namespace tovakin::app {

// The first row whose code is `code`; a code no row has (NaN included) raises subscript out of
// range (9), its text naming the list and the code.
template <class Row>
const Row& rowOfCode(std::span<const Row> rows, double code, const char* listName) {
  for (const Row& row : rows)
    if (row.code == code) return row;
  raiseError(err::kOutOfRange, unknownCodeText(listName, code));
}

}  // namespace tovakin::app
