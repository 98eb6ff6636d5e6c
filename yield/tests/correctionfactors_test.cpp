/*
 * Drives the editing of five loss factors through TCorrectionFactors, which works on its own copy
 * and writes to one of two sets when OK is called. The first constructor argument picks that set:
 * true for the user's, false for the document's.
 */
#include "yield/correctionfactors.h"

#include <gtest/gtest.h>

namespace yield_correctionfactors_test_file {

TEST(CorrectionFactors, RangesAndExit) {
    TLossFactor user, doc;
    TCorrectionFactors c(false, user, doc);
    EXPECT_EQ(c.Text(1), "1.000");
    EXPECT_EQ(c.Text(2), "0.950");
    for (int position = 1; position <= TCorrectionFactors::kFactors; ++position) {
        // Position 3 must stay above 0, while the others accept 0; 3 is the upper limit for each.
        const bool irrEffect = position == 3;
        EXPECT_EQ(TCorrectionFactors::Typing(position, "0"), !irrEffect) << position;
        EXPECT_TRUE(TCorrectionFactors::Typing(position, "3"));
        EXPECT_FALSE(TCorrectionFactors::Typing(position, "3.001"));
        // Refused text brings back the last accepted value, so after "0" the text "3.001" shows
        // 0.000, but position 3 still shows its starting value.
        const std::string before = c.Text(position);
        EXPECT_EQ(c.Exit(position, "0"), irrEffect ? before : "0.000");
        EXPECT_EQ(c.Exit(position, "3.001"), irrEffect ? before : "0.000");
        EXPECT_EQ(c.Exit(position, "3"), "3.000");
        EXPECT_EQ(c.Exit(position, "abc"), "3.000");
    }
    EXPECT_EQ(c.Exit(3, "0.001"), "0.001");
}

TEST(CorrectionFactors, OkWritesTheEditedSetOnly) {
    TLossFactor user, doc;
    user.OtherAc.SetAnnual(0.8);
    {
        TCorrectionFactors c(false, user, doc);
        c.Exit(4, "0.5");
        // Destroyed without OK: nothing written.
    }
    EXPECT_EQ(doc.OtherDc.annualValue, 1.0);
    TCorrectionFactors c(false, user, doc);
    // Copies the user's factors into the edit; doc changes at OK.
    c.TakeUser();
    EXPECT_EQ(c.Text(5), "0.800");
    c.SetAnnual(1, false);
    c.Factor(1).monthly[2] = 0.7;
    c.OK();
    EXPECT_FALSE(doc.AnnualIrrVar.annual);
    EXPECT_EQ(doc.AnnualIrrVar.monthly[2], 0.7);
    EXPECT_EQ(doc.OtherAc.annualValue, 0.8);
    EXPECT_EQ(user.AnnualIrrVar.monthly[2], 1.0);

    TCorrectionFactors s(true, user, doc);
    EXPECT_EQ(s.Text(5), "0.800");
    s.Defaults();
    EXPECT_TRUE(s.Annual(1));
    EXPECT_EQ(s.Text(2), "0.950");
    s.OK();
    EXPECT_EQ(user.OtherAc.annualValue, 1.0);
    EXPECT_EQ(doc.OtherAc.annualValue, 0.8);
}

}  // namespace yield_correctionfactors_test_file
