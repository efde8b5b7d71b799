#include "ui/key_gate.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <optional>
#include <utility>
#include <vector>

#include "ui/form_helpers.h"

// The toolkit's own road for a key from the window system, delivered at once: the shortcuts are
// tried first, then the key goes to the window, and there to its popup, grabber or focused
// control. Exported by QtGui for its test library, which declares it the same way.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorep, ushort count);

namespace tovakin::gui {
namespace {

// How long keys may wait before the gate gives up on a settling that never comes (a window the
// window manager never activates): a hang limit, far beyond any settling on a busy machine.
constexpr qint64 kOverdueMs = 5000;
// How often waiting keys look again whether the keyboard has come.
constexpr int kPollMs = 5;

struct SettlingCheck {
  QPointer<QObject> owner;
  std::function<bool()> settling;
};

std::vector<SettlingCheck>& settlingChecks() {
  static std::vector<SettlingCheck> checks;
  return checks;
}

int& programKeys() {
  static int count = 0;
  return count;
}

bool windowsSettling() {
  auto& checks = settlingChecks();
  std::erase_if(checks, [](const SettlingCheck& c) { return !c.owner; });
  return std::any_of(checks.begin(), checks.end(), [](const SettlingCheck& c) { return c.settling(); });
}

// A key as the window system gave it, to be sent on later.
struct HeldKey {
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  bool autoRepeat;
  ushort count;

  static HeldKey of(const QKeyEvent& e) {
    return {e.type(), e.key(), e.modifiers(), e.text(), e.isAutoRepeat(), static_cast<ushort>(e.count())};
  }
  // The same key: a press and the shortcut check made for it, or a held key sent on (the
  // toolkit may report a modifier key's own modifier otherwise than the window system did).
  bool same(const QKeyEvent& e) const {
    const QEvent::Type t = e.type() == QEvent::ShortcutOverride ? QEvent::KeyPress : e.type();
    return t == type && e.key() == key;
  }
};

// A key event of the X protocol as the window system sends it (32 bytes, the same on every X
// server). The toolkit drops a key that reaches it while no window of its own has the keyboard, or
// while a modal window is up but another still has it; such a key is held here, before the toolkit
// sees it, and sent again to the program's own window once one has the keyboard.
struct RawKey {
  std::uint8_t responseType;
  std::uint8_t detail;
  std::uint16_t sequence;
  std::uint32_t time;
  std::uint32_t root;
  std::uint32_t event;
  std::uint32_t child;
  std::int16_t rootX, rootY, eventX, eventY;
  std::uint16_t state;
  std::uint8_t sameScreen;
  std::uint8_t pad;
};
static_assert(sizeof(RawKey) == 32);
constexpr std::uint8_t kXKeyPress = 2;
constexpr std::uint8_t kXKeyRelease = 3;
constexpr std::uint8_t kXSentFlag = 0x80;  // an event a client sent, not the keyboard's

// The X connection's two calls the gate needs, found in the library the platform plug-in has
// loaded (none on other platforms).
struct XSend {
  using SendEvent = unsigned (*)(void*, std::uint8_t, std::uint32_t, std::uint32_t, const char*);
  using SetInputFocus = unsigned (*)(void*, std::uint8_t, std::uint32_t, std::uint32_t);
  using GetInputFocus = unsigned (*)(void*);
  using GetInputFocusReply = void* (*)(void*, unsigned, void**);
  using Flush = int (*)(void*);
  void* connection = nullptr;
  SendEvent send = nullptr;
  SetInputFocus setFocus = nullptr;
  GetInputFocus getFocus = nullptr;
  GetInputFocusReply getFocusReply = nullptr;
  Flush flush = nullptr;

  static XSend find() {
    XSend x;
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!app) return x;
    x.connection = app->connection();
    x.send = reinterpret_cast<SendEvent>(dlsym(RTLD_DEFAULT, "xcb_send_event"));
    x.setFocus = reinterpret_cast<SetInputFocus>(dlsym(RTLD_DEFAULT, "xcb_set_input_focus"));
    x.getFocus = reinterpret_cast<GetInputFocus>(dlsym(RTLD_DEFAULT, "xcb_get_input_focus"));
    x.getFocusReply = reinterpret_cast<GetInputFocusReply>(dlsym(RTLD_DEFAULT, "xcb_get_input_focus_reply"));
    x.flush = reinterpret_cast<Flush>(dlsym(RTLD_DEFAULT, "xcb_flush"));
    return x;
  }
  explicit operator bool() const { return connection && send && setFocus && getFocus && getFocusReply && flush; }

  // The window the window system gives the keys to now (a round trip).
  std::uint32_t keyboardWindow() const {
    void* reply = getFocusReply(connection, getFocus(connection), nullptr);
    if (!reply) return 0;
    std::uint32_t window = 0;
    std::memcpy(&window, static_cast<const char*>(reply) + 8, sizeof window);  // after type, revert, sequence, length
    std::free(reply);
    return window;
  }
};
constexpr std::uint8_t kXRevertToParent = 2;
constexpr std::uint32_t kXCurrentTime = 0;

// Our own key on its way back: the same key, to the window it was sent to (a key another client
// sends is the user's, and waits like one).
bool sameRawKey(const RawKey& sent, const RawKey& back) {
  return sent.responseType == back.responseType && sent.detail == back.detail && sent.time == back.time &&
         sent.event == back.event;
}

// A push button pressed by its access key clicks a moment later, shown pressed meanwhile (tool
// buttons also show a chosen mode so).
bool buttonAboutToClick(const QWidget& window) {
  const auto buttons = window.findChildren<QPushButton*>();
  return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDown(); });
}

bool canTakeFocus(const QWidget& window) {
  const auto children = window.findChildren<QWidget*>();
  return std::any_of(children.begin(), children.end(), [](const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
  });
}

}  // namespace

class KeyGate final : public QObject, public QAbstractNativeEventFilter {
 public:
  KeyGate() { sinceLastKey_.start(); }

  // A window of the program shown: the gate hears when it goes.
  void watch(QWindow& window) {
    connect(&window, &QWindow::visibleChanged, this, &KeyGate::visibilityChanged, Qt::UniqueConnection);
  }

  // Before the toolkit: a key it would drop waits here, and every key after it.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* raw = static_cast<RawKey*>(message);
    const std::uint8_t kind = raw->responseType & ~kXSentFlag;
    if (kind != kXKeyPress && kind != kXKeyRelease) return false;
    if (inFlight_ && sameRawKey(inFlight_->key, *raw)) {  // one of ours, sent again
      inFlight_.reset();
      return false;
    }
    if (rawHeld_.empty() && !inFlight_ && keyboardHere()) return false;
    if (!x_) x_ = XSend::find();
    if (!x_) return false;
    rawHeld_.push_back(*raw);
    tickSoon();
    return true;
  }

  bool waiting() const { return !held_.empty() || !rawHeld_.empty() || inFlight_; }

  // Whether the gate takes the event (a key that waits).
  bool arrives(QObject* receiver, QEvent& event) {
    switch (event.type()) {
      case QEvent::ShortcutOverride:
        return shortcutCheck(receiver, static_cast<QKeyEvent&>(event));
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return key(receiver, static_cast<QKeyEvent&>(event));
      case QEvent::Show:
        if (receiver->isWindowType()) watch(*static_cast<QWindow*>(receiver));
        return false;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // A press may activate another window or control: what was typed before goes first.
        if (event.spontaneous() && gateTurnOf({.keysWaiting = !held_.empty(), .mousePress = true}) == GateTurn::KeysFirst)
          flush();
        return false;
      default:
        return false;
    }
  }

 private:
  // The toolkit asks the focused control whether it takes a key itself before it tries the
  // shortcuts: the first the gate hears of a key press. A key that waits runs no shortcut now;
  // its press is held as it comes.
  bool shortcutCheck(QObject* receiver, QKeyEvent& check) {
    if (programKeys() > 0) return false;
    const bool fromWindow = receiver->isWindowType();
    // The window hands the check on to its focused control: the same key, let through.
    if (!fromWindow && &check == checkHandedOn_) {
      checkHandedOn_ = nullptr;
      return false;
    }
    checkHandedOn_ = nullptr;
    holding_.reset();
    passing_.reset();
    if (replaying(check) || turn() == GateTurn::Pass) {
      if (!replaying(check)) letThrough();
      passing_ = HeldKey::of(check);
      if (fromWindow) checkHandedOn_ = &check;
      return false;
    }
    check.accept();
    holding_ = HeldKey::of(check);
    return true;
  }

  bool key(QObject* receiver, QKeyEvent& key) {
    if (!key.spontaneous() || programKeys() > 0) return false;
    const bool fromWindow = receiver->isWindowType();
    // The window hands the key on to its focused control: the same key, decided.
    if (!fromWindow && &key == handedOn_) {
      handedOn_ = nullptr;
      return false;
    }
    handedOn_ = nullptr;
    const auto pass = [&] {
      if (fromWindow) handedOn_ = &key;
      return false;
    };
    if (replaying(key)) return pass();
    if (passing_ && passing_->same(key)) {
      passing_.reset();
      return pass();
    }
    if (holding_ && holding_->same(key)) {
      holding_.reset();
      hold(key);
      return true;
    }
    passing_.reset();
    holding_.reset();
    if (turn() == GateTurn::Pass) {
      letThrough();
      return pass();
    }
    hold(key);
    return true;
  }

  bool replaying(const QKeyEvent& key) const {
    return replaying_ && replayLevel_ == QThread::currentThread()->loopLevel() && replaying_->same(key);
  }

  // Whether the toolkit takes a key now: one of its windows has the keyboard, and no modal window
  // waits for it.
  static bool keyboardHere() {
    QWindow* focus = QGuiApplication::focusWindow();
    QWindow* modal = QGuiApplication::modalWindow();
    if (!focus) return false;
    for (QWindow* w = focus; w; w = w->transientParent())
      if (w == modal) return true;
    return !modal;
  }

  // The first key held before the toolkit, sent again to the window with the keyboard.
  void sendRawOn(bool overdue) {
    if (rawHeld_.empty() || inFlight_ || !x_) return;
    QWindow* window = keyboardHere() ? QGuiApplication::focusWindow() : overdue ? target() : nullptr;
    if (!window || !window->handle()) return;
    RawKey key = rawHeld_.front();
    rawHeld_.pop_front();
    key.event = static_cast<std::uint32_t>(window->winId());
    key.responseType |= kXSentFlag;
    const std::uint32_t mask = (key.responseType & ~kXSentFlag) == kXKeyPress ? 1u : 2u;
    std::array<char, 32> bytes{};
    std::memcpy(bytes.data(), &key, sizeof key);
    x_.send(x_.connection, 0, key.event, mask, bytes.data());
    x_.flush(x_.connection);
    inFlight_ = InFlight{key, {}};
    inFlight_->sentAt.start();
  }

  // A window about to go (a question answered, a dialog closed): the keyboard goes to the window
  // that opened it before it goes, in the same stream of requests, so that no key falls in between
  // and the toolkit hears where the keyboard is (handOverOf).
  void visibilityChanged(bool visible) {
    auto* window = qobject_cast<QWindow*>(sender());
    if (visible || !window || window->type() == Qt::Popup || !window->handle()) return;
    QWindow* opener = window->transientParent();
    if (!opener || !opener->isVisible() || opener->windowState() == Qt::WindowMinimized || !opener->handle()) return;
    if (!x_) x_ = XSend::find();
    if (!x_) return;
    const auto id = [](const QWindow& w) { return static_cast<std::uint32_t>(w.winId()); };
    const std::uint32_t keys = x_.keyboardWindow();
    const auto handOver = handOverOf({.keysToIt = keys == id(*window), .keysToOpener = keys == id(*opener),
                                      .toolkitsFocus = window == QGuiApplication::focusWindow()});
    switch (handOver) {
      case KeyboardHandOver::None:
        return;
      case KeyboardHandOver::ThroughWindow:
        x_.setFocus(x_.connection, kXRevertToParent, id(*window), kXCurrentTime);
        [[fallthrough]];
      case KeyboardHandOver::ToOpener:
        x_.setFocus(x_.connection, kXRevertToParent, id(*opener), kXCurrentTime);
        x_.flush(x_.connection);
        return;
    }
  }

  KeySettling settling() const {
    KeySettling s;
    s.turns = turns_;
    QWidget* active = QApplication::activeWindow();
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* focused = QApplication::focusWidget();
    s.keyboardOurs = active && QGuiApplication::focusWindow();
    s.modalWaiting = modal && active != modal && !(active && modal->isAncestorOf(active));
    s.popupOpen = QApplication::activePopupWidget() != nullptr;
    s.focusInControl = focused != nullptr;
    s.controlToFocus = !focused && active && canTakeFocus(*active);
    auto* box = qobject_cast<QLineEdit*>(focused);
    s.selectionPending = box && selectionOnFocusPending(*box);
    s.windowSettling = windowsSettling() || (active && buttonAboutToClick(*active));
    s.overdue = !held_.empty() && sinceLastKey_.elapsed() > kOverdueMs;
    return s;
  }

  GateTurn turn() const { return gateTurnOf({.keysWaiting = !held_.empty(), .settled = keysSettled(settling())}); }

  // A key acts: the next waits until what it starts has settled.
  void letThrough() {
    turns_ = 0;
    sinceLastKey_.restart();
    tickSoon();
  }

  void hold(const QKeyEvent& key) {
    held_.push_back(HeldKey::of(key));
    tickSoon();
  }

  // One turn of the event loop; while keys wait, a look every few milliseconds whether the
  // keyboard has come.
  void tickSoon() {
    if (tickQueued_) return;
    tickQueued_ = true;
    QTimer::singleShot(turns_ < kTurnsToSettle ? 0 : kPollMs, this, [this] {
      tickQueued_ = false;
      // Also while the program ends after 中止, when no handler runs: the keys still go on (to
      // the save question it asks then). The keys' own handlers run inside the abort boundary.
      try {
        if (turns_ < kTurnsToSettle) ++turns_;
        // A key sent again that never came back (its window went meanwhile) holds nothing up.
        if (inFlight_ && inFlight_->sentAt.elapsed() > kOverdueMs) inFlight_.reset();
        if (held_.empty()) sendRawOn(sinceLastKey_.elapsed() > kOverdueMs);
        if (!held_.empty() && keysSettled(settling())) sendOn();
      } catch (...) {
        // Nothing the gate itself calls raises; nothing may leave a timer of the toolkit.
      }
      if (turns_ < kTurnsToSettle || !held_.empty() || !rawHeld_.empty() || inFlight_) tickSoon();
    });
  }

  // The window the key would have reached typed now: the one with the keyboard, or the modal
  // window that is about to get it.
  static QWindow* target() {
    if (QWindow* w = QGuiApplication::focusWindow()) return w;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal->windowHandle();
    if (QWidget* active = QApplication::activeWindow()) return active->windowHandle();
    return nullptr;
  }

  // The first waiting key, sent on through the toolkit's road for a key.
  void sendOn() {
    QWindow* window = target();
    if (held_.empty() || !window) return;
    const HeldKey key = held_.front();
    held_.pop_front();
    letThrough();
    // A key that opens a modal window returns only once it closes; what it holds meanwhile is
    // decided in the inner loop, at its own level.
    auto before = std::exchange(replaying_, key);
    const int level = std::exchange(replayLevel_, QThread::currentThread()->loopLevel());
    qt_handleKeyEvent(window, key.type, key.key, key.modifiers, key.text, key.autoRepeat, key.count);
    replaying_ = before;
    replayLevel_ = level;
  }

  void flush() {
    while (!held_.empty() && target()) sendOn();
  }

  std::deque<HeldKey> held_;
  std::deque<RawKey> rawHeld_;  // keys the toolkit would have dropped, and those after them
  struct InFlight {
    RawKey key;
    QElapsedTimer sentAt;
  };
  std::optional<InFlight> inFlight_;  // one of them on its way back through the X server
  XSend x_;
  std::optional<HeldKey> passing_;  // the press whose shortcut check was let through
  std::optional<HeldKey> holding_;  // the press whose shortcut check was held
  const QKeyEvent* handedOn_ = nullptr;  // a key let through at its window, on its way to the control
  const QKeyEvent* checkHandedOn_ = nullptr;  // the same for the shortcut check of a press
  std::optional<HeldKey> replaying_;
  int replayLevel_ = -1;
  int turns_ = kTurnsToSettle;
  bool tickQueued_ = false;
  QElapsedTimer sinceLastKey_;
};

KeyGatedApplication::KeyGatedApplication(int& argc, char** argv)
    : QApplication(argc, argv), gate_(std::make_unique<KeyGate>()) {
  installNativeEventFilter(gate_.get());
}

KeyGatedApplication::~KeyGatedApplication() { removeNativeEventFilter(gate_.get()); }

bool KeyGatedApplication::notify(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Show:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      bool taken = false;
      try {
        taken = gate_ && receiver && gate_->arrives(receiver, *event);
      } catch (...) {
        // As in a tick: the gate raises nothing, and the event goes on.
      }
      if (taken) return true;
      break;
    }
    default:
      break;
  }
  return QApplication::notify(receiver, event);
}

bool KeyGatedApplication::keysWaiting() const { return gate_ && gate_->waiting(); }

void keysWaitWhile(QObject& owner, std::function<bool()> settling) {
  settlingChecks().push_back({&owner, std::move(settling)});
}

ProgramKeys::ProgramKeys() { ++programKeys(); }
ProgramKeys::~ProgramKeys() { --programKeys(); }

}  // namespace tovakin::gui
