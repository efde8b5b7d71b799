/*
 * Turns a number box's text into the text it shows and the value it stores. boxStyle reads the
 * text once with readTypedNumber: it formats blanks and numbers through boxText and returns
 * unreadable text as it stands. checkedBoxStyle and boxValue raise their errors before calling
 * boxStyle. The held-value helpers keep a value that is not finite out of the box, and keep it in
 * the record while the box stays blank.
 */
#include "ui/box_style.h"

#include <cmath>

#include "app/number_format.h"
#include "app/std_io.h"
#include "platform/error_box.h"

namespace tovakin::gui {

namespace {
bool isGeneral(std::string_view pattern) { return pattern == kGeneralPattern; }
}  // namespace

std::string boxStyle(std::string_view text, std::string_view pattern) {
  const TypedNumber read = readTypedNumber(text);
  switch (read.kind) {
    case TypedNumber::Blank:
    case TypedNumber::Number: return boxText(read.value, pattern);
    case TypedNumber::Unreadable: return std::string(text);
    // Overflow leaves the switch and goes on to the steps below.
    case TypedNumber::Overflow: break;
  }
  // The reading's own error box, then 0.
  if (!isGeneral(pattern)) return myNumberStyle(text, pattern);
  return boxText(myCDbl(toNarrow(text)), pattern);
}

std::string checkedBoxStyle(std::string_view text, std::string_view pattern) {
  if (readTypedNumber(text).kind == TypedNumber::Overflow) raiseError(err::kOverflow);
  return boxStyle(text, pattern);
}

// Reads back the re-formatted text rather than the typed one, so the value returned is the number
// the box shows.
double boxValue(std::string_view text, std::string_view pattern) {
  if (unreadableBoxText(text)) raiseError(err::kTypeMismatch);
  return myCDbl(boxStyle(text, pattern));
}

bool unreadableBoxText(std::string_view text) { return readTypedNumber(text).kind == TypedNumber::Unreadable; }

std::string unreadableNumberMessage(std::string_view text) {
  return "「" + myTrim(text) + "」は数値として読み取れません。\r\n数値だけを入力して下さい。";
}

std::string boxText(double value, std::string_view pattern) {
  if (!std::isfinite(value)) value = 0.0;
  return formatForBox(value, pattern);
}

std::string heldBoxText(double held, std::string_view pattern) {
  return std::isfinite(held) ? boxText(held, pattern) : std::string();
}

bool keepsNoNumber(double held, std::string_view text) {
  return !std::isfinite(held) && readTypedNumber(text).kind == TypedNumber::Blank;
}

// A blank box over a value that is not finite returns that value unchanged, so it is not read as
// 0.
double boxValueOver(double held, std::string_view text, std::string_view pattern) {
  return keepsNoNumber(held, text) ? held : boxValue(text, pattern);
}

}  // namespace tovakin::gui
