#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mission/mission_calls.h"
#include "tests/core/mission/mission_text.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace {

const std::string Call = ListOf("this") + " exec \"Tolvane3.sqs\"";
const std::string SqmCall = Doubled(Call);

struct FoundCall {
    CallState state;
    std::size_t line, column;
    std::string target;  // field 0, for readable calls
    std::string owner = {}, field = {};
    std::string reason = {};  // a part of it, for calls that are not readable
    char quote = 0;
};

struct ContextCase {
    const char* name;
    MissionFileKind kind;
    std::string text;
    std::vector<FoundCall> calls;
};

void PrintTo(const ContextCase& c, std::ostream* out) { *out << c.name; }

class ReaderContexts : public ::testing::TestWithParam<ContextCase> {};

TEST_P(ReaderContexts, FindsTheCallsWhereTheyStand) {
    const ContextCase& c = GetParam();
    const MissionText text = ReadMissionText(c.text, c.kind);
    ASSERT_EQ(text.problem, "");
    ASSERT_EQ(text.calls.size(), c.calls.size());
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        const MissionCall& call = text.calls[i];
        const FoundCall& expected = c.calls[i];
        EXPECT_EQ(call.state, expected.state);
        EXPECT_EQ(call.line, expected.line);
        EXPECT_EQ(call.column, expected.column);
        EXPECT_EQ(call.owner, expected.owner);
        EXPECT_EQ(call.field, expected.field);
        EXPECT_EQ(call.quote, expected.quote);
        EXPECT_NE(call.reason.find(expected.reason), std::string::npos) << call.reason;
        EXPECT_LT(call.begin, call.end);
        EXPECT_LE(call.end, c.text.size());
        if (expected.state != CallState::Readable) continue;
        EXPECT_EQ(call.values[0], expected.target);
        EXPECT_EQ(c.text.substr(call.listBegin, 1), "[");
        EXPECT_EQ(c.text.substr(call.listEnd - 1, 1), "]");
        EXPECT_NE(std::string("\"'").find(c.text[call.end - 1]), std::string::npos);
    }
}

const CallState Readable = CallState::Readable, Unreadable = CallState::Unreadable, Commented = CallState::Commented;

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderContexts,
    ::testing::Values(
        ContextCase{"InitLine",
                    MissionFileKind::Mission,
                    "class Item1\n{\n\ttext=\"Kamera1\";\n\tinit=\"" + SqmCall + "\";\n};\n",
                    {{Readable, 4, 8, "this", "Kamera1", "init", "", '"'}}},
        ContextCase{"NameAfterTheInitLine",
                    MissionFileKind::Mission,
                    "class Item1\n{\n\tinit=\"" + SqmCall + "\";\n\ttext=\"Kamera1\";\n};\n",
                    {{Readable, 3, 8, "this", "Kamera1", "init", "", '"'}}},
        ContextCase{"TriggerActivation",
                    MissionFileKind::Mission,
                    "class Sensors\n{\n\tclass Item0\n\t{\n\t\ttext=\"Flug\";\n\t\tname=\"trg1\";\n"
                    "\t\texpActiv=\"hint \"\"Los\"\"; " +
                        SqmCall + "\";\n\t};\n};\n",
                    {{Readable, 7, 27, "this", "trg1", "expActiv", "", '"'}}},
        ContextCase{"ObjectWithoutName",
                    MissionFileKind::Mission,
                    "class Vehicles{class Item3{position[]={1,2,3};id=12;init=\"" + SqmCall + "\";};};",
                    {{Readable, 1, 59, "this", "Objekt 12 (Item3)", "init", "", '"'}}},
        ContextCase{"QuotedValueInTheEditor",
                    MissionFileKind::Mission,
                    "init=\"" + Doubled(ListOf("\"Kamera\"") + " exec \"Tolvane3.sqs\"") + "\";",
                    {{Readable, 1, 7, "\"Kamera\"", "Mission", "init", "", '"'}}},
        ContextCase{"OutsideTheEditorsStrings", MissionFileKind::Mission, "class " + Call + "{};", {}},
        ContextCase{"SqsLine", MissionFileKind::Sqs, "~2\n" + Call + "\nexit\n", {{Readable, 2, 1, "this"}}},
        ContextCase{"SqsComment",
                    MissionFileKind::Sqs,
                    "; " + Call + "\n \t;" + Call + "\n",
                    {{Commented, 1, 3, ""}, {Commented, 2, 4, ""}}},
        ContextCase{
            "SqsSemicolonInsideALine", MissionFileKind::Sqs, "hint \"x\"; " + Call + "\n", {{Readable, 1, 11, "this"}}},
        ContextCase{"SqfLineComment",
                    MissionFileKind::Sqf,
                    "// " + Call + "\n" + Call + ";\n",
                    {{Commented, 1, 4, ""}, {Readable, 2, 1, "this"}}},
        ContextCase{"SqfBlockComment",
                    MissionFileKind::Sqf,
                    "/* alt:\n" + Call + ";\n*/\n" + Call + ";",
                    {{Commented, 2, 1, ""}, {Readable, 4, 1, "this"}}},
        ContextCase{"SqfSlashesInAString",
                    MissionFileKind::Sqf,
                    "hint \"a // b /* c\"; " + Call + ";",
                    {{Readable, 1, 21, "this"}}},
        ContextCase{"SqfCallInAString",
                    MissionFileKind::Sqf,
                    "_t setTriggerStatements [\"this\", \"" + SqmCall + "\", \"\"];",
                    {{Readable, 1, 35, "this", "", "", "", '"'}}},
        ContextCase{"SqfSingleQuotes",
                    MissionFileKind::Sqf,
                    ListOf("this") + " exec 'Tolvane3.sqs';",
                    {{Readable, 1, 1, "this", "", "", "", 0}}},
        ContextCase{"PathBeforeTheName",
                    MissionFileKind::Sqs,
                    Call.substr(0, Call.size() - 13) + "scripts\\Tolvane3.sqs\"\n" + Call.substr(0, Call.size() - 13) +
                        "scripts/Tolvane3.sqs\"\n",
                    {{Readable, 1, 1, "this"}, {Readable, 2, 1, "this"}}},
        ContextCase{"OtherScripts",
                    MissionFileKind::Sqs,
                    ListOf("this") + " exec \"MeinTolvane3.sqs\"\n" + ListOf("this") + " exec \"Tolvane3.sqs.alt\"\n" +
                        ListOf("this") + " execVM \"Tolvane3.sqs\"\n" + ListOf("this") + " exec Tolvane3\n",
                    {}},
        ContextCase{
            "OddCase", MissionFileKind::Sqs, ListOf("this") + " EXEC \"tolvane3.SQS\"\n", {{Readable, 1, 1, "this"}}},
        ContextCase{"LineBreaksInsideTheList",
                    MissionFileKind::Sqf,
                    "\n" + ListOf("this", ",\n\t") + "\nexec\n\"Tolvane3.sqs\";",
                    {{Readable, 2, 1, "this"}}},
        ContextCase{"Crlf", MissionFileKind::Sqs, "~1\r\n~2\r\n  " + Call + "\r\n", {{Readable, 3, 3, "this"}}},
        ContextCase{"Windows1252",
                    MissionFileKind::Mission,
                    "class Item0\n{\n\ttext=\"Sp\xE4her\";\n\tinit=\"" + Doubled(ListOf("M\xFCller")) +
                        " exec \"\"Tolvane3.sqs\"\"\";\n};",
                    {{Readable, 4, 8, "Müller", "Späher", "init", "", '"'}}},
        ContextCase{"Utf8",
                    MissionFileKind::Sqs,
                    "; Fahrt über das Tal\n~1 ; ä\nhint \"ä\"; " + Call,
                    {{Readable, 3, 11, "this"}}},
        ContextCase{"ByteOrderMark", MissionFileKind::Sqs, "\xEF\xBB\xBF" + Call, {{Readable, 1, 1, "this"}}},
        ContextCase{"TwoCallsOnOneLine",
                    MissionFileKind::Sqf,
                    Call + "; " + ListOf("that") + " exec \"Tolvane3.sqs\";",
                    {{Readable, 1, 1, "this"}, {Readable, 1, Call.size() + 3, "that"}}},
        ContextCase{"NotALiteralList",
                    MissionFileKind::Sqf,
                    "_args exec \"Tolvane3.sqs\";",
                    {{Unreadable, 1, 7, "", "", "", "sondern „_args“"}}},
        ContextCase{"ListThatDoesNotClose",
                    MissionFileKind::Sqs,
                    "[this,20,1.5 exec \"Tolvane3.sqs\"\n",
                    {{Unreadable, 1, 1, "", "", "", "nicht geschlossen"}}},
        ContextCase{"CloseWithoutOpen",
                    MissionFileKind::Sqs,
                    "this,20] exec \"Tolvane3.sqs\"\n",
                    {{Unreadable, 1, 10, "", "", "", "fehlt die öffnende"}}},
        ContextCase{"ExecAtTheStart",
                    MissionFileKind::Sqf,
                    "exec \"Tolvane3.sqs\"",
                    {{Unreadable, 1, 1, "", "", "", "keine Liste"}}},
        ContextCase{"CutOffAtTheEnd", MissionFileKind::Sqf, Call.substr(0, Call.size() - 1), {}},
        ContextCase{"ListHoldingAList",
                    MissionFileKind::Sqf,
                    "[this,[1,2],3] exec \"Tolvane3.sqs\"",
                    {{Readable, 1, 1, "this"}}}),
    [](const ::testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

TEST(MissionReader, ReadsTheValuesAsTheImportDoes) {
    const std::string text = "; ein Aufruf\n[ this , 20,1.5 ,,\tx\t] exec \"Tolvane3.sqs\"\n";
    const MissionText read = ReadMissionText(text, MissionFileKind::Sqs);
    ASSERT_EQ(read.calls.size(), 1u);
    const MissionCall& call = read.calls[0];
    EXPECT_EQ(call.outcome, ImportOutcome::TooFew);
    EXPECT_EQ(call.values[0], "this");
    EXPECT_EQ(call.values[1], "20");
    EXPECT_EQ(call.values[2], "1.5");
    EXPECT_EQ(call.values[3], "");
    EXPECT_EQ(call.values[4], "\tx\t");
    EXPECT_EQ(call.values[5], "0");
    EXPECT_EQ(text.substr(call.begin, call.end - call.begin), "[ this , 20,1.5 ,,\tx\t] exec \"Tolvane3.sqs\"");
}

TEST(MissionReader, TakesTheLinesOfAListForLayout) {
    const std::string text = "[\n\t" + ItemsOf(CallValues("this"), " ,\r\n  \t") + " \n] exec \"Tolvane3.sqs\"";
    const MissionText read = ReadMissionText(text, MissionFileKind::Sqf);
    ASSERT_EQ(read.calls.size(), 1u);
    EXPECT_EQ(read.calls[0].outcome, ImportOutcome::Exact);
    EXPECT_EQ(read.calls[0].values, CallValues("this"));
}

TEST(MissionReader, ReadsAListAsIfItsCommentsWereNotThere) {
    struct Case {
        const char* name;
        MissionFileKind kind;
        std::string text;
        ParameterValues values;  // of the last call
    };
    const ParameterValues values = StartDefaults({{0, "heli1"}, {1, "100"}, {2, "30"}});
    const std::string rest = ItemsOf(values, ", ", 1), exec = " exec \"Tolvane3.sqs\"";
    const std::vector<Case> cases = {
        {"comments at the ends of the lines", MissionFileKind::Sqf, CommentedList(values) + exec + ";", values},
        {"CRLF", MissionFileKind::Sqf, "[heli1, // Ziel\r\n\t" + rest + "]" + exec, values},
        {"block comments with commas and brackets", MissionFileKind::Sqf,
         "[/* Ziel: */ heli1 /* nicht [heli2], */, " + rest + " /* Ende */]" + exec, values},
        {"a block comment over lines", MissionFileKind::Sqf,
         "[heli1, /* Abstand,\n\t   Winkel */\n\t" + rest + "]" + exec, values},
        {"comments between a value's characters", MissionFileKind::Sqf, "[he/* x */li // y\n1, " + rest + "]" + exec,
         values},
        {"a call commented out in the list", MissionFileKind::Sqf,
         "[heli1, // [alt] exec \"Tolvane3.sqs\"\n" + rest + "]" + exec, values},
        {"slashes in a string", MissionFileKind::Sqf, "[\"a // b\", " + rest + "]" + exec,
         StartDefaults({{0, "\"a // b\""}, {1, "100"}, {2, "30"}})},
        {"no slash comments in .sqs", MissionFileKind::Sqs, "[heli1 // Ziel, " + rest + "]" + exec,
         StartDefaults({{0, "heli1 // Ziel"}, {1, "100"}, {2, "30"}})},
        {"no comments in the editor's strings", MissionFileKind::Mission,
         "init=\"" + Doubled("[heli1 /* Ziel */, " + rest + "]" + exec) + "\";",
         StartDefaults({{0, "heli1 /* Ziel */"}, {1, "100"}, {2, "30"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MissionText read = ReadMissionText(c.text, c.kind);
        ASSERT_FALSE(read.calls.empty());
        const MissionCall& call = read.calls.back();
        EXPECT_EQ(call.state, CallState::Readable);
        EXPECT_EQ(call.outcome, ImportOutcome::Exact);
        EXPECT_EQ(call.values, c.values);
    }
}

TEST(MissionReader, RefusesWhatIsNoText) {
    struct Case {
        std::string bytes;
        const char* problem;
    };
    for (const Case& c :
         {Case{std::string("\0raP\x05\0\0\0", 8), "binarisiert"}, Case{std::string("\xFF\xFE[\0]\0", 6), "UTF-16"},
          Case{std::string("version=11;\n\0\x01\x02", 15), "keine Textdatei"}}) {
        const MissionText text = ReadMissionText(c.bytes, MissionFileKind::Mission);
        EXPECT_NE(text.problem.find(c.problem), std::string::npos) << text.problem;
        EXPECT_TRUE(text.calls.empty());
    }
    EXPECT_EQ(ReadMissionText("", MissionFileKind::Mission).problem, "");
}

TEST(MissionReader, KnowsTheFilesByTheirExtension) {
    EXPECT_EQ(KindOfFile("mission.sqm"), MissionFileKind::Mission);
    EXPECT_EQ(KindOfFile("MISSION.SQM"), MissionFileKind::Mission);
    EXPECT_EQ(KindOfFile("intro.Sqs"), MissionFileKind::Sqs);
    EXPECT_EQ(KindOfFile("kamera.sqf"), MissionFileKind::Sqf);
    EXPECT_EQ(KindOfFile("description.ext"), std::nullopt);
    EXPECT_EQ(KindOfFile("sqs"), std::nullopt);
}

TEST(MissionReader, ListsAtMostSoManyCallsAndCountsTheRest) {
    std::string text;
    for (std::size_t i = 0; i < MostCallsPerMission + 5; ++i) text += "[] exec \"Tolvane3.sqs\"\n";
    const MissionText read = ReadMissionText(text, MissionFileKind::Sqs);
    EXPECT_EQ(read.calls.size(), MostCallsPerMission);
    EXPECT_EQ(read.callsLeftOut, 5U);
    EXPECT_EQ(read.calls.back().line, MostCallsPerMission);

    // A budget of the caller's, a call in a comment counted as any other.
    const std::string few = "[] exec \"Tolvane3.sqs\"\n; [] exec \"Tolvane3.sqs\"\n[1] exec \"Tolvane3.sqs\"\n";
    for (const std::size_t budget : {0U, 1U, 2U, 3U, 4U}) {
        const MissionText cut = ReadMissionText(few, MissionFileKind::Sqs, budget);
        EXPECT_EQ(cut.calls.size(), std::min<std::size_t>(budget, 3)) << budget;
        EXPECT_EQ(cut.callsLeftOut, 3 - cut.calls.size()) << budget;
    }
}

// However deep the braces before a call, it is read in one pass: the class
// it stands in is known without looking back over them.
TEST(MissionReader, ReadsPastDeepBracesInOnePass) {
    std::string text = "class Item1\n{\n\ttext=\"Kamera1\";\n";
    text.append(1000000, '{');
    text += "\n\tinit=\"" + SqmCall + "\";\n";
    const MissionText read = ReadMissionText(text, MissionFileKind::Mission);
    ASSERT_EQ(read.calls.size(), 1U);
    EXPECT_EQ(read.calls[0].owner, "Kamera1");
    EXPECT_EQ(read.calls[0].field, "init");
}

TEST(MissionReader, ReadsTheFixtureMission) {
    const MissionText mission = ReadMissionText(FixtureFile("mission.sqm"), MissionFileKind::Mission);
    EXPECT_EQ(mission.encoding, TextEncoding::Windows1252);
    std::vector<std::string> seen;
    for (const MissionCall& call : mission.calls)
        seen.push_back(std::to_string(call.line) + " " + call.owner + " " + call.field + " " + call.values[0]);
    EXPECT_EQ(seen, (std::vector<std::string>{"36 Späher init this", "53 Objekt 12 (Item0) init this",
                                              "63 Kamera1 init Kamera1", "79 trgKamera expActiv jeep1",
                                              "92 Auslöser (Item1) expActiv ", "116 Kamera_Intro init this"}));
    EXPECT_EQ(mission.calls[4].state, CallState::Unreadable);
    EXPECT_EQ(mission.calls[5].outcome, ImportOutcome::TooFew);

    const MissionText intro = ReadMissionText(FixtureFile("scripts/intro.sqs"), MissionFileKind::Sqs);
    EXPECT_EQ(intro.encoding, TextEncoding::Utf8WithBom);
    ASSERT_EQ(intro.calls.size(), 3u);
    EXPECT_EQ(intro.calls[0].state, CallState::Commented);
    EXPECT_EQ(intro.calls[2].values[0], "Lager");

    const MissionText outro = ReadMissionText(FixtureFile("scripts/outro.sqf"), MissionFileKind::Sqf);
    ASSERT_EQ(outro.calls.size(), 3u);
    EXPECT_EQ(outro.calls[0].state, CallState::Commented);
    EXPECT_EQ(outro.calls[1].state, CallState::Unreadable);
    EXPECT_EQ(outro.calls[2].values[1], "100");
    EXPECT_EQ(outro.calls[2].line, 8u);
}

}  // namespace
