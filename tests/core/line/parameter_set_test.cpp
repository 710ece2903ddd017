#include <gtest/gtest.h>

#include "core/line/parameter_set.h"
#include "tests/core/fake_fields.h"

using namespace tolvane3;
using tolvane3::testing::FakeFields;

// Every rule must hold whether the owner's fields report program writes back
// as changes (like real text fields) or not.
class ParameterSetTest : public ::testing::TestWithParam<bool> {
protected:
    FakeFields ui{GetParam()};
    ParameterSet& set = ui.set;

    std::string Item(int index) const {
        // The command line's items, counted between the commas.
        std::size_t pos = 1;
        for (int i = 0; i < index; ++i) pos = ui.box.find(',', pos) + 1;
        const auto end = ui.box.find_first_of(",]", pos);
        return ui.box.substr(pos, end - pos);
    }
};

INSTANTIATE_TEST_SUITE_P(Owner, ParameterSetTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EchoingFields" : "SilentFields"; });

TEST_P(ParameterSetTest, StartsWithTheStartDefaults) {
    for (int i = 0; i < ParameterCount; ++i) EXPECT_EQ(set.Value(i), ParameterTable[i].startDefault);
    set.LoadStartDefaults();
    EXPECT_EQ(ui.builds, 0) << "loading the defaults builds no line";
    ui.ExpectFieldsAgreeWithValues();
}

TEST_P(ParameterSetTest, BlanksAtEitherEndVanishAtOnce) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"5 ", "5"},
        {" 5", "5"},
        {"  a b  ", "a b"},
        {"   ", ""},
        {"\t5 ", "\t5"},
        {"\xC3\xA4 ", "\xC3\xA4"},
        {"\xC2\xB0", "\xC2\xB0"},
    };
    for (const auto& c : cases) {
        ui.Type(3, c.typed);
        EXPECT_EQ(set.Value(3), c.stored) << '"' << c.typed << '"';
        EXPECT_EQ(ui.fields[3], c.stored) << '"' << c.typed << '"';
        EXPECT_EQ(Item(3), c.stored) << '"' << c.typed << '"';
    }
}

TEST_P(ParameterSetTest, StartZoomOfZeroBecomesDefaultEvenWhenTrimmedTo) {
    for (const char* typed : {"0", "0 ", " 0", "  0  "}) {
        ui.Type(31, "");
        ui.Type(31, typed);
        EXPECT_EQ(set.Value(31), "0.700") << '"' << typed << '"';
        EXPECT_EQ(ui.fields[31], "0.700") << '"' << typed << '"';
        EXPECT_EQ(Item(31), "0.700") << '"' << typed << '"';
    }
}

TEST_P(ParameterSetTest, DeletingTheStartZoomSnapsBackAtZero) {
    const char* steps[] = {"0.70", "0.7", "0.", "0"};
    for (const char* step : steps) ui.Type(31, step);
    EXPECT_EQ(ui.fields[31], "0.700");
    EXPECT_EQ(Item(31), "0.700");
    ui.Type(31, "");
    EXPECT_EQ(Item(31), "") << "an empty start zoom is left alone";
}

TEST_P(ParameterSetTest, OnlyTheExactTextZeroTriggersTheStartZoomRule) {
    for (const char* typed : {"0.0", "00", "-0", "0.5", "\t0"}) {
        ui.Type(31, typed);
        EXPECT_EQ(Item(31), typed);
    }
    ui.Type(30, "0");
    EXPECT_EQ(Item(30), "0") << "the rule belongs to the start zoom alone";
}

TEST_P(ParameterSetTest, WritingTheTextAFieldHoldsIsNoChange) {
    ui.Type(5, "7");
    const int builds = ui.builds;
    set.SetText(5, "7");
    EXPECT_EQ(ui.builds, builds);
}

TEST_P(ParameterSetTest, FillEmptyFieldsFillsBlankOnlyTextsAndNothingElse) {
    ui.Type(0, "");
    ui.Type(7, "   ");
    ui.Type(31, "");
    ui.Type(12, "\t");
    EXPECT_EQ(Item(7), "") << "an empty field leaves two commas in a row";

    set.FillEmptyFields();
    EXPECT_EQ(ui.fields[0], "Vehicle");
    EXPECT_EQ(ui.fields[7], "0");
    EXPECT_EQ(ui.fields[31], "0.700");
    EXPECT_EQ(ui.fields[12], "\t") << "a tab is not blank";
    EXPECT_EQ(Item(12), "\t");
    EXPECT_EQ(Item(0), "Vehicle");
    ui.ExpectFieldsAgreeWithValues();
}

TEST_P(ParameterSetTest, FillEmptyFieldsWithoutEmptyFieldsLeavesTheBoxAlone) {
    ui.box = "pasted by hand";
    const int builds = ui.builds;
    set.FillEmptyFields();
    EXPECT_EQ(ui.builds, builds);
    EXPECT_EQ(ui.box, "pasted by hand");
}

TEST_P(ParameterSetTest, ResetWritesVehicleZerosAndTheStartZoom) {
    set.ResetParameters();
    for (int i = 0; i < ParameterCount; ++i) {
        const char* expected = i == 0 ? "Vehicle" : i == 31 ? "0.700" : "0";
        EXPECT_EQ(set.Value(i), expected) << "index " << i;
        EXPECT_EQ(Item(i), expected) << "index " << i;
    }
    ui.ExpectFieldsAgreeWithValues();
}

// Putting back stored values: exactly as stored (no trimming, an empty value
// stays empty), the fields told, and one line built for all of them.
TEST_P(ParameterSetTest, PutBackBringsStoredValuesBackAndBuildsOnce) {
    const std::string before = ui.box;
    set.ResetParameters();
    const int builds = ui.builds;
    set.PutBack({{0, "Jeep"}, {7, ""}, {31, "0.700"}, {12, "\t1"}});
    EXPECT_EQ(ui.builds, builds + 1);
    EXPECT_EQ(set.Value(0), "Jeep");
    EXPECT_EQ(set.Value(7), "");
    EXPECT_EQ(set.Value(12), "\t1");
    EXPECT_EQ(Item(7), "");
    ui.ExpectFieldsAgreeWithValues();
    EXPECT_NE(ui.box, before);
}
