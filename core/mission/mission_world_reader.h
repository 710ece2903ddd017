// Reads mission.sqm's world while the lexer reads the text for its calls,
// in the same pass: the lexer tells the classes that open and close, the
// code between strings and braces, and the strings. A thing's own entries
// are read (`key=value;`, `key="text";`, `position[]={…};`); classes and
// keys of any other name are read past, and so is every class inside a
// thing; `items=` is not needed.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/mission/mission_lexer.h"
#include "core/mission/mission_world.h"
#include "core/mission/name_assignments.h"
#include "core/mission/text_encoding.h"

namespace tolvane3 {

class MissionWorldReader final : public TextListener {
public:
    MissionWorldReader(std::string_view text, TextEncoding encoding);

    void Code(std::size_t begin, std::size_t end) override;
    void String(std::size_t begin, std::size_t end) override;
    void ClassOpened(std::string_view name) override;
    void ClassClosed() override;

    // The call the lexer stands in now is the next one the reading lists.
    void ClaimCall();

    // The world, once the lexer has read the whole text.
    MissionWorld Finish();
    // The names that the things' init lines and activations assign.
    const AssignmentFinder& Assignments() const { return assignments_; }

private:
    enum class Role : unsigned char {
        Scene,
        GroupList,
        ObjectList,
        MarkerList,
        TriggerList,
        Group,
        UnitList,
        WaypointList,
        Thing,
        Other,
    };
    // The keys read of a thing's class; any other is read past.
    enum class Key : unsigned char {
        None,
        Position,
        Azimut,
        Vehicle,
        Text,
        Name,
        Side,
        Player,
        Type,
        MarkerType,
        A,
        B,
        Angle,
        Rectangular,
        Code,  // init, expActiv, expDesactiv: code that may assign names
    };

    Key KeyEndingAt(std::size_t begin, std::size_t keyEnd) const;
    Role RoleOf(std::string_view name) const;
    bool InThing() const { return deeper_ == 0 && !roles_.empty() && roles_.back() == Role::Thing; }
    void BeginThing();
    void EndThing();
    void ReadEntry(std::size_t begin, std::size_t equals, std::size_t end);
    void ReadPosition(std::size_t open);
    void ReadNumber(Key key, std::string_view value);
    void KeepText(WorldText& text, std::string_view quoted);

    std::string_view text_;
    TextEncoding encoding_;
    MissionWorld world_;
    AssignmentFinder assignments_;
    std::vector<Role> roles_;  // of the classes open, outermost first
    std::size_t deeper_ = 0;   // classes open beyond those kept
    WorldScene scene_ = WorldScene::Other;
    std::int32_t groups_ = 0;    // groups opened so far
    Key stringKey_ = Key::None;  // the key of the string that follows the code just read
    // While a thing's class is open, the thing is the last of world_.things.
    bool placed_ = false;                 // it has a readable position
    std::size_t textsBefore_ = 0;         // the size of world_.texts when it opened
    std::vector<std::size_t> openCalls_;  // the calls that stand in its class
};

}  // namespace tolvane3
