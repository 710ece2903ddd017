#include "core/mission/call_chain.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/core/mission/mission_text.h"
#include "tests/core/mission/village_fixture.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace {

// A script of lines, each "%" in them a call.
std::string Script(std::initializer_list<std::string> lines) {
    const std::string call = ListOf("Jeep1") + " exec \"Tolvane3.sqs\"";
    std::string script;
    for (std::string line : lines) {
        for (std::size_t at = line.find('%'); at != std::string::npos; at = line.find('%', at + call.size()))
            line.replace(at, 1, call);
        script += line + "\n";
    }
    return script;
}

const ChainWait AtOnce{WaitKind::None, 0}, ForTheEnd{WaitKind::End, 0}, ForSomething{WaitKind::Unknown, 0};
ChainWait For(double seconds) { return {WaitKind::Time, seconds}; }

struct ChainCase {
    const char* name;
    MissionFileKind kind;
    std::string script;
    std::vector<CallChain> chains;
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class ChainTable : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainTable, ChainsTheCallsAsTheScriptRunsThem) {
    const ChainCase& c = GetParam();
    const MissionText text = ReadMissionText(c.script, c.kind);
    ASSERT_EQ(text.problem, "");
    const ScriptChains chains = FindChains(c.script, c.kind, text);
    ASSERT_EQ(chains.Chains().size(), c.chains.size());
    for (std::size_t n = 0; n < c.chains.size(); ++n) {
        EXPECT_EQ(chains.Chains()[n].calls, c.chains[n].calls) << "chain " << n;
        ASSERT_EQ(chains.Chains()[n].waits.size(), c.chains[n].waits.size()) << "chain " << n;
        for (std::size_t w = 0; w < c.chains[n].waits.size(); ++w) {
            EXPECT_EQ(chains.Chains()[n].waits[w].kind, c.chains[n].waits[w].kind) << "chain " << n << ", wait " << w;
            EXPECT_EQ(chains.Chains()[n].waits[w].seconds, c.chains[n].waits[w].seconds)
                << "chain " << n << ", wait " << w;
        }
    }
}

const MissionFileKind Sqs = MissionFileKind::Sqs, Sqf = MissionFileKind::Sqf;

INSTANTIATE_TEST_SUITE_P(
    Table, ChainTable,
    ::testing::Values(
        ChainCase{"TheEndInEachSpellingSqs",
                  Sqs,
                  Script({"%", "@Tolvane3End", "%", "@(Tolvane3End)", "%", "  @ ( tolvane3END )", "%",
                          "waitUntil {Tolvane3End}", "%"}),
                  {{{0, 1, 2, 3, 4}, {ForTheEnd, ForTheEnd, ForTheEnd, ForTheEnd}}}},
        ChainCase{"TheEndInEachSpellingSqf",
                  Sqf,
                  Script({"%;", "waitUntil {Tolvane3End};", "%;", "waitUntil { (TOLVANE3END) };", "%;",
                          "waitUntil\n{\n\tTolvane3End;\n};", "%;"}),
                  {{{0, 1, 2, 3}, {ForTheEnd, ForTheEnd, ForTheEnd}}}},
        ChainCase{"TimesAddUp", Sqs, Script({"%", "~5", "%", "~ 2.5", "~1", "%"}), {{{0, 1, 2}, {For(5), For(3.5)}}}},
        ChainCase{"Sleep",
                  Sqf,
                  Script({"%;", "sleep 5;", "%;", "sleep 0.5; sleep 2;", "%;"}),
                  {{{0, 1, 2}, {For(5), For(2.5)}}}},
        ChainCase{"NoWait",
                  Sqs,
                  Script({"%", "titleText [\"Am Fluss\", \"PLAIN\"]", "_schritt = 2", "%", "%"}),
                  {{{0, 1, 2}, {AtOnce, AtOnce}}}},
        ChainCase{"TheEndOutweighsATime",
                  Sqs,
                  Script({"%", "@Tolvane3End", "Tolvane3End = false", "~2", "%"}),
                  {{{0, 1}, {ForTheEnd}}}},
        ChainCase{"WaitsOnlyTheGameKnows",
                  Sqs,
                  Script({"%", "@alive Jeep1", "%", "~_pause", "%", "~2", "%"}),
                  {{{0, 1, 2, 3}, {ForSomething, ForSomething, For(2)}}}},
        ChainCase{"ALabel", Sqs, Script({"%", "#weiter", "%", "@Tolvane3End", "%"}), {{{1, 2}, {ForTheEnd}}}},
        ChainCase{
            "AGoto", Sqs, Script({"%", "%", "goto \"weiter\"", "%", "%"}), {{{0, 1}, {AtOnce}}, {{2, 3}, {AtOnce}}}},
        ChainCase{"ACondition", Sqs, Script({"%", "? alive Jeep1 : hint \"da\"", "%", "%"}), {{{1, 2}, {AtOnce}}}},
        ChainCase{"AConditionalCall", Sqs, Script({"%", "? alive Jeep1 : %", "%"}), {{{1, 2}, {AtOnce}}}},
        ChainCase{
            "AnIf", Sqf, Script({"%;", "if (alive Jeep1) then {hint \"da\"};", "%;", "%;"}), {{{1, 2}, {AtOnce}}}},
        ChainCase{"BothBranches",
                  Sqf,
                  Script({"if (alive Jeep1) then {", "%;", "} else {", "%;", "};", "%;"}),
                  {{{1, 2}, {AtOnce}}}},
        ChainCase{"Exit", Sqs, Script({"%", "exit", "%"}), {}},
        ChainCase{"StoppingTheScript",
                  Sqs,
                  Script({"%", "ExitTolvane3 = true", "%", "ExitTolvane3=false", "%"}),
                  {{{1, 2}, {AtOnce}}}},
        ChainCase{"AnUnreadableCall",
                  Sqs,
                  Script({"%", "%", "_liste exec \"Tolvane3.sqs\"", "%", "%"}),
                  {{{0, 1}, {AtOnce}}, {{3, 4}, {AtOnce}}}},
        ChainCase{"ACommentBetween",
                  Sqs,
                  Script({"%", "; %", "; goto \"weiter\"", "@Tolvane3End", "%"}),
                  {{{0, 2}, {ForTheEnd}}}},
        ChainCase{"CommentsBetweenSqf",
                  Sqf,
                  Script({"%; // goto \"weiter\"", "/* if (a) then {%};", "*/ %;"}),
                  {{{0, 2}, {AtOnce}}}},
        ChainCase{"WordsInStrings", Sqs, Script({"%", "hint \"goto weiter, if and exit\"", "%"}), {{{0, 1}, {AtOnce}}}},
        ChainCase{"ACallInAString",
                  Sqf,
                  Script({"%;", "_spaeter = \"" + Doubled(ListOf("Jeep2")) + " exec \"\"Tolvane3.sqs\"\"\";", "%;"}),
                  {{{0, 2}, {AtOnce}}}},
        ChainCase{"MissionSqmHasNone",
                  MissionFileKind::Mission,
                  "class Item0\n{\n\tinit=\"" + Doubled(Script({"%; %"})) + "\";\n};\n",
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptChains, EachCallKnowsItsPlaceAndTheCallBefore) {
    const std::string script = Script({"%", "%", "#schleife", "%", "~3", "%", "%", "goto \"schleife\""});
    const MissionText text = ReadMissionText(script, Sqs);
    const ScriptChains chains = FindChains(script, Sqs, text);
    EXPECT_EQ(chains.PlaceOf(0), (ChainPlace{1, 1, 2}));
    EXPECT_EQ(chains.PlaceOf(1), (ChainPlace{1, 2, 2}));
    EXPECT_EQ(chains.PlaceOf(4), (ChainPlace{2, 3, 3}));
    EXPECT_EQ(chains.PlaceOf(5), std::nullopt) << "no such call";
    EXPECT_FALSE(chains.BeforeOf(2)) << "the first of its chain";
    const std::optional<CallBefore> before = chains.BeforeOf(3);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->call, 2u);
    EXPECT_EQ(before->place, 1u);
    EXPECT_EQ(before->wait, For(3));

    const std::string lone = Script({"%", "exit"});
    EXPECT_EQ(FindChains(lone, Sqs, ReadMissionText(lone, Sqs)).PlaceOf(0), std::nullopt) << "a call alone";
}

// Each file's chains are its own, counted from 1.
TEST(ScriptChains, TwoFiles) {
    for (const char* file : {"scripts/intro.sqs", "scripts/dorf.sqs"}) {
        SCOPED_TRACE(file);
        const std::string bytes = VillageFile(file);
        const MissionText text = ReadMissionText(bytes, Sqs);
        const ScriptChains chains = FindChains(bytes, Sqs, text);
        ASSERT_EQ(chains.Chains().size(), 1u);
        EXPECT_EQ(chains.PlaceOf(0), (ChainPlace{1, 1, text.calls.size()}));
    }
    const std::string dorf = VillageFile("scripts/dorf.sqs");
    const std::vector<ChainWait> waits = FindChains(dorf, Sqs, ReadMissionText(dorf, Sqs)).Chains()[0].waits;
    EXPECT_EQ(waits.front(), For(5));
}

TEST(ScriptChains, OtherBytesThanThoseReadEndEveryChain) {
    const std::string script = Script({"%", "%"});
    const MissionText text = ReadMissionText(script, Sqs);
    EXPECT_TRUE(FindChains("", Sqs, text).Chains().empty());
}

// The intro played as one: 10 s; after its end 30 s; 10 s after that
// started 8 s; after its end 20 s.
TEST(ScriptChains, PlayOnOneClock) {
    const std::string bytes = VillageFile("scripts/intro.sqs");
    const MissionText text = ReadMissionText(bytes, Sqs);
    const ScriptChains chains = FindChains(bytes, Sqs, text);
    ASSERT_EQ(chains.Chains().size(), 1u);
    const std::vector<ChainedShot> shots = ShotsOf(text, chains.Chains()[0]);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(TimeOfChain(shots).starts, (std::vector<double>{0, 10, 20, 28}));
    EXPECT_DOUBLE_EQ(TimeOfChain(shots).length, 48);
    EXPECT_EQ(shots[2].start, ShotStart::AfterTime);
    EXPECT_DOUBLE_EQ(shots[2].seconds, 10);
}

}  // namespace
