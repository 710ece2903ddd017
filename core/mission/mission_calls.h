// The calls of the camera script in a mission's files: mission.sqm, where a
// call stands inside a quoted string of the editor (an init line, a trigger's
// activation) with every double quote written twice, and the scripts (.sqs,
// .sqf), where it stands as the game reads it. The bytes are searched as they
// are; only the values pass through the file's encoding.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/line/command_line_import.h"
#include "core/line/parameter_values.h"
#include "core/mission/mission_file_kind.h"
#include "core/mission/mission_lexer.h"
#include "core/mission/mission_world.h"
#include "core/mission/name_assignments.h"
#include "core/mission/text_encoding.h"

namespace tolvane3 {

// By the name's extension, in any case; none for other files.
std::optional<MissionFileKind> KindOfFile(std::string_view fileName);

// Larger files are not read at all.
inline constexpr std::size_t LargestMissionFile = std::size_t{256} << 20;
// The most calls listed of one mission, its files together; the rest are
// counted. A call listed in the mission window takes about 1.4 KB, its 37
// values most of it: 250,000 take some 350 MB, and twice that while the
// mission is read again beside the list it shows.
inline constexpr std::size_t MostCallsPerMission = 250000;

enum class CallState {
    Readable,
    Unreadable,  // no literal list, or one that does not close: see reason
    Commented,   // inside a comment: listed, never loaded or written
};

struct MissionCall {
    CallState state = CallState::Readable;
    // The bytes the call occupies: from its list (or from "exec" when it has
    // none) to the closing quote of the script's name. No two calls of a
    // text end at the same byte.
    std::size_t begin = 0, end = 0;
    // Its list from "[" to "]"; empty when it has none.
    std::size_t listBegin = 0, listEnd = 0;
    std::size_t line = 0, column = 0;  // of `begin`, from 1; the column in characters
    // Where mission.sqm puts it: the object or trigger ("Kamera1", "Objekt 12
    // (Item3)") and its field ("init", "expActiv"); empty in scripts.
    std::string owner, field;
    // The quote that the call's surroundings write twice ('"' inside
    // mission.sqm's strings), or 0.
    char quote = 0;
    std::string reason;  // why it is not readable
    ImportOutcome outcome = ImportOutcome::NoList;
    ParameterValues values;  // as UTF-8, read as the import reads a pasted line
};

struct MissionText {
    std::string problem;  // why the file cannot be read; empty when it was read
    TextEncoding encoding = TextEncoding::Ascii;
    std::vector<MissionCall> calls;
    std::size_t callsLeftOut = 0;  // found beyond the most calls listed
    // mission.sqm's world; none for a script, or when only the calls were read.
    std::shared_ptr<const MissionWorld> world;
    // The global names the code assigns: a script's, or those of
    // mission.sqm's init lines and activations.
    std::vector<AssignedName> assignments;
    std::size_t assignmentsLeftOut = 0;  // beyond the most names kept
};

// What a reading takes from a text: its calls alone, or with them the
// world (mission.sqm's things) and the names the code assigns.
enum class MissionReading { CallsOnly, CallsAndWorld };

// The comments inside a readable call's list, in their order: the file's
// layout, as its line breaks are. None when the call stands in a string,
// which holds no comments.
std::vector<TextRange> CommentsInList(std::string_view text, MissionFileKind kind, const MissionCall& call);

// Lists the first `mostCalls` calls of the text and counts the rest. The
// world rides on the same pass over the bytes.
MissionText ReadMissionText(std::string_view bytes, MissionFileKind kind, std::size_t mostCalls = MostCallsPerMission,
                            MissionReading reading = MissionReading::CallsAndWorld);

}  // namespace tolvane3
