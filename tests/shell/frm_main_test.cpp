/*
 * Drives the main MDI window through the fixture's createMainWindow and checks its menus and
 * toolbar, the status-bar clock, document numbering and the document limit, start-up warnings, the
 * command-line hand-off, the stored window placement, closing with save questions, keyboard
 * shortcuts on document windows and the Window menu. Settings are seeded and read through
 * QSettings under the fixture's organization and application names, so each test can prepare or
 * inspect the stored placement. Message and error boxes are scripted: answers are queued before
 * the action, and the texts shown are recorded for the assertions that follow. Pending deferred
 * deletions are flushed before documents are counted, so windows already closed but not yet
 * deleted are not counted.
 */
#include "shell/frm_main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QSignalSpy>
#include <QToolBar>
#include <memory>
#include <utility>

#include "app/app_state.h"
#include "document/calculation_run.h"
#include "document/frm_document.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_error_box.h"

namespace tovakin::gui {
namespace {

using testing::ScriptedErrorBox;
using testing::ScriptedMessageBox;

// Adds helpers that write and read the Settings/ group of the application's QSettings. Both
// helpers put the same "Settings/" prefix on the key, so a value written by store is the one
// stored reads back.
class MainWindow : public testing::MainWindowTest {
 protected:
  void store(const char* key, const QString& value) {
    QSettings s(kSettingsOrganization, kSettingsApplication);
    s.setValue(QStringLiteral("Settings/") + key, value);
  }
  // The window shown and active with a second document, which is the active one.
  static QMdiSubWindow* shownWithASecondDocument(frmMain& window) {
    // Numbered adds a document after the one made at start-up. Showing and activating the
    // top-level window comes after this because an MDI area has no active sub-window while another
    // top-level window is active. Without this step, activeSubWindow would return null and key
    // presses would have no focus widget.
    window.LoadNewDoc(NewDocMode::Numbered);
    window.show();
    QApplication::setActiveWindow(&window);
    return window.mdiArea()->activeSubWindow();
  }
  QString stored(const char* key) {
    QSettings s(kSettingsOrganization, kSettingsApplication);
    return s.value(QStringLiteral("Settings/") + key).toString();
  }
};

// Captions and the New shortcut must match the string table. Separators must carry no text. The
// save-all item, the edit-copy item and the MRU separator must start hidden.
TEST_F(MainWindow, MenusAndToolbarShowTheStringTableTexts) {
  auto window = createMainWindow();
  const frmMain::MenuItems& m = window->menuItems();
  ASSERT_NE(m.file, nullptr);
  EXPECT_EQ(m.file->title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
  ASSERT_NE(m.fileNew, nullptr);
  EXPECT_EQ(m.fileNew->text(), QStringLiteral("新規作成(&N)"));
  EXPECT_EQ(m.fileNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(m.fileOpen->text(), QStringLiteral("開く(&O)..."));
  EXPECT_EQ(m.fileExit->text(), QStringLiteral("終了(&X)"));
  EXPECT_EQ(m.editCalc->text(), QStringLiteral("計算する(&C)"));  // a caption of its own, no id
  EXPECT_EQ(m.window->title(), QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
  EXPECT_EQ(m.windowNewWindow->text(), QStringLiteral("新しいｳｨﾝﾄﾞｳを開く(&N)"));
  EXPECT_EQ(m.quirnWeb->text(), QStringLiteral("QuirnのWebSiteを表示(&W)"));
  // Only separators are checked here; a separator that carries text would show as a labelled line
  // in the File menu.
  for (QAction* a : m.file->actions()) {
    if (a->isSeparator()) {
      EXPECT_EQ(a->text(), QString()) << a->objectName().toStdString();
    }
  }
  EXPECT_FALSE(m.fileSaveAll->isVisible());
  EXPECT_FALSE(window->findChild<QAction*>("mnuEditCopy")->isVisible());
  EXPECT_FALSE(m.mruBar->isVisible());

  auto* bar = window->findChild<QToolBar*>("tbToolBar");
  ASSERT_NE(bar, nullptr);
  QStringList tips;
  // Joining each action's data and tooltip as data=tooltip checks both values in one list and also
  // fixes the toolbar order.
  for (QAction* a : bar->actions()) tips << a->data().toString() + "=" + a->toolTip();
  EXPECT_EQ(tips, (QStringList{"新規作成=新規作成", "開く=開く", "上書き保存=上書き保存"}));
}

// The window wires and enables its menus through typed members: each carries the designed name
// the string table, the tests and the menus' users know it by, is the only item of that name, and
// stands in its own menu. A renamed item fails here instead of losing its handler.
TEST_F(MainWindow, EveryMenuMemberCarriesItsDesignedNameInItsOwnMenu) {
  auto window = createMainWindow();
  const frmMain::MenuItems& m = window->menuItems();
  // Pairs each menu member with its object name. findChildren must return exactly that one menu,
  // so a duplicate name or a name on another object fails. The menu must also sit in the menu bar
  // itself.
  const std::pair<QMenu*, const char*> menus[] = {{m.file, "mnuFile"},   {m.edit, "mnuEdit"},
                                                  {m.view, "mnuView"},   {m.tools, "mnuTools"},
                                                  {m.window, "mnuWindow"}, {m.help, "mnuHelp"}};
  for (const auto& [menu, name] : menus) {
    ASSERT_NE(menu, nullptr) << name;
    EXPECT_EQ(window->findChildren<QMenu*>(name), QList<QMenu*>{menu}) << name;
    EXPECT_TRUE(window->menuBar()->actions().contains(menu->menuAction())) << name;
  }
  struct Item {
    QAction* action;
    QMenu* menu;
    const char* name;
  };
  // The four MRU slots and the MRU separator belong to the File menu like the other items; each
  // entry names the menu its action must be found in.
  const Item items[] = {
      {m.fileNew, m.file, "mnuFileNew"},
      {m.fileOpen, m.file, "mnuFileOpen"},
      {m.fileClose, m.file, "mnuFileClose"},
      {m.fileSave, m.file, "mnuFileSave"},
      {m.fileSaveAs, m.file, "mnuFileSaveAs"},
      {m.fileSaveAll, m.file, "mnuFileSaveAll"},
      {m.fileMRU[0], m.file, "mnuFileMRU_0"},
      {m.fileMRU[1], m.file, "mnuFileMRU_1"},
      {m.fileMRU[2], m.file, "mnuFileMRU_2"},
      {m.fileMRU[3], m.file, "mnuFileMRU_3"},
      {m.mruBar, m.file, "mnuMRUBar"},
      {m.fileExit, m.file, "mnuFileExit"},
      {m.editCalc, m.edit, "mnuEditCalc"},
      {m.viewToolbar, m.view, "mnuViewToolbar"},
      {m.viewStatusBar, m.view, "mnuViewStatusBar"},
      {m.viewOptions, m.view, "mnuViewOptions"},
      {m.viewExcel, m.view, "mnuViewExcel"},
      {m.viewExcelKanzai, m.view, "mnuViewExcelKanzai"},
      {m.toolsOptions, m.tools, "mnuToolsOptions"},
      {m.windowNewWindow, m.window, "mnuWindowNewWindow"},
      {m.windowCascade, m.window, "mnuWindowCascade"},
      {m.windowTileHorizontal, m.window, "mnuWindowTileHorizontal"},
      {m.windowTileVertical, m.window, "mnuWindowTileVertical"},
      {m.windowArrangeIcons, m.window, "mnuWindowArrangeIcons"},
      {m.helpContents, m.help, "mnuHelpContents"},
      {m.helpSearchForHelpOn, m.help, "mnuHelpSearchForHelpOn"},
      {m.quirnWeb, m.help, "mnuQuirnWeb"},
      {m.helpAbout, m.help, "mnuHelpAbout"},
  };
  for (const Item& item : items) {
    ASSERT_NE(item.action, nullptr) << item.name;
    // Matching the whole findChildren list catches both a missing name and a second action
    // carrying the same name.
    EXPECT_EQ(window->findChildren<QAction*>(item.name), QList<QAction*>{item.action}) << item.name;
    EXPECT_TRUE(item.menu->actions().contains(item.action)) << item.name;
  }
}

TEST_F(MainWindow, StatusBarShowsTodaysDateAndTime) {
  auto window = createMainWindow();
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_EQ(window->findChild<QLabel*>("sbPanelDate")->text(), statusDateText(now));
  EXPECT_EQ(window->findChild<QLabel*>("sbPanelTime")->text().isEmpty(), false);
  EXPECT_TRUE(window->findChild<QTimer*>("sbClock")->isActive());
  // Worked example: 5 March 2024 at 9:07 gives a zero-padded date, 2024/03/05, and a time with no
  // padding on the hour but two digits for the minutes, 9:07.
  EXPECT_EQ(statusDateText(QDateTime(QDate(2024, 3, 5), QTime(9, 7))), "2024/03/05");
  EXPECT_EQ(statusTimeText(QDateTime(QDate(2024, 3, 5), QTime(9, 7))), "9:07");
}

TEST_F(MainWindow, StartWithoutArgumentsOpensDocumentOneAndNewOpensTwo) {
  auto window = createMainWindow();
  ASSERT_EQ(window->documents().size(), 1);
  EXPECT_EQ(window->documents()[0]->windowTitle(), QStringLiteral("管設計 1"));
  // Uses the fixture's default report writer, which raises no warning; a negative version would
  // add one message, as the warning test shows.
  EXPECT_TRUE(messages.shown.empty());  // a usable report writer: no warning
  // Made before the main window is shown, it still has its own size and stands at the top left.
  const QMdiSubWindow* first = window->mdiArea()->subWindowList()[0];
  EXPECT_GE(first->height(), window->documents()[0]->height());
  EXPECT_EQ(first->pos(), QPoint(0, 0));
  EXPECT_FALSE(first->isMinimized());
  window->findChild<QAction*>("mnuFileNew")->trigger();
  ASSERT_EQ(window->documents().size(), 2);
  EXPECT_EQ(window->documents()[1]->windowTitle(), QStringLiteral("管設計 2"));
  EXPECT_EQ(window->mdiArea()->subWindowList()[1]->windowTitle(), QStringLiteral("管設計 2"));
  // The toolbar's 新規作成 makes one more.
  window->findChild<QToolBar*>("tbToolBar")->actions()[0]->trigger();
  EXPECT_EQ(window->documents().size(), 3);
  // g_docCount counts every document made, so after the start-up document and two New commands it
  // is 3.
  EXPECT_EQ(g_app.g_docCount, 3);
}

TEST_F(MainWindow, AFileOpenedBetweenCountsButDoesNotTakeANumber) {
  auto window = createMainWindow();
  // A document made for a file gets an empty title but still raises g_docCount. The next numbered
  // document is therefore titled 2 while the count reaches 3.
  frmDocument* forFile = window->LoadNewDoc(NewDocMode::ForFile);
  ASSERT_NE(forFile, nullptr);
  EXPECT_EQ(forFile->windowTitle(), QString());
  frmDocument* second = window->LoadNewDoc(NewDocMode::Numbered);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->windowTitle(), QStringLiteral("管設計 2"));
  EXPECT_EQ(g_app.g_docCount, 3);
}

TEST_F(MainWindow, AtTheLimitNoWindowIsMadeAndTheCallerGetsNone) {
  auto window = createMainWindow();
  // Setting the count straight to the limit makes every further numbered document fail.
  g_app.g_docCount = kDocumentLimit;
  // Two attempts check that the refusal repeats: each returns nullptr and each shows the limit
  // message, so the message must appear twice, not once.
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(window->LoadNewDoc(NewDocMode::Numbered), nullptr);
  EXPECT_EQ(window->documents().size(), 1);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, documentLimitMessage().toStdString());
  EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
}

TEST_F(MainWindow, NoUsableReportWriterIsWarnedBeforeTheFirstDocument) {
  // A negative report-writer version, set before the window is made, gives exactly one warning.
  // The first document still opens after the warning.
  g_app.g_excelVersion = -1;
  auto window = createMainWindow();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, noExcelMessage().toStdString());
  EXPECT_EQ(window->documents().size(), 1);
}

TEST_F(MainWindow, CommandLineFilesTakeThePlaceOfTheEmptyDocument) {
  // Made without the fixture's helper, so MDIForm_Load runs here with a file list. The hook
  // receives the list unchanged, and no empty numbered document is created.
  auto window = std::make_unique<frmMain>();
  QStringList opened;
  window->myCommandLineOpen = [&](frmMain&, const QStringList& files) { opened = files; };
  window->MDIForm_Load({"a.PIPEDATA"});
  EXPECT_EQ(opened, QStringList{"a.PIPEDATA"});
  EXPECT_TRUE(window->documents().isEmpty());
}

TEST_F(MainWindow, FirstStartPlacesTheWindowAtTheDefaultsAndClosingStoresItsPlace) {
  auto window = createMainWindow();
  window->showPlaced();
  EXPECT_EQ(window->frameGeometry(), QRect(67, 67, 433, 433));
  window->move(150, 90);
  ASSERT_TRUE(window->close());
  // The stored values are fifteen times the pixel values: left 150 gives 2250, top 90 gives 1350,
  // and the width and height of 433 each give 6495.
  EXPECT_EQ(stored(kKeyLeft), "2250");
  EXPECT_EQ(stored(kKeyTop), "1350");
  EXPECT_EQ(stored(kKeyWidth), "6495");
  EXPECT_EQ(stored(kKeyHeight), "6495");
}

TEST_F(MainWindow, AStoredPlacementIsRestoredAndOneOffTheDesktopIsBroughtBack) {
  store(kKeyLeft, "1500");
  store(kKeyTop, "3000");
  store(kKeyWidth, "12000");
  store(kKeyHeight, "9000");
  auto window = createMainWindow();
  window->showPlaced();
  // Restoring divides by the same factor: 1500, 3000, 12000 and 9000 become 100, 200, 800 and 600.
  EXPECT_EQ(window->frameGeometry(), QRect(100, 200, 800, 600));
  window->close();

  // A left far past any screen is brought back so the frame overlaps the available area. The
  // stored size of 6000 by 4500 still gives 400 by 300, so only the position is corrected.
  store(kKeyLeft, "900000");
  store(kKeyWidth, "6000");
  store(kKeyHeight, "4500");
  auto away = createMainWindow();
  away->showPlaced();
  EXPECT_TRUE(away->screen()->availableGeometry().intersects(away->frameGeometry()));
  EXPECT_EQ(away->frameGeometry().size(), QSize(400, 300));
}

TEST_F(MainWindow, AStoredValueThatIsNoNumberIsReportedAndTheDefaultsStand) {
  store(kKeyWidth, "wide");
  auto window = createMainWindow();
  window->showPlaced();
  ASSERT_EQ(errors.shown.size(), 1u);
  // One error box naming MDIForm_Load is shown. The whole placement then falls back to the
  // first-start defaults, not only the bad width.
  EXPECT_NE(errors.shown[0].find("MDIForm_Load"), std::string::npos);
  EXPECT_EQ(window->frameGeometry(), QRect(67, 67, 433, 433));
}

TEST_F(MainWindow, MinimizedClosingLeavesTheStoredPlacement) {
  store(kKeyLeft, "1500");
  auto window = createMainWindow();
  window->showPlaced();
  window->showMinimized();
  window->move(300, 300);
  // Skipped where the platform will not minimize, because the test needs a close made while
  // minimized. Such a close leaves the seeded left of 1500 stored instead of the current position.
  if (!window->isMinimized()) GTEST_SKIP() << "the platform does not minimize";
  window->close();
  EXPECT_EQ(stored(kKeyLeft), "1500");
}

TEST_F(MainWindow, ClosingAsksEachChangedDocumentAndStopsAtTheFirstCancel) {
  auto window = createMainWindow();
  frmDocument* first = window->documents()[0];
  frmDocument* second = window->LoadNewDoc(NewDocMode::Numbered);
  frmDocument* third = window->LoadNewDoc(NewDocMode::Numbered);
  first->setUnchanged(false);
  second->setUnchanged(false);
  third->setUnchanged(false);
  window->show();
  messages.answer(MsgAnswer::No);      // the first closes without saving
  messages.answer(MsgAnswer::Cancel);  // the second stays, and so does the main window
  EXPECT_FALSE(window->close());
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, kSaveQuestion);
  EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_FALSE(stored(kKeyLeft).size());  // nothing stored: the window did not close
  // Flushes the deletion of the document answered No, so two of the three documents remain when
  // counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->documents().size(), 2);
  EXPECT_TRUE(window->isVisible());
}

// Notes which document stood in front when each question was asked.
class FrontRecordingBox : public ScriptedMessageBox {
 public:
  explicit FrontRecordingBox(const QMdiArea& area) : area_(area) {}
  // Takes the title of the area's current sub-window at the moment the question is asked, then
  // answers from the script. An empty string stands for no current sub-window.
  MsgAnswer show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
    const QMdiSubWindow* front = area_.currentSubWindow();
    inFront.push_back(front ? front->windowTitle() : QString());
    return ScriptedMessageBox::show(text, buttons, icon, title);
  }
  QStringList inFront;

 private:
  // Held by reference, so the box must not outlive the MDI area it reads.
  const QMdiArea& area_;
};

TEST_F(MainWindow, ClosingBringsEachChangedDocumentToTheFrontBeforeItsQuestion) {
  auto window = createMainWindow();
  window->LoadNewDoc(NewDocMode::Numbered);
  window->LoadNewDoc(NewDocMode::Numbered);
  for (frmDocument* document : window->documents()) document->setUnchanged(false);
  window->show();
  FrontRecordingBox box(*window->mdiArea());
  Installed<MessageBoxService> installed = installMessageBox(box);
  // Queues one No per changed document, so all three close and close() succeeds. The recorded
  // titles must follow creation order.
  for (int i = 0; i < 3; ++i) box.answer(MsgAnswer::No);
  EXPECT_TRUE(window->close());
  EXPECT_EQ(box.inFront, (QStringList{"管設計 1", "管設計 2", "管設計 3"}));
}

TEST_F(MainWindow, CtrlF4ClosesTheActiveDocumentAskingItsQuestion) {
  auto window = createMainWindow();
  window->LoadNewDoc(NewDocMode::Numbered)->setUnchanged(false);
  window->show();
  QApplication::setActiveWindow(window.get());
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  messages.answer(MsgAnswer::No);
  // Sends the key to whatever widget has focus, as a real key press would arrive. The No answer
  // lets the changed second document close, which leaves only document 1.
  QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kSaveQuestion);
  ASSERT_EQ(window->documents().size(), 1);
  EXPECT_EQ(window->documents()[0]->windowTitle(), QStringLiteral("管設計 1"));
}

TEST_F(MainWindow, CtrlF10MaximizesTheActiveDocumentAndCtrlF5RestoresIt) {
  auto window = createMainWindow();
  QMdiSubWindow* active = shownWithASecondDocument(*window);
  ASSERT_NE(active, nullptr);
  // Ctrl+F10 and then Ctrl+F5 act on the same sub-window. F5 is checked against the maximized
  // state that F10 left, so the order of the pair matters.
  for (const auto& [key, maximized] : {std::pair{Qt::Key_F10, true}, std::pair{Qt::Key_F5, false}}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, Qt::ControlModifier);
    EXPECT_EQ(active->isMaximized(), maximized) << QKeySequence(key | Qt::ControlModifier).toString().toStdString();
  }
}

// A document's own window menu has no keys of its own (Ctrl+W closed the document, and no menu of
// the program named it); its entries show the main window's keys.
TEST_F(MainWindow, ADocumentsOwnWindowMenuShowsTheMainWindowsKeysAndHasNoneOfItsOwn) {
  auto window = createMainWindow();
  QMdiSubWindow* active = shownWithASecondDocument(*window);
  ASSERT_NE(active, nullptr);
  QStringList shown;
  for (QAction* a : active->systemMenu()->actions()) {
    EXPECT_TRUE(a->shortcuts().isEmpty()) << a->text().toStdString();
    // The text after a tab is the key shown beside a menu entry. Every key in kDocumentWindowKeys
    // must appear there even though no entry has a shortcut bound.
    shown << a->text().section(QLatin1Char('\t'), 1);
  }
  for (const DocumentWindowKey& k : kDocumentWindowKeys) EXPECT_TRUE(shown.contains(k.key)) << k.menuEntry;
  const auto open = window->documents().size();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // Ctrl+W must not close the document: after deletions are flushed, the count is unchanged.
  QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->documents().size(), open);
}

TEST_F(MainWindow, NewDocumentsStandInsideTheAreaAndTheAreaScrollsToWhatReachesPast) {
  auto window = createMainWindow();
  window->showPlaced();
  window->resize(800, 600);
  QMdiArea* area = window->mdiArea();
  EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  // Processing events lets the resize and the layout settle, so the viewport has its final size
  // before the six documents are placed.
  QCoreApplication::processEvents();
  for (int i = 0; i < 6; ++i) window->LoadNewDoc(NewDocMode::Numbered);
  // Checks only each sub-window's top-left corner; the rest of a window may reach past the
  // viewport, which the as-needed scroll bars then cover.
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    // the caption's left end, at least, lies in the visible part of the area
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry().topLeft())) << sub->windowTitle().toStdString();
  }
}

TEST_F(MainWindow, AnAbortedCommandClosesTheMainWindowTheNormalWay) {
  auto window = createMainWindow();
  window->show();
  errors.answer(ErrorAnswer::Abort);
  // Raises an error inside a named handler. The queued Abort answer ends the program through the
  // normal close path.
  runHandler("mnuTest_Click", [] { raiseError(err::kInvalidCall); });
  // Processing events lets that close run before the checks. It hides the window, records the
  // abort and stores the placement as any close does.
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(endedByAbort());
  EXPECT_EQ(stored(kKeyLeft).isEmpty(), false);
  // Clears the abort record so that later tests do not see this test's ending.
  resetAbortState();
}

TEST_F(MainWindow, WindowMenuListsTheDocumentsAndTilesThem) {
  auto window = createMainWindow();
  window->LoadNewDoc(NewDocMode::Numbered);
  window->showPlaced();
  window->resize(900, 700);
  auto* menu = window->findChild<QMenu*>("mnuWindow");
  // Emitting aboutToShow fills in the document list as opening the menu would. Entries are
  // numbered with mnemonics in creation order.
  emit menu->aboutToShow();
  QStringList listed;
  for (QAction* a : menu->actions())
    if (a->text().contains(QStringLiteral("管設計"))) listed << a->text();
  EXPECT_EQ(listed, (QStringList{"&1 管設計 1", "&2 管設計 2"}));
  window->findChild<QAction*>("mnuWindowTileVertical")->trigger();
  const auto subs = window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
  // Vertical tiling gives each of the two documents the full viewport height and splits the width
  // between them.
  EXPECT_EQ(subs[0]->height(), window->mdiArea()->viewport()->height());
  EXPECT_EQ(subs[0]->width() + subs[1]->width(), window->mdiArea()->viewport()->width());
}

}  // namespace
}  // namespace tovakin::gui
