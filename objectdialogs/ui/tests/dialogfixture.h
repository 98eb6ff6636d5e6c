#pragma once
// The fixture the object dialog tests share: metric units while a test runs,
// a colour scheme, a document and a message sink that records what is shown;
// and what the tests of the roof-plan hosts (houses, buildings) build their
// hosts with.

#include "core/colorsetting.h"
#include "core/tests/recordingsink.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ObjectDialogTest {

class TDialogFixture : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // The texts of the messages shown so far.
    std::vector<std::string> MessageTexts() const { return messages_.Texts(); }

    TRecordingSink messages_;
    TColorSetting colors_;
    Tkage doc_;
};

// One roof of width x depth metres from the plan's origin added to the host's
// roof plan; the host is rebuilt from its plan (false when it cannot be).
template <class THost> bool AddRectangularRoof(THost& host, double width, double depth) {
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> outline = {{0, 0}, {0, depth}, {width, depth}, {width, 0}, {0, 0}};
    roof->SetOutline(outline);
    host.Plan.AddItem(std::move(roof));
    return host.MakeFromRoofPlan();
}

} // namespace ObjectDialogTest
