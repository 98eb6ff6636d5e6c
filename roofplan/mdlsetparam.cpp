/*
 * Sets, reads and writes one block of layout parameters as a tagged record, with tags 2 to 10 each
 * carrying a small group of members. Write emits the groups in tag order, and Read hands each
 * section to a switch on its tag, so the two must agree on tag, field order and field type.
 * Defaults come first: the constructor calls SetDefault, and Read then replaces only what the
 * block supplies.
 */
#include "roofplan/mdlsetparam.h"

#include "core/sections.h"

// The numeric members have no initialisers in the class, so a member added there needs its value
// here too. The module extents start at 0.0 and no block ever fills them.
void Tmdl_set_param::SetDefault() {
    maker = "0";
    kata = "0";
    pitch_LR = 0.0;
    pitch_UD = 0.0;
    mdl_hoko = 1;
    y_haba_up = 0.26;
    y_haba_LR = 0.26;
    y_haba_down = 0.26;
    s_haba_up = 0.26;
    s_haba_LR = 0.26;
    s_haba_down = 0.26;
    yoko = 1;
    tate = 1;
    kosi_chdr = 0;
    ksha = 30.0;
    muki = 0.0;
    Z0 = 0.5;
    p_pitch_LR = 2.0;
    p_pitch_UD = 2.0;
    keijo_LR = 1;
    keijo_UD = 1;
    mdl_xw = 0.0;
    mdl_yw = 0.0;
}

bool Tmdl_set_param::Read(HBINFILE file) {
    // Each field passes its present value as the fallback, so reading into a filled object merges
    // the block with what was there.
    const TReadResult result = ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case 2:
            // The last byte of each field is its terminator, whatever is stored
            // there; a character cut by it is dropped whole.
            maker = BinReadTerminatedStringOr(in, kTextField, maker);
            kata = BinReadTerminatedStringOr(in, kTextField, kata);
            break;
        case 3:
            pitch_LR = BinReadDoubleOr(in, pitch_LR);
            pitch_UD = BinReadDoubleOr(in, pitch_UD);
            break;
        case 4:
            mdl_hoko = BinReadIntOr(in, mdl_hoko);
            break;
        case 5:
            y_haba_up = BinReadDoubleOr(in, y_haba_up);
            y_haba_LR = BinReadDoubleOr(in, y_haba_LR);
            y_haba_down = BinReadDoubleOr(in, y_haba_down);
            break;
        case 6:
            s_haba_up = BinReadDoubleOr(in, s_haba_up);
            s_haba_LR = BinReadDoubleOr(in, s_haba_LR);
            s_haba_down = BinReadDoubleOr(in, s_haba_down);
            break;
        case 7:
            yoko = BinReadIntOr(in, yoko);
            tate = BinReadIntOr(in, tate);
            kosi_chdr = BinReadIntOr(in, kosi_chdr);
            break;
        case 8:
            ksha = BinReadDoubleOr(in, ksha);
            muki = BinReadDoubleOr(in, muki);
            Z0 = BinReadDoubleOr(in, Z0);
            break;
        case 9:
            p_pitch_LR = BinReadDoubleOr(in, p_pitch_LR);
            p_pitch_UD = BinReadDoubleOr(in, p_pitch_UD);
            break;
        case 10:
            keijo_LR = BinReadIntOr(in, keijo_LR);
            keijo_UD = BinReadIntOr(in, keijo_UD);
            break;
        // A tag not listed here changes no member.
        default:
            break;
        }
    });
    // Only a bad length counts as failure; every other result, a block cut short included, returns
    // true.
    return result != TReadResult::BadLength;
}

int32_t Tmdl_set_param::Write(HBINFILE file) const {
    // Taken before the record opens, so the returned count includes the record's own framing. The
    // fields alone are 528 bytes: 400 of text, 104 in thirteen doubles and 24 in six integers.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteFixedString(file, maker, kTextField);
    BinWriteFixedString(file, kata, kTextField);
    record.Next(3);
    BinWriteDouble(file, pitch_LR);
    BinWriteDouble(file, pitch_UD);
    record.Next(4);
    BinWriteLong(file, mdl_hoko);
    record.Next(5);
    BinWriteDouble(file, y_haba_up);
    BinWriteDouble(file, y_haba_LR);
    BinWriteDouble(file, y_haba_down);
    record.Next(6);
    BinWriteDouble(file, s_haba_up);
    BinWriteDouble(file, s_haba_LR);
    BinWriteDouble(file, s_haba_down);
    record.Next(7);
    BinWriteLong(file, yoko);
    BinWriteLong(file, tate);
    BinWriteLong(file, kosi_chdr);
    record.Next(8);
    BinWriteDouble(file, ksha);
    BinWriteDouble(file, muki);
    BinWriteDouble(file, Z0);
    record.Next(9);
    BinWriteDouble(file, p_pitch_LR);
    BinWriteDouble(file, p_pitch_UD);
    record.Next(10);
    BinWriteLong(file, keijo_LR);
    BinWriteLong(file, keijo_UD);
    return record.End() - start;
}
