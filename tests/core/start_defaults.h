// The 37 start defaults, with some values changed, as the core's tests
// start from them.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "core/line/parameter_table.h"
#include "core/line/parameter_values.h"

namespace tolvane3::testing {

inline ParameterValues StartDefaults(std::initializer_list<std::pair<int, const char*>> changes = {}) {
    ParameterValues values;
    for (int i = 0; i < ParameterCount; ++i) values[i] = std::string(ParameterTable[i].startDefault);
    for (const auto& [index, text] : changes) values[index] = text;
    return values;
}

}  // namespace tolvane3::testing
