// The plan's DXF underlay: filing into layers and blocks, the exploded lists,
// deep copies, its record inside the plan record, and a converted drawing.

#include "roofplan/dxfunderlay.h"

#include "cadimport/dxfreader.h"
#include "core/canvas.h"
#include "core/drawinfo.h"
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "core/tests/recordingsink.h"
#include "roofplan/fusezu.h"
#include "roofplan/tests/recordfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace roofplan_dxfunderlay_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

// Puts the object's own record into the payload of one section, so the length comes from what
// Write produced and no test has to know the layout.
template <class T> std::string UnderlaySection(int32_t tag, const T& object) {
    return Section(tag, Written([&](HBINFILE f) { object.Write(f); }));
}

std::string LayerSection(const std::string& name, TColor color = 0, int32_t visible = 1) {
    TLayer layer;
    layer.Name = name;
    layer.Color = color;
    layer.Visible = visible;
    return UnderlaySection(kTagLayerRecord, layer);
}

// The tests keep the number equal to the block's place in the record, counting from 0; lines,
// texts and inserts refer to a block by that value.
std::string BlockSection(const std::string& name, int32_t number) {
    TBlock block;
    block.Name = name;
    block.Number = number;
    return UnderlaySection(kTagBlockRecord, block);
}

// Block -1 leaves the line at the top level of the drawing, 0 or more files it into that block.
// Kind 1 makes it a set line; the drawing test turns one into an unset line with -1.
TSen MakeLine(int32_t block, TPoint2 start, TPoint2 end, const std::string& layer = "0") {
    TSen line;
    line.Kind = 1;
    line.BlockNumber = block;
    line.LayerName = layer;
    line.Start = start;
    line.End = end;
    return line;
}

std::string LineSection(int32_t block, TPoint2 start, TPoint2 end, const std::string& layer = "0") {
    return UnderlaySection(kTagSenRecord, MakeLine(block, start, end, layer));
}

// Two block references are in play: block is the owner the insert is filed into, index is the
// block it places. InsertSection(1, 0, {0, 5}) thus puts block 0 inside block 1, shifted by (0,
// 5).
std::string InsertSection(int32_t block, int32_t index, TPoint2 offset, double angle = 0.0) {
    TInsert insert;
    insert.Kind = 0;
    insert.BlockNumber = block;
    insert.BlockIndex = index;
    insert.Offset = offset;
    insert.Angle = angle;
    return UnderlaySection(kTagInsertRecord, insert);
}

std::string TextSection(int32_t block, const std::string& text) {
    TMoji moji;
    moji.Kind = 0;
    moji.BlockNumber = block;
    moji.Text = text;
    return UnderlaySection(kTagMojiRecord, moji);
}

// The bytes go through a scratch file because Read takes a file handle. Sections without an end
// section stop the read at the end of the file, so those tests expect EndOfFile rather than Ok.
TReadResult ReadInto(TDxfUnderlay& underlay, const std::string& bytes) {
    TScratchFile file;
    Load(file, bytes);
    return underlay.Read(file);
}

// A new underlay has no layers until Clear gives it layer "0", the one an item with an unknown
// layer name falls back to in these tests.
TDxfUnderlay Cleared() {
    TDxfUnderlay underlay;
    underlay.Clear();
    return underlay;
}

TEST(DxfUnderlay, ClearLeavesTheDefaultLayerOnly) {
    TDxfUnderlay underlay;
    EXPECT_TRUE(underlay.Layers.empty());
    ASSERT_EQ(ReadInto(underlay, LayerSection("A") + LineSection(-1, {0, 0}, {1, 0}) +
                                     BlockSection("B", 0) + TextSection(-1, "t")),
              TReadResult::EndOfFile);
    EXPECT_TRUE(underlay.HasGeometry());
    underlay.Clear();
    ASSERT_EQ(underlay.Layers.size(), 1u);
    EXPECT_EQ(underlay.Layers[0]->Name, "0");
    EXPECT_EQ(underlay.Layers[0]->Visible, 1);
    EXPECT_EQ(underlay.Layers[0]->Snap, 1);
    EXPECT_TRUE(underlay.Lines.empty());
    EXPECT_TRUE(underlay.Texts.empty());
    EXPECT_TRUE(underlay.Blocks.empty());
    EXPECT_FALSE(underlay.HasGeometry());
    // A new plan already holds a cleared underlay, with the default layer and no geometry, so
    // nobody has to call Clear before the first read.
    const TFusezu plan;
    EXPECT_EQ(plan.dxf.Layers.size(), 1u);
    EXPECT_FALSE(plan.HasDxfGeometry());
}

TEST(DxfUnderlay, LayersAndTheirItems) {
    TDxfUnderlay underlay = Cleared();
    ASSERT_EQ(ReadInto(underlay, LayerSection("0", 0x123456, 0) + LayerSection("Walls", 0xFF) +
                                     LineSection(-1, {0, 0}, {1, 0}, "Walls") +
                                     LineSection(-1, {0, 0}, {2, 0}, "Missing")),
              TReadResult::EndOfFile);
    // Layer "0" was there before the read. The record's own "0" updates it, color and visibility
    // included, instead of adding a second of the same name: the default and "Walls" make 2, not
    // 3.
    ASSERT_EQ(underlay.Layers.size(), 2u);
    EXPECT_EQ(underlay.Layers[0]->Name, "0");
    EXPECT_EQ(underlay.Layers[0]->Color, 0x123456u);
    EXPECT_EQ(underlay.Layers[0]->Visible, 0);
    EXPECT_EQ(underlay.Layers[1]->Name, "Walls");
    ASSERT_EQ(underlay.Lines.size(), 2u);
    EXPECT_EQ(underlay.Lines[0]->Layer, underlay.Layers[1].get());
    EXPECT_EQ(underlay.Lines[1]->Layer, underlay.Layers[0].get()); // no such layer: the first
    EXPECT_EQ(underlay.Lines[1]->LayerName, "Missing");
}

TEST(DxfUnderlay, BlocksInsertsAndTheExplodedLists) {
    struct TCase {
        const char* what;
        std::string sections;
        // The number of lines expected in the flat list: those at top level, plus a block's lines
        // once for each insert that reaches it.
        std::size_t exploded;
    };
    const std::string twoLineBlock = BlockSection("A", 0) + LineSection(0, {0, 0}, {1, 0}) +
                                     LineSection(0, {0, 0}, {0, 1}) + TextSection(0, "in A");
    // The counts trace as 1 + 2 * 2 = 5 for the double insert; 0 where the inserted block B is
    // empty or index 7 names no block; 2 when A's insert of itself is not followed; 2 + 1 = 3 when
    // A leads to B and B's way back to A is cut. Without that cut the expansion of a cycle would
    // not end.
    const TCase cases[] = {
        {"a two-line block inserted twice, beside a line of its own",
         twoLineBlock + LineSection(-1, {5, 5}, {6, 6}) + InsertSection(-1, 0, {10, 0}) +
             InsertSection(-1, 0, {20, 0}),
         5},
        {"block index 3 of two is discarded",
         twoLineBlock + BlockSection("B", 1) + LineSection(3, {0, 0}, {9, 9}) +
             TextSection(3, "lost") + InsertSection(-1, 1, {0, 0}),
         0},
        {"an insert of no block places nothing", twoLineBlock + InsertSection(-1, 7, {0, 0}), 0},
        {"a block inserting itself ends",
         twoLineBlock + InsertSection(0, 0, {1, 0}) + InsertSection(-1, 0, {0, 0}), 2},
        {"two blocks inserting each other end",
         twoLineBlock + BlockSection("B", 1) + LineSection(1, {0, 0}, {3, 3}) +
             InsertSection(1, 0, {1, 0}) + InsertSection(0, 1, {0, 1}) +
             InsertSection(-1, 0, {0, 0}),
         3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TDxfUnderlay underlay = Cleared();
        ASSERT_EQ(ReadInto(underlay, c.sections), TReadResult::EndOfFile);
        EXPECT_EQ(underlay.ExplodedLines.size(), c.exploded);
        EXPECT_TRUE(underlay.ExplodedCircles.empty());
        // The block's text is its own, never exploded or top level.
        ASSERT_FALSE(underlay.Blocks.empty());
        EXPECT_EQ(underlay.Blocks[0]->Texts.size(), 1u);
        EXPECT_TRUE(underlay.Texts.empty());
    }
}

TEST(DxfUnderlay, NestedInsertsAreExpandedThroughBoth) {
    TDxfUnderlay underlay = Cleared();
    // B holds an insert of A at (0, 5); the drawing inserts B at (100, 0).
    ASSERT_EQ(ReadInto(underlay, BlockSection("A", 0) + BlockSection("B", 1) +
                                     LineSection(0, {1, 0}, {2, 0}) + InsertSection(1, 0, {0, 5}) +
                                     InsertSection(-1, 1, {100, 0})),
              TReadResult::EndOfFile);
    ASSERT_EQ(underlay.Blocks[1]->Inserts.size(), 1u);
    EXPECT_EQ(underlay.Blocks[1]->Inserts[0]->Block, underlay.Blocks[0].get());
    ASSERT_EQ(underlay.ExplodedLines.size(), 1u);
    // The offsets add up along the nesting: (1, 0) + (0, 5) + (100, 0) gives (101, 5) for the
    // start, and the end's x is 2 + 100 = 102.
    EXPECT_DOUBLE_EQ(underlay.ExplodedLines[0]->Start.x, 101.0);
    EXPECT_DOUBLE_EQ(underlay.ExplodedLines[0]->Start.y, 5.0);
    EXPECT_DOUBLE_EQ(underlay.ExplodedLines[0]->End.x, 102.0);
    EXPECT_EQ(underlay.ExplodedLines[0]->Layer, underlay.Layers[0].get());
}

TEST(DxfUnderlay, ACopyPointsOnlyAtItsOwnLayersAndBlocks) {
    // On the heap so that it can be destroyed before the copy is examined; a pointer the copy
    // still held into it would then match none of the copy's own layers or blocks.
    auto original = std::make_unique<TDxfUnderlay>(Cleared());
    ASSERT_EQ(ReadInto(*original, LayerSection("W") + BlockSection("A", 0) +
                                      LineSection(0, {0, 0}, {1, 0}, "W") +
                                      InsertSection(0, 0, {1, 1}) + TextSection(-1, "t") +
                                      InsertSection(-1, 0, {3, 0})),
              TReadResult::EndOfFile);
    // An item whose layer the copy lacks, pointed at the original's layer.
    original->Lines.push_back(std::make_unique<TSen>(MakeLine(-1, {0, 0}, {0, 2}, "gone")));
    // The pointer says layer "W" while the name says "gone". The copy is expected to go by the
    // name, so there this line falls back to the first layer and not to the copy's "W".
    original->Lines.back()->Layer = original->Layers[1].get();
    const TDxfUnderlay copy(*original);
    const std::string record = Written([&](HBINFILE f) { original->Write(f); });
    original.reset();
    EXPECT_EQ(Written([&](HBINFILE f) { copy.Write(f); }), record);
    const auto ownLayer = [&](const TLayer* layer) {
        for (const auto& own : copy.Layers) {
            if (own.get() == layer) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(ownLayer(copy.Blocks[0]->Lines[0]->Layer));
    EXPECT_EQ(copy.Blocks[0]->Inserts[0]->Block, copy.Blocks[0].get());
    EXPECT_EQ(copy.Inserts[0]->Block, copy.Blocks[0].get());
    ASSERT_EQ(copy.Lines.size(), 1u);
    EXPECT_EQ(copy.Lines[0]->Layer, copy.Layers[0].get());
    EXPECT_TRUE(ownLayer(copy.Texts[0]->Layer));
    for (const auto& line : copy.ExplodedLines) {
        EXPECT_TRUE(ownLayer(line->Layer));
    }
    // The original built its lists during the read, before "gone" was pushed, and so held one
    // line. Two here, A's line and the pushed one, show that copying builds the lists again from
    // the copy's own items.
    EXPECT_EQ(copy.ExplodedLines.size(), 2u); // the block line, once through its self-insert cut
}

TEST(DxfUnderlay, TheIntermediateFilesBareTerminatorEndsTheRead) {
    // The DXF reader's file ends with the 32-bit 1 alone, without a length.
    const std::string file =
        Section(2560, "header") + LineSection(-1, {0, 0}, {1, 1}) + Le16(1) + Le16(0);
    TDxfUnderlay ended = Cleared();
    // The file ends in the four bytes 01 00 00 00, a 1 with no length behind it. The read takes
    // this as a proper end, hence Ok and not BadLength. The section 2560 in front is passed over.
    EXPECT_EQ(ReadInto(ended, file), TReadResult::Ok);
    EXPECT_EQ(ended.Lines.size(), 1u);
    TDxfUnderlay closed = Cleared();
    // A full end section stops the read as well, so the line behind it stays unread and the count
    // is 1.
    EXPECT_EQ(ReadInto(closed, LineSection(-1, {0, 0}, {1, 1}) + EndSection() +
                                   LineSection(-1, {0, 0}, {2, 2})),
              TReadResult::Ok);
    EXPECT_EQ(closed.Lines.size(), 1u);
}

TEST(DxfUnderlay, DamageStopsTheReadWithWhatWasRead) {
    TDxfUnderlay underlay = Cleared();
    // A section header that announces 900 bytes with none behind it. The read gives up there,
    // keeps the line before it and still builds the exploded lists, so both counts below are 1.
    EXPECT_EQ(ReadInto(underlay, LineSection(-1, {0, 0}, {1, 1}) + Le32(2339) + Le32(900)),
              TReadResult::BadLength);
    EXPECT_EQ(underlay.Lines.size(), 1u);
    EXPECT_EQ(underlay.ExplodedLines.size(), 1u);
    TDxfUnderlay stray = Cleared();
    // Two bytes cannot hold a 32-bit tag, so this counts as damage and not as a plain end of file.
    EXPECT_EQ(ReadInto(stray, LineSection(-1, {0, 0}, {1, 1}) + "xy"), TReadResult::BadLength);
}

TEST(DxfUnderlay, CutTextRecordsAreReportedOnceAfterTheRead) {
    TRecordingSink sink;
    TDxfUnderlay underlay = Cleared();
    // A text record that stops after its text section, with no end section to close it. The length
    // 2 keeps the zero byte in the string, which a plain literal would lose.
    const std::string cut =
        Section(kTagMojiRecord, Section(TMoji::kTagText, std::string("c\0", 2)));
    ASSERT_EQ(ReadInto(underlay, cut + TextSection(-1, "whole") + cut), TReadResult::EndOfFile);
    // Two of the three records are cut, yet one message comes out for the whole read. The cut
    // records are kept, with the text they had.
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "ERR MOJI");
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    ASSERT_EQ(underlay.Texts.size(), 3u);
    EXPECT_EQ(underlay.Texts[0]->Text, "c");
    TDxfUnderlay whole = Cleared();
    ReadInto(whole, TextSection(-1, "whole"));
    EXPECT_EQ(sink.Shown().size(), 1u);
}

TEST(DxfUnderlay, DrawsItsOwnItemsAndTheInsertedBlocksOnVisibleLayers) {
    TFusezu plan;
    TCircle circle;
    circle.Kind = 0;
    circle.Radius = 1.0;
    TSen unset = MakeLine(-1, {0, 0}, {1, 1});
    unset.Kind = -1;
    TScratchFile file;
    // Four lines go in and two are to be drawn: the one to (3, 3), and the block's through its
    // insert. The one to (4, 4) lies on the hidden layer "Off", and the last has the unset kind
    // -1.
    Load(file, LayerSection("Off", 0, 0) + BlockSection("A", 0) + LineSection(0, {0, 0}, {1, 0}) +
                   TextSection(0, "in block") + LineSection(-1, {0, 0}, {3, 3}) +
                   LineSection(-1, {0, 0}, {4, 4}, "Off") + UnderlaySection(kTagSenRecord, unset) +
                   TextSection(-1, "top") + UnderlaySection(kTagCircleRecord, circle) +
                   InsertSection(-1, 0, {5, 0}));
    plan.ReadDxf(file);
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    TDvkCanvas dvk;
    dvk.SetHandle(&backend);
    dvk.SetTransform(10.0, 0.0, 10.0, 0.0, 0, 0, 200, 200);
    plan.DrawDxf(canvas, dvk, TDrawInfo(0.0, 0.0, 10.0, TRect(0, 0, 200, 200)));
    const auto texts = backend.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "top"); // texts come first
    EXPECT_EQ(texts[1].text, "in block");
    EXPECT_EQ(backend.Count(TCanvasCall::Ellipse), 1u);
    EXPECT_EQ(backend.Count(TCanvasCall::Line), 2u); // the drawing's own visible line, the block's
}

// A plan whose underlay holds every kind of item, at top level and in a block.
TFusezu PlanWithUnderlay() {
    TFusezu plan;
    TCircle circle;
    circle.Kind = 1;
    circle.Center.Set(1.5, 2.5);
    circle.Radius = 0.75;
    circle.EndAngle = 1.0;
    circle.LayerName = "Roof";
    TCircle inBlock = circle;
    inBlock.BlockNumber = 0;
    TMoji text;
    text.Kind = 1;
    text.Text = "\\A1;note";
    text.Position.Set(3.0, 4.0);
    text.Height = 0.25f;
    text.Font.lfEscapement = 450;
    TScratchFile file;
    Load(file, LayerSection("Roof", 0xFF00) + BlockSection("A", 0) +
                   LineSection(0, {0, 0}, {1, 0}, "Roof") + TextSection(0, "a") +
                   UnderlaySection(kTagCircleRecord, inBlock) + InsertSection(0, 0, {1, 0}) +
                   LineSection(-1, {0, 0}, {4, 3}) + UnderlaySection(kTagMojiRecord, text) +
                   UnderlaySection(kTagCircleRecord, circle) + InsertSection(-1, 0, {10, 0}, 90.0));
    // EXPECT, not ASSERT: gtest's fatal assertions return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(plan.ReadDxf(file), TReadResult::EndOfFile);
    return plan;
}

TEST(DxfUnderlay, APlanWithEveryKindReadsAndWritesTheSameBytes) {
    const TFusezu plan = PlanWithUnderlay();
    ASSERT_EQ(plan.dxf.Blocks.size(), 1u);
    // One line at top level and A's through the insert; A's insert of itself adds nothing. The
    // circles count the same way, 1 + 1.
    EXPECT_EQ(plan.dxf.ExplodedLines.size(), 2u);
    EXPECT_EQ(plan.dxf.ExplodedCircles.size(), 2u);
    const std::string bytes = Written([&](HBINFILE f) { plan.Write(f); });
    TScratchFile file;
    Load(file, bytes);
    TFusezu read;
    ASSERT_EQ(read.Read(file), TReadResult::Ok);
    EXPECT_EQ(Written([&](HBINFILE f) { read.Write(f); }), bytes);
    ASSERT_EQ(read.dxf.Texts.size(), 1u);
    EXPECT_EQ(read.dxf.Texts[0]->Text, "\\A1;note");
    EXPECT_EQ(read.dxf.Texts[0]->Font.lfEscapement, 450);
    EXPECT_EQ(read.dxf.ExplodedLines.size(), 2u);
    EXPECT_EQ(read.dxf.ExplodedCircles.size(), 2u);
    EXPECT_EQ(read.dxf.Circles[0]->Layer, read.dxf.Layers[1].get());
}

TEST(DxfUnderlay, ThePlanReadsItsUnderlayWithinItsSectionOnly) {
    // A line section after the underlay's own section is the plan's, which
    // passes over it; the sections after it are read as the plan's.
    const std::string record = Section(10, LayerSection("0") + LineSection(-1, {0, 0}, {1, 1})) +
                               LineSection(-1, {5, 5}, {6, 6}) + Section(14, Le32(3)) +
                               EndSection();
    TScratchFile file;
    Load(file, record);
    TFusezu plan;
    ASSERT_EQ(plan.Read(file), TReadResult::Ok);
    EXPECT_EQ(plan.dxf.Lines.size(), 1u);
    EXPECT_EQ(plan.roof_shape, 3);
    EXPECT_EQ(BinTell(file), static_cast<int32_t>(record.size()));
}

// A scratch path of its own, removed afterwards.
struct TDxfUnderlayPath {
    explicit TDxfUnderlayPath(const char* suffix)
        : path((std::filesystem::temp_directory_path() /
                ("vsm_underlay_" + std::to_string(::getpid()) + suffix))
                   .string()) {}
    ~TDxfUnderlayPath() { std::filesystem::remove(path); }
    std::string path;
};

TEST(DxfUnderlay, AConvertedDrawingImportsUndoesRedoesAndIsSavedWithThePlan) {
    DxfSettings settings;
    settings.Locale = "ENG";
    settings.HeaderTablePath = std::string(VSM_SHARED_DATA_DIR) + "/Env_data/DXF_Head.CSV";
    const TDxfUnderlayPath fsz(".fsz");
    ASSERT_EQ(
        TDxfReader(settings).Convert(fsz.path, std::string(VSM_SHARED_DATA_DIR) +
                                                   "/../cadimport/tests/data/dxf/ASCII_R12.dxf"),
        0);
    TFusezu plan;
    // Undo and redo go through this manager, so it has to be in place before ImportDxf, whose
    // change it later takes back.
    plan.com_manager =
        Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager>(new Dvk::Command::TComManager());
    HBINFILE in = BinOpen(fsz.path, "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(plan.ImportDxf(in), TReadResult::Ok);
    BinClose(in);
    ASSERT_TRUE(plan.HasDxfGeometry());
    EXPECT_EQ(plan.dxf.Blocks.size(), 3u);
    const std::string imported = Written([&](HBINFILE f) { plan.WriteDxf(f); });
    // Flattens the lines to plain numbers, since the list holds pointers that differ from one
    // underlay to the next. The comparisons that follow are exact, with no tolerance.
    const auto ends = [](const TDxfUnderlay& underlay) {
        std::vector<double> v;
        for (const auto& line : underlay.ExplodedLines) {
            v.insert(v.end(), {line->Start.x, line->Start.y, line->End.x, line->End.y});
        }
        return v;
    };
    const std::vector<double> exploded = ends(plan.dxf);
    // Undo must bring back the underlay from before the import, default layer included; redo must
    // then give exactly the exploded lines that the import gave.
    plan.com_manager->Undo(1);
    EXPECT_FALSE(plan.HasDxfGeometry());
    EXPECT_EQ(plan.dxf.Layers.size(), 1u);
    plan.com_manager->Redo(1);
    EXPECT_EQ(ends(plan.dxf), exploded);

    const std::string saved = Written([&](HBINFILE f) { plan.Write(f); });
    TScratchFile file;
    Load(file, saved);
    TFusezu read;
    ASSERT_EQ(read.Read(file), TReadResult::Ok);
    EXPECT_EQ(ends(read.dxf), exploded);
    // The underlay has been through import, undo, redo, save and load, and must still write the
    // bytes captured right after the import.
    EXPECT_EQ(Written([&](HBINFILE f) { read.WriteDxf(f); }), imported);
}

} // namespace

}  // namespace roofplan_dxfunderlay_test_file
