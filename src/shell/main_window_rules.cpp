/*
 * Converts window placements between stored twips text and screen pixels, keeps frames on a
 * screen, and picks where a new document window goes. It also counts new documents against a
 * limit, splits an area into tiles, and finds a document window's key. Stored placements are
 * twips; placementPixels and placementTwips convert through kTwipsPerPixel. countNewDocument
 * updates the caller's counters in place.
 */
#include "shell/main_window_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/error_box.h"
#include "ui/form_helpers.h"

namespace tovakin::gui {

Placement defaultPlacement() { return {1000, 1000, 6500, 6500}; }

std::optional<double> placementNumber(const QString& stored) {
  bool ok = false;
  // QString::toDouble reads the C locale's point whatever the user's locale.
  const double value = stored.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The value goes through float and at most 7 significant digits, so a double with more precision
// is written rounded.
QString placementText(double twips) { return QString::number(static_cast<float>(twips), 'g', 7); }

namespace {
// std::lround rounds halves away from zero.
int toPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
}  // namespace

QRect placementPixels(const Placement& twips) {
  return {toPixels(twips.left), toPixels(twips.top), toPixels(twips.width), toPixels(twips.height)};
}

Placement placementTwips(const QRect& pixels) {
  return {double(pixels.x()) * kTwipsPerPixel, double(pixels.y()) * kTwipsPerPixel,
          double(pixels.width()) * kTwipsPerPixel, double(pixels.height()) * kTwipsPerPixel};
}

std::optional<Placement> placementToStore(bool minimized, const QRect& frame,
                                          const std::optional<Placement>& restored) {
  if (minimized) return std::nullopt;
  // An unmoved window keeps its restored twips, which need not be exact multiples of
  // kTwipsPerPixel; converting the frame back would replace them with such multiples.
  if (restored && placementPixels(*restored) == frame) return restored;
  return placementTwips(frame);
}

// Negative margins count as zero, and the inside size never drops below 1x1.
QSize insideSizeFor(const QSize& frame, const QSize& margins) {
  return {std::max(1, frame.width() - std::max(0, margins.width())),
          std::max(1, frame.height() - std::max(0, margins.height()))};
}

namespace {
// The rectangle shrunk to the screen where it is larger, then moved inside it.
QRect fittedInto(const QRect& frame, const QRect& target) {
  // For example, a 2000x900 frame fitted into a 1920x1080 screen at the origin becomes 1920 wide,
  // with its left edge forced to 0.
  const int width = std::clamp(frame.width(), 1, target.width());
  const int height = std::clamp(frame.height(), 1, target.height());
  const int left = std::clamp(frame.x(), target.left(), target.left() + target.width() - width);
  const int top = std::clamp(frame.y(), target.top(), target.top() + target.height() - height);
  return {left, top, width, height};
}
}  // namespace

QRect keptOnScreen(const QRect& frame, const std::vector<QRect>& availableScreens) {
  if (availableScreens.empty()) return frame;
  for (const QRect& screen : availableScreens) {
    const QRect shown = screen.intersected(frame);
    // The frame belongs to the first screen that shows kMinVisiblePixels of it in each direction,
    // or all of it where the frame is smaller than that.
    if (shown.width() >= std::min(kMinVisiblePixels, frame.width()) &&
        shown.height() >= std::min(kMinVisiblePixels, frame.height()) && !shown.isEmpty()) {
      // A frame that fits its screen is kept exactly, even if part of it hangs off the screen.
      if (frame.width() <= screen.width() && frame.height() <= screen.height()) return frame;
      return fittedInto(frame, screen);
    }
  }
  // When no screen shows enough of the frame, it is moved onto the first screen.
  return fittedInto(frame, availableScreens.front());
}

QPoint newDocumentPosition(const QRect& area, const QSize& size, int others, int step) {
  if (step <= 0) return area.topLeft();
  // How many steps fit before the window would reach past the area's right or bottom edge.
  const int across = (area.width() - size.width()) / step;
  const int down = (area.height() - size.height()) / step;
  // When the window is larger than the area, across or down is negative, and places falls back to
  // 1, so every window opens at the top left.
  const int places = std::max(1, std::min(across, down) + 1);
  // For example, a 1000x800 area, a 600x400 window and step 50 give 9 places; 10 other windows put
  // the new one at offset (50,50).
  const int k = std::max(0, others) % places;
  return area.topLeft() + QPoint(k * step, k * step);
}

bool atDocumentLimit(std::int32_t docCount) { return docCount >= kDocumentLimit; }

QString numberedCaption(std::int32_t number) { return QStringLiteral("管設計 ") + QString::number(number); }

std::optional<QString> countNewDocument(NewDocMode mode, std::int32_t& docCount, std::int32_t& numbered) {
  // At the limit, both counters are left unchanged.
  if (atDocumentLimit(docCount)) return std::nullopt;
  ++docCount;
  // A document opened for a file is counted but takes no number and gets an empty caption.
  if (mode == NewDocMode::ForFile) return QString();
  ++numbered;
  return numberedCaption(numbered);
}

QString documentLimitMessage() {
  return QStringLiteral("これ以上文書を新規に開くことは出来ません。\n本アプリケーションを再起動して作業して下さい。");
}

bool closeEachInTurn(const std::vector<std::function<bool()>>& closers) {
  for (const auto& close : closers)
    if (!close()) return false;
  return true;
}

}  // namespace tovakin::gui

namespace tovakin::gui {

std::vector<QRect> tiledRects(const QRect& area, int count, bool horizontal) {
  std::vector<QRect> rects;
  if (count <= 0) return rects;
  const int total = horizontal ? area.height() : area.width();
  const int each = total / count;
  for (int i = 0; i < count; ++i) {
    const int start = i * each;
    // The last tile takes the remainder; for example, 100 pixels in 3 tiles gives 33, 33 and 34.
    // With fewer pixels than tiles, every tile except the last is 0 long.
    const int length = i == count - 1 ? total - start : each;
    if (horizontal) rects.emplace_back(area.x(), area.y() + start, area.width(), length);
    else rects.emplace_back(area.x() + start, area.y(), length, area.height());
  }
  return rects;
}

const DocumentWindowKey& documentWindowKey(DocumentWindowCommand command) {
  for (const DocumentWindowKey& k : kDocumentWindowKeys)
    if (k.command == command) return k;
  // An unlisted command reaches raiseNotFound with its number.
  raiseNotFound("DocumentWindowCommand " + std::to_string(static_cast<int>(command)));
}

QString entryShowingKey(const QString& caption, const char* key) {
  // Any key text after the first tab is replaced; for example, "閉じる\tCtrl+F4" with "Ctrl+W" gives
  // "閉じる\tCtrl+W".
  return caption.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + QString::fromLatin1(key);
}

}  // namespace tovakin::gui
