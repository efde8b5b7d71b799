// A document window smaller than its layout scrolls to the control the focus settles on, and only
// there: keys never scroll it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <tuple>
#include <utility>

#include "document/frm_document.h"
#include "support/scripted_message_windows.h"
#include "ui/focus_scroll_area.h"

namespace tovakin::gui::testing {
namespace {

// Shown about a fifth of a screen's width, as five documents tiled side by side, and active.
bool showTiled(frmDocument& d) {
  d.resize(250, 300);
  d.show();
  d.activateWindow();
  return QTest::qWaitForWindowActive(&d);
}

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(DocumentFrame, ShowsTheBoxTheFocusSettlesInAndItsTopLeftForTheFirstBox) {
  frmDocument d;
  if (!showTiled(d)) GTEST_SKIP() << "no window activation on this platform";
  QWidget* view = d.layoutFrame()->viewport();
  QScrollBar* across = d.layoutFrame()->horizontalScrollBar();
  QScrollBar* down = d.layoutFrame()->verticalScrollBar();
  ASSERT_GT(across->maximum(), 0);
  ASSERT_GT(down->maximum(), 0);
  // A check points at a box out of sight, at the bottom right.
  QLineEdit* far = d.txtTextBox(22);
  far->setFocus(Qt::OtherFocusReason);
  settle();
  EXPECT_TRUE(view->rect().contains(QRect(far->mapTo(view, QPoint(0, 0)), far->size())));
  d.txtTextBox(0)->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(QPoint(across->value(), down->value()), QPoint(0, 0));
  // A box the focus only passes on its way (hiding, activating) is not scrolled to.
  QSignalSpy movedAcross(across, &QScrollBar::valueChanged);
  QSignalSpy movedDown(down, &QScrollBar::valueChanged);
  far->setFocus(Qt::OtherFocusReason);
  d.txtTextBox(0)->setFocus(Qt::OtherFocusReason);
  settle();
  EXPECT_EQ(movedAcross.count() + movedDown.count(), 0);
}

// Whether the control stands within the view from top to bottom.
bool inViewDown(QWidget* view, QWidget* control) {
  const int top = control->mapTo(view, QPoint(0, 0)).y();
  return top >= 0 && top + control->height() <= view->height();
}

// The keys a box leaves unused scroll nothing; what it takes, typed while the wheel has carried
// it out of view, brings it into view first: a character into a box, an arrow into a list, a
// word deleted with Ctrl.
TEST(DocumentFrame, KeysABoxLeavesUnusedMoveNothingAndWhatAControlTakesBringsItIntoView) {
  frmDocument d;
  if (!showTiled(d)) GTEST_SKIP() << "no window activation on this platform";
  QWidget* view = d.layoutFrame()->viewport();
  QScrollBar* down = d.layoutFrame()->verticalScrollBar();
  QLineEdit* box = d.txtTextBox(12);
  QComboBox* list = d.cbMaisetu();
  list->setCurrentIndex(0);
  box->setFocus(Qt::TabFocusReason);
  settle();
  down->setValue(down->maximum() / 2);  // the wheel left the view where either way is open
  const QString text = box->text();
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) QTest::keyClick(box, key);
  EXPECT_EQ(down->value(), down->maximum() / 2);
  EXPECT_EQ(box->text(), text);
  using Key = std::tuple<QWidget*, Qt::Key, Qt::KeyboardModifiers>;
  for (auto [control, key, modifiers] : {Key{box, Qt::Key_5, {}}, Key{list, Qt::Key_Down, {}},
                                         Key{box, Qt::Key_Backspace, Qt::ControlModifier},
                                         Key{box, Qt::Key_Delete, Qt::ControlModifier}}) {
    const std::string what = QKeySequence(key | modifiers).toString().toStdString();
    control->setFocus(Qt::TabFocusReason);
    settle();
    down->setValue(down->maximum());  // the wheel carries it out of view, one way or the other
    if (inViewDown(view, control)) down->setValue(0);
    ASSERT_FALSE(inViewDown(view, control)) << what;
    QTest::keyClick(control, key, modifiers);
    EXPECT_TRUE(inViewDown(view, control)) << what;
  }
  EXPECT_EQ(list->currentIndex(), 1);
}

TEST(DocumentFrame, ACheckMessageWaitsWithItsControlInView) {
  frmDocument d;
  if (!showTiled(d)) GTEST_SKIP() << "no window activation on this platform";
  tovakin::testing::ScriptedMessageWindows windows;
  std::vector<int> scrolledDown;  // the check points at the pipe type, in the top row
  windows.during = [&](frmMessage&) { scrolledDown.push_back(d.layoutFrame()->verticalScrollBar()->value()); };
  d.cmdCommand(1)->setFocus(Qt::TabFocusReason);  // the view at the bottom
  settle();
  ASSERT_GT(d.layoutFrame()->verticalScrollBar()->value(), 0);
  DocumentCommand(d, QString::fromUtf8(kWordCalc));
  EXPECT_EQ(scrolledDown, std::vector<int>{0});
}

}  // namespace
}  // namespace tovakin::gui::testing
