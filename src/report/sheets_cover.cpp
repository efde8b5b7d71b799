// The cover and the design-conditions sheet: the report's title page and section 1, which
// restates every input of the case.
#include <string>

#include "app/condition_lists.h"
#include "app/design_data.h"
#include "app/load_classes.h"
#include "app/number_format.h"
#include "app/std_io.h"
#include "calc/calc_result.h"
#include "platform/ole_date.h"
#include "report/cell_conventions.h"
#include "report/layer.h"
#include "report/section_writer.h"

namespace tovakin::report {

namespace {

// Formats with no decimals and pads with zeros on the left, never cutting: padded(3, 2) gives
// "03", padded(2026, 4) stays "2026", and padded(12345, 4) stays "12345".
std::string padded(int value, std::size_t width) {
  std::string digits = formatFixed(value, 0);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// "2026年 03月 05日".
std::string reportDate(double oleDate) {
  // Only the year, month and day of the converted date are used; the time of day is dropped.
  const LocalDateTime t = fromOleDate(oleDate);
  return padded(t.year, 4) + "年 " + padded(t.month, 2) + "月 " + padded(t.day, 2) + "日";
}

// Takes metres and shows millimetres to two places: 0.0125 gives "12.50".
std::string millimetres(double metres) { return num(metres * 1000.0, "0.00"); }

}  // namespace

void writeCoverSheet(SectionContext& ctx) {
  const DesignData& d = ctx.design;
  // The title follows the result record's class, the same test PlanFacts::rigid makes: class 0
  // gives the rigid-pipe title, and any other class gives the flexible one.
  ctx.write("E9", ctx.result.kanzaiKubun == 0 ? "管路の構造計算（不とう性管）" : "管路の構造計算（とう性管）");
  ctx.write("H19", asText(myTrim(d.keisanshoTitle)));
  ctx.write("H21", reportDate(d.updateDate));
}

void writeDesignConditionsSheet(SectionContext& ctx) {
  const DesignData& d = ctx.design;
  // Most targets below are defined names in the template; T7, T8 and AC17 are plain addresses.
  ctx.title("．設計条件");
  ctx.write("管種類", myTrim(d.kanshu) + " " + myTrim(d.kikaku));
  // The nominal bore and the surcharge are kept as text, so they go through numText after trimming
  // rather than through num.
  ctx.write("呼び径", numText(myTrim(d.yobikei), "0"));
  ctx.write("管外径", millimetres(d.gaikei));
  ctx.write("管内径", millimetres(d.naikei));
  ctx.write("管厚", millimetres(d.kanatu));
  ctx.write("管厚中心半径", millimetres(d.chushinHankei));
  ctx.write("T7", millimetres(d.naikeiKeisan));
  ctx.write("T8", millimetres(d.kanatuKeisan));
  ctx.write("管材単位体積重量", num(ctx.result.kanzaiTanniJuryo, "0.00"));

  // The burial code is read through the burial-form table, whose trenchWidth flag picks which
  // branch fills the width cells.
  const app::BurialForm& burial = app::burialForm(d.maisetuKeishiki);
  ctx.write("埋設形式", burial.text);
  if (burial.trenchWidth) {
    ctx.write("溝幅ラベル", burial.widthCaption);
    ctx.write("管頂部溝幅", num(d.mizohaba, "0.0000"));
  } else {
    // A burial without a trench: its width is not shown.
    ctx.write("溝幅ラベル", "");
    // Empty text is written into all three cells rather than leaving them as they were.
    ctx.write("管頂部溝幅", "");
    ctx.write("AC17", "");
  }

  ctx.write("基礎形式", app::supportForm(d.kisoKeishiki).text);
  ctx.write("土かぶり", num(d.dokaburi, "0.0000"));
  ctx.write("水の単位体積重量", num(d.mizuTanniJuryo, "0.00"));
  ctx.write("土の単位体積重量", num(d.tuchiTanniJuryo, "0.00"));
  ctx.write("飽和土単位体積重量", num(d.howadoTanniJuryo, "0.00"));
  ctx.write("内部摩擦角", num(d.naibuMasatukaku, "0"));
  ctx.write("設計支持角", num(d.shijikaku, "0"));
  ctx.write("沈下比", num(d.chinkahi, "0.0"));
  ctx.write("輪荷重規格", app::truckClass(d.kajuJoken).text);
  ctx.write("道路の状態", app::roadState(d.doroJoken).text);
  ctx.write("上載荷重条件", asText(myTrim(d.josaiKajuMeisho)));
  ctx.write("上載荷重", numText(myTrim(d.josaiKaju), "0.00"));
  ctx.write("ブルドーザー規格", app::bulldozerClass(d.buruJoken).text);
  ctx.write("キャタピラ数", num(d.kyatapiraSu, "0"));
  ctx.write("施工時衝撃係数", num(d.sekojiShogekiKeisu, "0.0"));
  ctx.write("静水圧", num(d.seisuiatu, "0.000"));
  ctx.write("水撃圧", num(d.suigekiatu, "0.000"));
}

}  // namespace tovakin::report
