#include "app/code_table.h"

#include <cmath>

#include "app/number_format.h"

namespace tovakin::app {

std::string unknownCodeText(const char* listName, double code) {
  // A code read from a file may be anything a double holds: it is named as it is.
  const std::string shown = std::isfinite(code) ? formatGeneral(code) : "(数値でない値)";
  return std::string(listName) + "のコード " + shown + " は一覧にありません。";
}

}  // namespace tovakin::app
