/*
 * Runs the document's dialog entry points without a window. A test puts a lambda into a slot of
 * Dialogs, calls an Edit or Run method, and then checks the returned code, the undo count and
 * names, and the data left in the document. The lambda plays the user: it changes the document
 * through args.Document or a working copy held in the args, then returns kOk or kCancel. OK has to
 * leave one named undo step, while Cancel has to leave the data and the step count as they were
 * before the call. Tests that care about messages declare a TRecordingSink before the document and
 * read back what was shown.
 */
#include "document/kage.h"

#include "core/tests/recordingsink.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/tree.h"

#include <gtest/gtest.h>

namespace document_kagedialogs_test_file {

namespace {

// The lambdas return these codes and the entry points hand them back unchanged: 1 keeps the edits,
// 2 takes them back.
constexpr int kOk = 1;
constexpr int kCancel = 2;

// The panel is a local that is gone on return, so the tests rely on the document keeping an object
// of its own. The add is itself recorded in the history, which is why callers read the undo count
// after it and compare with that.
void AddPanel(Tkage& doc, int columns, int rows) {
    Tpanel p;
    p.ModuleNumberHorizontal = columns;
    p.ModuleNumberVertical = rows;
    doc.AddObject(&p);
}

// Gives write access to the stored panel and so goes round SetObject. The tests use it to change
// cells in place, as a dialog might. The index must name an existing panel, since the pointer is
// dereferenced unchecked.
Tpanel& PanelOf(Tkage& doc, unsigned i) {
    return const_cast<Tpanel&>(*doc.GetPanel(i));
}

TEST(KageDialogs, NoArrayAndACancelledPromptGiveCancelWithoutAStep) {
    TRecordingSink sink;
    Tkage doc;
    int prompts = 0;
    bool shown = false;
    // There is no array at index 0, so the entry asks for the name of a new one first. The empty
    // string stands for a cancelled prompt, and PanelDialog must then not open.
    doc.Dialogs.NamePrompt = [&](TObjectDialogKind kind, const Tkage&) {
        EXPECT_EQ(kind, TObjectDialogKind::Panel);
        ++prompts;
        return std::string();
    };
    doc.Dialogs.PanelDialog = [&](TObjectDialogArgs&) {
        shown = true;
        return kOk;
    };
    EXPECT_EQ(doc.EditPanel(0, nullptr, nullptr), kCancel);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    // An empty redo list matters as well: a group opened and then undone could leave something to
    // redo.
    EXPECT_EQ(doc.GetRedoCount(), 0u);
    EXPECT_TRUE(sink.Shown().empty());
}

TEST(KageDialogs, ANamedNewObjectOpensTheDialogWithItsName) {
    Tkage doc;
    doc.Dialogs.NamePrompt = [](TObjectDialogKind, const Tkage&) { return std::string("Oak"); };
    std::string named;
    // The prompted name arrives in args.NewName, and the dialog itself adds the object under it.
    // The document is empty before the call, so the add shows up as exactly one step.
    doc.Dialogs.TreeDialog = [&](TObjectDialogArgs& args) {
        named = args.NewName;
        TTree tree;
        tree.Name = args.NewName;
        args.Document.AddObject(&tree);
        return kOk;
    };
    EXPECT_EQ(doc.EditTree(0, nullptr), kOk);
    EXPECT_EQ(named, "Oak");
    ASSERT_EQ(doc.GetUndoCount(), 1u);
    // The step name is the edit prefix followed by the text for the kind of object; front() is the
    // newest step.
    EXPECT_EQ(doc.GetUndoNames().front(), "[編集]Tree");
}

TEST(KageDialogs, OkAfterTwoChangesLeavesOneNamedStepThatUndoesBoth) {
    Tkage doc;
    AddPanel(doc, 2, 2);
    AddPanel(doc, 3, 1);
    const std::size_t before = doc.GetUndoCount();
    doc.Dialogs.PanelDialog = [](TObjectDialogArgs& args) {
        // Index 1 names an existing array, so there is no new name and no NamePrompt is set up.
        EXPECT_TRUE(args.NewName.empty());
        EXPECT_EQ(args.Index, 1);
        EXPECT_EQ(args.Document.GetEditedIndex(TObjectDialogKind::Panel), 1);
        // Two separate SetObject calls, tilt 0 to 10 and 10 to 20, have to merge into the one step
        // of the dialog. A single undo must then give 0, not the 10 in between.
        for (double tilt : {10.0, 20.0}) {
            Tpanel copy(*args.Document.GetPanel(1));
            copy.Tilt = tilt;
            args.Document.SetObject(1, &copy);
        }
        return kOk;
    };
    EXPECT_EQ(doc.EditPanel(1, nullptr, nullptr), kOk);
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
    EXPECT_EQ(doc.GetUndoNames().front(), "[編集]PV array");
    EXPECT_EQ(doc.GetPanel(1)->Tilt, 20.0);
    doc.Undo(1);
    EXPECT_EQ(doc.GetPanel(1)->Tilt, 0.0);
    EXPECT_EQ(doc.GetUndoCount(), before);
}

// Two kinds of change have to be taken back here. The cells are written straight into the stored
// panels, while the tree goes through AddObject. Both arrays are changed although the dialog is
// for a house, so restoring a single array would not be enough.
TEST(KageDialogs, HouseCancelRestoresTheCellsOfEveryArray) {
    Tkage doc;
    AddPanel(doc, 2, 2);
    AddPanel(doc, 1, 3);
    doc.Dialogs.NamePrompt = [](TObjectDialogKind, const Tkage&) {
        return std::string("House-001");
    };
    doc.Dialogs.HouseDialog = [](TObjectDialogArgs& args) {
        for (unsigned i = 0; i < 2; ++i) {
            Tpanel& p = PanelOf(args.Document, i);
            p.Cell(0).StringIndex = 4;
            p.Cell(0).StringPosition = 2;
        }
        TTree tree;
        args.Document.AddObject(&tree);
        return kCancel;
    };
    const std::size_t before = doc.GetUndoCount();
    EXPECT_EQ(doc.EditHouse(0, nullptr, nullptr), kCancel);
    for (unsigned i = 0; i < 2; ++i) {
        // -1 is the value of a cell that belongs to no string; the dialog had written string 4,
        // position 2.
        EXPECT_EQ(doc.GetPanel(i)->Cell(0).StringIndex, -1) << i;
        EXPECT_EQ(doc.GetPanel(i)->Cell(0).StringPosition, -1) << i;
    }
    EXPECT_EQ(doc.GetTreeCount(), 0u);
    EXPECT_EQ(doc.GetUndoCount(), before);
}

TEST(KageDialogs, AzimuthCancelLeavesNoStepOkOneNamedByTheCaption) {
    Tkage doc;
    // Captured by reference, so the same lambda answers Cancel on the first call and OK on the
    // second.
    int answer = kCancel;
    doc.Dialogs.AzimuthDialog = [&](TAzimuthDialogArgs& args) {
        // Holds on both calls: the 15.0 written during the cancelled run must not reach the
        // document, or the second run would start from 15.
        EXPECT_EQ(args.Azimuth, 0.0);
        args.Azimuth = 15.0;
        args.Caption = "方位設定";
        return answer;
    };
    EXPECT_EQ(doc.EditAzimuth(), kCancel);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    EXPECT_EQ(doc.GetAzimuth(), 0.0);

    answer = kOk;
    EXPECT_EQ(doc.EditAzimuth(), kOk);
    ASSERT_EQ(doc.GetUndoCount(), 1u);
    // The caption the dialog wrote into its args becomes the step name, behind the edit prefix.
    EXPECT_EQ(doc.GetUndoNames().front(), "[編集]方位設定");
    EXPECT_EQ(doc.GetAzimuth(), 15.0);
    doc.Undo(1);
    EXPECT_EQ(doc.GetAzimuth(), 0.0);
}

TEST(KageDialogs, CircuitOkCopiesEveryCellBackAsOneStep) {
    Tkage doc;
    AddPanel(doc, 2, 2);
    const std::size_t before = doc.GetUndoCount();
    int answer = kCancel;
    doc.Dialogs.CircuitDialog = [&](TCircuitDialogArgs& args) {
        // One entry per array, and the document has one. In the 2 by 2 grid the last module is
        // cell 3 = 1 * 2 + 1, so its zero-based column and row are both 1.
        EXPECT_EQ(args.ArrayCells.size(), 1u);
        // The grid was assigned before the dialog opened.
        EXPECT_EQ(args.ArrayCells[0][3].Column, 1);
        EXPECT_EQ(args.ArrayCells[0][3].Row, 1);
        args.ArrayCells[0][1].CircuitIndex = 2;
        // The array uses cells 0 to 3 only, yet this value must come back on OK and vanish on
        // undo. It shows that the whole cell store is copied and not just the cells in use.
        args.ArrayCells[0][399].CircuitIndex = 7; // beyond the module count
        return answer;
    };
    EXPECT_EQ(doc.EditCircuitConfiguration(0), kCancel);
    EXPECT_EQ(doc.GetPanel(0)->Cell(1).CircuitIndex, -1);
    EXPECT_EQ(doc.GetPanel(0)->Cell(399).CircuitIndex, -1);
    // Cancel gives the cells back as they were, the grid too.
    EXPECT_EQ(doc.GetPanel(0)->Cell(3).Row, 0);

    EXPECT_EQ(doc.GetUndoCount(), before);

    answer = kOk;
    EXPECT_EQ(doc.EditCircuitConfiguration(0), kOk);
    EXPECT_EQ(doc.GetPanel(0)->Cell(1).CircuitIndex, 2);
    EXPECT_EQ(doc.GetPanel(0)->Cell(399).CircuitIndex, 7);
    EXPECT_EQ(doc.GetPanel(0)->Cell(3).Row, 1);
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
    // The step holds the grid with the wiring.
    doc.Undo(1);
    EXPECT_EQ(doc.GetPanel(0)->Cell(1).CircuitIndex, -1);
    EXPECT_EQ(doc.GetPanel(0)->Cell(399).CircuitIndex, -1);
    // Row 0 is the value from before the grid was assigned. Undo must give it back together with
    // the wiring, as both belong to one step.
    EXPECT_EQ(doc.GetPanel(0)->Cell(3).Row, 0);
    doc.Redo(1);
    EXPECT_EQ(doc.GetPanel(0)->Cell(1).CircuitIndex, 2);
    EXPECT_EQ(doc.GetPanel(0)->Cell(399).CircuitIndex, 7);
}

// The undo of adding a wired array gives back the project before the add:
// the array that stays keeps its wiring, and nothing is said. Deleting a
// wired array clears the wiring of the array that stays within its step and
// says so once with the array's name; undo gives the wiring back without a
// word, redo clears it and says so again.
TEST(KageDialogs, ClearedWiringOfAnArrayThatStaysIsToldOnceByName) {
    TRecordingSink sink;
    Tkage doc;
    AddPanel(doc, 2, 1);
    doc.Dialogs.CircuitDialog = [](TCircuitDialogArgs& args) {
        // A 2 by 1 array has two modules. Both go into string 0, at positions 0 and 1. Later
        // checks look at cell 1, whose position 1 differs from the unwired -1.
        for (std::size_t k = 0; k < 2; ++k) {
            args.ArrayCells[0][k].CircuitIndex = 0;
            args.ArrayCells[0][k].StringIndex = 0;
            args.ArrayCells[0][k].StringPosition = static_cast<int32_t>(k);
        }
        return kOk;
    };
    ASSERT_EQ(doc.EditCircuitConfiguration(0), kOk);
    // The copy constructor takes the wiring along, so the second array is wired as soon as it is
    // added. It gets its own name and is moved to x = 20.
    Tpanel wired(*doc.GetPanel(0));
    wired.Name = "copy";
    wired.SetPosition(TPoint3{20.0, 0.0, 0.0});
    doc.AddObject(&wired);
    ASSERT_EQ(doc.GetPanelCount(), 2u);
    ASSERT_TRUE(doc.GetPanel(1)->HasWiredModules());
    EXPECT_TRUE(sink.Texts().empty());

    doc.Undo(1);
    ASSERT_EQ(doc.GetPanelCount(), 1u);
    EXPECT_EQ(doc.GetPanel(0)->Cell(1).StringPosition, 1);
    EXPECT_TRUE(sink.Texts().empty());
    // Redo of the add must bring back the wired copy without touching the first array or showing a
    // message.
    doc.Redo(1);
    ASSERT_EQ(doc.GetPanelCount(), 2u);
    EXPECT_EQ(doc.GetPanel(0)->Cell(1).StringPosition, 1);
    EXPECT_EQ(doc.GetPanel(1)->Cell(1).StringPosition, 1);
    EXPECT_TRUE(sink.Texts().empty());

    // Renamed in place, so that the message can be checked for the name of the array that stays
    // rather than that of the deleted one.
    PanelOf(doc, 0).Name = "stays";
    const std::string stays = "stays";
    // Built from the same localised template the program holds, so the check does not depend on
    // the wording or the language.
    const std::string told = Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Undo.WiringCleared, stays);
    doc.DeleteObject(CAD_PANEL, 1);
    ASSERT_EQ(doc.GetPanelCount(), 1u);
    EXPECT_FALSE(doc.GetPanel(0)->HasWiredModules());
    // Exactly one message for the delete, although two cells lost their wiring.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{told});
    doc.Undo(1);
    EXPECT_EQ(doc.GetPanel(0)->Cell(1).StringPosition, 1);
    EXPECT_EQ(doc.GetPanel(1)->Cell(1).StringPosition, 1);
    EXPECT_EQ(sink.Texts().size(), 1u);
    doc.Redo(1);
    EXPECT_FALSE(doc.GetPanel(0)->HasWiredModules());
    // Redo clears the wiring a second time, which adds a second copy of the same message; the undo
    // in between added none.
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{told, told}));
}

TEST(KageDialogs, WizardOpensItsGroupFirstAndRestoresCellsOnCancel) {
    Tkage doc;
    AddPanel(doc, 2, 1);
    int answer = kCancel;
    // The tree is added through the document and the cell is written in place, so Cancel has to
    // undo the group and also put the cells back. With OK both changes must end up in one step.
    doc.Dialogs.WizardDialog = [&](TWizardDialogArgs& args) {
        TTree tree;
        args.Document.AddObject(&tree);
        PanelOf(args.Document, 0).Cell(1).StringIndex = 1;
        // The row-spacing hour is the dialog's copy, kept on OK only.
        EXPECT_EQ(args.RowSpacingHours, 3);
        args.RowSpacingHours = 5;
        return answer;
    };
    EXPECT_EQ(doc.RunCadWizard(nullptr, nullptr, 0), kCancel);
    EXPECT_EQ(doc.GetTreeCount(), 0u);
    EXPECT_EQ(doc.GetPanel(0)->Cell(1).StringIndex, -1);
    EXPECT_EQ(doc.RowSpacingHours, 3);
    const std::size_t before = doc.GetUndoCount();
    answer = kOk;
    EXPECT_EQ(doc.RunCadWizard(nullptr, nullptr, 0), kOk);
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
    // The wizard step has a fixed bracketed name and does not take a caption from the dialog.
    EXPECT_EQ(doc.GetUndoNames().front(), "[入力ウィザード]");
    EXPECT_EQ(doc.RowSpacingHours, 5);
}

// The settings dialogs are steps of their own, named by their titles; Cancel
// makes none.
TEST(KageDialogs, IVParametersStepIsNamedByTheCaptionAndSettingsAreStepsToo) {
    Tkage doc;
    // Setting the azimuth gives the step something to record. The caption becomes the step name
    // inside brackets.
    doc.Dialogs.IVParameterDialog = [](TIVParameterDialogArgs& args) {
        args.Document.SetAzimuth(5.0);
        args.Caption = "IV parameters";
        return kOk;
    };
    EXPECT_EQ(doc.EditIVParameters(nullptr), kOk);
    ASSERT_EQ(doc.GetUndoCount(), 1u);
    EXPECT_EQ(doc.GetUndoNames().front(), "[IV parameters]");

    doc.Dialogs.SiteAndWeatherDialog = [](TSetubiDialogArgs& args) {
        // The mode given to EditSiteAndWeather reaches the dialog unchanged.
        EXPECT_EQ(args.Mode, 3);
        args.Setubi.SetMetpvYearKind(2);
        args.Caption = "Installation location";
        return kOk;
    };
    // Writes 1 and cancels. The document must keep the 2 from the step before, so the dialog works
    // on settings that are not yet the document's own.
    doc.Dialogs.PowerSettingsDialog = [](TSetubiDialogArgs& args) {
        args.Setubi.SetMetpvYearKind(1);
        return kCancel;
    };
    EXPECT_EQ(doc.EditSiteAndWeather(3), kOk);
    EXPECT_EQ(doc.GetSetubi().GetMetpvYearKind(), 2);
    ASSERT_EQ(doc.GetUndoCount(), 2u);
    // Unlike the IV parameters step, this caption is used as it is, without brackets.
    EXPECT_EQ(doc.GetUndoNames().front(), "Installation location");
    EXPECT_EQ(doc.EditPowerSettings(0), kCancel);
    EXPECT_EQ(doc.GetSetubi().GetMetpvYearKind(), 2);
    EXPECT_EQ(doc.GetUndoCount(), 2u);
    doc.Undo(1);
    // Compared with 2 because the test does not fix what the starting value is.
    EXPECT_NE(doc.GetSetubi().GetMetpvYearKind(), 2);
    doc.Redo(1);
    EXPECT_EQ(doc.GetSetubi().GetMetpvYearKind(), 2);
}

TEST(KageDialogs, AnEntryWithoutItsDialogSaysSoAndChangesNothing) {
    TRecordingSink sink;
    Tkage doc;
    AddPanel(doc, 2, 2);
    // Entries for a new object ask for a name first. Without an answer they would end there as
    // cancelled, and the missing dialog would not be reached.
    doc.Dialogs.NamePrompt = [](TObjectDialogKind, const Tkage&) { return std::string("X"); };
    const std::size_t before = doc.GetUndoCount();
    // A new dialog entry point belongs in this list. The index printed with a failed check is the
    // position in it.
    const std::vector<std::function<int()>> entries = {
        [&] { return doc.EditPanel(0, nullptr, nullptr); },
        [&] { return doc.EditHouse(0, nullptr, nullptr); },
        [&] { return doc.EditBuilding(0, nullptr, nullptr); },
        [&] { return doc.EditTower(0, nullptr); },
        [&] { return doc.EditFreeShape(0, nullptr); },
        [&] { return doc.EditPolyhedron(0, nullptr); },
        [&] { return doc.EditTree(0, nullptr); },
        [&] { return doc.EditSkyline(0, nullptr); },
        [&] { return doc.EditSection(0, nullptr, TRect()); },
        [&] { return doc.EditSite(0); },
        [&] { return doc.EditAzimuth(); },
        [&] { return doc.RunCadWizard(nullptr, nullptr, 0); },
        [&] { return doc.EditIVParameters(nullptr); },
        [&] { return doc.EditCircuitConfiguration(0); },
        [&] { return doc.EditSiteAndWeather(0); },
        [&] { return doc.EditPowerSettings(0); },
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i](), kCancel) << i;
    }
    const auto shown = sink.Shown();
    // One message per entry: fewer would mean a silent refusal, more a repeated one.
    ASSERT_EQ(shown.size(), entries.size());
    for (const auto& s : shown) {
        EXPECT_EQ(s.text, DialogUnavailableText());
        EXPECT_EQ(s.type, Message::mtInformation);
    }
    EXPECT_EQ(doc.GetUndoCount(), before);
    // The edited index must be back at 0, so a refused dialog does not leave the document thinking
    // an object is being edited.
    EXPECT_EQ(doc.GetEditedIndex(TObjectDialogKind::Panel), 0);
    // The grid is not assigned for a dialog that cannot open.
    EXPECT_EQ(doc.GetPanel(0)->Cell(3).Row, 0);
}

TEST(KageDialogs, FacilityDialogWorksOnCopiesAndOkWritesThemBack) {
    TRecordingSink sink;
    Tkage doc;
    // With SyncCapacity on, the capacity text is worked out afresh for the dialog. There is no
    // array, so the stored "10.00" becomes "0.00" in the dialog's copy.
    doc.FacilityInformation->SyncCapacity = true;
    doc.FacilityInformation->SiteCapacity = "10.00";
    doc.FacilityInformation->ClientName = "before";
    int calls = 0;
    doc.Dialogs.FacilityDialog = [&](TFacilityDialogArgs& args) {
        ++calls;
        EXPECT_EQ(args.CapacityText, "0.00");  // no PV array
        EXPECT_EQ(args.Information.SiteCapacity, "0.00");
        args.Information.ClientName = "after";
        args.Setubi.SetMetpvYearKind(2);
        args.Caption = "Facility information";
        // The first run is cancelled and the second accepted, with the same edits in both.
        return calls == 1 ? kCancel : kOk;
    };
    // The capacity is synced for the dialog; Cancel leaves the record as it was.
    EXPECT_EQ(doc.EditFacilityInformation(), kCancel);
    EXPECT_EQ(doc.FacilityInformation->ClientName, "before");
    EXPECT_EQ(doc.FacilityInformation->SiteCapacity, "10.00");
    EXPECT_NE(doc.GetSetubi().GetMetpvYearKind(), 2);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    EXPECT_EQ(doc.EditFacilityInformation(), kOk);
    EXPECT_EQ(doc.FacilityInformation->ClientName, "after");
    // On OK the synced capacity is written back along with the edited name, so 10.00 becomes 0.00.
    EXPECT_EQ(doc.FacilityInformation->SiteCapacity, "0.00");
    EXPECT_EQ(doc.GetSetubi().GetMetpvYearKind(), 2);
    ASSERT_EQ(doc.GetUndoCount(), 1u);
    EXPECT_EQ(doc.GetUndoNames().front(), "Facility information");
    // A single undo has to restore the facility record and the settings together, as both were
    // written in the same step.
    doc.Undo(1);
    EXPECT_EQ(doc.FacilityInformation->ClientName, "before");
    EXPECT_EQ(doc.FacilityInformation->SiteCapacity, "10.00");
    EXPECT_NE(doc.GetSetubi().GetMetpvYearKind(), 2);
}

TEST(KageDialogs, FacilityLoanPutsTheDocumentsRecordBackOnEveryExit) {
    Report::TFacilityInformation own;
    own.ClientName = "own";
    own.Design1Date = "2016/08/03";
    own.Phone1Type = 1;
    own.SameEPCo = true;
    // A full copy taken before the loan, so the later comparisons cover the whole record and not
    // just the fields set above.
    const Report::TFacilityInformation before = own;
    Report::TFacilityInformation lent;
    lent.ClientName = "lent";
    lent.SyncCapacity = true;
    {
        // While the loan object lives, own holds the values of lent; its destructor puts the
        // earlier record back. The inner braces set the moment when that happens.
        TFacilityRecordLoan loan(own, lent);
        EXPECT_EQ(own, lent);
        own.SiteCapacity = "12.34";  // what the report's host callback may write
    }
    // The capacity written during the loan is gone too, since the saved record replaces whatever
    // own holds by then.
    EXPECT_EQ(own, before);
    try {
        TFacilityRecordLoan loan(own, lent);
        // Unwinding destroys the loan before the handler is entered, so the record is already back
        // when the check after the catch runs.
        throw std::runtime_error("template missing");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(own, before);
}

} // namespace

}  // namespace document_kagedialogs_test_file
