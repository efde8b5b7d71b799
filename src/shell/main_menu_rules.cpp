/*
 * Turns the main window's menu, toolbar and window-arrangement decisions into pure functions of
 * their inputs, so each result depends only on the arguments and no state is kept between calls.
 * The arrangement functions return rectangles or points in the given area's coordinates.
 */
#include "shell/main_menu_rules.h"

#include <algorithm>

namespace tovakin::gui {

ViewMenuState viewMenuState(bool spreadsheetFound, bool documentOpen) {
  // A missing spreadsheet program outranks an open document: both items are then disabled, and
  // their captions give the reason.
  if (!spreadsheetFound)
    return {QStringLiteral("Excelが見つかりません"), false, QStringLiteral("Excelが見つからないので管材情報を開けません"),
            false};
  if (documentOpen)
    return {QStringLiteral("Microsoft Excel を起動(&E)"), true, QStringLiteral("ﾃﾞｰﾀ編集中は管材情報を開けません"), false};
  return {QStringLiteral("Microsoft Excel を起動(&E)"), true, QStringLiteral("Excelで管材情報を開く(&K)"), true};
}

QString kanzaiQuestion() {
  return QStringLiteral("管材データの変更は次回起動時より有効になります。\nExcel を起動しますか？");
}

bool arrangementsEnabled(int documentCount) { return documentCount > 0; }

QString windowListCaption(int number, const QString& title) {
  QString shown = title;
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // For example, number 3 with title "A&B" gives "&3 A&&B", while number 12 gives "12 A&&B" with
  // no access key.
  return QStringLiteral("%1%2 %3").arg(number <= 9 ? QStringLiteral("&") : QString()).arg(number).arg(shown);
}

ToolbarCommand toolbarCommand(const QString& key) {
  if (key == QStringLiteral("新規作成")) return ToolbarCommand::NewDocument;
  if (key == QStringLiteral("開く")) return ToolbarCommand::Open;
  if (key == QStringLiteral("上書き保存")) return ToolbarCommand::Save;
  return ToolbarCommand::None;
}

std::vector<QRect> cascadeRects(const QRect& area, int count, int step) {
  std::vector<QRect> rects;
  if (count <= 0 || area.isEmpty()) return rects;
  // Each window's side is at least 1 pixel, so a tiny area still gets real rectangles.
  const QSize size(std::max(1, area.width() * 3 / 4), std::max(1, area.height() * 3 / 4));
  step = std::max(1, step);
  // How many windows one staircase holds before a window would leave the area.
  const int room = std::min(area.width() - size.width(), area.height() - size.height());
  // For example, an 800x600 area gives 600x450 windows and room 150; with step 30 that is 6 per
  // run, so the seventh window starts again at the top left.
  const int perRun = std::max(1, room / step + 1);
  for (int i = 0; i < count; ++i) {
    const int k = i % perRun;
    rects.emplace_back(area.topLeft() + QPoint(k * step, k * step), size);
  }
  return rects;
}

IconLayout iconLayout(const QRect& area, const std::vector<QSize>& sizes) {
  IconLayout layout;
  // With no sizes, top stays one past the area's bottom, so nothing is reserved above the icons.
  layout.top = area.y() + area.height();
  int x = area.x();
  int rowBottom = area.y() + area.height();  // one past the row's lowest pixel
  int rowHeight = 0;
  for (const QSize& size : sizes) {
    // A row that cannot take this one continues above, unless the row is still empty.
    if (x > area.x() && x + size.width() > area.x() + area.width()) {
      // The new row sits directly on top of the previous row's tallest window. For example, in a
      // 100-wide area, two 60x20 windows go to (0, bottom-20) and (0, bottom-40).
      rowBottom -= rowHeight;
      x = area.x();
      rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, size.height());
    const QPoint at(x, rowBottom - size.height());
    layout.positions.push_back(at);
    layout.top = std::min(layout.top, at.y());
    x += size.width();
  }
  return layout;
}

}  // namespace tovakin::gui
