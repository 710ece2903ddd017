// Calls of the camera script as they stand in mission files, for the tests
// of the mission reader and writer.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/line/parameter_values.h"
#include "tests/core/start_defaults.h"

namespace tolvane3::testing {

// The start defaults with `target` as field 0, as a list "[...]" joined
// with `separator`.
inline ParameterValues CallValues(const char* target) { return StartDefaults({{0, target}}); }

// The values from `first` up to `end` joined with `separator`, without brackets.
inline std::string ItemsOf(const ParameterValues& values, std::string_view separator = ",", std::size_t first = 0,
                           std::size_t end = ParameterCount) {
    std::string items;
    for (std::size_t i = first; i < end; ++i) items += (i > first ? std::string(separator) : "") + values[i];
    return items;
}

inline std::string ListOf(const ParameterValues& values, std::string_view separator = ",") {
    return "[" + ItemsOf(values, separator) + "]";
}

inline std::string ListOf(const char* target, std::string_view separator = ",") {
    return ListOf(CallValues(target), separator);
}

// A list over three lines with a comment at the end of the first two, as a
// mission maker lays out a call in an .sqf script.
inline std::string CommentedList(const ParameterValues& values) {
    return "[\n\t" + values[0] + ",   // Ziel\n\t" + ItemsOf(values, ", ", 1, 5) +
           ",  // Abstand, Winkel, Höhe, Laenge\n\t" + ItemsOf(values, ", ", 5) + "\n]";
}

// Every double quote twice, as mission.sqm writes the code in its strings.
inline std::string Doubled(std::string_view code) {
    std::string doubled;
    for (const char c : code) doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
    return doubled;
}

// A file of the test mission, as bytes.
inline std::string FixtureFile(const std::string& name) {
    std::ifstream file(std::string(MISSION_FIXTURE) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace tolvane3::testing
