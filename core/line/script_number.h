// Which values the script reads as numbers, and how computed numbers are
// written for the user.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane3 {

// A number is [+-]?(digits[.digits] | .digits) with an optional exponent
// e[+-]?digits; anything else (an expression of the script, a typo) is none.
// Numbers too large for a double count as none as well.
std::optional<double> ReadScriptNumber(std::string_view text);

// A computed number with at most two decimals, a point as decimal mark and no
// trailing zeros: 12.5, 3.14, 7, -0.25. It keeps at most eight significant
// digits, fewer decimals where the whole part is long (1234567.9); a number
// of nine whole digits or more is written short and scientific, with the
// digits that are true and no more: 2.1474836e+09, 1e+300.
std::string FormatComputed(double value);

// A number as a person types it, with at most `decimals` decimals: 12.5,
// -3, 0.35; never an exponent, never "-0".
std::string TypedNumber(double value, int decimals);

// `value` as TypedNumber writes it with the fewest decimals, from none up to
// `mostDecimals`, whose text `closeEnough` accepts; with `mostDecimals` when
// it accepts none.
std::string FewestDecimals(double value, int mostDecimals, const std::function<bool(const std::string&)>& closeEnough);

// The shortest text without an exponent that reads back as exactly `value`:
// 0.3, 0.30000000000000004, 1234.5; never "-0".
std::string ExactNumber(double value);

}  // namespace tolvane3
