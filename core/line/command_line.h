// The format of the one line that calls the script in the game:
//   [v0,v1,...,v36] exec "Tolvane3.sqs"
#pragma once

#include <string>
#include <string_view>

#include "core/line/parameter_values.h"

namespace tolvane3 {

inline constexpr std::string_view ScriptFileName = "Tolvane3.sqs";

// What the command-line box shows before the first line is built.
inline constexpr std::string_view PlaceholderCommandLine = "[] exec \"Tolvane3.sqs\";";

// Joins the values exactly as they are: no quoting, no escaping, no blanks
// around the commas, nothing after the closing quote.
std::string ComposeCommandLine(const ParameterValues& values);

}  // namespace tolvane3
