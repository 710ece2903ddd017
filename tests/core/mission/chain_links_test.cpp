#include "core/mission/chain_links.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "core/line/parameter_table.h"
#include "tests/core/field_text_print.h"
#include "tests/core/mission/mission_text.h"
#include "tests/core/mission/village_chains.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace {

std::string Line(const ParameterValues& values) { return ListOf(values) + " exec \"Tolvane3.sqs\"\n"; }

std::vector<std::string> Texts(const std::vector<Finding>& findings) {
    std::vector<std::string> texts;
    for (const Finding& finding : findings) {
        EXPECT_EQ(finding.kind, FindingKind::Hint) << finding.text;
        texts.push_back(finding.text);
    }
    return texts;
}

// The village's intro: four calls in one chain. By hand: call 2 ends 20 m
// east of the officer (4000, 5000, 25.5 m), 2 m up, at zoom 0.3; call 3
// starts 10 m north of the guard (4010, 4995, 25 m), 2 m up, at zoom 0.5:
// √(10² + 5² + 0.5²) = 11.19 m apart, the view turned from west to south.
// Call 2 lasts 30 s and call 3 waits 10 s for it. Call 4 stands where call
// 3 stood, 25 m from the jeep (3990, 4990, 24 m) at 53.13°, 3 m up, and
// looks 53° further round, at zoom 0.3.
TEST(LinkFindings, OfTheVillageIntro) {
    const ChainedScript intro = Chained(VillageFile("scripts/intro.sqs"));
    ASSERT_EQ(intro.text.calls.size(), 4u);
    ASSERT_EQ(intro.chains.Chains().size(), 1u);
    EXPECT_TRUE(LinkFindings(intro.text, intro.chains, 0, Village()).empty());
    EXPECT_TRUE(LinkFindings(intro.text, intro.chains, 1, Village()).empty()) << "call 2 continues call 1";

    const std::vector<Finding> third = LinkFindings(intro.text, intro.chains, 2, Village());
    EXPECT_EQ(Texts(third),
              (std::vector<std::string>{
                  "Schnitt nach Aufruf 2: die Kamera springt 11.2 m (Zoom 0.30 → 0.50, Blickrichtung 90°)",
                  "beginnt 20 s vor dem Ende von Aufruf 2"}));
    EXPECT_EQ(third.at(0).fields, (std::vector<int>{1, 3, 2, 31}));
    EXPECT_TRUE(third.at(1).fields.empty());

    const std::vector<Finding> fourth = LinkFindings(intro.text, intro.chains, 3, Village());
    EXPECT_EQ(Texts(fourth),
              (std::vector<std::string>{"Schnitt nach Aufruf 3: der Zoom springt 0.50 → 0.30 (Blickrichtung 53°)"}));
    EXPECT_EQ(fourth.at(0).fields, (std::vector<int>{31}));
}

TEST(AllLinkFindings, AreEachCallsOwn) {
    for (const char* file : {"scripts/intro.sqs", "scripts/dorf.sqs"}) {
        SCOPED_TRACE(file);
        const ChainedScript script = Chained(VillageFile(file));
        const std::vector<std::vector<Finding>> all = AllLinkFindings(script.text, script.chains, Village());
        ASSERT_EQ(all.size(), script.text.calls.size());
        std::size_t found = 0;
        for (std::size_t call = 0; call < all.size(); ++call) {
            EXPECT_EQ(Texts(all[call]), Texts(LinkFindings(script.text, script.chains, call, Village()))) << call;
            found += all[call].size();
        }
        EXPECT_GT(found, 0u);
    }
}

// By hand: call 2's end seen from the guard is 10 m east, 5 m north and
// 2.5 m up: √125 = 11.18 m at 63.43°; 11.18 m misses by 0.3 mm, and 63.4°
// then adds 6.8 mm, within the centimetre.
TEST(ContinuePrevious, TakesUpTheCameraWhereTheCallBeforeLeftIt) {
    ChainedScript intro = Chained(VillageFile("scripts/intro.sqs"));
    const ChainContinuation continuation =
        ContinuePrevious(intro.text, intro.chains, 2, intro.text.calls[2].values, Village());
    EXPECT_EQ(continuation.problem, "");
    EXPECT_EQ(continuation.texts, (std::vector<FieldText>{{1, "11.18"}, {2, "2.5"}, {3, "63.4"}, {31, "0.3"}}));

    for (const FieldText& text : continuation.texts) intro.text.calls[2].values[text.index] = text.text;
    EXPECT_EQ(Texts(LinkFindings(intro.text, intro.chains, 2, Village())),
              (std::vector<std::string>{"beginnt 20 s vor dem Ende von Aufruf 2"}))
        << "no cut left, the overlap stays";
}

struct UnknownCase {
    const char* name;
    const char* first;
    const char* second;
    bool withMission;
    std::string finding;  // none when empty
    std::string problem;  // of ContinuePrevious; none when empty
};

void PrintTo(const UnknownCase& c, std::ostream* out) { *out << c.name; }

class UnknownPlaces : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownPlaces, SayTheLinkCannotBeChecked) {
    const UnknownCase& c = GetParam();
    const ChainedScript script =
        Chained(Line(CallValues(c.first)) + "@Tolvane3End\n" + Line(StartDefaults({{0, c.second}, {3, "60"}})));
    const MissionTargets none;
    const MissionTargets& targets = c.withMission ? Village() : none;
    const std::vector<Finding> findings = LinkFindings(script.text, script.chains, 1, targets);
    if (c.finding.empty()) {
        EXPECT_TRUE(findings.empty() || findings[0].text.starts_with("Schnitt nach Aufruf 1: die Kamera springt"));
    } else {
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].text, c.finding);
        EXPECT_EQ(findings[0].fields, std::vector<int>{0});
    }
    const ChainContinuation continuation =
        ContinuePrevious(script.text, script.chains, 1, script.text.calls[1].values, targets);
    EXPECT_EQ(continuation.problem, c.problem);
    EXPECT_EQ(continuation.texts.empty(), !c.problem.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnknownPlaces,
    ::testing::Values(
        UnknownCase{"TheSameTargetNeedsNoMap", "jeep2", "JEEP2", false, "", ""},
        UnknownCase{"TwoKnownTargets", "Offizier", "wache1", true, "", ""},
        UnknownCase{"OneUnknown", "Jeep2", "Offizier", true,
                    "Schnitt nach Aufruf 1 nicht prüfbar: der Ort von „Jeep2“ ist unbekannt",
                    "Der Ort von „Jeep2“ ist unbekannt."},
        UnknownCase{"BothUnknown", "Jeep2", "_ziel", true,
                    "Schnitt nach Aufruf 1 nicht prüfbar: die Orte von „Jeep2“ und „_ziel“ sind unbekannt",
                    "Die Orte von „Jeep2“ und „_ziel“ sind unbekannt."},
        UnknownCase{"NoMission", "Offizier", "Wache1", false,
                    "Schnitt nach Aufruf 1 nicht prüfbar: die Orte von „Offizier“ und „Wache1“ sind unbekannt",
                    "Die Orte von „Offizier“ und „Wache1“ sind unbekannt."}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverlapCase {
    const char* name;
    std::string wait;    // the lines between the two calls
    const char* length;  // the first call's
    std::string finding;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class Overlaps : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlaps, TheSecondStartsBeforeTheFirstHasEnded) {
    const OverlapCase& c = GetParam();
    const ParameterValues call = StartDefaults({{0, "Offizier"}, {4, c.length}});
    const ChainedScript script = Chained(Line(call) + c.wait + Line(call));
    std::vector<std::string> overlaps;
    for (const std::string& text : Texts(LinkFindings(script.text, script.chains, 1, Village())))
        if (text.starts_with("beginnt")) overlaps.push_back(text);
    EXPECT_EQ(overlaps, c.finding.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.finding});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Overlaps,
    ::testing::Values(OverlapCase{"NoWait", "", "30", "beginnt 30 s vor dem Ende von Aufruf 1"},
                      OverlapCase{"AShorterTime", "~5\n~2.5\n", "30", "beginnt 22.5 s vor dem Ende von Aufruf 1"},
                      OverlapCase{"TheWholeLength", "~30\n", "30", ""}, OverlapCase{"Longer", "~45\n", "30", ""},
                      OverlapCase{"TheEnd", "@Tolvane3End\n", "30", ""},
                      OverlapCase{"AWaitOnlyTheGameKnows", "~_pause\n", "30", ""},
                      OverlapCase{"ALengthThatIsNoNumber", "", "_lang", ""}, OverlapCase{"NoLength", "", "0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContinuePrevious, SaysWhyItCannot) {
    const std::string script = Line(StartDefaults({{0, "Offizier"}, {7, "_v"}})) + Line(CallValues("Offizier"));
    const ChainedScript chained = Chained(script);
    const auto problem = [&](std::size_t call) {
        return ContinuePrevious(chained.text, chained.chains, call, chained.text.calls[call].values, Village()).problem;
    };
    EXPECT_EQ(problem(0), "Vor diesem Aufruf läuft in seinem Script kein Aufruf, an den er anschließen könnte.");
    EXPECT_EQ(problem(1),
              "Wo die Kamera am Ende von Aufruf 1 steht, lässt sich nicht berechnen: Feld 7 ist keine Zahl.");
    EXPECT_TRUE(LinkFindings(chained.text, chained.chains, 1, Village()).size() == 1u)
        << "no cut where the end is not known, only the overlap";
}

}  // namespace
