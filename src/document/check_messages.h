#pragma once
// What the document window does with a code of the input check: which of its controls takes the
// focus (the one that holds the offending value) and what the message window says.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/design_data.h"
#include "document/document_layout.h"
#include "ui/layer.h"

namespace tovakin::gui {

// A control of the document window that a check message points at, as the designed control it
// is: a box with its index, a pipe list, or the button that opens the reaction-modulus dialog.
struct CheckTarget {
  DocRole role = DocRole::TextBox;
  int textBox = -1;  // the index in txtTextBox, for a box only

  static CheckTarget box(int index) { return {DocRole::TextBox, index}; }
  static CheckTarget list(DocRole list) { return {list, -1}; }
  static CheckTarget kisozaiSet() { return {DocRole::KisozaiSet, -1}; }
  static CheckTarget naigaiatuSet() { return {DocRole::NaigaiatuSet, -1}; }
  bool operator==(const CheckTarget&) const = default;
};

struct CheckMessage {
  std::optional<CheckTarget> focus;  // none: the focus stays where it is
  std::optional<QString> text;       // none: the message is left as it is (code 0)
};

// A button's caption as the user reads it, without its access key: "基礎材の反力係数(e')設定".
std::string plainCaption(DocRole button);

// A number of the record that the user sets, named by its caption, with the control where it is
// set: each number box of the window but the pipe table's (those show the table's values, never
// the file's), each box of the reaction-modulus dialog and the combination-formula dialog's two.
// A file's number that is not finite is named by its caption when the file opens, and the input
// check asks for it where it is set.
struct RecordNumber {
  double DesignData::*field;
  std::string caption;
  CheckTarget where;  // the box, or the button that opens the dialog
};
const std::vector<RecordNumber>& recordNumbers();
// The line that names such a number: "静水圧の値が数値ではありません。".
std::string notANumberText(const std::string& caption);

// The row of the check-code table. 0 does nothing; the codes of the input check name their
// control and text; a code above 1000 is the program's own fault, any other an unknown input
// fault, both shown with the code. Two-line texts are joined by CR LF. Every code of
// calc::CheckCode has its own row: one added there without its row here does not compile.
CheckMessage checkMessage(std::int32_t code);
// The message of a record's check: a number that is none (calc::firstNumberNotFinite) named by
// its caption, with the focus on its box or on the button of its dialog, and how to set it; a
// list's code by the list. Every other code as checkMessage(code).
CheckMessage checkMessage(std::int32_t code, const DesignData& record);

}  // namespace tovakin::gui
