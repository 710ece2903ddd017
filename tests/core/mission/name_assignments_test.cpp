#include "core/mission/name_assignments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mission/mission_calls.h"
#include "tests/core/mission/village_fixture.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace {

struct AssignmentCase {
    const char* name;
    MissionFileKind kind;
    std::string text;
    std::vector<AssignedName> made;
};

class Assignments : public ::testing::TestWithParam<AssignmentCase> {};

TEST_P(Assignments, AreFoundInTheCodeAlone) {
    const AssignmentCase& c = GetParam();
    EXPECT_EQ(ReadMissionText(c.text, c.kind).assignments, c.made);
}

using enum MissionFileKind;

INSTANTIATE_TEST_SUITE_P(
    Table, Assignments,
    ::testing::Values(
        AssignmentCase{"WithBlanks", Sqs, "Jeep1 = \"Jeep\" createVehicle [0,0,0]\n", {{"Jeep1", 1}}},
        AssignmentCase{"WithoutBlanks", Sqf, "\nJeep1=\"Jeep\" createVehicle [0,0,0];", {{"Jeep1", 2}}},
        AssignmentCase{"OncePerName", Sqs, "a = 1\nA = 2\nb = 3\n", {{"a", 1}, {"b", 3}}},
        AssignmentCase{"AfterACondition", Sqs, "? alive x : Ziel=x\n", {{"Ziel", 1}}},
        AssignmentCase{"InABlock", Sqf, "if (x) then {ziel = x} else {\n\tziel2 = y;\n};", {{"ziel", 1}, {"ziel2", 2}}},
        AssignmentCase{"AfterABlockComment", Sqf, "/* alt */ Ziel = x;", {{"Ziel", 1}}},
        AssignmentCase{"NotAComparison", Sqf, "if (a == b) then {c = d};\nx==y;\nu = v == w;", {{"c", 1}, {"u", 3}}},
        AssignmentCase{"NotOtherComparisons", Sqf, "a <= b; a >= b; a != b;", {}},
        AssignmentCase{"NotALocalName", Sqf, "_ziel = x; private _z = y;", {}},
        AssignmentCase{"NotInTheMiddleOfAStatement", Sqs, "hint format [\"%1\", x = y]\n", {}},
        AssignmentCase{"NotInASqsComment", Sqs, "; Jeep1 = x\n  ; Jeep2 = y\n", {}},
        AssignmentCase{"NotInSqfComments", Sqf, "// Jeep1 = x\n/* Jeep2 = y\nJeep3 = z */", {}},
        AssignmentCase{"NotInStrings", Sqf, "hint \"Jeep1 = x\"; hint 'Jeep2 = y';", {}},
        AssignmentCase{"NotANumber", Sqs, "1 = 2\n", {}},
        AssignmentCase{"InAnInitLine",
                       Mission,
                       "class Mission\n{\n\tclass Vehicles\n\t{\n\t\tclass Item0\n\t\t{\n\t\t\tinit=\"hint "
                       "\"\"a = b\"\"; Jeep1 = this; x == y\";\n\t\t};\n\t};\n};\n",
                       {{"Jeep1", 7}}},
        AssignmentCase{"NotInOtherStringsOfMissionSqm",
                       Mission,
                       "class Mission\n{\n\tclass Vehicles\n\t{\n\t\tclass Item0\n\t\t{\n\t\t\tdescription=\"Jeep1 = "
                       "this\";\n\t\t};\n\t};\n};\n",
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Assignments, OfTheVillageScripts) {
    EXPECT_EQ(ReadVillageFile("scripts/dorf.sqs").assignments,
              (std::vector<AssignedName>{{"Panzer3", 4}, {"Ziel", 5}}));
    EXPECT_EQ(ReadVillageFile("scripts/flug.sqf").assignments, (std::vector<AssignedName>{{"Hubschrauber4", 5}}));
}

TEST(Assignments, KeepsTheMostNamesAndCountsTheRest) {
    std::string text;
    for (std::size_t i = 0; i < MostAssignedNames + 3; ++i) text += "n" + std::to_string(i) + "=1\n";
    const MissionText read = ReadMissionText(text, MissionFileKind::Sqs);
    EXPECT_EQ(read.assignments.size(), MostAssignedNames);
    EXPECT_EQ(read.assignmentsLeftOut, 3u);
    EXPECT_EQ(read.assignments.back(), (AssignedName{"n" + std::to_string(MostAssignedNames - 1), MostAssignedNames}));
}

}  // namespace
