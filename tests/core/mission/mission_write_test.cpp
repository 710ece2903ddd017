#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mission/mission_write.h"
#include "tests/core/mission/mission_text.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace {

// The text with the first readable call's values changed as given; fails
// the test when the writer refuses.
using Changes = std::vector<std::pair<int, const char*>>;

std::string Rewritten(const std::string& text, MissionFileKind kind, const Changes& changes,
                      std::size_t callIndex = 0) {
    const MissionText read = ReadMissionText(text, kind);
    EXPECT_LT(callIndex, read.calls.size());
    if (callIndex >= read.calls.size()) return {};
    ParameterValues values = read.calls[callIndex].values;
    for (const auto& [index, value] : changes) values[index] = value;
    const CallRewrite rewrite = RewriteCall(text, kind, read.calls[callIndex].end, values);
    EXPECT_EQ(rewrite.problem, "");
    return rewrite.bytes;
}

std::string Refusal(const std::string& text, MissionFileKind kind, int field, const std::string& value) {
    const MissionText read = ReadMissionText(text, kind);
    if (read.calls.empty()) return "no call";
    ParameterValues values = read.calls[0].values;
    values[field] = value;
    const CallRewrite rewrite = RewriteCall(text, kind, read.calls[0].end, values);
    EXPECT_EQ(rewrite.bytes, "") << "nothing to write when refused";
    return rewrite.problem;
}

TEST(MissionWriter, UnchangedValuesLeaveEveryFileAsItWas) {
    std::vector<std::pair<std::string, MissionFileKind>> files = {
        {FixtureFile("mission.sqm"), MissionFileKind::Mission},
        {FixtureFile("scripts/intro.sqs"), MissionFileKind::Sqs},
        {FixtureFile("scripts/outro.sqf"), MissionFileKind::Sqf},
        {"[ this ,  20,1.5,,x ] exec \"Tolvane3.sqs\"\r\n", MissionFileKind::Sqs},
        // Two calls begin at the same "[": one whose list does not close, and the one around it.
        {"[a, b exec \"Tolvane3.sqs\"; c] exec \"Tolvane3.sqs\"", MissionFileKind::Sqf},
    };
    for (const auto& [text, kind] : files) {
        const MissionText read = ReadMissionText(text, kind);
        ASSERT_FALSE(read.calls.empty());
        for (const MissionCall& call : read.calls) {
            if (call.state != CallState::Readable) continue;
            const CallRewrite rewrite = RewriteCall(text, kind, call.end, call.values);
            EXPECT_EQ(rewrite.problem, "");
            EXPECT_EQ(rewrite.bytes, text);
        }
    }
}

TEST(MissionWriter, ChangesOnlyTheChangedItemsOfTheList) {
    struct Case {
        const char* name;
        std::string before;
        MissionFileKind kind;
        Changes changes;
        std::string after;
    };
    const std::string spaced = ListOf("this", ", ");
    const std::vector<Case> cases = {
        {"one item",
         ListOf("this") + " exec \"Tolvane3.sqs\"\r\n",
         MissionFileKind::Sqs,
         {{4, "45"}},
         "[this,20,1.5,-30,45," + ListOf("this").substr(20) + " exec \"Tolvane3.sqs\"\r\n"},
        {"blanks kept",
         spaced + " exec \"Tolvane3.sqs\"",
         MissionFileKind::Sqs,
         {{1, "25"}, {36, "0.5"}},
         "[this, 25, " + spaced.substr(11, spaced.size() - 11 - 6) + "0.5] exec \"Tolvane3.sqs\""},
        {"quotes doubled in the editor's string",
         "init=\"" + Doubled("[\"Kamera\", 20, 1.5] exec \"Tolvane3.sqs\"") + "\";",
         MissionFileKind::Mission,
         {{2, "3"}},
         [] {
             std::string list = "[\"Kamera\", 20, 3";
             for (int i = 3; i < ParameterCount; ++i) list += ", 0";
             return "init=\"" + Doubled(list + "] exec \"Tolvane3.sqs\"") + "\";";
         }()},
        {"a short list written whole",
         "[this, 20, 1.5] EXEC \"Tolvane3.sqs\"",
         MissionFileKind::Sqs,
         {{2, "3"}},
         [] {
             std::string list = "[this, 20, 3";
             for (int i = 3; i < ParameterCount; ++i) list += ", 0";
             return list + "] EXEC \"Tolvane3.sqs\"";
         }()},
        {"the lines of the list kept",
         "[\n\t" + ItemsOf(CallValues("this"), ",\r\n\t") + "\r\n] exec \"Tolvane3.sqs\"",
         MissionFileKind::Sqf,
         {{2, "3"}, {36, "0.5"}},
         "[\n\t" + ItemsOf(StartDefaults({{0, "this"}, {2, "3"}, {36, "0.5"}}), ",\r\n\t") +
             "\r\n] exec \"Tolvane3.sqs\""},
        {"the comments in a list kept",
         CommentedList(StartDefaults({{0, "heli1"}, {1, "100"}})) + " exec \"Tolvane3.sqs\";",
         MissionFileKind::Sqf,
         {{0, "heli2"}, {1, "120"}, {4, "35"}, {5, "1"}, {36, "0.5"}},
         CommentedList(StartDefaults({{0, "heli2"}, {1, "120"}, {4, "35"}, {5, "1"}, {36, "0.5"}})) +
             " exec \"Tolvane3.sqs\";"},
        {"block comments kept",
         "[/* Ziel: */ heli1 /* nicht [heli2], */, " + ItemsOf(CallValues("x"), ", ", 1) +
             " /* Ende */] exec \"Tolvane3.sqs\"",
         MissionFileKind::Sqf,
         {{0, "heli3"}, {1, "25"}, {36, "0.5"}},
         "[/* Ziel: */ heli3 /* nicht [heli2], */, " + ItemsOf(StartDefaults({{1, "25"}, {36, "0.5"}}), ", ", 1) +
             " /* Ende */] exec \"Tolvane3.sqs\""},
        {"comments between a value's characters kept behind the new value",
         "[he/* x */li // y\r\n1, " + ItemsOf(CallValues("x"), ", ", 1) + "] exec \"Tolvane3.sqs\"",
         MissionFileKind::Sqf,
         {{0, "heli2"}},
         "[heli2/* x */ // y\r\n, " + ItemsOf(CallValues("x"), ", ", 1) + "] exec \"Tolvane3.sqs\""},
        {"an empty item filled",
         "[this,,1.5" + ListOf("this").substr(12) + " exec \"Tolvane3.sqs\"",
         MissionFileKind::Sqs,
         {{1, "5"}},
         "[this,5,1.5" + ListOf("this").substr(12) + " exec \"Tolvane3.sqs\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rewritten(c.before, c.kind, c.changes), c.after);
    }
}

TEST(MissionWriter, ChangesNothingElseInTheFixtureMission) {
    const std::string before = FixtureFile("mission.sqm");
    const MissionText read = ReadMissionText(before, MissionFileKind::Mission);
    const MissionCall& trigger = read.calls[3];
    const std::string after = Rewritten(before, MissionFileKind::Mission, {{4, "25"}, {0, "Kübelwagen"}}, 3);
    ASSERT_FALSE(after.empty());
    // Only the list changed: "jeep1" became "Kübelwagen" in Windows-1252, "20" became "25".
    const std::string list =
        "[K\xFC"
        "belwagen" +
        before.substr(trigger.listBegin + 6, 12) + "25" +
        before.substr(trigger.listBegin + 20, trigger.listEnd - trigger.listBegin - 20);
    EXPECT_EQ(after, before.substr(0, trigger.listBegin) + list + before.substr(trigger.listEnd));
    const MissionText again = ReadMissionText(after, MissionFileKind::Mission);
    EXPECT_EQ(again.calls[3].values[0], "Kübelwagen");
    EXPECT_EQ(again.calls[3].values[4], "25");
    EXPECT_EQ(again.calls[3].owner, "trgKamera");
}

TEST(MissionWriter, RefusesWhatTheFileCannotHold) {
    const std::string sqs = ListOf("this") + " exec \"Tolvane3.sqs\"\n";
    const std::string sqm = "init=\"" + Doubled(sqs.substr(0, sqs.size() - 1)) + "\";";
    const std::string latin =
        "; Fahrt \xFC"
        "ber das Tal\n" +
        sqs;
    struct Case {
        const char* name;
        std::string text;
        MissionFileKind kind;
        int field;
        std::string value;
        std::vector<std::string> words;  // the problem names them
    };
    const std::string sqf = CommentedList(CallValues("heli1")) + " exec \"Tolvane3.sqs\";\n";
    const std::vector<Case> cases = {
        {"line comment in a list over lines",
         sqf,
         MissionFileKind::Sqf,
         0,
         "a//b",
         {"Feld 0", "„//“", "nichts geschrieben"}},
        {"block comment in a list over lines", sqf, MissionFileKind::Sqf, 5, "1 /*2", {"Feld 5", "„/*“"}},
        {"line comment in a list on one line",
         ListOf("this") + " exec \"Tolvane3.sqs\";\n",
         MissionFileKind::Sqf,
         0,
         "a//b",
         {"Feld 0", "„//“"}},
        {"comments in a list written whole",
         "[heli1, // Ziel\n20, 1.5] exec \"Tolvane3.sqs\";",
         MissionFileKind::Sqf,
         2,
         "3",
         {"Kommentar", "nichts geschrieben"}},
        {"line break", sqs, MissionFileKind::Sqs, 5, "1\n2", {"Feld 5", "Zeilenumbruch"}},
        {"not in Windows-1252", latin, MissionFileKind::Sqs, 0, "Łódź", {"„Ł“", "Feld 0", "Windows-1252"}},
        {"not in an ASCII file", sqs, MissionFileKind::Sqs, 0, "Müller", {"„ü“", "Feld 0", "ASCII"}},
        {"a new call in a value", sqs, MissionFileKind::Sqs, 0, "x exec \"Tolvane3.sqs\" ;", {"Feld 0"}},
        {"a new call in a value of an .sqf script",
         ListOf("this") + " exec \"Tolvane3.sqs\";",
         MissionFileKind::Sqf,
         0,
         "x exec 'Tolvane3.sqs'",
         {"nicht mehr mit diesen Werten", "nichts geschrieben"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = Refusal(c.text, c.kind, c.field, c.value);
        for (const std::string& word : c.words) EXPECT_NE(problem.find(word), std::string::npos) << problem;
    }
    // Windows-1252 holds ü and €; UTF-8 holds everything; slashes are no comment in .sqs and mission.sqm.
    EXPECT_NE(Rewritten(latin, MissionFileKind::Sqs, {{0, "Müller€"}}).find("[M\xFCller\x80,"), std::string::npos);
    EXPECT_NE(Rewritten("\xEF\xBB\xBF" + sqs, MissionFileKind::Sqs, {{0, "Łódź"}}).find("[Łódź,"), std::string::npos);
    EXPECT_NE(Rewritten(sqs, MissionFileKind::Sqs, {{0, "a//b"}}).find("[a//b,"), std::string::npos);
    EXPECT_NE(Rewritten(sqm, MissionFileKind::Mission, {{0, "a /* b"}}).find("[a /* b,"), std::string::npos);
}

TEST(MissionWriter, RefusesAChangedValueTheFindingsCallAnError) {
    const std::string exec = " exec \"Tolvane3.sqs\"";
    const std::string sqs = ListOf("this") + exec + "\n";
    const std::string sqm = "init=\"" + Doubled(ListOf("this") + exec) + "\";";
    const std::string sqf = CommentedList(CallValues("heli1")) + exec + ";\n";
    const std::string inString =
        "_t setTriggerStatements [\"this\", \"" + Doubled(ListOf("this") + exec) + "\", \"\"];";
    const std::string bracket = "Klammer oder Anführungszeichen im Wert – die Zeile zerfällt im Spiel.";
    struct Case {
        const char* name;
        std::string text;
        MissionFileKind kind;
        int field;
        std::string value, problem;
    };
    const std::vector<Case> cases = {
        {"quote in mission.sqm", sqm, MissionFileKind::Mission, 0, "Jeep \"1\"", "Feld 0: " + bracket},
        {"bracket in mission.sqm", sqm, MissionFileKind::Mission, 0, "a]", "Feld 0: " + bracket},
        {"lone quote in a script", sqs, MissionFileKind::Sqs, 0, "a\"b", "Feld 0: " + bracket},
        {"comma", sqs, MissionFileKind::Sqs, 3, "1,5",
         "Feld 3: Komma im Wert – das Spiel liest hier zwei Parameter. Dezimalzahlen mit Punkt schreiben."},
        {"bracket in a list over lines", sqf, MissionFileKind::Sqf, 7, "[3", "Feld 7: " + bracket},
        {"quote in a string of an .sqf script", inString, MissionFileKind::Sqf, 0, "'a' \"b\"", "Feld 0: " + bracket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Refusal(c.text, c.kind, c.field, c.value), c.problem + " Es wurde nichts geschrieben.");
    }

    // What the user did not change, and what the findings say of numbers and times, write.
    const std::string quoted = "init=\"" + Doubled(ListOf("\"Kamera\"") + exec) + "\";";
    EXPECT_EQ(Rewritten(quoted, MissionFileKind::Mission, {{4, "25"}}),
              "init=\"" + Doubled(ListOf(StartDefaults({{0, "\"Kamera\""}, {4, "25"}})) + exec) + "\";");
    const ParameterValues odd = StartDefaults({{0, "this"}, {4, "lang"}, {6, "40"}, {7, "30"}});
    EXPECT_EQ(Rewritten(sqs, MissionFileKind::Sqs, {{4, "lang"}, {6, "40"}, {7, "30"}}), ListOf(odd) + exec + "\n");
}

TEST(MissionWriter, WritesOnlyReadableCallsThatAreStillThere) {
    const std::string text = "; " + ListOf("alt") + " exec \"Tolvane3.sqs\"\n_w exec \"Tolvane3.sqs\"\n" +
                             ListOf("this") + " exec \"Tolvane3.sqs\"\n";
    const MissionText read = ReadMissionText(text, MissionFileKind::Sqs);
    ASSERT_EQ(read.calls.size(), 3u);
    const ParameterValues values = CallValues("neu");
    EXPECT_NE(RewriteCall(text, MissionFileKind::Sqs, read.calls[0].end, values).problem.find("Kommentar"),
              std::string::npos);
    EXPECT_NE(RewriteCall(text, MissionFileKind::Sqs, read.calls[1].end, values).problem.find("nicht lesbar"),
              std::string::npos);
    EXPECT_NE(RewriteCall(text, MissionFileKind::Sqs, read.calls[2].end + 1, values).problem.find("nicht mehr"),
              std::string::npos);
    EXPECT_NE(RewriteCall(std::string("\0raP", 4), MissionFileKind::Mission, 0, values).problem.find("binarisiert"),
              std::string::npos);
}

}  // namespace
