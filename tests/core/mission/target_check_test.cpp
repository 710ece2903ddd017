#include "core/mission/target_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/mission/mission_findings.h"
#include "core/mission/mission_write.h"
#include "tests/core/mission/village_fixture.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace {

// The village's files as the mission window has them: by their names
// below the mission's folder, mission.sqm first.
const std::vector<std::string> VillageFiles{"mission.sqm", "scripts/dorf.sqs", "scripts/flug.sqf"};

const MissionText& Read(const std::string& file) {
    static const std::map<std::string, MissionText> read = [] {
        std::map<std::string, MissionText> texts;
        for (const std::string& name : VillageFiles) texts.emplace(name, ReadVillageFile(name));
        return texts;
    }();
    return read.at(file);
}

const MissionTargets& VillageTargets() {
    static const MissionTargets targets = [] {
        MissionTargets made(Read("mission.sqm").world);
        for (const std::string& name : VillageFiles) made.AddAssignments(name, Read(name).assignments);
        return made;
    }();
    return targets;
}

std::string FoundName(std::size_t thing) {
    return thing == NoThing ? "(keins)" : std::string(VillageTargets().World()->Name(thing));
}

struct TargetCase {
    const char* name;
    std::string file;
    std::size_t call;
    std::string target;  // the call's, to make sure the row means the call it names
    std::string found;   // the name of the thing the target names, or "(keins)"
    FindingKind kind = FindingKind::Hint;
    std::string finding = {};  // none when empty
};

class VillageTargetTable : public ::testing::TestWithParam<TargetCase> {};

TEST_P(VillageTargetTable, FindsTheTargetOrSaysWhyNot) {
    const TargetCase& c = GetParam();
    const MissionText& text = Read(c.file);
    ASSERT_LT(c.call, text.calls.size());
    const std::string& target = text.calls[c.call].values[0];
    ASSERT_EQ(target, c.target);
    const CallSite site = SiteOfCall(text, c.call);

    EXPECT_EQ(FoundName(VillageTargets().Find(target, site)), c.found);
    const std::vector<Finding> findings = VillageTargets().Check(target, site);
    if (c.finding.empty()) {
        EXPECT_TRUE(findings.empty()) << findings.front().text;
        return;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, c.kind);
    EXPECT_EQ(findings[0].fields, std::vector<int>{0});
    EXPECT_EQ(findings[0].text, c.finding);
}

const FindingKind Error = FindingKind::Error, Hint = FindingKind::Hint;
const std::string ThisElsewhere =
    "Ziel: „this“ steht nur in der Init-Zeile eines Objekts für das Objekt – hier nennt es keins, das sich in der "
    "Mission finden lässt.";

INSTANTIATE_TEST_SUITE_P(
    Table, VillageTargetTable,
    ::testing::Values(
        TargetCase{"ThisInItsInitLine", "mission.sqm", 0, "this", "Offizier"},
        TargetCase{"AUnitByName", "mission.sqm", 1, "Offizier", "Offizier"},
        TargetCase{"ThisOfAThingWithoutPosition", "mission.sqm", 2, "this", "(keins)", Hint,
                   "Ziel: „this“ ist das Objekt dieser Init-Zeile, doch seine Position in mission.sqm ist nicht "
                   "lesbar."},
        TargetCase{"ThisInAnActivation", "mission.sqm", 3, "this", "(keins)", Hint, ThisElsewhere},
        TargetCase{"ThePlayer", "mission.sqm", 4, "player", "Offizier"},
        TargetCase{"ANameOnlyAnotherSceneHas", "mission.sqm", 5, "Jeep1", "(keins)", Error,
                   "Ziel: „Jeep1“ gibt es im Intro nicht, nur in der Mission."},
        TargetCase{"MadeInTheScript", "scripts/dorf.sqs", 0, "Panzer3", "(keins)", Hint,
                   "Ziel: „Panzer3“ wird erst in „scripts/dorf.sqs“, Zeile 4 angelegt."},
        TargetCase{"InAnyCase", "scripts/dorf.sqs", 1, "WACHE2", "wache2"},
        TargetCase{"Missing", "scripts/dorf.sqs", 2, "Jeep2", "(keins)", Error,
                   "Ziel: „Jeep2“ gibt es in dieser Mission nicht."},
        TargetCase{"AMarkerIsNoTarget", "scripts/dorf.sqs", 3, "mrkDorf", "(keins)", Error,
                   "Ziel: „mrkDorf“ gibt es in dieser Mission nicht."},
        TargetCase{"MadeInAnInitLine", "scripts/dorf.sqs", 4, "KirchenWache", "(keins)", Hint,
                   "Ziel: „KirchenWache“ wird erst in „mission.sqm“, Zeile 85 angelegt."},
        TargetCase{"ALocalName", "scripts/dorf.sqs", 5, "_ziel", "(keins)", Hint,
                   "Ziel: „_ziel“ ist eine lokale Variable – welches Objekt sie hält, zeigt erst das Spiel."},
        TargetCase{"AnExpression", "scripts/dorf.sqs", 6, "leader group player", "(keins)", Hint,
                   "Ziel: „leader group player“ ist kein Name, sondern ein Ausdruck – welches Objekt er meint, zeigt "
                   "erst das Spiel."},
        TargetCase{"ThisInAScript", "scripts/dorf.sqs", 7, "this", "(keins)", Hint, ThisElsewhere},
        TargetCase{"MadeInABlock", "scripts/flug.sqf", 0, "Hubschrauber4", "(keins)", Hint,
                   "Ziel: „Hubschrauber4“ wird erst in „scripts/flug.sqf“, Zeile 5 angelegt."},
        TargetCase{"MadeOnlyInAComment", "scripts/flug.sqf", 1, "hubschrauber2", "(keins)", Error,
                   "Ziel: „hubschrauber2“ gibt es in dieser Mission nicht."},
        TargetCase{"AScriptFindsEveryScene", "scripts/flug.sqf", 2, "Heli1", "Heli1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetCheck, ATypedTargetIsLookedUpInTheWholeMission) {
    const CallSite typed;
    EXPECT_EQ(FoundName(VillageTargets().Find("jeep1", typed)), "Jeep1");
    EXPECT_EQ(FoundName(VillageTargets().Find("PLAYER", typed)), "Offizier");
    EXPECT_EQ(FoundName(VillageTargets().Find("this", typed)), "(keins)");
    EXPECT_TRUE(VillageTargets().Check("Heli1", typed).empty());
}

TEST(TargetCheck, EachSceneIsAWorldOfItsOwn) {
    const auto inScene = [](WorldScene scene) { return CallSite{CallPlace{scene, NoThing, false}, "expActiv"}; };
    EXPECT_EQ(FoundName(VillageTargets().Find("heli1", inScene(WorldScene::Intro))), "Heli1");
    EXPECT_EQ(FoundName(VillageTargets().Find("heli1", inScene(WorldScene::Mission))), "(keins)");
    const std::vector<Finding> player = VillageTargets().Check("player", inScene(WorldScene::OutroWin));
    ASSERT_EQ(player.size(), 1u);
    EXPECT_EQ(player[0].kind, FindingKind::Error);
    EXPECT_EQ(player[0].text, "Ziel: „player“ gibt es im Outro (Sieg) nicht, nur in der Mission.");
    EXPECT_EQ(VillageTargets().Check("Heli1", inScene(WorldScene::OutroLoose)).at(0).text,
              "Ziel: „Heli1“ gibt es im Outro (Niederlage) nicht, nur im Intro.");
}

TEST(TargetCheck, WithoutAMissionNothingChanges) {
    for (const MissionTargets& none : {MissionTargets(), MissionTargets(nullptr)}) {
        EXPECT_EQ(none.World(), nullptr);
        EXPECT_EQ(none.Find("Jeep1", {}), NoThing);
        EXPECT_TRUE(none.Check("Jeep1", {}).empty());
        EXPECT_TRUE(none.Check("player", {}).empty());
    }
}

TEST(TargetCheck, LeavesEmptyAndBrokenTargetsToTheOverviewsOwnFindings) {
    EXPECT_TRUE(VillageTargets().Check("", {}).empty());
    EXPECT_TRUE(VillageTargets().Check("Jeep1,Jeep2", {}).empty());
    EXPECT_TRUE(VillageTargets().Check("[Jeep2]", {}).empty());
}

MissionTargets TargetsOf(const std::string& units) {
    const std::string text =
        "class Mission\n{\n\tclass Groups\n\t{\n\t\tclass Item0\n\t\t{\n\t\t\tclass Vehicles\n\t\t\t{\n" + units +
        "\t\t\t};\n\t\t};\n\t};\n};\n";
    return MissionTargets(ReadMissionText(text, MissionFileKind::Mission).world);
}

std::string UnitWith(const std::string& name, const std::string& player) {
    return "\t\t\t\tclass Item\n\t\t\t\t{\n\t\t\t\t\tposition[]={1,2,3};\n\t\t\t\t\ttext=\"" + name +
           "\";\n\t\t\t\t\tplayer=\"" + player + "\";\n\t\t\t\t};\n";
}

TEST(TargetCheck, PlayerIsTheFirstUnitMadeThePlayer) {
    const MissionTargets two =
        TargetsOf(UnitWith("a", "PLAY CDG") + UnitWith("b", "PLAYER DRIVER") + UnitWith("c", "PLAYER COMMANDER"));
    EXPECT_EQ(two.World()->Name(two.Find("player", {})), "b");

    const MissionTargets playable = TargetsOf(UnitWith("a", "PLAY CDG"));
    EXPECT_EQ(playable.Find("player", {}), NoThing);
    const std::vector<Finding> maybe = playable.Check("player", {});
    ASSERT_EQ(maybe.size(), 1u);
    EXPECT_EQ(maybe[0].kind, FindingKind::Hint);
    EXPECT_EQ(maybe[0].text,
              "Ziel: „player“: keine Einheit dieser Mission ist der Spieler, nur spielbare – welche es ist, "
              "entscheidet erst das Spiel.");

    const std::vector<Finding> none = TargetsOf(UnitWith("a", "")).Check("player", {});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].kind, FindingKind::Error);
    EXPECT_EQ(none[0].text, "Ziel: „player“: keine Einheit dieser Mission ist der Spieler.");
}

TEST(TargetCheck, AFirstAssignmentNamesItsFile) {
    MissionTargets targets(Read("mission.sqm").world);
    targets.AddAssignments("scripts/b.sqs", {{"Neu", 7}});
    targets.AddAssignments("scripts/a.sqs", {{"NEU", 3}});
    const std::vector<Finding> findings = targets.Check("neu", {});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].text, "Ziel: „neu“ wird erst in „scripts/b.sqs“, Zeile 7 angelegt.");
}

// A script may make a name in a way no reading sees: the call is written
// back all the same.
TEST(TargetCheck, AMissingTargetNeverKeepsACallFromBeingWritten) {
    const std::string bytes = VillageFile("scripts/dorf.sqs");
    const MissionText& text = Read("scripts/dorf.sqs");
    const MissionCall& missing = text.calls[2];
    ASSERT_EQ(VillageTargets().Check(missing.values[0], SiteOfCall(text, 2)).at(0).kind, FindingKind::Error);
    ParameterValues values = missing.values;
    values[1] = "35";
    const CallRewrite written = RewriteCall(bytes, MissionFileKind::Sqs, missing.end, values);
    EXPECT_EQ(written.problem, "");
    EXPECT_FALSE(written.bytes.empty());
}

// The list of calls counts the target's finding with the overview's, each
// kind with the target's first.
TEST(TargetCheck, CountsWithTheCallsOtherFindings) {
    const MissionText& text = Read("scripts/dorf.sqs");
    const CallFindings alone = FindingsOf(text.calls[2]);
    const CallFindings checked = FindingsOf(text.calls[2], VillageTargets(), SiteOfCall(text, 2));
    EXPECT_EQ(checked.errors, alone.errors + 1);
    EXPECT_EQ(checked.hints, alone.hints);
    ASSERT_EQ(checked.findings.size(), alone.findings.size() + 1);
    EXPECT_EQ(checked.findings.front().text, "Ziel: „Jeep2“ gibt es in dieser Mission nicht.");

    const CallFindings made = FindingsOf(text.calls[0], VillageTargets(), SiteOfCall(text, 0));
    EXPECT_EQ(made.hints, FindingsOf(text.calls[0]).hints + 1);
    EXPECT_EQ(made.findings.at(made.errors).text, "Ziel: „Panzer3“ wird erst in „scripts/dorf.sqs“, Zeile 4 angelegt.");

    const CallFindings found = FindingsOf(text.calls[1], VillageTargets(), SiteOfCall(text, 1));
    EXPECT_EQ(found.errors + found.hints, FindingsOf(text.calls[1]).errors + FindingsOf(text.calls[1]).hints);
}

// A unit or object whose position cannot be read is there for the game,
// only not for the pictures: a hint, not "gibt es nicht".
TEST(TargetCheck, AThingWithoutAReadablePositionIsThereAllTheSame) {
    for (const char* name : {"Versteckt", "kaputterjeep"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(VillageTargets().Find(name, {}), NoThing);
        const std::vector<Finding> findings = VillageTargets().Check(name, {});
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].kind, FindingKind::Hint);
        EXPECT_EQ(findings[0].text,
                  "Ziel: „" + std::string(name) + "“ steht in mission.sqm, doch seine Position ist dort nicht lesbar.");
    }
}

}  // namespace
