#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/line/command_line.h"
#include "core/line/command_line_import.h"
#include "core/line/text_rules.h"
#include "tests/core/fake_fields.h"

using namespace tolvane3;
using tolvane3::testing::FakeFields;

namespace {

std::string Join(const std::vector<std::string>& items) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "," : "") + items[i];
    return joined;
}

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back("v" + std::to_string(i));
    return items;
}

// The 37 values expected from `items` taken in order, "0" for the missing.
std::vector<std::string> Expected(std::vector<std::string> items) {
    items.resize(ParameterCount, "0");
    if (items[31] == "0") items[31] = "0.700";
    return items;
}

struct ImportCase {
    const char* name;
    std::string input;
    ImportOutcome outcome;
    std::vector<std::string> values;
};

std::vector<ImportCase> ImportCases() {
    const std::string exec = "] exec \"Tolvane3.sqs\"";
    auto with_sublist = Numbered(37);
    with_sublist[3] = "[1";
    return {
        {"ThreeItemsWithBlanks", "[ a , b ,c ] exec \"Tolvane3.sqs\";", ImportOutcome::TooFew,
         Expected({"a", "b", "c"})},
        {"ExactOtherScript", "[" + Join(Numbered(37)) + "] exec \"Other.sqs\"", ImportOutcome::Exact,
         Expected(Numbered(37))},
        {"FortyItems", "[" + Join(Numbered(40)) + exec, ImportOutcome::TooMany, Expected(Numbered(37))},
        {"EmptyBrackets", "[] exec \"Tolvane3.sqs\";", ImportOutcome::TooFew, Expected({""})},
        {"NoOpeningBracket", "x, y] exec", ImportOutcome::TooFew, Expected({"x", "y"})},
        {"SubListEndsTheList", "[v0,v1,v2,[1,2,3],v4]", ImportOutcome::TooFew,
         Expected({"v0", "v1", "v2", "[1", "2", "3"})},
        {"TabsStayBlanksVanish", "[\ta\t,   ,c]", ImportOutcome::TooFew, Expected({"\ta\t", "", "c"})},
        {"TrailingCommaMakes38", "[" + Join(Numbered(37)) + ",]", ImportOutcome::TooMany, Expected(Numbered(37))},
        {"StartZoomZeroArrives",
         "[" + Join([] {
             auto v = Numbered(37);
             v[31] = " 0 ";
             return v;
         }()) +
             exec,
         ImportOutcome::Exact,
         [] {
             auto v = Numbered(37);
             v[31] = "0.700";
             return v;
         }()},
        {"SecondListIgnored", "[a,b] exec [c,d,e]", ImportOutcome::TooFew, Expected({"a", "b"})},
        {"Umlauts", "[Gel\xC3\xA4ndewagen,12\xC2\xB0]", ImportOutcome::TooFew,
         Expected({"Gel\xC3\xA4ndewagen", "12\xC2\xB0"})},
    };
}

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class ImportTable : public ::testing::TestWithParam<ImportCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ImportTable, ::testing::ValuesIn(ImportCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_P(ImportTable, GivesTheOutcomeAndThe37Values) {
    const ImportCase& c = GetParam();
    FakeFields ui;
    std::vector<ImportOutcome> notices;
    std::vector<std::string> values_at_notice;
    const auto outcome = ImportCommandLine(ui.set, c.input, [&](ImportOutcome o) {
        notices.push_back(o);
        values_at_notice.assign(ui.fields.begin(), ui.fields.end());
    });

    EXPECT_EQ(outcome, c.outcome);
    if (c.outcome == ImportOutcome::Exact) {
        EXPECT_TRUE(notices.empty());
    } else {
        ASSERT_EQ(notices, std::vector<ImportOutcome>{c.outcome});
        for (int i = 0; i < ParameterCount; ++i)
            EXPECT_EQ(values_at_notice[i], ParameterTable[i].startDefault) << "the notice comes before any change";
    }
    for (int i = 0; i < ParameterCount; ++i) EXPECT_EQ(ui.set.Value(i), c.values[i]) << "index " << i;
    ui.ExpectFieldsAgreeWithValues();
    EXPECT_EQ(ui.box, ComposeCommandLine(ui.set.Values()));
}

TEST(Import, WithoutAListNothingChanges) {
    for (const std::string input : {"", "   ", "a,b,c", "[a,b,c", "a]b[c]", "]["}) {
        FakeFields ui;
        ui.Type(4, "");
        ui.box = input;
        const auto fields = ui.fields;
        const int builds = ui.builds;
        std::vector<ImportOutcome> notices;
        EXPECT_EQ(ImportCommandLine(ui.set, input, [&](ImportOutcome o) { notices.push_back(o); }),
                  ImportOutcome::NoList)
            << '"' << input << '"';
        EXPECT_EQ(notices, std::vector<ImportOutcome>{ImportOutcome::NoList});
        EXPECT_EQ(ui.fields, fields);
        EXPECT_EQ(ui.set.Value(4), "");
        EXPECT_EQ(ui.builds, builds);
        EXPECT_EQ(ui.box, input);
    }
}

TEST(Import, EveryNoticeHasItsGermanText) {
    EXPECT_EQ(NoticeText(ImportOutcome::TooMany),
              "Du hast mehr als 37 Parameter in die Zeile eingegeben. \xC3\x9C"
              "berschüssige Zahlen werden gelöscht.");
    EXPECT_EQ(NoticeText(ImportOutcome::TooFew),
              "Du hast weniger als 37 Parameter in die Zeile eingegeben. Fehlende Zahlen werden aufgefüllt.");
    EXPECT_EQ(NoticeText(ImportOutcome::NoList),
              "Die Zeile enthält keine Parameterliste in eckigen Klammern. Es wurde nichts importiert.");
    EXPECT_EQ(NoticeText(ImportOutcome::Exact), "");
}

// Random lines of every shape: the import must always leave a sound state,
// and a built line must always come back unchanged.
TEST(Import, RandomLinesLeaveASoundStateAndBuiltLinesRoundTrip) {
    const unsigned seed = 20261216;
    std::mt19937 random(seed);
    const std::vector<std::string> pieces = {"[", "]",     ",", ",",    ",",        " ",        "  ",           "\t",
                                             "0", "0.700", "x", "Jeep", "\xC3\xA4", "\xC2\xB0", "\xE2\x82\xAC", "\"",
                                             ";", "exec"};
    auto random_text = [&](std::size_t max_length) {
        std::string text;
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, max_length)(random);
        while (text.size() < length) text += pieces[random() % pieces.size()];
        return text;
    };

    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        FakeFields ui(round % 2 == 1);
        const std::string input = random_text(round % 50 == 0 ? 64 * 1024 : 200);
        EXPECT_NO_THROW(ImportCommandLine(ui.set, input, [](ImportOutcome) {}));
        for (int i = 0; i < ParameterCount; ++i) {
            const auto& value = ui.set.Value(i);
            EXPECT_TRUE(value.empty() || (value.front() != ' ' && value.back() != ' ')) << "index " << i;
        }
        EXPECT_NE(ui.set.Value(31), "0");
        ui.ExpectFieldsAgreeWithValues();

        // Values free of list characters survive a build and an import.
        ParameterValues values;
        for (auto& value : values) {
            value = std::string(Trim(random_text(30)));
            std::erase_if(value, [](char ch) { return ch == ',' || ch == '[' || ch == ']'; });
            value = std::string(Trim(value));
        }
        if (values[31] == "0") values[31] = "0.700";
        FakeFields again;
        EXPECT_EQ(ImportCommandLine(again.set, ComposeCommandLine(values), [](ImportOutcome) {}), ImportOutcome::Exact);
        EXPECT_EQ(again.set.Values(), values);
    }
}
