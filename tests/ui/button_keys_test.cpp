/*
 * Tests of the program's button keys: the pure checks (isButtonEnterKey, accessKeyOf,
 * accessKeySequence, isPlainAccessKey) are driven through case tables, and the rules pressOnEnter
 * and pressOnAccessKey give a button are driven through real key and shortcut events counted with
 * QSignalSpy. The last test shows a dialog twice through execModal and records with an event
 * filter which keys reach its controls, so that F10 is seen to reach none of them.
 */
#include "ui/button_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <vector>

#include "ui/abort_boundary.h"

namespace tovakin::gui {
namespace {

TEST(ButtonKeys, EnterIsReturnOrTheKeypadsEnterWithoutCtrlAltOrMeta) {
  // Return and the keypad's Enter press, with Shift too; Ctrl, Alt or an auto-repeated key do not,
  // and other keys are never Enter.
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool presses;
  } cases[] = {
      {Qt::Key_Return, Qt::NoModifier, false, true},
      {Qt::Key_Enter, Qt::KeypadModifier, false, true},
      {Qt::Key_Return, Qt::ShiftModifier, false, true},
      {Qt::Key_Return, Qt::ControlModifier, false, false},
      {Qt::Key_Return, Qt::AltModifier, false, false},
      {Qt::Key_Return, Qt::NoModifier, true, false},  // a held key presses once
      {Qt::Key_Space, Qt::NoModifier, false, false},  // Qt's own
      {Qt::Key_Escape, Qt::NoModifier, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isButtonEnterKey(c.key, c.modifiers, c.autoRepeat), c.presses) << c.key << " " << c.modifiers.toInt();
}

// A doubled "&&" is a literal ampersand, so in "R&&D(&A)" the key is A. The key comes back upper
// case: "(&h)" gives 'H'.
TEST(ButtonKeys, TheAccessKeyIsTheLetterAfterASingleAmpersand) {
  const struct {
    const char* caption;
    QChar key;
  } cases[] = {
      {"基礎材の反力係数(e')設定(&E)", QLatin1Char('E')},
      {"内外圧合成式の設定(&h)", QLatin1Char('H')},
      {"R&&D(&A)", QLatin1Char('A')},
      {"&OK", QLatin1Char('O')},
  };
  for (const auto& c : cases) {
    const auto key = accessKeyOf(QString::fromUtf8(c.caption));
    ASSERT_TRUE(key.has_value()) << c.caption;
    EXPECT_EQ(*key, c.key) << c.caption;
  }
  // Neither a lone "&&" nor an ampersand at the end names a key, and an empty caption names none.
  for (const char* none : {"計算", "R&&D", "end&", ""}) EXPECT_FALSE(accessKeyOf(QString::fromUtf8(none))) << none;
  // A lowercase letter still gives Alt with the upper-case key, Alt+E.
  EXPECT_EQ(accessKeySequence(QLatin1Char('e')), QKeySequence(Qt::ALT | Qt::Key_E));
}

TEST(ButtonKeys, ALetterTypedAloneIsTheAccessKeyOfTheCaptionThatShowsIt) {
  const QString yes = QStringLiteral("はい(&Y)");
  // The typed text decides, not the key code: Key_unknown with the text "q" still answers "(&Q)",
  // and Shift with "Y" answers "(&Y)". Alt or Ctrl, an auto-repeat, or empty text answers nothing.
  const struct {
    int key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    const char* caption;
    bool presses;
  } cases[] = {
      {Qt::Key_Y, "y", Qt::NoModifier, false, "はい(&Y)", true},
      {Qt::Key_Y, "Y", Qt::ShiftModifier, false, "はい(&Y)", true},
      {Qt::Key_N, "n", Qt::NoModifier, false, "いいえ(&N)", true},
      {Qt::Key_N, "n", Qt::NoModifier, false, "はい(&Y)", false},
      {Qt::Key_Y, "", Qt::AltModifier, false, "はい(&Y)", false},  // the shortcut's, not this
      {Qt::Key_Y, "", Qt::ControlModifier, false, "はい(&Y)", false},
      {Qt::Key_Y, "y", Qt::NoModifier, true, "はい(&Y)", false},  // a held key answers once
      {Qt::Key_Y, "y", Qt::NoModifier, false, "はい", false},     // a caption without a letter
      {Qt::Key_unknown, "q", Qt::NoModifier, false, "閉じる(&Q)", true},  // an input method's key
      {Qt::Key_unknown, "", Qt::NoModifier, false, "閉じる(&Q)", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isPlainAccessKey(c.key, QString::fromUtf8(c.text), c.modifiers, c.autoRepeat, QString::fromUtf8(c.caption)),
              c.presses)
        << c.caption << " " << c.text << " " << c.modifiers.toInt();
  // The QKeyEvent form takes the key, text, modifiers and auto-repeat from the event itself.
  EXPECT_TRUE(isPlainAccessKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y")), yes));
}

// A dialog whose buttons are neither default nor auto-default, as the program's dialogs are.
struct TwoButtons {
  QDialog dialog;
  QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  QPushButton* other = new QPushButton(QStringLiteral("other"), &dialog);
  TwoButtons() {
    for (QPushButton* b : {ok, other}) {
      b->setAutoDefault(false);
      b->setDefault(false);
    }
    // Only ok is given the Enter rule; other is the control case left as Qt has it.
    pressOnEnter(*ok);
  }
};

TEST(ButtonKeys, EnterPressesTheFocusedButtonOnceAndOnlyWhileItIsEnabled) {
  TwoButtons w;
  QSignalSpy pressed(w.ok, &QPushButton::clicked);
  QSignalSpy otherPressed(w.other, &QPushButton::clicked);
  QTest::keyClick(w.ok, Qt::Key_Return);
  QTest::keyClick(w.ok, Qt::Key_Enter, Qt::KeypadModifier);
  // Return and the keypad's Enter each press once, so the count is 2.
  EXPECT_EQ(pressed.count(), 2);
  QTest::keyClick(w.ok, Qt::Key_Return, Qt::ControlModifier);
  w.ok->setEnabled(false);
  QTest::keyClick(w.ok, Qt::Key_Return);
  // Neither Ctrl+Return nor a Return at the disabled button adds to the count.
  EXPECT_EQ(pressed.count(), 2);
  // A button not given the rule stays as Qt leaves it in such a dialog: Enter does not press it.
  QTest::keyClick(w.other, Qt::Key_Return);
  EXPECT_EQ(otherPressed.count(), 0);
}

TEST(ButtonKeys, AnAccessKeyPressesTheButtonAtOnceAlsoWhenAnotherControlClaimsIt) {
  QDialog dialog;
  auto* button = new QPushButton(QStringLiteral("設定(&E)"), &dialog);
  pressOnAccessKey(*button);
  QSignalSpy pressed(button, &QPushButton::clicked);
  // An ambiguous shortcut event means another control claims the same key. Both forms must press
  // the button.
  for (bool ambiguous : {false, true}) {
    QShortcutEvent shortcut(QKeySequence(Qt::ALT | Qt::Key_E), 0, ambiguous);
    QCoreApplication::sendEvent(button, &shortcut);
  }
  EXPECT_EQ(pressed.count(), 2);  // at once, not some 100 ms later, and not just focused
  button->setEnabled(false);
  QShortcutEvent shortcut(QKeySequence(Qt::ALT | Qt::Key_E), 0, true);
  QCoreApplication::sendEvent(button, &shortcut);
  // Disabled, the button ignores even an ambiguous shortcut.
  EXPECT_EQ(pressed.count(), 2);
}

// The keys each control of a dialog is given.
struct KeysSeen final : QObject {
  // Key codes of every KeyPress the filtered controls receive, in order of arrival.
  std::vector<int> keys;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
    return false;
  }
};

TEST(ButtonKeys, F10ReachesNoControlOfADialog) {
  QDialog dialog;
  auto* list = new QComboBox(&dialog);
  list->addItems({QStringLiteral("入力値とする"), QStringLiteral("式")});
  auto* box = new QLineEdit(QStringLiteral("1.5"), &dialog);
  box->move(0, 40);
  KeysSeen seen;
  for (QWidget* control : {static_cast<QWidget*>(list), static_cast<QWidget*>(box)}) control->installEventFilter(&seen);
  bool active = true;
  // Sets the focus to each control in turn and sends it F10 then End. It runs inside the modal
  // loop, and reject ends that loop.
  const auto pressInTurn = [&] {
    QApplication::setActiveWindow(&dialog);
    // Once any showing fails to activate, the test is skipped after both showings.
    active = active && QTest::qWaitForWindowActive(&dialog);
    for (QWidget* control : {static_cast<QWidget*>(list), static_cast<QWidget*>(box)}) {
      control->setFocus(Qt::TabFocusReason);
      QTest::keyClick(control, Qt::Key_F10);
      QTest::keyClick(control, Qt::Key_End);  // a key of the control's own reaches it
    }
    dialog.reject();
  };
  for (int show = 0; show < 2; ++show) {  // shown again, the dialog keeps one rule
    QTimer::singleShot(0, &dialog, pressInTurn);
    execModal(dialog);
  }
  if (!active) GTEST_SKIP() << "no window activation on this platform";
  // Two controls across two showings give four End presses, and no F10.
  EXPECT_EQ(seen.keys, (std::vector<int>{Qt::Key_End, Qt::Key_End, Qt::Key_End, Qt::Key_End}));
  // End reaches the list and selects its last entry. In the box it only moves the caret, so the
  // text stays the same.
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(box->text(), QStringLiteral("1.5"));
}

}  // namespace
}  // namespace tovakin::gui
