// The three kinds of file a mission's calls stand in, each with its own
// strings and comments.
#pragma once

namespace tolvane3 {

enum class MissionFileKind {
    Mission,  // mission.sqm: the editor's classes and quoted strings
    Sqs,      // a line beginning with ";" is a comment
    Sqf,      // "//" and "/* */" are comments
};

}  // namespace tolvane3
