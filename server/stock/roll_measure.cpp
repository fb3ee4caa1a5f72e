/*
 * Converts between a stock quantity and metres of web by first sorting the unit into one of three
 * kinds; the two conversions are inverses wherever the measures they need are above zero.
 */
#include "stock/roll_measure.h"

#include "text/case_fold.h"

namespace korvant::stock {

namespace {

enum class Kind { Kilograms, SquareMetres, Counted };

Kind kindOf(std::string_view unit) {
  if (unit.empty()) return Kind::SquareMetres;
  std::string folded = text::foldCase(unit);
  if (folded == "кг") return Kind::Kilograms;
  if (folded == "м2" || folded == "м.кв") return Kind::SquareMetres;
  return Kind::Counted;
}

}  // namespace

double linearMetresOf(double quantity, const RollMeasure& m) {
  switch (kindOf(m.unit)) {
    case Kind::Kilograms:
      // Kilograms become area, then length: 66 kg at 0.08 kg per square metre is 825 square
      // metres, which at 0.33 m wide is 2500 m.
      return m.massPerArea > 0 && m.width > 0 ? quantity / m.massPerArea / m.width : 0;
    case Kind::SquareMetres:
      return m.width > 0 ? quantity / m.width : 0;
    case Kind::Counted:
      return quantity;
  }
  return 0;
}

double quantityOfMetres(double metres, const RollMeasure& m) {
  switch (kindOf(m.unit)) {
    case Kind::Kilograms:
      return m.massPerArea > 0 && m.width > 0 ? metres * m.width * m.massPerArea : 0;
    case Kind::SquareMetres:
      return m.width > 0 ? metres * m.width : 0;
    case Kind::Counted:
      return metres;
  }
  return 0;
}

}  // namespace korvant::stock
