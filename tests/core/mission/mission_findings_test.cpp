#include <gtest/gtest.h>

#include <string>

#include "core/mission/mission_findings.h"
#include "tests/core/mission/mission_text.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace {

TEST(MissionFindings, SumsUpWhatTheOverviewFinds) {
    struct Case {
        std::string line;
        const char* summary;
    };
    const std::string exec = " exec \"Tolvane3.sqs\"\n";
    for (const Case& c : {
             Case{ListOf(StartDefaults({{0, "this"}, {1, "50"}})) + exec, "keine"},
             Case{ListOf(StartDefaults({{0, "this"}, {1, "50"}, {5, ""}})) + exec, "1 Fehler"},
             Case{ListOf(StartDefaults({{0, "this"}, {1, "50"}, {5, ""}, {2, "y"}, {3, "z"}})) + exec,
                  "1 Fehler, 2 Hinweise"},
             Case{"[this,20,1.5]" + exec, "1 Hinweis"},
             Case{"; " + ListOf("this") + exec, "Kommentar"},
             Case{"_w" + exec, "nicht lesbar"},
         }) {
        const MissionText text = ReadMissionText(c.line, MissionFileKind::Sqs);
        ASSERT_EQ(text.calls.size(), 1u) << c.line;
        const CallFindings findings = FindingsOf(text.calls[0]);
        EXPECT_EQ(FindingSummary(text.calls[0], findings), c.summary) << c.line;
        EXPECT_EQ(findings.errors + findings.hints, static_cast<int>(findings.findings.size()));
    }
}

TEST(MissionFindings, NamesAListThatIsNotThirtySevenLong) {
    const MissionText text = ReadMissionText("[this,20,1.5] exec \"Tolvane3.sqs\"", MissionFileKind::Sqs);
    const CallFindings findings = FindingsOf(text.calls[0]);
    ASSERT_FALSE(findings.findings.empty());
    EXPECT_EQ(findings.findings.back().kind, FindingKind::Hint);
    EXPECT_NE(findings.findings.back().text.find("weniger als 37 Werte"), std::string::npos);
}

}  // namespace
