/*
 * Implements the reaction-modulus formulas and checks whether a stored correction factor still
 * matches its inputs. Every result passes through checked. The two Follows checks recompute the
 * factor and compare it with the stored one as two-decimal text, and count a RuntimeError from the
 * computation as no match.
 */
#include "calc/reaction_modulus.h"

#include <cmath>

#include "app/condition_lists.h"
#include "app/number_format.h"
#include "app/std_io.h"
#include "platform/error_box.h"

namespace tovakin::calc {

double standardReactionModulus(double e0, double alphaA, double alphaB, double alphaW, bool rock) {
  // On rock ground αa is left out of the product.
  if (rock) return checked(e0 * alphaB * alphaW);
  return checked(e0 * alphaA * alphaB * alphaW);
}

double deflectionReactionModulus(const MeasuredDeflection& m) {
  // Returning 0 here keeps vbDiv from a zero denominator, since R³ × 0.061 × ΔX is 0 when either
  // is 0.
  if (m.deltaX == 0.0 || m.r == 0.0) return 0.0;
  const DeflectionFraction f = deflectionFraction(m.deltaX, m.f1, m.k, m.wv, m.r, m.e * m.i);
  return vbDiv(checked(f.numerator), checked(f.denominator));
}

DeflectionFraction deflectionFraction(double deltaX, double f1, double k, double wv, double r, double ei) {
  return {std::pow(r, 4) * (2.0 * f1 * k * wv) - ei * deltaX, std::pow(r, 3) * 0.061 * deltaX};
}

double trenchWidthFactor(double trenchWidthM, double standardWidthMm) {
  // Example: B = 1.2 m and BS = 1000 mm give 1 + 0.1 × (1200 − 1000) / 1000 = 1.02.
  return checked(1.0 + 0.1 * (trenchWidthM * 1000.0 - standardWidthMm) / 1000.0);
}

double groundwaterFactor(double katameDo) {
  return checked((katameDo - kLowestCompactionDegree) / kGroundwaterFactorDivisor);
}

bool withoutTrench(double maisetuKeishiki, double trenchWidthM) {
  const bool ownWidth = app::burialForm(maisetuKeishiki).trenchWidth;
  // Written as !(x > 0) so that a NaN width, like 0, counts as no trench.
  return !ownWidth || !(trenchWidthM > 0.0);
}

bool beyondSmallBore(std::string_view yobikei) {
  const LeadingNumber size = readLeadingNumber(toNarrow(myTrim(yobikei)));
  return !size.overflow && size.value > kSmallBoreLargestSize;
}

bool trenchWidthFactorFollows(double trenchWidthM, double standardWidthMm, double alphaA) {
  if (!std::isfinite(alphaA)) return false;
  try {
    return formatPattern(trenchWidthFactor(trenchWidthM, standardWidthMm), "0.00") == formatPattern(alphaA, "0.00");
  } catch (const RuntimeError&) {
    return false;  // widths beyond any number follow nothing
  }
}

bool groundwaterFactorFollows(double katameDo, double alphaW) {
  if (!std::isfinite(alphaW) || !std::isfinite(katameDo)) return false;
  double shownPr = 0.0;
  // Pr is formatted to whole-percent text and read back, so αw is recomputed from the Pr the box
  // shows.
  if (!parseDecimal(formatPattern(katameDo, "0"), shownPr)) return false;
  try {
    return formatPattern(groundwaterFactor(shownPr), "0.00") == formatPattern(alphaW, "0.00");
  } catch (const RuntimeError&) {
    return false;
  }
}

}  // namespace tovakin::calc
