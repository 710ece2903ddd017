// Where a mission's code makes a global name: `Name = …` as a statement of
// a script, or of an init line or an activation in mission.sqm. Such a name
// may hold an object that the code makes (createVehicle, a group's unit)
// and the mission's editor never placed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tolvane3 {

struct AssignedName {
    std::string name;      // as written; only ASCII letters, digits and "_"
    std::size_t line = 0;  // from 1

    bool operator==(const AssignedName&) const = default;
};

// The most names kept of one file; the rest are counted.
inline constexpr std::size_t MostAssignedNames = 250000;

class AssignmentFinder {
public:
    explicit AssignmentFinder(std::string_view text) : text_(text) {}

    // Bytes [begin, end) of a script's code, outside its strings and
    // comments. Pieces come in the order of the text.
    void InScript(std::size_t begin, std::size_t end);
    // The content of a string of mission.sqm that holds code, in which the
    // code's own strings are written with their quotes twice.
    void InMissionString(std::size_t begin, std::size_t end);

    // Each name once, where it is first assigned, in the order of the text;
    // local names ("_x") are none of them.
    std::vector<AssignedName> Names() const;
    std::size_t LeftOut() const { return leftOut_; }

private:
    void At(std::size_t equals, std::size_t codeBegin);

    std::string_view text_;
    std::vector<std::pair<std::size_t, std::string_view>> found_;  // where, and the name
    std::unordered_set<std::string> seen_;                         // in lower case
    std::size_t leftOut_ = 0;
};

}  // namespace tolvane3
