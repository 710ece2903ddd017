#include "core/line/command_line.h"

namespace tolvane3 {

namespace {
constexpr std::string_view ExecPart = "] exec \"";
}

std::string ComposeCommandLine(const ParameterValues& values) {
    std::size_t length = 1 + (ParameterCount - 1) + ExecPart.size() + ScriptFileName.size() + 1;
    for (const auto& value : values) length += value.size();

    std::string line;
    line.reserve(length);
    line += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line += ',';
        line += values[i];
    }
    line += ExecPart;
    line += ScriptFileName;
    line += '"';
    return line;
}

}  // namespace tolvane3
