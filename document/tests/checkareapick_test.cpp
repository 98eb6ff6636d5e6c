/*
 * Turns a picked wall face into a check area on the object that carries it. MakeAreaOnFace builds
 * and names the area, and EditCheckAreaOnFace shows it in the dialog and then stores or drops it
 * according to the dialog's result. The dialog is a callback, so the tests choose that result
 * themselves: 2 drops the area, 1 stores it, and 82 stores it and leaves the picking mode on.
 */
#include "document/checkareapick.h"

#include "core/colorsetting.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <memory>

namespace document_checkareapick_test_file {

namespace {

// A document with one building named "B"; its first wall face.
class CheckAreaPicking : public ::testing::Test {
protected:
    void SetUp() override {
        auto building = std::make_unique<Tbuild>();
        building->SetDefaultShape();
        building->Name = "B";
        doc.GetCadManager().Add(building.release());
        // The list is read through a const pointer, but building the plates changes the object.
        Tbuild* host = const_cast<Tbuild*>(doc.GetCadManager().Buildings[0]);
        host->MakePlates(0, &colors);
        for (int i = 0; i < host->PlateCount; ++i) {
            const Tplate& plate = host->Plates[static_cast<std::size_t>(i)];
            // Skips plates that could not carry an area: fewer than three points, or no extent.
            if (plate.GetPointCount() >= 3 && plate.GetArea() > 0.0) {
                // A copy keeps the face usable after the building in the document is changed or
                // replaced.
                face.CopyFrom(plate);
                break;
            }
        }
        ASSERT_GE(face.GetPointCount(), 3);
    }
    // Looks the building up afresh on each call, because an edit may put another object at index
    // 0. Do not hold the reference across edits.
    const Tbuttai& Host() { return *doc.GetCadManager().Buildings[0]; }

    Tkage doc;
    TColorSetting colors;
    Tplate face;
};

TEST_F(CheckAreaPicking, AFaceMakesAnAreaNamedAfterItsHost) {
    Thansha_moni area;
    ASSERT_TRUE(CheckAreaPick::MakeAreaOnFace(doc, Host(), face, &colors, {}, area));
    EXPECT_EQ(area.Name, "B_01");
    EXPECT_EQ(area.HostKind, CAD_BUILDING);
    EXPECT_EQ(area.HostIndex, 0);
    EXPECT_EQ(area.CheckOutline.size(), static_cast<std::size_t>(face.GetPointCount()));
    EXPECT_EQ(area.ColorMain, colors.ReflectArea);

    Thansha_moni next;
    // The existing areas are passed in, and the number follows from them: with B_01 taken, the
    // next is B_02.
    ASSERT_TRUE(CheckAreaPick::MakeAreaOnFace(doc, Host(), face, &colors, {area}, next));
    EXPECT_EQ(next.Name, "B_02");

    // Nothing from a face without area, nor from an object that is no host.
    Tplate line;
    line.SetPoints({{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(CheckAreaPick::MakeAreaOnFace(doc, Host(), line, &colors, {}, next));
    TTree tree;
    tree.SetDefaultShape();
    EXPECT_FALSE(CheckAreaPick::IsCheckAreaHost(tree.GetCadType()));
    EXPECT_FALSE(CheckAreaPick::MakeAreaOnFace(doc, tree, face, &colors, {}, next));
    // The right type is not enough: this building is not in the document, so it has no index to
    // refer to.
    Tbuild stranger;
    stranger.SetDefaultShape();
    EXPECT_FALSE(CheckAreaPick::MakeAreaOnFace(doc, stranger, face, &colors, {}, next));
}

TEST_F(CheckAreaPicking, ThePickedAreaOpensInTheDialogAndOkGivesItToTheHost) {
    int result = 2;
    int shown = -1;
    std::size_t listed = 0;
    // The callback captures by reference and reads result when it is called, so assigning result
    // later changes the outcome of the next dialog.
    doc.Dialogs.CheckAreaDialog = [&](TCheckAreaDialogArgs& args) {
        shown = args.Document.GetCheckAreaIndex();
        listed = args.Areas.size();
        // Picking was switched on before the call, yet it has to be off while the dialog is open.
        EXPECT_FALSE(args.Document.IsCheckAreaPicking());
        return result;
    };
    doc.SetCheckAreaPicking(true);
    EXPECT_EQ(CheckAreaPick::EditCheckAreaOnFace(doc, Host(), face, &colors), 2);
    EXPECT_EQ(shown, 0);
    // The new area is already in the dialog's list, although the host has none stored yet.
    EXPECT_EQ(listed, 1u);
    EXPECT_TRUE(doc.GetCadManager().Buildings[0]->Monitors.empty());  // Cancel drops it
    EXPECT_FALSE(doc.IsCheckAreaPicking());

    result = 1;
    const std::size_t steps = doc.GetUndoCount();
    EXPECT_EQ(CheckAreaPick::EditCheckAreaOnFace(doc, Host(), face, &colors), 1);
    ASSERT_EQ(doc.GetCadManager().Buildings[0]->Monitors.size(), 1u);
    EXPECT_EQ(doc.GetCadManager().Buildings[0]->Monitors[0].Name, "B_01");
    // Storing the area is a single undo step.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    // Add again: the area after the first, and the picking stays on for the next.
    result = 82;
    EXPECT_EQ(CheckAreaPick::EditCheckAreaOnFace(doc, Host(), face, &colors), 82);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.GetCadManager().Buildings[0]->Monitors.size(), 2u);
    EXPECT_TRUE(doc.IsCheckAreaPicking());

    // A full list makes nothing and opens nothing.
    {
        Tbuild full(*doc.GetCadManager().Buildings[0]);
        full.Monitors.resize(CheckAreaPick::kMaxPickedCheckAreas, full.Monitors[0]);
        doc.GetCadManager().ReplaceAt(0, &full);
    }
    // Reset to a value the callback would overwrite, so that an unexpected dialog shows up.
    shown = -1;
    EXPECT_EQ(CheckAreaPick::EditCheckAreaOnFace(doc, Host(), face, &colors), 0);
    EXPECT_EQ(shown, -1);
}

} // namespace

} // namespace document_checkareapick_test_file
