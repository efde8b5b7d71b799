#include "shell/single_instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/error_box.h"
#include "platform/message_box.h"

namespace tovakin::gui {
namespace {

constexpr char kRaiseMessage[] = "raise\n";
// The answer of an instance that has come to the front (or, still starting, will as its main
// window shows).
constexpr char kRaisedMessage[] = "raised\n";
// The answer of an instance asking whether it may close: "raised" follows should it stay; should
// it go, it hangs up.
constexpr char kClosingMessage[] = "closing\n";
// The answer of an instance whose close is decided: it holds the connection until it has ended,
// when the kernel closes it, and the start then takes the name.
constexpr char kGoingMessage[] = "going\n";
constexpr int kConnectWaitMs = 2000;
// How long a one-shot hand-over waits for the holder's answer: an instance in its event loop
// answers at once.
constexpr int kAnswerWaitMs = 1000;
// One round of a claim's wait: the longest wait for an answer, a change or a place in the
// holder's backlog before the claim looks at its clock.
constexpr int kRoundMs = 500;
// The connections of later starts a going instance holds at most (the oldest is hung up on first).
constexpr std::size_t kMostHeldStarts = 64;
// Our own holder listens as it takes the name; a name that stays held with nobody listening on
// it, asked this many times in a row, is another account's.
constexpr int kRefusalsOfAStranger = 3;
constexpr int kMaxFolderCandidates = 10;

RaiseHook& hookSlot() {
  static RaiseHook hook;
  return hook;
}
bool& pendingRaise() {
  static bool pending = false;
  return pending;
}
// The starts whose answer waits for the main window's close to be decided; null while answers
// are not held.
std::optional<std::vector<QPointer<QLocalSocket>>>& heldAnswers() {
  static std::optional<std::vector<QPointer<QLocalSocket>>> held;
  return held;
}

void answer(const QPointer<QLocalSocket>& to, const char* message) {
  if (!to || to->state() != QLocalSocket::ConnectedState) return;
  to->write(message);
  to->flush();
}

void runHook() {
  // Called from a socket notification: nothing may leave it as an exception.
  try {
    hookSlot()();
  } catch (...) {
  }
}

void requestRaise(const QPointer<QLocalSocket>& from) {
  if (hookSlot()) {
    runHook();
  } else {
    pendingRaise() = true;  // start-up is still running: the main window will come to the front when it sets its hook
  }
  if (heldAnswers()) {
    answer(from, kClosingMessage);
    heldAnswers()->push_back(from);
    return;
  }
  // The start is taken: the window has come to the front, or will as it is shown.
  answer(from, kRaisedMessage);
}

// A real folder (no link) of `userId` that nobody else may read, write or enter.
bool isPrivateFolderOf(const QString& path, unsigned userId) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == userId && (st.st_mode & 077) == 0;
}

// A folder of `userId` (a link to one is taken) in which nobody else may make or remove anything:
// writable by no other account, and by a group only when it is the user's own.
bool isUnsharedFolderOf(const QString& path, unsigned userId, unsigned privateGroup) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  const bool groupIsOwn = privateGroup != kNoPrivateGroup && st.st_gid == privateGroup;
  return S_ISDIR(st.st_mode) && st.st_uid == userId && (st.st_mode & 002) == 0 &&
         ((st.st_mode & 020) == 0 || groupIsOwn);
}

// The folder `path` opened for use as a place of the instance (no link followed), or -1.
int openFolder(const QString& path) {
  return ::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The socket path of `name` in the folder open as `folderFd`: short, however long the folder's
// own path is.
QString socketPathIn(int folderFd, const QString& name) {
  return QStringLiteral("/proc/self/fd/%1/%2").arg(folderFd).arg(name);
}

struct UnguardedText {
  UnguardedReason reason;
  const char* text;
};
constexpr UnguardedText kUnguardedTexts[] = {
    {UnguardedReason::NameOfAnotherAccount,
     "二重起動を確認するための名前を別のユーザーが使用しているため、二重起動を確認できません。\n"
     "このまま起動しますが、本プログラムを同時に二つ起動しないで下さい。\n"
     "ホームフォルダに .cache フォルダを作成できるようにするか、システム管理者に連絡して下さい。"},
    {UnguardedReason::HolderSilent,
     "起動中の本プログラムが応答しないため、二重起動を確認できません。\n"
     "［はい］：応答を待ち続けます。\n"
     "［いいえ］：このまま起動します。応答しない本プログラムを終了してから作業して下さい。\n"
     "［キャンセル］：この起動を取りやめます。"},
    {UnguardedReason::SocketFailed,
     "二重起動を確認するためのソケットを作成できないため、二重起動を確認できません。\n"
     "このまま起動しますが、本プログラムを同時に二つ起動しないで下さい。\n"
     "起動し直しても表示される場合は、システム管理者に連絡して下さい。"},
};

// The socket address of `path` (an abstract name starts with a null byte); false when it is too long.
bool socketAddress(const QByteArray& path, sockaddr_un& address, socklen_t& size) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<std::size_t>(path.size()) > sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + static_cast<std::size_t>(path.size()));
  return true;
}

// A socket of `name` listening in the folder open as `folderFd`, or -1.
int listenIn(int folderFd, const QString& name) {
  sockaddr_un address{};
  socklen_t size = 0;
  if (!socketAddress(QFile::encodeName(socketPathIn(folderFd, name)), address, size)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlinkat(folderFd, QFile::encodeName(name).constData(), 0);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One connection of a later start to the holder of an address, on a plain socket. Its connect
// waits in the kernel for a place in the holder's backlog (a stopped holder's full backlog is
// waited for, never asked again at once), and every wait for an answer is bounded.
class HolderLine {
 public:
  enum class Reach { Connected, Refused, Absent, Busy, AnotherAccount };
  enum class Heard { Raised, Closing, Going, Ended, Nothing };
  HolderLine() = default;
  HolderLine(const HolderLine&) = delete;
  HolderLine& operator=(const HolderLine&) = delete;
  ~HolderLine() { close(); }

  bool isOpen() const { return fd_ >= 0; }
  // True once the holder has said anything on this connection.
  bool heardAWord() const { return heard_; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    heard_ = false;
  }

  // Connects, waiting up to `waitMs` for a place in the holder's backlog, and asks to be raised.
  Reach open(const InstanceAddress& at, int waitMs) {
    close();
    QByteArray path;
    int folderFd = -1;
    if (at.folder.isEmpty()) {
      path = QByteArray(1, '\0') + at.name.toUtf8();
    } else {
      if (!QDir::isAbsolutePath(at.folder) || (folderFd = openFolder(at.folder)) < 0) return Reach::Absent;
      path = QFile::encodeName(socketPathIn(folderFd, at.name));
    }
    sockaddr_un address{};
    socklen_t size = 0;
    int fd = socketAddress(path, address, size) ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    int error = ENOENT;
    if (fd >= 0) {
      const timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        error = errno;
        ::close(fd);
        fd = -1;
      }
    }
    if (folderFd >= 0) ::close(folderFd);
    if (fd < 0) {
      if (error == ECONNREFUSED) return Reach::Refused;
      return error == EAGAIN || error == EINTR || error == EINPROGRESS || error == ETIMEDOUT ? Reach::Busy
                                                                                            : Reach::Absent;
    }
    // A start is handed only to the user's own instance, never to another account's listener.
    if (!peerIsThisUser(fd)) {
      ::close(fd);
      return Reach::AnotherAccount;
    }
    fd_ = fd;
    // A holder gone meanwhile shows as the end of the connection.
    ::send(fd_, kRaiseMessage, sizeof kRaiseMessage - 1, MSG_NOSIGNAL);
    return Reach::Connected;
  }

  // The holder's next answer, the end of the connection, or Nothing after `waitMs`.
  Heard next(int waitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        const std::string line = buffer_.substr(0, end + 1);
        buffer_.erase(0, end + 1);
        heard_ = true;
        if (line == kRaisedMessage) return Heard::Raised;
        if (line == kClosingMessage) return Heard::Closing;
        if (line == kGoingMessage) return Heard::Going;
        continue;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return Heard::Nothing;
      pollfd ready{fd_, POLLIN, 0};
      const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
      if (polled < 0 && errno == EINTR) continue;
      if (polled == 0) return Heard::Nothing;
      char chunk[64];
      const ssize_t got = polled > 0 ? ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT) : -1;
      if (got > 0 && buffer_.size() < 256) {
        buffer_.append(chunk, static_cast<std::size_t>(got));
        continue;
      }
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return Heard::Ended;  // closed, reset, or talking nonsense
    }
  }

 private:
  int fd_ = -1;
  std::string buffer_;
  bool heard_ = false;
};

}  // namespace

QString instanceName(unsigned userId, const QString& appFolder) {
  const QString folder = QDir::cleanPath(QDir(appFolder).absolutePath());
  const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return QStringLiteral("tovakin-%1-%2").arg(userId).arg(QString::fromLatin1(digest));
}

QString instanceName(const QString& appFolder) { return instanceName(static_cast<unsigned>(::geteuid()), appFolder); }

QString privateRuntimeFolder(unsigned userId, const QString& runtimeFolder, const QStringList& ownFolders,
                             unsigned privateGroup) {
  // A relative runtime folder is not one (it would name a folder under the working folder).
  if (QDir::isAbsolutePath(runtimeFolder) && isPrivateFolderOf(runtimeFolder, userId))
    return QDir::cleanPath(runtimeFolder);
  for (const QString& own : ownFolders) {
    if (!QDir::isAbsolutePath(own)) continue;
    const QString base = QDir::cleanPath(own);
    ::mkdir(QFile::encodeName(base).constData(), 0700);
    if (!isUnsharedFolderOf(base, userId, privateGroup)) continue;
    for (int i = 0; i < kMaxFolderCandidates; ++i) {
      QString candidate = base + QStringLiteral("/tovakin-run");
      if (i > 0) candidate += QStringLiteral("-%1").arg(i);
      // Made private from the start; one that exists already is taken only when it is ours alone.
      ::mkdir(QFile::encodeName(candidate).constData(), 0700);
      if (isPrivateFolderOf(candidate, userId)) return candidate;
    }
  }
  return {};
}

QString accountRuntimeFolder() {
  const auto user = static_cast<unsigned>(::geteuid());
  QStringList own;
  unsigned ownGroup = kNoPrivateGroup;
  if (const passwd* account = ::getpwuid(user)) {
    if (account->pw_dir && *account->pw_dir) own << QFile::decodeName(account->pw_dir) + QStringLiteral("/.cache");
    // A group of the user's name with no other member (the usual private group) is the user's.
    const struct group* primary = ::getgrgid(account->pw_gid);
    if (primary && std::strcmp(primary->gr_name, account->pw_name) == 0 && !primary->gr_mem[0])
      ownGroup = account->pw_gid;
  }
  return privateRuntimeFolder(user, QStringLiteral("/run/user/%1").arg(user), own, ownGroup);
}

std::string unguardedMessage(UnguardedReason reason) {
  for (const UnguardedText& entry : kUnguardedTexts)
    if (entry.reason == reason) return entry.text;
  raiseNotFound("UnguardedReason " + std::to_string(static_cast<int>(reason)));
}

void setInstanceRaiseHook(RaiseHook hook) {
  hookSlot() = std::move(hook);
  if (hookSlot() && pendingRaise()) {
    pendingRaise() = false;
    runHook();
  }
}

const RaiseHook& instanceRaiseHook() { return hookSlot(); }

namespace {
int& holdDepth() {
  static int depth = 0;
  return depth;
}
}  // namespace

HandOverAnswersHeld::HandOverAnswersHeld() {
  if (holdDepth()++ == 0) heldAnswers().emplace();
}

HandOverAnswersHeld::~HandOverAnswersHeld() {
  if (--holdDepth() > 0) return;
  const auto waiting = std::move(*heldAnswers());
  heldAnswers().reset();
  for (const QPointer<QLocalSocket>& socket : waiting) answer(socket, kRaisedMessage);
}

void raiseRunningInstanceWindow(QWidget* mainWindow) {
  QWidget* target = QApplication::activeModalWidget();
  if (!target) target = mainWindow;
  if (!target) return;
  if (target->isMinimized()) {
    // Dropping only the minimized flag gives back the state before it: maximized stays maximized.
    target->setWindowState((target->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  }
  target->show();
  target->raise();
  target->activateWindow();
}

bool peerIsThisUser(qintptr descriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (descriptor < 0 || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
    return false;
  return size == sizeof peer && peer.uid == ::geteuid();
}

// Once the close is decided, the instance's socket is answered from a thread of its own: each
// start that asks is told that the instance goes and is held until it has ended (the kernel then
// ends the connection, and the start takes the name), however long the last writes keep the
// window's thread. A start beside it is never made, nor one left unanswered as if it hung.
class InstanceClaim::GoingAnswerer {
 public:
  explicit GoingAnswerer(int listenFd) : listenFd_(listenFd), wakeFd_(::eventfd(0, EFD_CLOEXEC)) {
    ::fcntl(listenFd_, F_SETFL, ::fcntl(listenFd_, F_GETFL) | O_NONBLOCK);
    thread_ = std::thread([this] { run(); });
  }
  GoingAnswerer(const GoingAnswerer&) = delete;
  GoingAnswerer& operator=(const GoingAnswerer&) = delete;
  // The starts still held hear the end last, once the name is free.
  ~GoingAnswerer() {
    stop();
    for (const int start : held_) ::close(start);
  }
  // Stops answering and closes the listening socket: an abstract name is free from here.
  void stop() {
    if (thread_.joinable()) {
      const std::uint64_t one = 1;
      if (wakeFd_ < 0 || ::write(wakeFd_, &one, sizeof one) != sizeof one) ::shutdown(listenFd_, SHUT_RDWR);
      thread_.join();
    }
    if (listenFd_ >= 0) ::close(listenFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
    listenFd_ = wakeFd_ = -1;
  }

 private:
  void run() {
    for (;;) {
      pollfd ready[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      const int polled = ::poll(ready, wakeFd_ >= 0 ? 2 : 1, -1);
      if (polled < 0 && errno == EINTR) continue;
      if (polled < 0 || ready[1].revents || (ready[0].revents & (POLLERR | POLLHUP | POLLNVAL))) return;
      const int start = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (start < 0) {
        if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED) continue;
        // Out of descriptors: the oldest start held is let go (it asks again after a round), or,
        // with none held, the next start waits in the backlog a little.
        if (held_.empty()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(kRoundMs));
        } else {
          ::close(held_.front());
          held_.erase(held_.begin());
        }
        continue;
      }
      if (!peerIsThisUser(start)) {
        ::close(start);
        continue;
      }
      ::send(start, kGoingMessage, sizeof kGoingMessage - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (held_.size() >= kMostHeldStarts) {
        ::close(held_.front());
        held_.erase(held_.begin());
      }
      held_.push_back(start);
    }
  }

  int listenFd_;
  int wakeFd_;
  std::vector<int> held_;
  std::thread thread_;
};

std::string closingWaitQuestion() {
  return "終了しようとしている本プログラムを待っています。\n"
         "待ち続けますか？\n"
         "［いいえ］を選ぶと、この起動を取りやめます。";
}

InstanceClaim::InstanceClaim(QString name, std::function<QString()> fallbackFolder, std::function<void()> waiting,
                             Clock clock)
    : name_(std::move(name)),
      fallbackFolder_(std::move(fallbackFolder)),
      waiting_(std::move(waiting)),
      clock_(std::move(clock)) {}

InstanceClaim::~InstanceClaim() { release(); }

bool InstanceClaim::listening() const { return server_ && server_->isListening() && !going_; }

bool InstanceClaim::holdsLock() const {
  return address_.folder.isEmpty() ? server_ != nullptr || answerer_ != nullptr : locked_;
}

void InstanceClaim::stopListening() {
  if (!server_ || going_) return;
  going_ = true;
  // The starts waiting for an answer are hung up on: they ask again, and hear that it goes.
  for (QLocalSocket* socket : server_->findChildren<QLocalSocket*>()) socket->abort();
  int listenFd = -1;
  if (address_.folder.isEmpty()) {
    // The name is the lock: it stays held by this descriptor of the socket until the claim ends.
    listenFd = ::fcntl(static_cast<int>(server_->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    // Without a descriptor to spare, the window's thread hangs up on the starts as they come.
    if (listenFd < 0) return;
  }
  server_->close();
  server_.reset();
  // The lock is still ours: a socket of the name again, answered by the thread.
  if (!address_.folder.isEmpty()) listenFd = listenIn(folderFd_, name_);
  if (listenFd >= 0) answerer_ = std::make_unique<GoingAnswerer>(listenFd);
}

void InstanceClaim::release() {
  // Abstract name first: closing the listening socket frees it.
  if (answerer_) answerer_->stop();
  // The server goes first: its socket file is removed through the folder's descriptor.
  if (server_) server_->close();
  server_.reset();
  if (locked_ && folderFd_ >= 0) ::unlinkat(folderFd_, QFile::encodeName(name_).constData(), 0);
  if (lockFd_ >= 0) ::close(lockFd_);  // the kernel drops the lock with the descriptor
  if (folderFd_ >= 0) ::close(folderFd_);
  lockFd_ = folderFd_ = -1;
  locked_ = going_ = false;
  answerer_.reset();
}

InstanceClaim::Hold InstanceClaim::hold() {
  auto server = std::make_unique<QLocalServer>();
  if (address_.folder.isEmpty()) {
    server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!server->listen(name_))
      return server->serverError() == QAbstractSocket::AddressInUseError ? Hold::Taken : Hold::Failed;
  } else {
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0)
      return errno == EWOULDBLOCK || errno == EINTR ? Hold::Taken : Hold::Failed;
    locked_ = true;
    const QString path = socketPathIn(folderFd_, name_);
    // The lock is ours, so a socket file left there is a dead instance's.
    QLocalServer::removeServer(path);
    // A lock with no socket: nobody could reach this instance.
    if (!server->listen(path)) return Hold::Failed;
  }
  server_ = std::move(server);
  connect(server_.get(), &QLocalServer::newConnection, this, &InstanceClaim::onConnection);
  return Hold::Ours;
}

InstanceClaim::Attempt InstanceClaim::claimAt() {
  if (!address_.folder.isEmpty()) {
    folderFd_ = openFolder(address_.folder);
    struct stat st {};
    if (folderFd_ < 0 || ::fstat(folderFd_, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
      return Attempt::Failed;
    lockFd_ = ::openat(folderFd_, QFile::encodeName(name_ + QStringLiteral(".lock")).constData(),
                       O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) return Attempt::Failed;
  }
  auto patience = clock_() + kPatience;
  // Once the holder has said that it is closing (it asks whether it may, or it goes), no start is
  // made beside it: past the patience the user is asked whether to wait on, again and again.
  bool closing = false;
  bool told = false;
  // A round that heard nothing is not followed by a connect at once: each connect waits for a
  // place in the backlog, each connection for an answer or its end, and a refusal for a round.
  bool pause = false;
  int refusals = 0;
  HolderLine line;
  for (;;) {
    bool news = false;
    if (!line.isOpen()) {
      if (pause) QThread::msleep(kRoundMs);
      pause = false;
      if (const Hold held = hold(); held != Hold::Taken) return held == Hold::Ours ? Attempt::First : Attempt::Failed;
      ++connects_;
      switch (line.open(address_, kRoundMs)) {
        case HolderLine::Reach::Connected:
          refusals = 0;
          break;
        case HolderLine::Reach::AnotherAccount:
          return Attempt::AnotherAccount;
        case HolderLine::Reach::Refused:
          if (address_.folder.isEmpty() && ++refusals >= kRefusalsOfAStranger) return Attempt::AnotherAccount;
          pause = true;
          break;
        case HolderLine::Reach::Absent:
          refusals = 0;
          pause = true;
          break;
        case HolderLine::Reach::Busy:  // the connect itself waited a round
          refusals = 0;
          break;
      }
    }
    if (line.isOpen()) {
      switch (line.next(kRoundMs)) {
        case HolderLine::Heard::Raised:
          return Attempt::HandedOver;
        case HolderLine::Heard::Closing:
        case HolderLine::Heard::Going:
          closing = news = true;
          break;
        case HolderLine::Heard::Ended:
          // The holder went (its question answered, or its close decided before it was asked):
          // the name is asked for at once after a word, after a round without one.
          closing = true;
          news = line.heardAWord();
          pause = !news;
          line.close();
          break;
        case HolderLine::Heard::Nothing:
          break;
      }
    }
    if (!told && waiting_) waiting_();
    told = true;
    if (news || clock_() < patience) continue;
    // No start beside the holder without the user's word: one that has said that it closes is
    // waited for or this start stopped; one that never said a word may also be started beside.
    const MsgAnswer answer =
        closing ? msgBox(closingWaitQuestion(), MsgButtons::YesNo, MsgIcon::Question, "")
                : msgBox(unguardedMessage(UnguardedReason::HolderSilent), MsgButtons::YesNoCancel,
                         MsgIcon::Exclamation, "");
    if (answer == MsgAnswer::Yes) {
      patience = clock_() + kPatience;
      continue;
    }
    return closing || answer != MsgAnswer::No ? Attempt::Stopped : Attempt::Silent;
  }
}

InstanceClaim::Outcome InstanceClaim::claim() {
  address_ = {name_, {}};
  for (;;) {
    const Attempt attempt = claimAt();
    if (attempt == Attempt::First) return Outcome::First;
    release();
    if (attempt == Attempt::HandedOver) return Outcome::HandedOver;
    if (attempt == Attempt::Stopped) return Outcome::Stopped;
    // Another account holds the name: the lock and the socket go to a folder of the user's own.
    if (attempt == Attempt::AnotherAccount && address_.folder.isEmpty() && fallbackFolder_) {
      address_.folder = fallbackFolder_();
      if (!address_.folder.isEmpty()) continue;
    }
    reason_ = attempt == Attempt::Silent           ? UnguardedReason::HolderSilent
              : attempt == Attempt::AnotherAccount ? UnguardedReason::NameOfAnotherAccount
                                                   : UnguardedReason::SocketFailed;
    return Outcome::Unguarded;
  }
}

void InstanceClaim::onConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Only the user's own processes may raise this instance's windows; nobody is raised once the
    // close is decided.
    if (going_ || !peerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    QPointer<QLocalSocket> guarded(socket);
    const auto readMessage = [guarded] {
      if (!guarded) return;
      bool raise = false;
      while (guarded->canReadLine()) raise = raise || guarded->readLine() == kRaiseMessage;
      if (raise) requestRaise(guarded);
    };
    connect(socket, &QLocalSocket::readyRead, this, readMessage);
    readMessage();
  }
}

HandOverAnswer handOver(const InstanceAddress& at) {
  HolderLine line;
  switch (line.open(at, kConnectWaitMs)) {
    case HolderLine::Reach::Connected: break;
    case HolderLine::Reach::Refused: return HandOverAnswer::Refused;
    case HolderLine::Reach::AnotherAccount: return HandOverAnswer::AnotherAccount;
    case HolderLine::Reach::Absent:
    case HolderLine::Reach::Busy: return HandOverAnswer::NotTaken;
  }
  HolderLine::Heard heard = line.next(kAnswerWaitMs);
  // Its question is in front of the user, who decides whether it stays (and this start is taken)
  // or goes (it hangs up), however long that takes.
  const bool asked = heard == HolderLine::Heard::Closing;
  while (heard == HolderLine::Heard::Closing || (asked && heard == HolderLine::Heard::Nothing))
    heard = line.next(kRoundMs);
  switch (heard) {
    case HolderLine::Heard::Raised: return HandOverAnswer::Taken;
    case HolderLine::Heard::Going:
    case HolderLine::Heard::Ended: return asked ? HandOverAnswer::ClosedAfterAsking : HandOverAnswer::HungUp;
    case HolderLine::Heard::Closing:
    case HolderLine::Heard::Nothing: break;
  }
  return HandOverAnswer::NotTaken;
}

}  // namespace tovakin::gui
