/*
 * Tests of the dialog that edits a design record's naigaiatuAnzenritu (S) and naigaiatuKeisuN (n).
 * Each test builds a Document, a record plus a take-over flag. It opens the dialog through
 * runNaigaiatuSet with a callback that shows and activates the dialog and then lets a lambda play
 * the user: typing commits text through the input method, and pressing clicks a command button.
 * Afterwards the test checks the record and what open returned. It expects true when an OK or
 * Apply stored values during that opening and false otherwise. It also checks the message boxes
 * that the fixture's ScriptedMessageBox recorded and answered.
 */
#include "dialogs/frm_naigaiatu_set.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <limits>
#include <tuple>
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/input_limits.h"
#include "app/document_file.h"
#include "calc/data_check.h"
#include "support/scripted_dialogs.h"
#include "ui/form_helpers.h"
#include "ui/numeric_box.h"

namespace tovakin::gui {
namespace {

// One document's side: its record as its controls left it, and its take-over flag.
struct Document {
  // The record that runNaigaiatuSet loads into the boxes and writes back when OK or Apply
  // succeeds.
  DesignData record;
  // Passed by reference to runNaigaiatuSet and the dialog; one test raises it beforehand to show
  // that a left-over true does not make open report a change.
  bool flag = false;
  // The defaults of 2.0 are the values that cancelled or refused edits are expected to leave, e.g.
  // n stays 2.0 after a cancelled "5".
  explicit Document(double s = 2.0, double n = 2.0) {
    record.naigaiatuAnzenritu = s;
    record.naigaiatuKeisuN = n;
    // Lets a test prove that OK rewrites only S and n, since this field must read back unchanged.
    record.kanshu = "ダクタイル鋳鉄管";  // a field the dialog does not edit
  }
};

// The message-box service is installed as the fixture is constructed, so every box the dialog
// shows lands in `messages` and takes its scripted answer.
class NaigaiatuSet : public ::testing::Test {
 protected:
  // Gives g_appPath the build's application directory with a trailing slash before any dialog is
  // built.
  void SetUp() override { g_app.g_appPath = std::string(TOVAKIN_APPDIR) + "/"; }

  // Opens the dialog from a document as its button does; `drive` plays the user.
  bool open(Document& doc, const std::function<void(frmNaigaiatuSet&)>& drive) {
    // The callback gets the running dialog only as a QDialog; the reference dynamic_cast throws
    // std::bad_cast if some other dialog arrives, failing the test loudly.
    return runNaigaiatuSet(&mainWindow, doc.record, doc.flag, [&](QDialog& shown) {
      auto& dialog = dynamic_cast<frmNaigaiatuSet&>(shown);
      // Showing and activating come before `drive` because hasFocus checks only hold for a widget
      // in the active window.
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      drive(dialog);
    });
  }
  // Typed over the whole text, as the input method commits it (full-width text included).
  static void type(frmNaigaiatuSet& dialog, int box, const char* text) {
    // Selecting the whole text first makes the commit replace it rather than insert at the cursor.
    dialog.txtTextBox(box)->focusAndSelect();
    // A committed input-method string delivers full-width text in one piece, which key clicks
    // could not type.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(text));
    QApplication::sendEvent(dialog.txtTextBox(box), &commit);
  }
  // Clicks the button directly, so no focus or keyboard handling is involved.
  static void press(frmNaigaiatuSet& dialog, ConditionDialog::Command command) { dialog.cmdCommand(command)->click(); }

  QWidget mainWindow;
  testing::ScriptedMessageBox messages;
  platform::Installed<platform::MessageBoxService> installed = platform::installMessageBox(messages);
};

// 2.126 must show as 2.13, two decimals rounded, while the record itself is not touched by merely
// opening.
TEST_F(NaigaiatuSet, OpensOverTheMainWindowWithTheCaseValuesUnchangedAndTheFocusOnCancel) {
  Document doc(2.126, 2.0);
  open(doc, [&](frmNaigaiatuSet& d) {
    EXPECT_TRUE(d.parentWidget() == &mainWindow && d.isModal());
    EXPECT_EQ(d.txtTextBox(0)->text(), "2.13");
    EXPECT_EQ(d.txtTextBox(1)->text(), "2.00");
    EXPECT_TRUE(d.blnUnchanged());
    EXPECT_FALSE(d.cmdCommand(ConditionDialog::kOk)->isEnabled() || d.cmdCommand(ConditionDialog::kApply)->isEnabled());
    EXPECT_TRUE(d.cmdCommand(ConditionDialog::kCancel)->hasFocus());
    EXPECT_EQ(d.cmdCommand(ConditionDialog::kApply)->toolTip(), "適用(ALT+A)");
    // The picture at its own size fits the area inside its frame.
    const QSize area = d.picImage()->contentsRect().size();
    ASSERT_FALSE(d.picImage()->pixmap().isNull());
    // expandedTo returns the area unchanged only if the pixmap is no larger in either direction; a
    // 400×300 area with a 410×200 pixmap gives 410×300 and fails.
    EXPECT_EQ(area.expandedTo(d.picImage()->pixmap().size()), area);
    press(d, ConditionDialog::kCancel);
  });
  // A second, never-run dialog is built directly just to check its designed size and a box's
  // geometry in twips.
  frmNaigaiatuSet dialog(&mainWindow, doc.flag);
  EXPECT_EQ(dialog.size(), twipsSize(6405, 5145));
  EXPECT_EQ(dialog.txtTextBox(1)->geometry(), twipsRect(3600, 660, 1095, 270));
}

// Apply stores S = 3 and keeps the dialog open, with OK enabled and Apply disabled; the later n =
// 5 is cancelled, yet open still returns true because Apply stored.
TEST_F(NaigaiatuSet, ApplyThenCancelTakesTheAppliedValuesOverAndALaterEditIsLost) {
  Document doc;
  EXPECT_TRUE(open(doc, [&](frmNaigaiatuSet& d) {
    type(d, 0, "3");
    press(d, ConditionDialog::kApply);
    EXPECT_TRUE(d.isVisible() && d.cmdCommand(ConditionDialog::kOk)->isEnabled());
    EXPECT_FALSE(d.cmdCommand(ConditionDialog::kApply)->isEnabled());
    type(d, 1, "5");
    press(d, ConditionDialog::kCancel);
  }));
  EXPECT_DOUBLE_EQ(doc.record.naigaiatuAnzenritu, 3.0);
  EXPECT_DOUBLE_EQ(doc.record.naigaiatuKeisuN, 2.0);
}

TEST_F(NaigaiatuSet, OkStoresTheShownValuesAndCancelOrTheCloseBoxAloneChangesNothing) {
  Document doc;
  EXPECT_TRUE(open(doc, [&](frmNaigaiatuSet& d) {
    type(d, 1, "1.555");
    press(d, ConditionDialog::kOk);
  }));
  EXPECT_DOUBLE_EQ(doc.record.naigaiatuKeisuN, 1.56);  // as the box shows it
  EXPECT_EQ(doc.record.kanshu.str(), "ダクタイル鋳鉄管");
  // Runs twice, first with Cancel and then with the window's close box; encoding the whole record
  // before and after catches a change to any field.
  for (bool closeBox : {false, true}) {
    const std::string before = encodeDesignData(doc.record);
    doc.flag = true;  // left raised by the earlier opening
    EXPECT_FALSE(open(doc, [&](frmNaigaiatuSet& d) {
      type(d, 0, "9");
      // The void() cast gives both branches of the conditional the same type.
      closeBox ? void(d.close()) : press(d, ConditionDialog::kCancel);
    }));
    EXPECT_EQ(encodeDesignData(doc.record), before) << (closeBox ? "close box" : "Cancel");
  }
}

// The second opening must show its own document's 1.50, so the dialog carries nothing over from
// the first opening's OK.
TEST_F(NaigaiatuSet, TwoDocumentsOneAfterTheOtherEachSeeAndChangeOnlyTheirOwnCase) {
  Document first(2.0, 2.0), second(1.5, 3.0);
  EXPECT_TRUE(open(first, [&](frmNaigaiatuSet& d) {
    type(d, 0, "4");
    press(d, ConditionDialog::kOk);
  }));
  EXPECT_FALSE(open(second, [&](frmNaigaiatuSet& d) {
    EXPECT_EQ(d.txtTextBox(0)->text(), "1.50");  // not the first document's 4.00
    press(d, ConditionDialog::kCancel);
  }));
  EXPECT_DOUBLE_EQ(first.record.naigaiatuAnzenritu, 4.0);
  EXPECT_DOUBLE_EQ(second.record.naigaiatuAnzenritu, 1.5);
}

// The same dialog object is shown twice; each show reloads from g_designDataWork, discarding the
// cancelled "7", and resets OK to disabled and the focus to Cancel.
TEST_F(NaigaiatuSet, ADialogKeptBetweenOpeningsLoadsTheExchangeCopyAtEveryShowing) {
  bool flag = false;
  frmNaigaiatuSet dialog(&mainWindow, flag);
  g_designDataWork.naigaiatuAnzenritu = 3.0;
  dialog.show();
  type(dialog, 0, "7");
  press(dialog, ConditionDialog::kCancel);
  g_designDataWork.naigaiatuAnzenritu = 4.0;
  dialog.show();
  EXPECT_EQ(dialog.txtTextBox(0)->text(), "4.00");
  EXPECT_FALSE(dialog.cmdCommand(ConditionDialog::kOk)->isEnabled());
  EXPECT_EQ(dialog.focusWidget(), dialog.cmdCommand(ConditionDialog::kCancel));
}

// Enter moves the focus along the boxes rather than pressing a default button; Escape never
// closes.
TEST_F(NaigaiatuSet, EscapePressesNoButtonAndEnterOnlyTheFocusedOne) {
  Document doc;
  EXPECT_TRUE(open(doc, [&](frmNaigaiatuSet& d) {
    // Enter through both boxes of an unedited dialog ends on Cancel; Escape there presses nothing.
    d.txtTextBox(0)->focusAndSelect();
    QTest::keyClick(d.txtTextBox(0), Qt::Key_Return);
    QTest::keyClick(d.txtTextBox(1), Qt::Key_Enter);
    EXPECT_TRUE(d.cmdCommand(ConditionDialog::kCancel)->hasFocus());
    QTest::keyClick(d.cmdCommand(ConditionDialog::kCancel), Qt::Key_Escape);
    // After an edit the chain ends on OK; Escape there, and Enter or Escape in a box, press none.
    type(d, 1, "3");
    QTest::keyClick(d.txtTextBox(1), Qt::Key_Return);
    EXPECT_TRUE(d.cmdCommand(ConditionDialog::kOk)->hasFocus());
    QTest::keyClick(d.cmdCommand(ConditionDialog::kOk), Qt::Key_Escape);
    QTest::keyClick(d.txtTextBox(0), Qt::Key_Escape);
    // Still visible with the flag unchanged proves that neither key pressed anything.
    QTest::keyClick(&d, Qt::Key_Return);  // Enter that reaches the dialog itself
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(doc.flag);
    // Enter on the focused OK presses it: stored and closed.
    QTest::keyClick(d.cmdCommand(ConditionDialog::kOk), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_DOUBLE_EQ(doc.record.naigaiatuKeisuN, 3.0);

  // Enter on a focused Apply stores and stays; on a focused Cancel it closes.
  Document other;
  EXPECT_TRUE(open(other, [&](frmNaigaiatuSet& d) {
    type(d, 0, "2.5");
    d.cmdCommand(ConditionDialog::kApply)->setFocus();
    // Qt::KeypadModifier makes this the keypad's Enter key rather than Return.
    QTest::keyClick(d.cmdCommand(ConditionDialog::kApply), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.cmdCommand(ConditionDialog::kApply)->isEnabled());
    d.cmdCommand(ConditionDialog::kCancel)->setFocus();
    QTest::keyClick(d.cmdCommand(ConditionDialog::kCancel), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_DOUBLE_EQ(other.record.naigaiatuAnzenritu, 2.5);
}

TEST_F(NaigaiatuSet, AltAStoresTheTypedTextAsTheBoxShowsItOnceReformatted) {
  const struct {
    const char* typed;
    const char* shown;
    double stored;
  } rows[] = {{"２．５", "2.50", 2.5}, {"１。５", "1.50", 1.5}, {"2.126", "2.13", 2.13},
              {"1,234.5", "1,234.5", 2.0}};  // not one number: refused, nothing stored
  for (const auto& row : rows) {
    Document doc;
    open(doc, [&](frmNaigaiatuSet& d) {
      type(d, 1, row.typed);
      // Alt+A is Apply's access key, as its tooltip shows; the check below proves that the box
      // keeps the focus.
      QTest::keyClick(d.txtTextBox(1), Qt::Key_A, Qt::AltModifier);  // the focus stays in the box
      EXPECT_TRUE(d.txtTextBox(1)->hasFocus() && d.isVisible());
      EXPECT_EQ(d.txtTextBox(1)->text().toStdString(), row.shown);
      press(d, ConditionDialog::kCancel);
    });
    EXPECT_DOUBLE_EQ(doc.record.naigaiatuKeisuN, row.stored) << row.typed;
  }
}

// Each bad row is tried with both OK and Apply: one plain notice, the dialog stays open with the
// offending box focused, and the record keeps 1.5 and 2.5.
TEST_F(NaigaiatuSet, OkAndApplyRefuseSOrNNotAboveZeroWithANoticeStoreNothingAndFocusTheBox) {
  const struct {
    const char* s;
    const char* n;
    int box;
    const char* message;
  } rows[] = {{"-1", "2", 0, kNaigaiatuSRefused}, {"0.004", "2", 0, kNaigaiatuSRefused},  // 0.004 shows 0.00
              {"　", "2", 0, kNaigaiatuSRefused}, {"2", "0", 1, kNaigaiatuNRefused}, {"2", "-0.5", 1, kNaigaiatuNRefused}};
  for (const auto& row : rows) {
    for (auto command : {ConditionDialog::kOk, ConditionDialog::kApply}) {
      SCOPED_TRACE(std::string("S ") + row.s + ", n " + row.n);
      Document doc(1.5, 2.5);
      // The fixture's recorder lives across iterations, so it is emptied to count only this
      // opening's boxes.
      messages.shown.clear();
      EXPECT_FALSE(open(doc, [&](frmNaigaiatuSet& d) {
        type(d, 0, row.s);
        type(d, 1, row.n);
        press(d, command);
        EXPECT_TRUE(d.isVisible() && d.txtTextBox(row.box)->hasFocus());
        press(d, ConditionDialog::kCancel);
      }));
      ASSERT_EQ(messages.shown.size(), 1u);
      const auto& shown = messages.shown[0];  // a plain notice: OK, no icon, the program's title
      EXPECT_EQ(shown.text, row.message);
      EXPECT_TRUE(shown.buttons == platform::MsgButtons::OK && shown.icon == platform::MsgIcon::None);
      EXPECT_EQ(shown.title, "Tovakin");
      EXPECT_TRUE(doc.record.naigaiatuAnzenritu == 1.5 && doc.record.naigaiatuKeisuN == 2.5);
    }
  }
}

// A damaged file's S that is none shows as an empty box, not 0.00; left blank through Enter, Apply
// and OK it is neither refused nor asked about but kept, so that the input check names it; a
// number typed into it is stored.
TEST_F(NaigaiatuSet, AValueThatIsNoneShowsEmptyAndOkKeepsItUntilANumberIsTyped) {
  // NaN, +∞ and −∞ each show an empty S box; passing through it with Enter, Apply and OK raises no
  // box, and n alone is stored.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double none : {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf}) {
    Document doc(none, 2.0);
    EXPECT_TRUE(open(doc, [&](frmNaigaiatuSet& d) {
      EXPECT_EQ(d.txtTextBox(0)->text(), "") << none;
      d.txtTextBox(0)->focusAndSelect();
      QTest::keyClick(d.txtTextBox(0), Qt::Key_Return);
      type(d, 1, "2.5");
      press(d, ConditionDialog::kApply);
      d.txtTextBox(0)->focusAndSelect();
      press(d, ConditionDialog::kOk);
    }));
    EXPECT_TRUE(messages.shown.empty()) << none;
    // firstNumberNotFinite is expected to point at S's member, showing that the non-finite value
    // survived OK unchanged.
    EXPECT_EQ(calc::firstNumberNotFinite(doc.record), &DesignData::naigaiatuAnzenritu) << none;
    EXPECT_EQ(doc.record.naigaiatuKeisuN, 2.5);
    // A second opening then stores a typed 1.8 over the non-finite S.
    open(doc, [&](frmNaigaiatuSet& d) {
      type(d, 0, "1.8");
      press(d, ConditionDialog::kOk);
    });
    EXPECT_EQ(doc.record.naigaiatuAnzenritu, 1.8);
  }
}

TEST_F(NaigaiatuSet, OkAndApplyStoreAValueBeyondItsLimitOnlyOnYesAndNoReturnsToItsBox) {
  // Each value is past its box's limit, so storing it needs a Yes to a guard question.
  for (const auto& [box, typed, value] : {std::tuple{0, "0.25", 0.25}, std::tuple{1, "15", 15.0}}) {
    for (auto command : {ConditionDialog::kOk, ConditionDialog::kApply}) {
      SCOPED_TRACE(typed);
      Document doc(2.5, 1.75);
      messages.shown.clear();
      // With No scripted, the dialog stays open, the box is focused with all its text selected,
      // and nothing is stored.
      messages.answer(platform::MsgAnswer::No);
      EXPECT_FALSE(open(doc, [&](frmNaigaiatuSet& d) {
        type(d, box, typed);
        press(d, command);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.txtTextBox(box)->hasFocus());
        EXPECT_EQ(d.txtTextBox(box)->selectedText(), d.txtTextBox(box)->text()) << "typing replaces it";
        press(d, ConditionDialog::kCancel);
      }));
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].buttons, platform::MsgButtons::YesNoDefaultNo);
      EXPECT_EQ(messages.shown[0].title, app::kGuardTitle);
      EXPECT_TRUE(doc.record.naigaiatuAnzenritu == 2.5 && doc.record.naigaiatuKeisuN == 1.75);

      // Yes stores the value; OK has closed the dialog, while Apply leaves it open, hence the
      // conditional Cancel below.
      messages.answer(platform::MsgAnswer::Yes);  // the engineer stands by it
      EXPECT_TRUE(open(doc, [&](frmNaigaiatuSet& d) {
        type(d, box, typed);
        press(d, command);
        if (d.isVisible()) press(d, ConditionDialog::kCancel);
      }));
      EXPECT_EQ(box == 0 ? doc.record.naigaiatuAnzenritu : doc.record.naigaiatuKeisuN, value);
    }
  }
}

}  // namespace
}  // namespace tovakin::gui
