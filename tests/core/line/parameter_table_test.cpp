#include <gtest/gtest.h>

#include <set>

#include "core/line/parameter_table.h"

using namespace tolvane3;

TEST(ParameterTable, GroupsCoverEveryIndexOnceInOrder) {
    int next = 0;
    for (int g = 0; g < GroupCount; ++g) {
        const auto& group = ParameterGroups[g];
        EXPECT_EQ(group.first, next) << "group " << g;
        EXPECT_EQ(group.last - group.first + 1, g == 0 ? 5 : 4) << "group " << g;
        for (int i = group.first; i <= group.last; ++i) EXPECT_EQ(ParameterTable[i].group, g) << "index " << i;
        next = group.last + 1;
    }
    EXPECT_EQ(next, ParameterCount);
    EXPECT_EQ(ParameterGroups[7].heading, " Zoom 1");
    EXPECT_EQ(ParameterGroups[8].heading, " Zoom 2");
}

TEST(ParameterTable, ExactlyTheNineBasicSettingsAreFlagged) {
    std::set<int> basic;
    for (int i = 0; i < ParameterCount; ++i)
        if (ParameterTable[i].basic) basic.insert(i);
    EXPECT_EQ(basic, (std::set<int>{0, 1, 2, 3, 4, 7, 15, 23, 31}));
}

TEST(ParameterTable, FirstRowOfEachMovementGroupLeavesItsDescriptionOpen) {
    for (int g = 1; g < GroupCount; ++g) {
        const auto expected = g <= 6 ? "Zeitpunkt des Beginns der" : "Zeitpunkt des Beginns des";
        EXPECT_EQ(ParameterTable[ParameterGroups[g].first].description, expected) << "group " << g;
    }
}

TEST(ParameterTable, TextsKeepTheirExactSpelling) {
    EXPECT_EQ(ParameterTable[31].startDefault, "0.700");
    EXPECT_EQ(ParameterTable[36].startDefault, "1.000");
    EXPECT_EQ(ParameterTable[15].nameLabel, "A-Winkelgeschwindigkeit (in \xC2\xB0/s):");
    EXPECT_EQ(ParameterTable[19].description, "Winkelgeschwindigkeit zu Beginn der Drehungänderung 2");
    EXPECT_EQ(ParameterTable[18].description, "Zeitpunkt des Endes der Drehungsänderung 2");
    for (const auto& entry : ParameterTable) EXPECT_EQ(entry.nameLabel.back(), ':');
}
