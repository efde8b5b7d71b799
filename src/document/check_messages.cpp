#include "document/check_messages.h"

#include <algorithm>
#include <utility>

#include "calc/data_check.h"
#include "dialogs/kisozai_rules.h"
#include "dialogs/naigaiatu_rules.h"
#include "document/document_rules.h"
#include "platform/error_box.h"

namespace tovakin::gui {

namespace {

QString lines(const char* first, const char* second) {
  return QString::fromUtf8(first) + QStringLiteral("\r\n") + QString::fromUtf8(second);
}

// The box that shows the field; a field no box shows raises subscript out of range (9) here, not
// once the user has been told to correct a value nobody can see.
CheckMessage box(const RecordField& field, QString text) { return {CheckTarget::box(boxOf(field).index), std::move(text)}; }
CheckMessage list(DocRole role, QString text) { return {CheckTarget::list(role), std::move(text)}; }

// A code the input check does not give.
CheckMessage unknown(std::int32_t code) {
  // QString::number writes plain decimal digits with a leading "-", whatever the locale.
  const QString number = QString::number(code);
  if (code > 1000) return {std::nullopt, QStringLiteral("アプリケーションのエラーです。[") + number + QStringLiteral("]")};
  return {std::nullopt, QStringLiteral("入力値のエラーです。[") + number + QStringLiteral("]")};
}

// Where a number that is none is set, and how.
CheckMessage numberMessage(const RecordNumber& number) {
  const std::string named = notANumberText(number.caption);
  if (number.where.role == DocRole::TextBox) return {number.where, lines(named.c_str(), "値を入力して下さい。")};
  const std::string how = "[" + plainCaption(number.where.role) + "]より入力画面を呼び出して、修正して下さい。";
  return {number.where, lines(named.c_str(), how.c_str())};
}

std::vector<RecordNumber> makeRecordNumbers() {
  using D = DesignData;
  std::vector<RecordNumber> numbers;
  for (const DocumentBox& box : documentBoxes()) {
    if (box.kind != BoxKind::Number) continue;
    const DesignedControl* caption = boxCaption(box.index);
    if (!caption) raiseNotFound("lblLabel of " + objectNameOf(DocRole::TextBox, box.index));
    // The adopted e' shows what the reaction-modulus dialog sets: it is set there.
    const bool adopted = box.index == adoptedModulusBox().index;
    numbers.push_back({std::get<double D::*>(box.field), caption->caption,
                       adopted ? CheckTarget::kisozaiSet() : CheckTarget::box(box.index)});
  }
  // The dialog's e' boxes share one caption: each is told by its method.
  for (const KisozaiBoxDesign& design : kKisozaiBoxDesigns) {
    std::string caption = design.caption;
    const auto sameCaption = [&](const KisozaiBoxDesign& other) { return caption == other.caption; };
    if (std::count_if(kKisozaiBoxDesigns.begin(), kKisozaiBoxDesigns.end(), sameCaption) > 1)
      caption += "（" + optionMethod(design.panel)->caption + "）";
    numbers.push_back({kisozaiBoxField(design.box), caption, CheckTarget::kisozaiSet()});
  }
  for (const NaigaiatuBox& box : kNaigaiatuBoxes) numbers.push_back({box.field, box.caption, CheckTarget::naigaiatuSet()});
  return numbers;
}

}  // namespace

std::string plainCaption(DocRole button) {
  const std::string caption = designedControl(button).caption;
  return caption.substr(0, caption.rfind("(&"));
}

const std::vector<RecordNumber>& recordNumbers() {
  static const std::vector<RecordNumber> numbers = makeRecordNumbers();
  return numbers;
}

std::string notANumberText(const std::string& caption) { return caption + "の値が数値ではありません。"; }

CheckMessage checkMessage(std::int32_t code, const DesignData& record) {
  if (code != static_cast<std::int32_t>(calc::CheckCode::NumberNotFinite)) return checkMessage(code);
  const std::optional<double DesignData::*> field = calc::firstNumberNotFinite(record);
  if (!field) return checkMessage(code);
  for (const RecordNumber& number : recordNumbers())
    if (number.field == *field) return numberMessage(number);
  // (A list code that is none never gets here: the check raises on it, naming its list.)
  // A field no control sets (a pipe dimension, a value every transfer derives), as the record names it.
  return {std::nullopt, QString::fromStdString(notANumberText(std::string(recordFieldName(*field))))};
}

CheckMessage checkMessage(std::int32_t code) {
  using D = DesignData;
  using enum calc::CheckCode;
  if (!calc::isCheckCode(code)) return unknown(code);
  switch (static_cast<calc::CheckCode>(code)) {
    case Passed:
      return {};
    case FrictionAngleNotPositive:
      return box(&D::naibuMasatukaku, QStringLiteral("内部摩擦角を0以下にすることは出来ません。"));
    case SoilWeightNotPositive:
      return box(&D::tuchiTanniJuryo, QStringLiteral("土の単位体積重量を0以下にすることは出来ません。"));
    case SaturatedWeightNotPositive:
      return box(&D::howadoTanniJuryo, QStringLiteral("飽和土単位体積重量を0以下にすることは出来ません。"));
    case TrenchNarrowerThanPipe:
      return box(&D::mizohaba, QStringLiteral("溝幅が小さすぎます。少なくとも管外径値以上にして下さい。"));
    case FrictionAngleFrom90:
      return box(&D::naibuMasatukaku, QStringLiteral("内部摩擦角を90以上にすることは出来ません。"));
    case TrackCount:
      return box(&D::kyatapiraSu, QStringLiteral("キャタピラ数は 1 または 2 を入力して下さい。"));
    case FixedSupportAngle:
      return box(&D::shijikaku, QStringLiteral("固定支承の場合、設計支持角は90,120,または180にして下さい。"));
    case FreeSupportAngle:
      return box(&D::shijikaku, QStringLiteral("自由支承の場合、設計支持角は30,60,90,120,または180にして下さい。"));
    case WaterWeightNotPositive:
      return box(&D::mizuTanniJuryo, QStringLiteral("水の単位体積重量を0以下にすることは出来ません。"));
    case WaterEqualsSaturated:
      return box(&D::mizuTanniJuryo, lines("本ソフトウェアでは水の単位体積重量＝飽和土単位体積重量にすることは出来ません。",
                                           "どちらかを変更して下さい。"));
    case CoverNotPositive:
      return box(&D::dokaburi, QStringLiteral("土かぶりを0以下にすることは出来ません。"));
    case FlexibleFixedSupportAngle:
      return box(&D::shijikaku, QStringLiteral("とう性管固定支承の場合、設計支持角は180にして下さい。"));
    case NoPipeType:
      return list(DocRole::Kanshu,
                   lines("管種を選択して下さい。", "目的の管種類データが選択できない場合、管材情報を追加して下さい。"));
    case NoStandard:
      return list(DocRole::Kikaku,
                   lines("管規格を選択して下さい。", "目的の管規格データが選択できない場合、管材情報を追加して下さい。"));
    case NoNominalSize:
      return list(DocRole::Yobina,
                   lines("呼び径を選択して下さい。", "目的の呼び径が選択できない場合、管材情報を追加して下さい。"));
    case OuterDiameterNotPositive:
      return list(DocRole::Yobina, lines("管外径値が0以下になっています。", "管材情報が正しいかどうかご確認下さい。"));
    case WallThicknessNotPositive:
      return list(DocRole::Yobina, lines("管厚値が0以下になっています。", "管材情報が正しいかどうかご確認下さい。"));
    case SafetyFactorNotPositive:
      return {std::nullopt, lines("内外圧合成式の安全率値は0越にしてください。",
                                  "[内外圧合成式の設定]より入力画面を呼び出して、修正して下さい。")};
    case NumberNotFinite:  // the record's check names the number (checkMessage(code, record))
      return {std::nullopt, lines("数値ではない値があります。", "入力値を確認して下さい。")};
  }
  return unknown(code);
}

}  // namespace tovakin::gui
