// The 37 values of one call, in the order of the parameter table.
#pragma once

#include <array>
#include <string>

#include "core/line/parameter_table.h"

namespace tolvane3 {

using ParameterValues = std::array<std::string, ParameterCount>;

}  // namespace tolvane3
