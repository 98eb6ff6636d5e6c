/*
 * Checks the demo script from its single steps up to the player that runs them. A TDemoAction
 * holds a command, a wait, a file and two captions, and its setters limit what it can hold.
 * TDemoDirector writes a list of these steps as tagged, length-prefixed records and appends what
 * it reads back to Actions. Next copies the step that is due into Current, governed by TimerMode,
 * Clock, Busy and Suspended, and DrawCaption paints the captions of the step before Position. The
 * tests swap in a clock variable and a recording canvas, so timing and layout are compared as
 * exact numbers.
 */
#include "app/demodirector.h"

#include "app/tests/appfixture.h"
#include "app/tests/demostep.h"
#include "core/canvas.h"
#include "core/color.h"
#include "core/recordingcanvas.h"
#include "core/rect.h"
#include "localisation/transstring.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace app_demodirector_test_file {

namespace {

using App::TDemoAction;
using App::TDemoDirector;
using AppTest::DemoStep;

using Pixel = std::pair<int, int>;
// Takes the first recorded point as the place where the text was drawn; at() throws if a call
// carries no points.
Pixel At(const TCanvasCall& c) {
    return {c.points.at(0).x, c.points.at(0).y};
}

// Serves both as the bytes Save must reproduce and as the input for Load. The tests damage copies
// of it and leave the file itself alone.
const std::string kFixture = std::string(VSM_APP_TEST_DATA) + "/demo_two_steps.set";

class DemoDirector : public AppTest::TAppFixture {
protected:
    std::string Script() const { return Work("demo.set"); }
};

// Out-of-range values are replaced by a marker and not clamped to the nearest limit: a command of
// 0 or -5 becomes 2457, and a wait of 600 becomes -1, not 599.
TEST_F(DemoDirector, SettersKeepTheirRanges) {
    TDemoAction action;
    for (const auto& [code, stored] : std::vector<std::pair<int, int>>{
             {0, 2457}, {2457, 2457}, {-5, 2457}, {1, 1}, {2456, 2456}, {39, 39}}) {
        action.SetCommand(code);
        EXPECT_EQ(action.GetCommand(), stored) << code;
    }
    for (const auto& [seconds, stored] :
         std::vector<std::pair<int, int>>{{600, -1}, {599, 599}, {0, 0}, {-1, -1}}) {
        action.SetWait(seconds);
        EXPECT_EQ(action.GetWait(), stored) << seconds;
    }
    // An empty name does not clear the field, so the earlier path must survive the second call.
    // Captions follow the same rule below.
    action.SetFile("/x/a.vsm");
    action.SetFile("");
    EXPECT_EQ(action.GetFile(), "/x/a.vsm");
    action.SetCaption(0, "first");
    action.SetCaption(0, "");
    // The valid indexes are 0 and 1. Writing to 2 is ignored and reading it gives an empty string.
    action.SetCaption(2, "third");
    EXPECT_EQ(action.GetCaption(0), "first");
    EXPECT_EQ(action.GetCaption(2), "");
    // Reset is the way back to an empty file and captions, which the setters refuse, and to
    // command 0, which SetCommand would turn into 2457.
    action.Reset();
    EXPECT_EQ(action.GetCommand(), 0);
    EXPECT_EQ(action.GetFile(), "");
    EXPECT_EQ(action.GetCaption(0), "");
}

TEST_F(DemoDirector, CaptionsAreCutAtACharacterAndLoseTheirLastByteInTheFile) {
    TDemoAction action;
    action.SetCaption(0, std::string(150, 'a'));
    EXPECT_EQ(action.GetCaption(0).size(), 100u);
    // 2 bytes a character in the Japanese code page: 99 bytes would split one.
    std::string kana;
    for (int i = 0; i < 60; ++i) {
        kana += "影";
    }
    // Encoded, this text is 1 + 60 * 2 = 121 bytes. The limit of 100 leaves room for the x and 49
    // characters, 1 + 98 = 99 bytes; a 50th would end at byte 101, so it is dropped whole.
    action.SetCaption(1, "x" + kana);
    EXPECT_EQ(Platform::Codec::EncodedLength(action.GetCaption(1)), 99u);

    TDemoDirector director;
    director.Actions.push_back(action);
    director.Save(Script());
    TDemoDirector loaded;
    loaded.Load(Script());
    ASSERT_EQ(loaded.Actions.size(), 1u);
    // The file keeps 99 bytes of a caption: the one of 100 comes back a letter short, while the
    // 99-byte one above returns unchanged.
    EXPECT_EQ(loaded.Actions[0].GetCaption(0), std::string(99, 'a'));
    EXPECT_EQ(loaded.Actions[0].GetCaption(1), action.GetCaption(1));
}

TEST_F(DemoDirector, TheFileHoldsTheLayoutOfTheFormat) {
    TDemoDirector director;
    director.TimerMode = true;
    director.Actions = {DemoStep(1, 3, "C:\\work\\house.vsm", "Sample", "影の影響"),
                        DemoStep(17, 0, App::DemoFolderFile("plant.vsm"), "", "Summer day")};
    director.Save(Script());
    // The whole file is compared, so the unused rest of the fixed-size fields has to come out the
    // same on each save too.
    EXPECT_EQ(Bytes(Script()), Bytes(kFixture));

    TDemoDirector loaded;
    loaded.Load(kFixture);
    EXPECT_TRUE(loaded.TimerMode);
    ASSERT_EQ(loaded.Actions.size(), 2u);
    // A copy, not a reference: the second Load below grows Actions, which may move its elements,
    // and first is still read after that.
    const TDemoAction first = loaded.Actions[0];
    EXPECT_EQ(first.GetCommand(), 1);
    EXPECT_EQ(first.GetWait(), 3);
    // Another machine's folders: the file is the demo folder's.
    EXPECT_EQ(first.GetFile(), ProgramFolder() + "/demo/house.vsm");
    EXPECT_EQ(first.GetCaption(0), "Sample");
    EXPECT_EQ(first.GetCaption(1), "影の影響");
    EXPECT_EQ(loaded.Actions[1].GetCommand(), 17);
    EXPECT_EQ(loaded.Actions[1].GetCaption(1), "Summer day");

    // Load appends: a second load doubles the script.
    loaded.Load(kFixture);
    EXPECT_EQ(loaded.Actions.size(), 4u);
    EXPECT_EQ(loaded.Actions[2].GetFile(), first.GetFile());
}

TEST_F(DemoDirector, DamagedFilesKeepWhatCameBefore) {
    const std::string good = Bytes(kFixture);
    // Adds up to 764, the offset of the second step's header. A header is a two-byte tag followed
    // by a two-byte length, both low byte first, so the edits below touch bytes 0-1 for the tag
    // and 2-3 for the length: f0 ff reads as -16.
    const std::size_t firstStepEnd = 16 + 4 + (8 + 8 + 516 + 104 + 104 + 4);
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t steps;
    };
    std::string badTag = good;
    badTag[firstStepEnd] = '\x01';
    badTag[firstStepEnd + 1] = '\x20'; // tag 8193
    std::string negative = good;
    negative[firstStepEnd + 2] = '\xf0';
    negative[firstStepEnd + 3] = '\xff'; // length -16
    // The count is the number of steps complete before the damage. A step cut off after 100 bytes
    // is not added half filled, and 3 bytes are too few even for one header.
    const std::vector<Case> cases = {
        {"a tag outside 0..4096", badTag, 1},
        {"a negative length", negative, 1},
        {"cut inside the second step", good.substr(0, firstStepEnd + 100), 1},
        {"cut inside a header", good.substr(0, 3), 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        Put(Script(), c.bytes);
        TDemoDirector director;
        director.Load(Script());
        EXPECT_EQ(director.Actions.size(), c.steps) << c.what;
    }
    TDemoDirector director;
    director.TimerMode = true;
    // A file that cannot be opened changes nothing, so the mode set beforehand stays.
    director.Load(Work("missing.set"));
    EXPECT_TRUE(director.Actions.empty());
    EXPECT_TRUE(director.TimerMode);
}

TEST_F(DemoDirector, ASaveThatCannotBeWrittenLeavesThePreviousScript) {
    Put(Script(), Bytes(kFixture));
    TDemoDirector director;
    director.Actions = {DemoStep(2, 0, "a.vsm")};
    // Save returns without throwing and leaves no file behind when the parent folder does not
    // exist.
    director.Save(Work("no-such-folder/demo.set"));
    EXPECT_FALSE(Exists(Work("no-such-folder/demo.set")));
    EXPECT_EQ(Bytes(Script()), Bytes(kFixture));
}

TEST_F(DemoDirector, NextCyclesInContinuousModeAndWaitsInTimerMode) {
    TDemoDirector director;
    director.Actions = {DemoStep(1, 0, "a.vsm"), DemoStep(2, 0, "b.vsm"), DemoStep(3, 0, "c.vsm")};
    std::vector<int> taken;
    // Four calls on three steps show the wrap from the last step to the first.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(director.Next());
        taken.push_back(director.Current.GetCommand());
    }
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 1}));

    int32_t now = 1000;
    // Time moves just when the test assigns now. Reset below keeps this clock, as LastStepTime
    // shows further down.
    director.Clock = [&now] { return now; };
    director.Actions[0].SetWait(5);
    director.Reset(); // the script goes with it
    EXPECT_FALSE(director.Next());
    director.Actions = {DemoStep(1, 5, "a.vsm"), DemoStep(2, 0, "b.vsm")};
    director.TimerMode = true;
    EXPECT_TRUE(director.Next()); // the first step is due at once
    EXPECT_EQ(director.Current.GetCommand(), 1);
    // The wait that counts is that of the step being shown, not of the one to come: step 1 was
    // taken at 1000 with a wait of 5, so step 2 is held at 1004 and due at 1005, though its own
    // wait is 0.
    for (int32_t later : {1000, 1004}) {
        now = later;
        EXPECT_FALSE(director.Next()) << later;
    }
    now = 1005;
    // The wait has run out at 1005, so Busy and then Suspended are each the sole reason for a
    // refusal. A refused call must not use up the step: command 2 is still the next one taken.
    director.Busy = true;
    EXPECT_FALSE(director.Next());
    director.Busy = false;
    director.Suspended = true;
    EXPECT_FALSE(director.Next());
    director.Suspended = false;
    EXPECT_TRUE(director.Next());
    EXPECT_EQ(director.Current.GetCommand(), 2);
    EXPECT_EQ(director.LastStepTime, 1005);
    // A wait of -1 holds nothing back.
    director.Current.SetWait(600);
    // SetWait stores 600 as -1, and the step is due although the clock still stands at 1005.
    EXPECT_TRUE(director.Next());
}

// Assign replaces the script and puts the player back to its stopped start, but leaves TimerMode
// as the user set it.
TEST_F(DemoDirector, AssignResetsThePlayerAndAppendToAddsACopy) {
    TDemoDirector director;
    director.TimerMode = true;
    director.Stopped = false;
    director.Busy = true;
    director.Position = 1;
    director.Actions = {DemoStep(1, 0, "a.vsm")};
    director.Assign({DemoStep(2, 4, "b.vsm", "x"), DemoStep(3, 0, "c.vsm")});
    EXPECT_TRUE(director.TimerMode);
    EXPECT_TRUE(director.Stopped);
    EXPECT_FALSE(director.Busy);
    EXPECT_EQ(director.Position, 0);
    ASSERT_EQ(director.Actions.size(), 2u);
    EXPECT_EQ(director.Actions[0].GetCaption(0), "x");
    // The existing entry stays in front and the script follows in order, giving commands 9, 2, 3.
    std::vector<TDemoAction> target = {DemoStep(9, 0, "z.vsm")};
    director.AppendTo(target);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[2].GetCommand(), 3);
}

TEST_F(DemoDirector, CaptionsOfTheStepTakenLastDrawnLargerAndShrunkToTheRoom) {
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    canvas.SetHandle(&backend);
    canvas.Font.SetHeight(-12);
    TDemoDirector director;
    director.DrawCaption(canvas, 10, 20, TRect(0, 0, 1000, 600)); // no script: nothing
    EXPECT_EQ(backend.Count(TCanvasCall::Text), 0u);

    director.Actions = {DemoStep(1, 0, "a.vsm", "one", "two"),
                        DemoStep(2, 0, "b.vsm", "last", "end")};
    director.DrawCaption(canvas, 10, 20, TRect(0, 0, 1000, 600));
    const TColor orange = ColorRGB(255, 90, 0);
    std::vector<TCanvasCall> texts;
    // Colour tells the captions from their halo: of the 18 text calls two are orange, and the
    // other 16 are the halo.
    for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
        if (c.font.Color == orange) {
            texts.push_back(c);
        }
    }
    ASSERT_EQ(texts.size(), 2u);
    // Position 0: the last action's captions, at 1.5 times the font.
    EXPECT_EQ(texts[0].text, "last");
    EXPECT_EQ(texts[0].font.Height(), -18);
    EXPECT_EQ(At(texts[0]), Pixel(10, 20));
    EXPECT_EQ(texts[1].text, "end");
    // The second line is shifted right and down by one and a half times the enlarged font, 1.5 *
    // 18 = 27.
    EXPECT_EQ(At(texts[1]), Pixel(10 + 27, 20 + 27));
    // A halo under each.
    EXPECT_EQ(backend.Count(TCanvasCall::Text), 18u);
    // The enlarged font must not leak into whatever the caller draws next on the same canvas.
    EXPECT_EQ(canvas.Font.Height(), -12);

    // A caption wider than 0.95 of the room shrinks the font to fit.
    backend.Clear();
    // Captions come from the action before Position: 1 selects Actions[0], while 0 wrapped round
    // to the last one.
    director.Position = 1;
    director.Actions[0].SetCaption(0, std::string(100, 'w'));
    director.DrawCaption(canvas, 100, 20, TRect(0, 0, 500, 600));
    // The last call draws the second caption, "two", which would fit at full size. Its height
    // shows that the long first line shrinks both.
    const TCanvasCall last = backend.Of(TCanvasCall::Text).back();
    // 100 characters at 9 px (half of 18) is 900 px against 380 px of room.
    EXPECT_EQ(last.font.Height(), static_cast<int>(-18 * 380.0 / 900));

    // The second line stands in by a line and a half: a second caption as
    // wide as the room fits with its indent (it ran past the room's edge).
    for (const int length : {40, 42, 60, 100}) {
        SCOPED_TRACE(length);
        backend.Clear();
        director.Actions[0].SetCaption(0, "one");
        // At 9 px a character, 40 are 360 px and 42 are 378 px: both fit 380 px alone, but not
        // with the 27 px indent. The two longer ones are too wide either way.
        director.Actions[0].SetCaption(1, std::string(static_cast<std::size_t>(length), 'w'));
        director.DrawCaption(canvas, 100, 20, TRect(0, 0, 500, 600));
        const TCanvasCall second = backend.Of(TCanvasCall::Text).back();
        ASSERT_EQ(second.text, director.Actions[0].GetCaption(1));
        // Measured on a second canvas with the recorded font, since DrawCaption has already put
        // the first canvas's own font back.
        TCanvas measure;
        measure.SetHandle(&backend);
        measure.Font = second.font;
        const int right = At(second).first + measure.TextWidth(second.text);
        EXPECT_LE(right, 100 + 380) << second.font.Height();
    }
}

TEST_F(DemoDirector, TheDefaultScriptCarriesItsCaptionsAndNamesTheShippedSamples) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->DemoSettings_frm;
    const std::vector<TDemoAction> script = App::DefaultDemoScript();
    // Stops the test on a wrong size, because the checks below index up to 31.
    ASSERT_EQ(script.size(), 32u);
    EXPECT_EQ(script[0].GetCommand(), App::kDemoOpenCAD);
    EXPECT_EQ(script[0].GetCaption(0), "");
    EXPECT_EQ(script[0].GetCaption(1), texts.LinkedCalc);
    EXPECT_EQ(script[1].GetCommand(), App::kDemoDrawPowerSum);
    EXPECT_EQ(script[1].GetWait(), 1);
    EXPECT_EQ(script[13].GetCaption(0), "太陽の方向を追尾する太陽電池も");
    // Row 25 keeps row 24's first caption.
    EXPECT_EQ(script[24].GetCaption(0), "アーチ型のようなパネルの配置を");
    EXPECT_EQ(script[24].GetCaption(1),
              "with function supporting the panel layout such as arch shaped panels");
    EXPECT_EQ(script[31].GetCommand(), App::kDemoOpenChargeGrp);
    EXPECT_EQ(script[31].GetWait(), 2);
    EXPECT_EQ(script[31].GetCaption(0), "アーチ型のようなパネルの配置を");
    for (const TDemoAction& step : script) {
        const std::string name = App::DemoBareName(step.GetFile());
        EXPECT_TRUE(name == "house.vsm" || name == "plant.vsm") << name;
        // The path has to lie in the demo folder of the running program, while the check after it
        // looks for the sample in the data folder.
        EXPECT_EQ(step.GetFile(), App::DemoFolderFile(name));
        EXPECT_TRUE(Exists(std::string(VSM_DATA_DIR) + "/demo/" + name)) << name;
    }
}

// In the English edition the script file is in CP1252: the default script's
// captions are the language file's English and come back from the file as
// they went in, without a run of '?'.
TEST_F(DemoDirector, TheDefaultScriptKeepsItsCaptionsThroughTheFileInTheEnglishEdition) {
    // The locale and language file come first: the default script takes its captions from the
    // loaded texts, and Save encodes them in the code page of the locale.
    Platform::SetActiveLocale("USA");
    ASSERT_TRUE(Translation::TransString().GetVesmiraIni()->Load(std::string(VSM_DATA_DIR) +
                                                                  "/Lang/default.ini"));
    TDemoDirector script;
    script.Actions = App::DefaultDemoScript();
    script.Save(Script());
    TDemoDirector read;
    read.Load(Script());
    // Done before the size assertion, which leaves the test on failure and would otherwise keep
    // the English texts loaded.
    Translation::ResetTransString();
    ASSERT_EQ(read.Actions.size(), script.Actions.size());
    std::set<std::string> captions;
    for (std::size_t i = 0; i < script.Actions.size(); ++i) {
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(std::to_string(i) + "/" + std::to_string(c));
            const std::string text = read.Actions[i].GetCaption(c);
            EXPECT_EQ(text, script.Actions[i].GetCaption(c));
            // Equality alone would also hold if the captions had contained '?' before they were
            // saved.
            EXPECT_EQ(text.find('?'), std::string::npos) << text;
            captions.insert(text);
        }
    }
    // Captions are gathered in a set, so these checks do not depend on which row or line carries
    // them.
    EXPECT_TRUE(captions.count("Light reflected by the PV modules"));
    EXPECT_TRUE(captions.count("can be shown in the CAD view."));
    EXPECT_TRUE(captions.count("Arch-shaped module layouts"));
    EXPECT_TRUE(captions.count("Sun-tracking PV arrays too, with"));
}

TEST_F(DemoDirector, CommandNamesAndTheReferenceOrder) {
    int named = 0;
    // Codes without a name are skipped. For the rest the name must lead back to the same code, so
    // two codes sharing a name would fail here.
    for (int code = 0; code <= TDemoAction::kMaxCommand; ++code) {
        const std::string name = App::DemoCommandName(code);
        if (!name.empty()) {
            ++named;
            EXPECT_EQ(App::DemoCommandCode(name), code);
        }
    }
    EXPECT_EQ(named, 28);
    // Text that is no exact name gives kDemoNoCommand, and so does the empty string, even though
    // many codes have an empty name.
    EXPECT_EQ(App::DemoCommandCode("opencad"), App::kDemoNoCommand);
    EXPECT_EQ(App::DemoCommandCode(""), App::kDemoNoCommand);
    EXPECT_EQ(App::DemoReferenceOrder().size(), 27u);
    EXPECT_EQ(App::DemoCommandDescription(App::kDemoDrawLocus), "影軌跡を実行");
}

} // namespace

} // namespace app_demodirector_test_file
