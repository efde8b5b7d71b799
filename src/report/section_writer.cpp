/*
 * Writes one report section into the workbook through SectionContext, which holds the book, both
 * records, the settings, the plan, the planned section and the sheet currently written to. A
 * context starts on the section's first planned entry, the sheet that carries the title. useSheet
 * moves it to another entry of the same section. Every write, raised write and number goes to that
 * current sheet. sectionWriter maps each Section to the free function that fills its sheets.
 */
#include "report/section_writer.h"

#include <algorithm>
#include <string>

#include "platform/error_box.h"
#include "report/cell_conventions.h"
#include "report/layer.h"
#include "report/report_book.h"
#include "report/sheets_check.h"
#include "report/sheets_design.h"
#include "report/sheets_earth.h"
#include "report/sheets_live.h"

namespace tovakin::report {

SectionContext::SectionContext(ReportBook& book_, const DesignData& design_, const CalcResult& result_,
                               const CalcSettings& settings_, const SheetPlan& plan_, const PlannedSection& section_)
    : book(book_), design(design_), result(result_), settings(settings_), plan(plan_), section(section_) {
  // A section with no entries leaves sheet_ unset, and any later useSheet call then raises, since
  // nothing is listed.
  if (!section.entries.empty()) sheet_ = sheetName(section.entries.front());
}

void SectionContext::useSheet(int entry) {
  // Only the section's own planned entries are accepted: LiveLoad lists 16 and 17, so useSheet(17)
  // moves to 施工時荷重, while useSheet(21) raises naming "活荷重のシート 21".
  if (std::find(section.entries.begin(), section.entries.end(), entry) == section.entries.end())
    raiseNotFound(std::string(sectionLabel(section.section)) + "のシート " + std::to_string(entry));
  sheet_ = sheetName(entry);
}

void SectionContext::write(const std::string& address, const std::string& text) {
  guardStep(kReportLabel, [&] { book.writeCell(sheet_, address, text); });
}

void SectionContext::writeRaised(const std::string& address, const std::string& text) {
  write(address, text);
  // The text is written first; JyoCharEdit then acts on that same cell of the current sheet.
  JyoCharEdit(book, sheet_, address);
}

void SectionContext::putNumber(const std::string& address, double value, std::string_view pattern) {
  // num runs inside the lambda handed to put, not before the call.
  put(address, [&] { return num(value, pattern); });
}

std::string SectionContext::heading(std::string_view literal) const { return sectionHeading(number(), literal); }

// The heading always lands in C1 of the current sheet, so title belongs before any useSheet move
// off the title sheet.
void SectionContext::title(std::string_view literal) { write("C1", heading(literal)); }

SectionWriter sectionWriter(Section section) {
  // A section joins the report by adding its writer here. The switch has no default on purpose:
  // a new Section without a case here is a -Wswitch warning, an error under TOVAKIN_WERROR.
  switch (section) {
    case Section::Cover: return &writeCoverSheet;
    case Section::DesignConditions: return &writeDesignConditionsSheet;
    case Section::Flotation: return &writeFlotationSheet;
    case Section::He: return &writeHeSheet;
    case Section::VerticalEarth: return &writeVerticalEarthSheet;
    case Section::VerticalEarthSheetPile: return &writeVerticalEarthSheetPileSheet;
    case Section::ReactionModulus: return &writeReactionModulusSheet;
    case Section::HorizontalEarth: return &writeHorizontalEarthSheet;
    case Section::LiveLoad: return &writeLiveLoadSheet;
    case Section::LiveLoadHorizontal: return &writeLiveLoadHorizontalSheet;
    case Section::WeightWaterHorizontal: return &writeWeightWaterHorizontalSheet;
    case Section::DesignLoad: return &writeDesignLoadSheet;
    case Section::InternalPressure: return &writeInternalPressureSheet;
    case Section::TransverseDesign: return &writeTransverseDesignSheet;
    case Section::AllowablePressure: return &writeAllowablePressureSheet;
    case Section::DeflectionOrEi: return &writeDeflectionOrEiSheet;
  }
  return nullptr;  // a value outside the enumeration
}

}  // namespace tovakin::report
