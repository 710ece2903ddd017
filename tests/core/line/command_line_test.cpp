#include <gtest/gtest.h>

#include "core/line/command_line.h"
#include "core/line/parameter_set.h"

using namespace tolvane3;

TEST(CommandLine, StartDefaultsGiveTheKnownLine) {
    ParameterSet set;
    EXPECT_EQ(set.BuildCommandLine(),
              "[Jeep,20,1.5,-30,30,0,10,0,3,15,20,3,0,5,15,-15,20,15,25,20,0,20,25,0,0.5,25,30,0.5,1.2,"
              "20,30,0.700,0.300,0,0,0.300,1.000] exec \"Tolvane3.sqs\"");
}

TEST(CommandLine, ValuesStandAsTheyAreWithoutQuotingOrTrimming) {
    ParameterValues values;
    values.fill("");
    values[0] = "Jeep 2";
    values[1] = "\"a\",b";
    values[2] = "\xC3\xA4\t\xC2\xB0";
    values[36] = "]";
    EXPECT_EQ(ComposeCommandLine(values),
              "[Jeep 2,\"a\",b,\xC3\xA4\t\xC2\xB0" + std::string(34, ',') + "]] exec \"Tolvane3.sqs\"");
}

TEST(CommandLine, AllEmptyValuesGiveThirtySixCommas) {
    ParameterValues values;
    values.fill("");
    EXPECT_EQ(ComposeCommandLine(values), "[" + std::string(36, ',') + "] exec \"Tolvane3.sqs\"");
}
