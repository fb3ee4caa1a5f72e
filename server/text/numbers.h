#pragma once

#include <optional>
#include <string>

// Figures as the back-end rounds them and writes them into texts.
namespace korvant::text {

// `value` rounded half away from zero to `decimals` places: 3 keeps a
// quantity to the gram or the square centimetre, 2 money to the kopiyka, 1 a
// width to the tenth of a millimetre.
double rounded(double value, int decimals = 3);

// A figure in a reason, a note or a made-up name, as people write it: a
// decimal point, no trailing zeros, "-0" as "0", and "inf", "-inf" or "nan"
// for what is not a number. Rounded as `rounded` does to `decimals` places
// first; with none, every decimal the value holds (a stored figure shown as
// it is). From 10^15 up, and below 10^-4, in the shortest exponent form
// ("1e+16", "1e-05"; where printf's %g and the JSON writer switch too):
// such figures are outside every range the back-end keeps.
std::string plainNumber(double value, std::optional<int> decimals = 3);
inline constexpr std::optional<int> kEveryDecimal = std::nullopt;

}  // namespace korvant::text
