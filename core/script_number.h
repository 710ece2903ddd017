// Which values the script reads as numbers, and how computed numbers are
// written for the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane3 {

// A number is [+-]?(digits[.digits] | .digits) with an optional exponent
// e[+-]?digits; anything else (an expression of the script, a typo) is none.
// Numbers too large for a double count as none as well.
std::optional<double> ReadScriptNumber(std::string_view text);

// A computed number with at most two decimals, a point as decimal mark and no
// trailing zeros: 12.5, 3.14, 7, -0.25.
std::string FormatComputed(double value);

}  // namespace tolvane3
