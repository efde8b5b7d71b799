// Every key a document box takes on the X platform, learnt from what the box does with it: each
// standard key sequence's bindings and X11's line-editing keys, typed into a box once slowly and
// once at once after a switch of documents, and once into the box scrolled out of view. Run on an
// X server by desktop.test_box_keys (QT_QPA_PLATFORM=xcb); skipped on the offscreen platform,
// whose keys are not the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaEnum>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/selecting_on_focus.h"
#include "ui/document_focus.h"
#include "ui/focus_scroll_area.h"

namespace tovakin::gui {
namespace {

using BoxState = std::tuple<QString, int, int, int>;
BoxState stateOf(const QLineEdit& box) {
  return {box.text(), box.cursorPosition(), box.selectionStart(), box.selectionLength()};
}

void settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

// Two documents, each a scrolled frame whose user's box stands far below its first box.
struct Documents {
  struct Document {
    QPointer<QMdiSubWindow> sub;
    FocusScrollArea* frame = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* box = nullptr;
  };
  SelectingOnFocus selecting;
  QMdiArea area;
  std::array<Document, 2> documents;

  Documents() {
    area.resize(700, 500);
    // As the program's area does: it scrolls a document larger than itself.
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    keepFocusPerDocument(area);
    for (Document& d : documents) {
      auto* content = new QWidget;
      content->resize(300, 1600);
      d.first = new QLineEdit(content);
      d.first->setGeometry(10, 10, 200, 24);
      d.box = new QLineEdit(content);
      d.box->setGeometry(10, 1500, 200, 24);
      for (QLineEdit* box : {d.first, d.box}) box->installEventFilter(&selecting);
      d.frame = new FocusScrollArea(content, nullptr);
      d.sub = area.addSubWindow(d.frame);
      d.sub->resize(340, 300);
      d.sub->show();
    }
    area.show();
    area.activateWindow();
    for (Document& d : documents) {
      area.setActiveSubWindow(d.sub);
      settle();
      focusOnUsersBehalf(*d.box);
      settle();
    }
  }
  bool active() { return QTest::qWaitForWindowActive(&area); }
  Document& front() { return documents[0]; }
  void reset() {
    for (Document& d : documents) {
      d.first->setText("56.7 89");
      d.box->setText("12.5 34");
    }
  }
  // A switch of documents to the first; settled, its box has the focus back, its text selected.
  void switchToFront(bool settled) {
    area.setActiveSubWindow(documents[1].sub);
    settle();
    area.setActiveSubWindow(front().sub);
    if (settled) settle();
  }
  static void press(QKeyCombination key) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(to, key.key(), key.keyboardModifiers());
  }
};

// What a box takes on this platform: every binding of the standard key sequences, and the keys of
// X11's line editing.
std::vector<std::pair<std::string, QKeyCombination>> keysToTry() {
  std::vector<std::pair<std::string, QKeyCombination>> keys;
  const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
  for (int i = 0; i < standard.keyCount(); ++i)
    for (const QKeySequence& sequence : QKeySequence::keyBindings(QKeySequence::StandardKey(standard.value(i))))
      keys.emplace_back(standard.key(i), sequence[0]);
  for (const QKeyCombination key :
       {Qt::CTRL | Qt::Key_U, Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_D,
        Qt::CTRL | Qt::Key_H, Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace,
        Qt::CTRL | Qt::Key_Backspace, Qt::ALT | Qt::Key_Backspace, QKeyCombination(Qt::Key_Backspace),
        QKeyCombination(Qt::Key_7), QKeyCombination(Qt::Key_Period), QKeyCombination(Qt::Key_Space)})
    keys.emplace_back("line editing", key);
  return keys;
}

TEST(BoxKeysOnX, AKeyThatChangesTheBoxWaitsDuringASwitchAndBringsTheBoxIntoViewFirst) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "the X platform's keys only";
  QApplication::clipboard()->setText("3.25");
  QApplication::clipboard()->setText("4.75", QClipboard::Selection);
  int changing = 0;
  for (const auto& [standard, key] : keysToTry()) {
    const std::string name = standard + " " + QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
    Documents documents;
    ASSERT_TRUE(documents.active()) << "no window activation";
    Documents::Document& front = documents.front();
    // Typed slowly: into the box given back after a switch, its text selected.
    documents.reset();
    documents.switchToFront(true);
    ASSERT_EQ(QApplication::focusWidget(), front.box) << name;
    const BoxState given = stateOf(*front.box);
    Documents::press(key);
    settle();
    // A key of the area (closing a document) leaves no box to look at.
    if (!front.sub || !front.sub->isVisible() || QApplication::focusWidget() != front.box) continue;
    const BoxState slow = stateOf(*front.box);
    if (slow == given) continue;  // not a key of the box
    ++changing;
    // At once after the switch, the focus still where the toolkit put it meanwhile: the key waits
    // for the box, and then does what it did slowly.
    documents.reset();
    documents.switchToFront(false);
    front.first->setFocus(Qt::OtherFocusReason);
    Documents::press(key);
    settle();
    EXPECT_EQ(stateOf(*front.box), slow) << name << ": not held during a switch";
    EXPECT_EQ(front.first->text(), "56.7 89") << name << ": typed where the toolkit put the focus";
    // Into the box scrolled out of view, in its document and the document in its area (taller
    // than the area): the box is in view before it changes.
    documents.reset();
    documents.switchToFront(true);
    front.sub->resize(340, 900);
    settle();
    front.frame->verticalScrollBar()->setValue(0);
    documents.area.verticalScrollBar()->setValue(documents.area.verticalScrollBar()->minimum());
    bool changed = false;
    bool inView = false;
    const auto changes = [&] {
      if (std::exchange(changed, true)) return;
      inView = true;
      for (QAbstractScrollArea* frame : std::initializer_list<QAbstractScrollArea*>{front.frame, &documents.area}) {
        const QRect at(front.box->mapTo(frame->viewport(), QPoint(0, 0)), front.box->size());
        inView = inView && frame->viewport()->rect().contains(at);
      }
    };
    QObject::connect(front.box, &QLineEdit::cursorPositionChanged, changes);
    QObject::connect(front.box, &QLineEdit::selectionChanged, changes);
    QObject::connect(front.box, &QLineEdit::textChanged, changes);
    Documents::press(key);
    settle();
    EXPECT_TRUE(!changed || inView) << name << ": changed the box out of view";
  }
  EXPECT_GT(changing, 20) << "the keys reached no box";
}

}  // namespace
}  // namespace tovakin::gui
