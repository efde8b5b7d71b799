// Every key that changes a document box on the X platform (each standard key sequence's bindings,
// X11's line-editing keys), typed once slowly after a switch of documents, once at once after it,
// and once into the box scrolled out of view. Run on an X server by desktop.test_box_keys
// (QT_QPA_PLATFORM=xcb); skipped on the offscreen platform, whose keys are not the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaEnum>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/hang_limit.h"
#include "support/selecting_on_focus.h"
#include "ui/document_focus.h"
#include "ui/focus_scroll_area.h"
#include "ui/key_gate.h"

namespace tovakin::gui {
namespace {

// Until what the keys started has run, and no key waits in the program's gate.
void settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  auto* gated = dynamic_cast<KeyGatedApplication*>(QCoreApplication::instance());
  ASSERT_TRUE(gated) << "the X run uses the program's application";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !gated->keysWaiting(); }, int(testing::hangLimit(std::chrono::milliseconds(500)).count()))) << "keys still wait";
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

auto stateOf(const QLineEdit& box) {
  return std::tuple(box.text(), box.cursorPosition(), box.selectionStart(), box.selectionLength());
}

// Two documents taller than their area, each a scrolled frame whose user's box stands far below
// its first box; the front one is worked in first.
struct Documents {
  SelectingOnFocus selecting;
  QMdiArea area;
  QPointer<QMdiSubWindow> subs[2];
  FocusScrollArea* frame = nullptr;
  QLineEdit* first = nullptr;
  QLineEdit* box = nullptr;

  Documents() {
    area.resize(700, 500);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);  // as the program's area
    keepFocusPerDocument(area);
    area.show();
    area.activateWindow();
    for (int d : {1, 0}) {
      auto* content = new QWidget;
      content->resize(300, 1600);
      (first = new QLineEdit("56.7 89", content))->setGeometry(10, 10, 200, 24);
      (box = new QLineEdit("12.5 34", content))->setGeometry(10, 1500, 200, 24);
      for (QLineEdit* b : {first, box}) b->installEventFilter(&selecting);
      subs[d] = area.addSubWindow(frame = new FocusScrollArea(content, nullptr));
      subs[d]->setGeometry(0, 0, 340, 900);
      subs[d]->show();
      settle();
      focusOnUsersBehalf(*box);
      settle();
    }
  }
  // A switch of documents to the front one; settled, its box has the focus back, its text selected.
  void switchToFront(bool settled) {
    first->setText("56.7 89");
    box->setText("12.5 34");
    area.setActiveSubWindow(subs[1]);
    settle();
    area.setActiveSubWindow(subs[0]);
    if (settled) settle();
  }
  static void press(QKeyCombination key) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(to, key.key(), key.keyboardModifiers());
  }
};

TEST(BoxKeysOnX, AKeyThatChangesTheBoxWaitsDuringASwitchAndBringsTheBoxIntoViewFirst) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "the X platform's keys only";
  QApplication::clipboard()->setText("3.25");
  QApplication::clipboard()->setText("4.75", QClipboard::Selection);
  std::vector<std::pair<std::string, QKeyCombination>> keys;
  const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
  for (int i = 0; i < standard.keyCount(); ++i)
    for (const QKeySequence& sequence : QKeySequence::keyBindings(QKeySequence::StandardKey(standard.value(i))))
      keys.emplace_back(standard.key(i), sequence[0]);
  for (const char* key : {"Ctrl+U", "Ctrl+K", "Ctrl+E", "Ctrl+A", "Ctrl+D", "Ctrl+H", "Ctrl+W", "Ctrl+Shift+Backspace",
                          "Ctrl+Backspace", "Alt+Backspace", "Backspace", "7", ".", "Space"})
    keys.emplace_back("line editing", QKeySequence(key)[0]);
  int changing = 0;
  for (const auto& [group, key] : keys) {
    const std::string name = group + " " + QKeySequence(key).toString().toStdString();
    Documents documents;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&documents.area));
    // Slowly: into the box given back after a switch, its text selected.
    documents.switchToFront(true);
    ASSERT_EQ(QApplication::focusWidget(), documents.box) << name;
    const auto given = stateOf(*documents.box);
    Documents::press(key);
    settle();
    // A key of the area (closing a document) leaves no box to look at.
    if (!documents.subs[0] || QApplication::focusWidget() != documents.box) continue;
    const auto slow = stateOf(*documents.box);
    if (slow == given) continue;
    ++changing;
    // At once, the focus where the toolkit put it meanwhile: the key waits and does the same.
    documents.switchToFront(false);
    documents.first->setFocus(Qt::OtherFocusReason);
    Documents::press(key);
    settle();
    EXPECT_EQ(stateOf(*documents.box), slow) << name << ": not held during a switch";
    EXPECT_EQ(documents.first->text(), "56.7 89") << name << ": typed where the toolkit put the focus";
    // Scrolled out of view in its frame and in the area: the box is in view before it changes.
    documents.switchToFront(true);
    QAbstractScrollArea* frames[] = {documents.frame, &documents.area};
    for (QAbstractScrollArea* frame : frames) frame->verticalScrollBar()->setValue(0);
    std::optional<bool> inView;
    const auto changes = [&] {
      if (inView) return;
      inView = std::ranges::all_of(frames, [&](QAbstractScrollArea* frame) {
        const QRect at(documents.box->mapTo(frame->viewport(), QPoint()), documents.box->size());
        return frame->viewport()->rect().contains(at);
      });
    };
    QObject::connect(documents.box, &QLineEdit::cursorPositionChanged, changes);
    QObject::connect(documents.box, &QLineEdit::selectionChanged, changes);
    QObject::connect(documents.box, &QLineEdit::textChanged, changes);
    Documents::press(key);
    settle();
    EXPECT_NE(inView, false) << name << ": changed the box out of view";
  }
  EXPECT_GT(changing, 20) << "the keys reached no box";
}

}  // namespace
}  // namespace tovakin::gui
