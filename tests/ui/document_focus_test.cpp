// The focus of the documents of an MDI area: where a document was left, it is taken up again.
#include "ui/document_focus.h"
#include "support/selecting_on_focus.h"
#include "ui/form_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <tuple>
#include <vector>

namespace tovakin::gui {
namespace {

struct Document {
  QWidget* widget = new QWidget;
  std::array<QLineEdit*, 3> boxes{};
  QMdiSubWindow* sub = nullptr;
  Document() {
    auto* column = new QVBoxLayout(widget);
    for (QLineEdit*& box : boxes) column->addWidget(box = new QLineEdit(widget));
  }
};

class DocumentFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    area.resize(900, 700);
    keepFocusPerDocument(area);
    area.show();
    area.activateWindow();
    if (!QTest::qWaitForWindowActive(&area)) GTEST_SKIP() << "no window activation on this platform";
    for (Document& d : documents) {
      d.sub = area.addSubWindow(d.widget);
      d.sub->show();
      area.setActiveSubWindow(d.sub);
    }
  }
  void bringBack(const Document& d) {
    area.setActiveSubWindow(documents[0].sub == d.sub ? documents[1].sub : documents[0].sub);
    settle();
    area.setActiveSubWindow(d.sub);
    settle();
  }
  // The first document worked in its second box, the second in its first; the first in front,
  // maximized.
  void maximizeWorkedIn(Document& first, Document& second) {
    QTest::mouseClick(first.boxes[1], Qt::LeftButton);
    QTest::mouseClick(second.boxes[0], Qt::LeftButton);
    area.setActiveSubWindow(first.sub);
    settle();
    first.sub->showMaximized();
    settle();
  }
  // The focus is given back once the area has finished a switch.
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // Typed where the focus is; what waited for a give-back is typed once it has settled.
  static void type(const char* text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    settle();
  }

  QMdiArea area;
  std::array<Document, 3> documents;
};

TEST_F(DocumentFocus, ADocumentActivatedByAClickIntoABoxGetsThatBoxBack) {
  Document& first = documents[0];
  EXPECT_EQ(QApplication::focusWidget(), documents[2].boxes[0]) << "a new document starts in its first box";
  // The first document is not active; a click into its last box brings it to the front.
  QTest::mouseClick(first.boxes[2], Qt::LeftButton);
  ASSERT_EQ(area.activeSubWindow(), first.sub);
  ASSERT_EQ(QApplication::focusWidget(), first.boxes[2]);
  for (int round = 0; round < 2; ++round) {
    bringBack(first);
    EXPECT_EQ(QApplication::focusWidget(), first.boxes[2]) << round;
  }
}

TEST_F(DocumentFocus, AFocusMovedByTheProgramIsWhereTheDocumentIsTakenUpAgain) {
  Document& first = documents[0];
  QTest::mouseClick(first.boxes[2], Qt::LeftButton);
  focusOnUsersBehalf(*first.boxes[1]);  // a check points at the offending box
  bringBack(first);
  EXPECT_EQ(QApplication::focusWidget(), first.boxes[1]);
  // A move the program makes without the user (as Qt's own are) is not where the user works.
  first.boxes[0]->setFocus(Qt::OtherFocusReason);
  bringBack(first);
  EXPECT_EQ(QApplication::focusWidget(), first.boxes[1]);
  // The box it was left in is gone from sight: the area chooses, as for a new document.
  first.boxes[1]->hide();
  bringBack(first);
  EXPECT_NE(QApplication::focusWidget(), first.boxes[1]);
  EXPECT_TRUE(first.sub->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(DocumentFocus, TheUsersTabMovesTheBoxAMoveOfQtsDoesNot) {
  Document& first = documents[0];
  QTest::mouseClick(first.boxes[0], Qt::LeftButton);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), first.boxes[1]);
  // Qt hands the focus on while the document's window changes: no choice of the user.
  first.boxes[2]->setFocus(Qt::TabFocusReason);
  bringBack(first);
  EXPECT_EQ(QApplication::focusWidget(), first.boxes[1]);
}

TEST_F(DocumentFocus, ADocumentNeverFocusedStartsInItsFirstBox) {
  auto late = std::make_unique<Document>();
  late->sub = area.addSubWindow(late->widget);
  late->sub->show();
  area.setActiveSubWindow(late->sub);
  EXPECT_EQ(QApplication::focusWidget(), late->boxes[0]);
  // Its closing leaves the others' focus as it was.
  QTest::mouseClick(documents[1].boxes[2], Qt::LeftButton);
  late->sub->close();
  bringBack(documents[1]);
  EXPECT_EQ(QApplication::focusWidget(), documents[1].boxes[2]);
}

// Switching maximized documents, the area hides the one being left while it still holds the
// focus, and Qt moves the focus on to the next box of the hidden document; maximizing and
// restoring hide and show the document too. None of that may move the box the user works in.
TEST_F(DocumentFocus, MaximizedDocumentsAreTakenUpWhereTheyWereLeft) {
  Document& first = documents[0];
  Document& second = documents[1];
  maximizeWorkedIn(first, second);
  ASSERT_EQ(QApplication::focusWidget(), first.boxes[1]) << "maximizing";
  for (int round = 0; round < 3; ++round) {
    area.setActiveSubWindow(second.sub);
    settle();
    ASSERT_TRUE(second.sub->isMaximized());
    EXPECT_EQ(QApplication::focusWidget(), second.boxes[0]) << round;
    area.setActiveSubWindow(first.sub);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), first.boxes[1]) << round;
  }
  first.sub->showNormal();  // as cascading does
  settle();
  EXPECT_EQ(QApplication::focusWidget(), first.boxes[1]) << "restoring";
}

// A switch key reaches whichever box has the focus, maybe one Qt has just moved to: it teaches
// nothing. (What is typed before the give-back has settled waits at the program's key gate.)
TEST_F(DocumentFocus, TheProgramsKeysTeachNothing) {
  Document& first = documents[0];
  Document& second = documents[1];
  maximizeWorkedIn(first, second);
  first.boxes[2]->setFocus(Qt::TabFocusReason);  // as hiding moves it
  QTest::keyClick(first.boxes[2], Qt::Key_Control, Qt::ControlModifier);
  QTest::keyClick(first.boxes[2], Qt::Key_F6, Qt::ControlModifier);
  bringBack(first);
  EXPECT_EQ(QApplication::focusWidget(), first.boxes[1]);
  area.setActiveSubWindow(second.sub);
  settle();
  area.setActiveSubWindow(first.sub);
  settle();
  type("7");
  EXPECT_EQ(QApplication::focusWidget(), first.boxes[1]);
  EXPECT_EQ(first.boxes[1]->text(), "7");
  for (QLineEdit* other : {first.boxes[0], first.boxes[2], second.boxes[0], second.boxes[1]})
    EXPECT_EQ(other->text(), "");
}

// Which keys a box takes is asked of a box (and a list): what it types, edits or moves the caret
// or the entry with, whatever is held with it; not a character with Alt, a menu's access key.
TEST(DocumentFocusKeys, TheKeysABoxTakesAreLearntFromTheBox) {
  using enum KeyLesson;
  const std::vector<std::tuple<Qt::Key, Qt::KeyboardModifiers, QString, KeyLesson>> keys = {
      {Qt::Key_7, Qt::NoModifier, "7", Typing},
      {Qt::Key_Insert, Qt::ShiftModifier, "", Typing},
      {Qt::Key_Backspace, Qt::AltModifier, "", Typing},
      {Qt::Key_Down, Qt::NoModifier, "", Typing},
      {Qt::Key_Tab, Qt::NoModifier, "\t", Move},
      {Qt::Key_Tab, Qt::ControlModifier, "", Nothing},
      {Qt::Key_F6, Qt::ControlModifier, "", Nothing},
      {Qt::Key_W, Qt::AltModifier, "w", Nothing},
      {Qt::Key_Control, Qt::ControlModifier, "", Nothing},
  };
  for (const auto& [key, modifiers, text, lesson] : keys) {
    const QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    EXPECT_EQ(lessonOf(press), lesson) << QKeySequence(key | modifiers).toString().toStdString();
  }
}

// A box the focus comes back to without the user going anywhere keeps its text and caret, so
// that typing goes on; a switch of documents selects its text, so that typing replaces it.
TEST_F(DocumentFocus, AReturnWithoutAChoiceKeepsTheCaretASwitchSelects) {
  SelectingOnFocus selecting;
  Document& first = documents[0];
  for (QLineEdit* box : first.boxes) box->installEventFilter(&selecting);
  QTest::mouseClick(first.boxes[1], Qt::LeftButton);
  settle();
  type("RS");
  first.sub->showMaximized();
  settle();
  type("T");
  first.sub->showNormal();
  settle();
  type("U");
  EXPECT_EQ(first.boxes[1]->text(), "RSTU") << "maximized and restored";
  // A menu left without a command changed nothing; one of its commands may have.
  auto* bar = new QMenuBar(&area);
  QAction* command = bar->addAction("command");
  bar->show();
  for (bool commanded : {false, true}) {
    bar->setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(bar->hasFocus());
    if (commanded) command->trigger();
    first.boxes[1]->setFocus(Qt::MenuBarFocusReason);
    settle();
    EXPECT_EQ(first.boxes[1]->selectedText(), commanded ? "RSTU" : "") << commanded;
  }
  bringBack(first);
  EXPECT_EQ(first.boxes[1]->selectedText(), "RSTU") << "a switch";
}

}  // namespace
}  // namespace tovakin::gui
