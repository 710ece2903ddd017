// A written field text as the core's test failures show it: 8 = "2.6".
#pragma once

#include <ostream>

#include "core/line/field_text.h"

namespace tolvane3 {

inline void PrintTo(const FieldText& value, std::ostream* out) { *out << value.index << " = \"" << value.text << '"'; }

}  // namespace tolvane3
