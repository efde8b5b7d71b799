#include "ui/form_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QSet>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/app_state.h"
#include "app/std_io.h"
#include "platform/error_box.h"
#include "platform/file_system.h"
#include "ui/abort_boundary.h"
#include "ui/document_focus.h"
#include "ui/form_rules.h"
#include "ui/key_gate.h"
#include "ui/launcher.h"

namespace tovakin::gui {
namespace {

constexpr int kInvalidPicture = 481;  // the runtime's "invalid picture"

std::string text(const QString& s) { return s.toStdString(); }
QString qtext(const std::string& s) { return QString::fromStdString(s); }

// A control of the window, as opposed to another window inside it. Menus are windows of their
// own to Qt but belong to the window that holds them.
bool belongsToForm(const QWidget& w) {
  if (qobject_cast<const QMdiSubWindow*>(&w)) return false;
  return !w.isWindow() || qobject_cast<const QMenu*>(&w);
}

// Every control of the window, depth first in creation order.
void forEachControl(QWidget& parent, const std::function<void(QWidget&)>& visit) {
  for (QObject* child : parent.children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || !belongsToForm(*w)) continue;
    visit(*w);
    forEachControl(*w, visit);
  }
}

void applyTabs(QTabWidget& tabs) {
  QTabBar* bar = tabs.tabBar();
  for (int i = 0; i < bar->count(); ++i) {
    if (auto t = textForWholeId(text(bar->tabData(i).toString()))) bar->setTabText(i, qtext(*t));
    if (auto t = textForWholeId(text(bar->tabToolTip(i)))) bar->setTabToolTip(i, qtext(*t));
  }
}

// A control that is neither a label, a menu, a toolbar nor a tab strip: a caption where it has
// one (buttons, group boxes), and a tooltip.
void applyControl(QWidget& w) {
  // Toolbar and menu buttons take their texts from their actions.
  if (auto* tool = qobject_cast<QToolButton*>(&w); tool && tool->defaultAction()) return;
  if (qobject_cast<QTabBar*>(&w)) return;
  if (auto t = textForLeadingId(text(tagOf(w)))) {
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) button->setText(qtext(*t));
    else if (auto* box = qobject_cast<QGroupBox*>(&w)) box->setTitle(qtext(*t));
  }
  if (auto t = textForLeadingId(text(w.toolTip()))) w.setToolTip(qtext(*t));
}

}  // namespace

void setTag(QObject& object, const QString& tag) { object.setProperty(kTagProperty, tag); }
QString tagOf(const QObject& object) { return object.property(kTagProperty).toString(); }

void myFormResString(QWidget& form) {
  if (auto t = formCaptionFor(text(tagOf(form)))) form.setWindowTitle(qtext(*t));
  QSet<QAction*> menuItems;
  QSet<QAction*> toolbarButtons;
  forEachControl(form, [&](QWidget& w) {
    if (auto* label = qobject_cast<QLabel*>(&w)) {
      if (auto t = labelCaptionFor(text(tagOf(*label)))) label->setText(qtext(*t));
    } else if (qobject_cast<QMenuBar*>(&w) || qobject_cast<QMenu*>(&w)) {
      for (QAction* a : w.actions()) menuItems.insert(a);
    } else if (qobject_cast<QToolBar*>(&w)) {
      for (QAction* a : w.actions()) toolbarButtons.insert(a);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(&w)) {
      applyTabs(*tabs);
    } else {
      applyControl(w);
    }
  });
  // A menu item's caption first: an action shared with the toolbar then keeps its own tooltip id.
  for (QAction* a : std::as_const(menuItems))
    if (auto t = textForWholeId(text(a->text()))) a->setText(qtext(*t));
  for (QAction* a : std::as_const(toolbarButtons))
    if (auto t = textForWholeId(text(a->toolTip()))) a->setToolTip(qtext(*t));
}

void ToolTip2Caption(QWidget& form) {
  guardStep("ToolTip2Caption", [&] {
    forEachControl(form, [](QWidget& w) {
      auto* button = qobject_cast<QPushButton*>(&w);
      if (button && button->icon().isNull()) button->setToolTip(qtext(toolTipFromCaption(text(button->text()))));
    });
  });
}

void myFormRefresh(QWidget& form) {
  guardStep("myFormRefresh", [&] {
    forEachControl(form, [](QWidget& w) {
      if (qobject_cast<QPushButton*>(&w) || qobject_cast<QLabel*>(&w)) return;
      w.repaint();
    });
  });
}

void setMyIcon(QWidget& form) {
  for (;;) {
    try {
      const std::string path = g_app.g_appPath + kIconFile;
      if (!fileExists(path)) raiseError(err::kFileNotFound);
      // Every size the file holds, so that title bars and task lists need not scale one.
      QImageReader reader(qtext(path));
      QIcon icon;
      const int count = std::max(1, reader.imageCount());
      for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        if (image.isNull()) break;
        icon.addPixmap(QPixmap::fromImage(image));
      }
      if (icon.isNull()) raiseError(kInvalidPicture, "ピクチャが不正です。");
      form.setWindowIcon(icon);
      return;
    } catch (const RuntimeError& e) {
      if (reportError(e, "setMyIcon", "") == ErrorAnswer::Ignore) return;
    }
  }
}

void JumpHyperLink(const std::string& address, QWidget* /*form: the desktop opens its own window*/) {
  guardStep("JumpHyperLink", [&] { launcher().openUrl(address); });
}

std::string myApplication(const std::string& extension, std::string& folder) {
  std::string result;
  guardStep("myApplication", [&] {
    if (folder.empty()) folder = myPathEdit(g_app.g_appPath);
    if (const auto program = launcher().defaultProgramFor(extension)) result = program->program;
  });
  return result;
}

std::int32_t captionHeightValue(int pixels) { return static_cast<std::int32_t>(pixels) * 20; }

std::int32_t SystemInformationCaptionHeight() {
  std::int32_t result = 0;
  guardStep("SystemInformationCaptionHeight", [&] {
    result = captionHeightValue(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
  });
  return result;
}

int twipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QSize twipsSize(int width, int height) { return {twipsToPixels(width), twipsToPixels(height)}; }

QRect twipsRect(int left, int top, int width, int height) {
  return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QColor designColour(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

namespace {

// The menu of the bar the keyboard is in shows as the mouse's does (some styles draw it only
// when it is pressed or opened).
class KeyboardMenuBarStyle final : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem shown = *item;
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

void enterMenuBarOnF10(QMenuBar& bar) {
  auto* style = new KeyboardMenuBarStyle;
  style->setParent(bar.window());  // outlives the bar, which is destroyed with the window
  bar.setStyle(style);
  auto* key = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, &bar, [b = &bar] {
    shielded([b] {
      // The bar's own road into its keyboard mode: Alt pressed and released alone (it watches its
      // window for the press and enters on the release). A key event reports the modifiers held
      // around its own key: Alt held down while Alt is pressed, none held once it is released.
      if (!b->isVisible() || b->actions().isEmpty()) return;
      const ProgramKeys own;  // the gate let F10 through: these are its effect, not keys typed
      QKeyEvent pressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
      QCoreApplication::sendEvent(b->parentWidget(), &pressed);
      QKeyEvent released(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
      QCoreApplication::sendEvent(b, &released);
    });
  });
}

namespace {

constexpr const char* kSelectionPending = "tovakinSelectionPending";
constexpr const char* kSelectsBeforeTyping = "tovakinSelectsBeforeTyping";

// A key or an input method's text reaching a box before its selection on taking the focus makes
// the selection first: what is typed at once replaces the value as it does a moment later.
class SelectBeforeTyping final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) && box->hasFocus())
      shielded([box] { selectNowIfPending(*box); });
    return false;
  }
};

}  // namespace

void selectAllAfterFocus(QLineEdit& box) {
  if (!box.property(kSelectsBeforeTyping).toBool()) {
    box.setProperty(kSelectsBeforeTyping, true);
    box.installEventFilter(new SelectBeforeTyping(&box));
  }
  box.setProperty(kSelectionPending, true);
  QTimer::singleShot(0, &box, [b = &box] {
    if (b->hasFocus()) selectNowIfPending(*b);
    b->setProperty(kSelectionPending, false);
  });
}

bool selectionOnFocusPending(const QLineEdit& box) { return box.property(kSelectionPending).toBool(); }

void selectNowIfPending(QLineEdit& box) {
  if (!selectionOnFocusPending(box)) return;
  box.setProperty(kSelectionPending, false);
  if (!takenUpAsLeft(box)) box.selectAll();
}

void deselectOnLeaving(QLineEdit& box, Qt::FocusReason reason) {
  if (reason == Qt::PopupFocusReason) return;
  const QWidget* now = QApplication::focusWidget();
  if (now && now != &box && now->window() == box.window()) box.deselect();
}

}  // namespace tovakin::gui
