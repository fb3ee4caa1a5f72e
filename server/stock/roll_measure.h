#pragma once

#include <string_view>

// Reading a roll material's quantity as a length of web and back: a quantity
// in square metres, kilograms or counted units (taken as linear metres) and
// the linear metres it makes at the roll's width.
namespace korvant::stock {

struct RollMeasure {
  std::string_view unit;   // an empty unit counts as square metres
  double width = 0;        // roll width in metres
  double massPerArea = 0;  // kilograms per square metre
};

// The linear metres `quantity` makes; 0 when the width (or, for kilograms, the
// mass per area) the unit needs is not above 0.
double linearMetresOf(double quantity, const RollMeasure& measure);

// The quantity in the measure's unit that `metres` linear metres take; 0 under
// the same conditions.
double quantityOfMetres(double metres, const RollMeasure& measure);

}  // namespace korvant::stock
