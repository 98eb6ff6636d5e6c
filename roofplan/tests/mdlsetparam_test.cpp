/*
 * Pins down the bytes in which Tmdl_set_param is stored and what comes back from them. Blocks are
 * either written by the class and compared or read back, or put together by hand to stand for
 * files it would not write itself. Reading starts at the file's current position, so a file just
 * written has to be rewound first. The code page for texts is global state, and the tests that
 * need another one change it through a guard.
 */
#include "roofplan/mdlsetparam.h"

#include "platform/codec.h"
#include "roofplan/tests/recordfile.h"

#include <gtest/gtest.h>

namespace roofplan_mdlsetparam_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;
namespace Codec = Platform::Codec;

// Nine sections of 8 header bytes each, 528 bytes of content and 8 for the end make the 608 bytes
// expected below. Tags 8 to 10 hold the rack members.
std::string DefaultBlock() {
    return Section(2, Fixed("0", 200) + Fixed("0", 200)) + Section(3, F64(0.0) + F64(0.0)) +
           Section(4, Le32(1)) + Section(5, F64(0.26) + F64(0.26) + F64(0.26)) +
           Section(6, F64(0.26) + F64(0.26) + F64(0.26)) +
           Section(7, Le32(1) + Le32(1) + Le32(0)) + Section(8, F64(30.0) + F64(0.0) + F64(0.5)) +
           Section(9, F64(2.0) + F64(2.0)) + Section(10, Le32(1) + Le32(1)) + EndSection();
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a function
// that returns one. After a failed read the caller still gets the object.
Tmdl_set_param ReadBack(const Tmdl_set_param& params) {
    TScratchFile file;
    params.Write(file);
    file.Rewind();
    Tmdl_set_param read;
    EXPECT_TRUE(read.Read(file));
    return read;
}

// Switches the file code page for one test.
class CodePage {
public:
    // The initialiser runs before the body, so previous_ holds the page from before the switch.
    explicit CodePage(Codec::TCodePage page) : previous_(Codec::AnsiCodePage()) {
        Codec::SetAnsiCodePage(page);
    }
    // Runs also when an ASSERT leaves the test early, so the page does not leak into later tests.
    ~CodePage() { Codec::SetAnsiCodePage(previous_); }

private:
    Codec::TCodePage previous_;
};

TEST(MdlSetParam, DefaultBlockIsExactly) {
    int32_t returned = 0;
    const std::string bytes = Written([&](HBINFILE f) { returned = Tmdl_set_param().Write(f); });
    EXPECT_EQ(bytes.size(), 608u);
    EXPECT_EQ(returned, 608);
    EXPECT_EQ(bytes, DefaultBlock());
    // "0" and 199 zero bytes in each text field.
    EXPECT_EQ(bytes.substr(8, 200), std::string("0") + std::string(199, '\0'));
}

// Each stored member gets a value other than its default, so one that is not written or not read
// shows up in the final comparison.
TEST(MdlSetParam, EveryStoredMemberSurvivesAndTheModuleSizeIsNotStored) {
    Tmdl_set_param params;
    params.maker = "Maker";
    params.kata = "KM-250";
    params.pitch_LR = 0.02;
    params.pitch_UD = 0.03;
    params.mdl_hoko = 0;
    params.y_haba_up = 0.1;
    params.y_haba_LR = 0.2;
    params.y_haba_down = 0.3;
    params.s_haba_up = 0.4;
    params.s_haba_LR = 0.5;
    params.s_haba_down = 0.6;
    params.yoko = 2;
    params.tate = 0;
    params.kosi_chdr = 1;
    params.ksha = 15.0;
    params.muki = -20.0;
    params.Z0 = 0.7;
    params.p_pitch_LR = 3.0;
    params.p_pitch_UD = 4.5;
    params.keijo_LR = 6;
    params.keijo_UD = 2;
    params.mdl_xw = 1.6;
    params.mdl_yw = 0.9;
    TScratchFile file;
    params.Write(file);
    file.Rewind();
    Tmdl_set_param read;
    // Values that are neither the defaults nor those of params, to show that Read leaves both
    // alone. They are evened out before the final comparison.
    read.mdl_xw = 1.1;
    read.mdl_yw = 2.2;
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(BinTell(file), 608);
    EXPECT_EQ(read.mdl_xw, 1.1);
    EXPECT_EQ(read.mdl_yw, 2.2);
    read.mdl_xw = params.mdl_xw;
    read.mdl_yw = params.mdl_yw;
    EXPECT_EQ(read, params);
}

TEST(MdlSetParam, TextsKeepAtMost199BytesAndNeverHalfACharacter) {
    const std::string longMaker(250, 'M');
    Tmdl_set_param params;
    params.maker = longMaker;
    const std::string bytes = Written([&](HBINFILE f) { params.Write(f); });
    EXPECT_EQ(bytes.substr(8, 200), longMaker.substr(0, 200)); // no terminator
    EXPECT_EQ(ReadBack(params).maker, longMaker.substr(0, 199));

    CodePage japanese(Codec::TCodePage::Cp932);
    std::string kanji;
    for (int i = 0; i < 100; ++i) {
        kanji += "太"; // two bytes in CP932
    }
    // 201 bytes: the write stops before the character that would not fit.
    params.maker = "A" + kanji;
    // "A" and 99 characters take 199 bytes; the next would need two and only one is left, so that
    // last byte stays zero.
    const std::string cut = Written([&](HBINFILE f) { params.Write(f); });
    EXPECT_EQ(cut[8 + 199], '\0');
    EXPECT_EQ(ReadBack(params).maker, "A" + Codec::TruncateEncoded(kanji, 198));
    // 200 bytes fill the field; the read keeps 199 of them, which would split
    // the last character: 198 come back.
    params.maker = kanji;
    const Tmdl_set_param read = ReadBack(params);
    EXPECT_EQ(Codec::EncodedLength(read.maker), 198u);
    EXPECT_EQ(read.maker, Codec::TruncateEncoded(kanji, 198));
}

TEST(MdlSetParam, AStoredDanglingLeadByteIsTolerated) {
    CodePage japanese(Codec::TCodePage::Cp932);
    // 99 two-byte characters, then a lead byte without its trail byte, as a
    // writer that cut inside a character left it.
    std::string field;
    std::string text;
    for (int i = 0; i < 99; ++i) {
        field += "\x91\xBE";
        text += "太";
    }
    // The lead byte is byte 199 of the field, the last one a read keeps, so it arrives without a
    // partner. What becomes of it is left open below: only the 99 whole characters and the length
    // are checked.
    field += "\x91";
    field += '\0';
    TScratchFile file;
    Load(file, Section(2, field + Fixed("K", 200)) + EndSection());
    Tmdl_set_param params;
    ASSERT_TRUE(params.Read(file));
    EXPECT_EQ(params.maker.substr(0, text.size()), text);
    EXPECT_LE(Codec::EncodedLength(params.maker), 199u);
    EXPECT_EQ(params.kata, "K");
}

TEST(MdlSetParam, AnOlderBlockWithoutTheRackSectionsKeepsTheRackMembers) {
    std::string block = DefaultBlock();
    // Through tag 7, then a foreign section, then the end.
    const std::size_t rackSections = 8 + 400 + 8 + 16 + 8 + 4 + 8 + 24 + 8 + 24 + 8 + 12;
    block = block.substr(0, rackSections) + Section(77, "x") + EndSection();
    TScratchFile file;
    Load(file, block);
    Tmdl_set_param params;
    params.ksha = 10.0;
    params.muki = 5.0;
    params.Z0 = 1.0;
    params.p_pitch_LR = 7.0;
    params.p_pitch_UD = 8.0;
    params.keijo_LR = 3;
    params.keijo_UD = 4;
    // Differs from the stored 1, so the check below shows that the sections before the gap were
    // really read.
    params.yoko = 0;
    ASSERT_TRUE(params.Read(file));
    // The position after 528 + 9 + 8 = 545 bytes: the foreign section was stepped over by its
    // length and the end was consumed.
    EXPECT_EQ(BinTell(file), static_cast<int32_t>(block.size()));
    EXPECT_EQ(params.yoko, 1);
    EXPECT_EQ(params.ksha, 10.0);
    EXPECT_EQ(params.muki, 5.0);
    EXPECT_EQ(params.Z0, 1.0);
    EXPECT_EQ(params.p_pitch_LR, 7.0);
    EXPECT_EQ(params.p_pitch_UD, 8.0);
    EXPECT_EQ(params.keijo_LR, 3);
    EXPECT_EQ(params.keijo_UD, 4);
}

TEST(MdlSetParam, TwoBlocksReadOneAfterTheOther) {
    Tmdl_set_param house;
    house.maker = "House";
    Tmdl_set_param rack;
    rack.maker = "Rack";
    rack.keijo_LR = 4;
    TScratchFile file;
    house.Write(file);
    rack.Write(file);
    file.Rewind();
    Tmdl_set_param first;
    Tmdl_set_param second;
    // Works without moving the file in between only if the first read stops right behind its own
    // end section.
    ASSERT_TRUE(first.Read(file));
    ASSERT_TRUE(second.Read(file));
    EXPECT_EQ(first, house);
    EXPECT_EQ(second, rack);
}

} // namespace

}  // namespace roofplan_mdlsetparam_test_file
