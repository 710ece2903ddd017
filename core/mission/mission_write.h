// Writing the fields' values back into one call of a mission's file: only
// the call's list changes, in the file's encoding and with the quoting of the
// string it stands in; every other byte stays as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/line/parameter_values.h"
#include "core/mission/mission_calls.h"

namespace tolvane3 {

struct CallRewrite {
    std::string bytes;        // the whole file as it is to be written
    std::string problem;      // why nothing may be written; empty when `bytes` holds the file
    std::size_t callEnd = 0;  // where the call ends in `bytes`
};

// The file with the values in place of the list of the call that ends at
// byte `callEnd` (no two calls end at the same byte). An unchanged value keeps its own spelling (blanks around
// it included); a list of 37 items keeps the others as they stand, and its
// comments and line breaks where they stand; a list that has to be written
// whole is not written while it holds comments. The new
// file is read again before it is handed out: it must hold the same calls,
// that one with exactly these values, or nothing is written.
CallRewrite RewriteCall(std::string_view bytes, MissionFileKind kind, std::size_t callEnd,
                        const ParameterValues& values);

}  // namespace tolvane3
