// The texts of the summary window.
#include "query/summarytext.h"

#include <gtest/gtest.h>

using namespace ondalis;

TEST(SummaryText, EmptyControlsGiveThePrefixesAlone) {
    const SummaryTexts t = summaryTexts({});
    EXPECT_EQ(t.time, "Time ");
    EXPECT_EQ(t.language, "Language ");
    EXPECT_EQ(t.itu, "ITU ");
    EXPECT_EQ(t.classLimit, "Class 1");  // the first "Class limit" entry
    EXPECT_EQ(t.mostProbable, "Most probable ");
    EXPECT_EQ(t.name, "Name ");
    EXPECT_EQ(t.band, "Band  (  -  )");
    EXPECT_EQ(t.locked, "Locked ");
}

TEST(SummaryText, ControlsAndTickedBoxes) {
    SummaryInput in;
    in.time = "14:05:09";
    in.language = "E";
    in.languageDecoded = true;
    in.itu = "G";
    in.ituDecoded = true;
    in.classLimit = 5;
    in.mostProbable = true;
    in.name = "BBC";
    in.band = "49 mb";
    in.low = "5900";
    in.high = "6200";
    in.locked = true;
    const SummaryTexts t = summaryTexts(in);
    EXPECT_EQ(t.time, "Time 14:05:09");
    EXPECT_EQ(t.language, "Language E  Selected");
    EXPECT_EQ(t.itu, "ITU G  Selected");
    EXPECT_EQ(t.classLimit, "Class 5");
    EXPECT_EQ(t.mostProbable, "Most probable   Selected");
    EXPECT_EQ(t.name, "Name BBC");
    EXPECT_EQ(t.band, "Band 49 mb ( 5900 - 6200 )");
    EXPECT_EQ(t.locked, "Locked   Selected");
}
