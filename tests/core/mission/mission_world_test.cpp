#include "core/mission/mission_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/mission/mission_calls.h"
#include "tests/core/mission/village_fixture.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace tolvane3 {

void PrintTo(const WorldThing& thing, std::ostream* out) {
    *out << "kind " << static_cast<int>(thing.kind) << " at (" << thing.place.east << ", " << thing.place.north << ", "
         << thing.place.height << ") name \"" << thing.name << "\" text \"" << thing.text << "\" type \"" << thing.type
         << "\" side " << static_cast<int>(thing.side) << " azimuth " << thing.azimuth << " shape "
         << static_cast<int>(thing.shape) << " a " << thing.a << " b " << thing.b << " angle " << thing.angle;
}

}  // namespace tolvane3

namespace {

struct Expected {
    WorldThing drawn;
    WorldScene scene = WorldScene::Mission;
    PlayerRole player = PlayerRole::None;
    int group = -1;
};

WorldThing Thing(ThingKind kind, WorldPlace place, const char* name, const char* type) {
    WorldThing thing;
    thing.kind = kind;
    thing.place = place;
    thing.name = name;
    thing.type = type;
    return thing;
}

Expected Unit(WorldPlace place, const char* name, const char* type, ThingSide side, double azimuth, int group,
              PlayerRole player = PlayerRole::None) {
    WorldThing unit = Thing(ThingKind::Unit, place, name, type);
    unit.side = side;
    unit.azimuth = azimuth;
    return {unit, WorldScene::Mission, player, group};
}

Expected Object(WorldPlace place, const char* name, const char* type, double azimuth,
                WorldScene scene = WorldScene::Mission) {
    WorldThing object = Thing(ThingKind::Object, place, name, type);
    object.side = ThingSide::Empty;
    object.azimuth = azimuth;
    return {object, scene};
}

Expected Waypoint(WorldPlace place, const char* type, int group) {
    return {Thing(ThingKind::Waypoint, place, "", type), WorldScene::Mission, PlayerRole::None, group};
}

Expected Area(ThingKind kind, WorldPlace place, const char* name, const char* text, const char* type, ThingShape shape,
              double a, double b, double angle) {
    WorldThing area = Thing(kind, place, name, type);
    area.text = text;
    area.shape = shape;
    area.a = a;
    area.b = b;
    area.angle = angle;
    return {area};
}

// Every thing of the village with a readable position, in the order of the
// file; "Versteckt" (two numbers) and "KaputterJeep" ("abc") have none.
const std::vector<Expected>& VillageThings() {
    using enum ThingSide;
    static const std::vector<Expected> things{
        Unit({4000, 5000, 25.5}, "Offizier", "OfficerW", West, 90, 0, PlayerRole::Player),
        Unit({4010, 4995, 25}, "Wache1", "SoldierWB", West, 45, 0, PlayerRole::Playable),
        Waypoint({4100, 5100, 30}, "MOVE", 0),
        Waypoint({4200, 5150, 31.25}, "GUARD", 0),
        Unit({4050, 5050, 27}, "wache2", "SoldierEB", East, -90, 1),
        Object({3990, 4990, 24}, "Jeep1", "Jeep", 180),
        Object({3980, 5020, 24.5}, "", "Barrels", 0),
        Area(ThingKind::Marker, {4000, 5000, 25}, "mrkDorf", "Dorfplatz", "Flag", ThingShape::Point, 0, 0, 0),
        Area(ThingKind::Marker, {4030, 5040, 26}, "mrkKirche", "Kirche über dem Dorf", "Empty", ThingShape::Rectangle,
             20, 10, 30),
        Area(ThingKind::Trigger, {4020, 5010, 25}, "trgDorf", "Dorfeingang", "", ThingShape::Rectangle, 40, 25, 15),
        Area(ThingKind::Trigger, {4100, 5100, 30}, "", "", "", ThingShape::Ellipse, 100, 100, 0),
        Object({4500, 5500, 40}, "Heli1", "UH60", 0, WorldScene::Intro),
    };
    return things;
}

const MissionWorld& VillageWorld() {
    static const MissionText text = ReadVillageFile("mission.sqm");
    return *text.world;
}

TEST(MissionWorld, ReadsEveryPlacedThingOfTheVillage) {
    const MissionWorld& world = VillageWorld();
    const std::vector<Expected>& expected = VillageThings();
    ASSERT_EQ(world.things.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("thing " + std::to_string(i) + " " + expected[i].drawn.name);
        EXPECT_EQ(world.Drawn(i), expected[i].drawn);
        EXPECT_EQ(world.things[i].scene, expected[i].scene);
        EXPECT_EQ(world.things[i].player, expected[i].player);
        EXPECT_EQ(world.things[i].group, expected[i].group);
    }
}

TEST(MissionWorld, LeavesOutAndCountsWhatHasNoReadablePosition) {
    const MissionWorld& world = VillageWorld();
    EXPECT_EQ(world.withoutPlace, 2u);
    EXPECT_EQ(world.thingsLeftOut, 0u);
    EXPECT_FALSE(world.cutShort);
    for (std::size_t i = 0; i < world.things.size(); ++i) {
        EXPECT_NE(world.Name(i), "Versteckt");
        EXPECT_NE(world.Name(i), "KaputterJeep");
        EXPECT_NE(world.Name(i), "Kiste") << "a class inside a thing is none of its own";
    }
}

TEST(MissionWorld, GivesTheScenesTheirOwnThings) {
    const std::vector<WorldThing> intro = DrawnThings(VillageWorld(), WorldScene::Intro);
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0].name, "Heli1");
    EXPECT_EQ(DrawnThings(VillageWorld(), WorldScene::Mission).size(), VillageThings().size() - 1);
    EXPECT_TRUE(DrawnThings(VillageWorld(), WorldScene::OutroWin).empty());
}

TEST(MissionWorld, PlacesEachCallInTheThingAndSceneItStandsIn) {
    const MissionText text = ReadVillageFile("mission.sqm");
    ASSERT_EQ(text.calls.size(), 6u);
    const std::vector<CallPlace> expected{
        {WorldScene::Mission, 0, false},       // Offizier's init line
        {WorldScene::Mission, 5, false},       // Jeep1's
        {WorldScene::Mission, NoThing, true},  // KaputterJeep's, which has no place
        {WorldScene::Mission, 9, false},       // trgDorf's activation
        {WorldScene::Mission, 10, false},      // the other trigger's
        {WorldScene::Intro, 11, false},        // Heli1's, in the intro
    };
    EXPECT_EQ(text.world->calls, expected);
}

TEST(MissionWorld, FindsTheNamesThatInitLinesAndActivationsMake) {
    const MissionText text = ReadVillageFile("mission.sqm");
    EXPECT_EQ(text.assignments, (std::vector<AssignedName>{{"KirchenWache", 85}, {"Kamera2", 173}}));
}

TEST(MissionWorld, RidesOnTheReadingOfTheCalls) {
    const std::string bytes = VillageFile("mission.sqm");
    const MissionText both = ReadMissionText(bytes, MissionFileKind::Mission);
    const MissionText calls =
        ReadMissionText(bytes, MissionFileKind::Mission, MostCallsPerMission, MissionReading::CallsOnly);
    EXPECT_EQ(calls.world, nullptr);
    EXPECT_TRUE(calls.assignments.empty());
    ASSERT_EQ(both.calls.size(), calls.calls.size());
    for (std::size_t i = 0; i < both.calls.size(); ++i) {
        EXPECT_EQ(both.calls[i].begin, calls.calls[i].begin);
        EXPECT_EQ(both.calls[i].owner, calls.calls[i].owner);
        EXPECT_EQ(both.calls[i].values, calls.calls[i].values);
    }
    EXPECT_EQ(ReadVillageFile("scripts/dorf.sqs").world, nullptr) << "a script has no world of its own";
}

TEST(MissionWorld, ListsOnlyTheCallsItWasAskedFor) {
    const MissionText text = ReadMissionText(VillageFile("mission.sqm"), MissionFileKind::Mission, 2);
    EXPECT_EQ(text.world->calls.size(), 2u);
    EXPECT_EQ(text.world->things.size(), VillageThings().size());
}

// A file cut anywhere keeps every thing whose class closed before the cut,
// as the whole file has it, and leaves out the one it cuts.
TEST(MissionWorld, ACutFileKeepsTheThingsBeforeTheCut) {
    const std::string bytes = VillageFile("mission.sqm");
    const MissionWorld& whole = VillageWorld();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const MissionText cut = ReadMissionText(std::string_view(bytes).substr(0, size), MissionFileKind::Mission);
        ASSERT_NE(cut.world, nullptr);
        const MissionWorld& world = *cut.world;
        ASSERT_LE(world.things.size(), whole.things.size()) << size;
        for (std::size_t i = 0; i < world.things.size(); ++i) ASSERT_EQ(world.Drawn(i), whole.Drawn(i)) << size;
        ASSERT_EQ(world.calls.size(), cut.calls.size()) << size;
        // The fixture's strings hold no braces: a class is open where more
        // braces opened than closed.
        const std::string_view before = std::string_view(bytes).substr(0, size);
        EXPECT_EQ(world.cutShort,
                  std::count(before.begin(), before.end(), '{') > std::count(before.begin(), before.end(), '}'))
            << size;
    }
}

std::string InMission(const std::string& objectBody) {
    return "class Mission\n{\n\tclass Vehicles\n\t{\n\t\tclass Item0\n\t\t{\n" + objectBody + "\t\t};\n\t};\n};\n";
}

struct PositionCase {
    const char* name;
    std::string body;
    bool placed;
    WorldPlace place = {};
};

class Positions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(Positions, AreReadOrTheThingIsLeftOut) {
    const PositionCase& c = GetParam();
    const MissionText text = ReadMissionText(InMission(c.body), MissionFileKind::Mission);
    const MissionWorld& world = *text.world;
    EXPECT_EQ(world.things.size(), c.placed ? 1u : 0u);
    EXPECT_EQ(world.withoutPlace, c.placed ? 0u : 1u);
    if (c.placed && !world.things.empty()) {
        EXPECT_EQ(world.things[0].place, c.place);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Positions,
    ::testing::Values(
        PositionCase{"AsTheEditorWritesIt",
                     "position[]={9721.250000,12.500000,3911.625000};\n",
                     true,
                     {9721.25, 3911.625, 12.5}},
        PositionCase{"WithBlanksAndLineBreaks", "position [] = { -1.5 ,\r\n 2 , +3e2 } ;\n", true, {-1.5, 300, 2}},
        PositionCase{"InCapitals", "POSITION[]={1,2,3};\n", true, {1, 3, 2}},
        PositionCase{"MoreThanThreeNumbers", "position[]={1,2,3,4};\n", true, {1, 3, 2}},
        PositionCase{"TheFirstOfTwo", "position[]={1,2,3};\nposition[]={4,5,6};\n", true, {1, 3, 2}},
        PositionCase{"LargeButFinite", "position[]={1e300,0,-1e300};\n", true, {1e300, -1e300, 0}},
        PositionCase{"ManyDigits",
                     "position[]={0.1234567890123456789,0,12345678901234567890};\n",
                     true,
                     {0.1234567890123456789, 12345678901234567890.0, 0}},
        PositionCase{"Missing", "azimut=90;\n", false}, PositionCase{"TooShort", "position[]={1,2};\n", false},
        PositionCase{"Empty", "position[]={};\n", false}, PositionCase{"EmptyNumber", "position[]={1,,3};\n", false},
        PositionCase{"NotNumbers", "position[]={a,b,c};\n", false},
        PositionCase{"TooLargeForADouble", "position[]={1e400,0,0};\n", false},
        PositionCase{"NotANumber", "position[]={nan,0,0};\n", false},
        PositionCase{"Infinite", "position[]={0,inf,0};\n", false},
        PositionCase{"HexNumbers", "position[]={0x10,0,0};\n", false},
        PositionCase{"AString", "position=\"1,2,3\";\n", false}, PositionCase{"ANumber", "position=1;\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A key is the whole word before its "=", in any case; a longer word that
// ends in a key's name is another key.
struct KeyCase {
    const char* name;
    std::string body;
    const char* thingName;
    const char* type;
    double azimuth;
};

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, AreTheWholeWordBeforeTheirEquals) {
    const KeyCase& c = GetParam();
    const MissionText text = ReadMissionText(InMission("position[]={1,2,3};\n" + c.body), MissionFileKind::Mission);
    ASSERT_EQ(text.world->things.size(), 1u);
    const WorldThing thing = text.world->Drawn(0);
    EXPECT_EQ(thing.name, c.thingName);
    EXPECT_EQ(thing.type, c.type);
    EXPECT_EQ(thing.azimuth, c.azimuth);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    ::testing::Values(
        KeyCase{"AsTheEditorWritesThem", "azimut=45;\nvehicle=\"Jeep\";\ntext=\"Jeep1\";\n", "Jeep1", "Jeep", 45},
        KeyCase{"InAnyCase", "AZIMUT=45;\nVeHiClE=\"Jeep\";\nTEXT=\"Jeep1\";\n", "Jeep1", "Jeep", 45},
        KeyCase{"WithBlanksBeforeTheirEquals", "azimut \t= 45;\nvehicle =\"Jeep\";\ntext\t=\t\"Jeep1\";\n", "Jeep1",
                "Jeep", 45},
        KeyCase{"LongerWords", "_azimut=45;\nmyvehicle=\"Jeep\";\ncontext=\"Jeep1\";\n", "", "", 0},
        KeyCase{"ADigitBefore", "0azimut=45;\n9vehicle=\"Jeep\";\n1text=\"Jeep1\";\n", "", "", 0},
        KeyCase{"ShorterWords", "zimut=45;\nehicle=\"Jeep\";\next=\"Jeep1\";\n", "", "", 0},
        KeyCase{"RightBehindAString", "vehicle=\"Jeep\"text=\"Jeep1\"azimut=45;\n", "Jeep1", "Jeep", 45},
        KeyCase{"OtherKeysOfTheSameEnding", "init=\"\";\nname=\"Jeep1\";\nside=\"EMPTY\";\ntype=\"Jeep\";\n", "", "",
                0},
        KeyCase{"OnlyOnce", "azimut=45;\nazimut=-90.5;\ntext=\"Jeep1\";\ntext=\"Jeep2\";\n", "Jeep1", "", -90.5}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string text;
    std::size_t things;
    bool cutShort;
};

class BadMissions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMissions, AreReadPastWithoutHarm) {
    const BadCase& c = GetParam();
    const MissionText text = ReadMissionText(c.text, MissionFileKind::Mission);
    ASSERT_NE(text.world, nullptr);
    EXPECT_EQ(text.world->things.size(), c.things);
    EXPECT_EQ(text.world->cutShort, c.cutShort);
}

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadMissions,
    ::testing::Values(
        BadCase{"Empty", "", 0, false}, BadCase{"NoClasses", "position[]={1,2,3};\ntext=\"Jeep1\";\n", 0, false},
        BadCase{"ThingsOutsideAScene", "class Vehicles{class Item0{position[]={1,2,3};};};", 0, false},
        BadCase{"ThingsInAnUnknownClass",
                "class Mission{class Karte{class Vehicles{class Item0{position[]={1,2,3};};};};};", 0, false},
        BadCase{"ItemsCountsThatDoNotMatch",
                "class Mission{class Vehicles{items=7;class Item0{position[]={1,2,3};};};};", 1, false},
        BadCase{"ClassesOfAnyName", "class Mission{class Vehicles{class Jeep{position[]={1,2,3};};};};", 1, false},
        BadCase{"ClassNamesInAnyCase", "class MISSION{class vehicles{class item0{position[]={1,2,3};};};};", 1, false},
        BadCase{"ABaseClass", "class Mission{class Vehicles{class Item0: Base{position[]={1,2,3};};};};", 1, false},
        BadCase{"ClosedTooOften", "class Mission{class Vehicles{class Item0{position[]={1,2,3};};};};};};}", 1, false},
        BadCase{"NeverClosed", "class Mission{class Vehicles{class Item0{position[]={1,2,3};};", 1, true},
        BadCase{"CutInAThing", "class Mission{class Vehicles{class Item0{position[]={1,2,3};text=\"Jee", 0, true},
        BadCase{"APositionThatNeverCloses",
                "class Mission{class Vehicles{class Item0{position[]={1,2,3" + Repeated(",4", 200) + "};};};};", 0,
                false},
        BadCase{"DeepClasses",
                "class Mission{class Vehicles{" + Repeated("class Item{", 100000) + "position[]={1,2,3};" +
                    Repeated("};", 100000) + "};};",
                0, false},
        // A million braces are read past in one pass, however deep.
        BadCase{"DeepBraces", "class Mission{class Vehicles{class Item0{" + Repeated("{", 1000000), 0, true},
        BadCase{"DeepBracesClosed",
                "class Mission{class Vehicles{class Item0{position[]={1,2,3};" + Repeated("{", 1000000) +
                    Repeated("}", 1000000) + "};};};",
                1, false},
        BadCase{"OnlyClosingBraces", Repeated("}", 100000), 0, false},
        BadCase{"EntriesThatNeverEnd",
                "class Mission{class Vehicles{class Item0{position[]={1,2,3};" + Repeated("a=", 1000000) + "};};};", 1,
                false},
        BadCase{"ManyStringsInAnInitLine",
                "class Mission{class Vehicles{class Item0{position[]={1,2,3};init=\"" + Repeated("\"\"x\"\" ", 300000) +
                    "a=1\";};};};",
                1, false},
        BadCase{"ControlAndHighBytes", "class Mission{\x01\x02\xff\xfe{position[]={1,2,3}}}", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionWorld, DecodesTheTextsOfAWindows1252File) {
    const std::string text = InMission(
        "position[]={1,2,3};\nvehicle=\"Sp\xe4hwagen\";\ntext=\"Sp\xe4her\";\ninit=\"this say \"\"Gr\xfc\xdf Gott\"\"\";\n");
    const MissionText read = ReadMissionText(text, MissionFileKind::Mission);
    ASSERT_EQ(read.encoding, TextEncoding::Windows1252);
    ASSERT_EQ(read.world->things.size(), 1u);
    EXPECT_EQ(read.world->Drawn(0).name, "Späher");
    EXPECT_EQ(read.world->Drawn(0).type, "Spähwagen");
}

TEST(MissionWorld, KeepsTheFirstNameOnceItsQuotes) {
    const MissionText read = ReadMissionText(
        InMission("position[]={1,2,3};\ntext=\"Der \"\"Alte\"\"\";\ntext=\"B\";\n"), MissionFileKind::Mission);
    ASSERT_EQ(read.world->things.size(), 1u);
    EXPECT_EQ(read.world->Drawn(0).name, "Der \"Alte\"");
}

}  // namespace
