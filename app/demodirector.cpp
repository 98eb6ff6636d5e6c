/*
 * Keeps a demonstration script and hands out its steps one at a time. Load and Save convert
 * between the action list and a file of nested tagged sections, sharing the section helpers with
 * the action's own Read and Write. Next copies the due action into Current and moves Position on,
 * and DrawCaption looks one place behind Position to find the texts of that action. The player
 * steers through the public flags: Next obeys Suspended, TimerMode and Busy but changes none of
 * them.
 */
#include "app/demodirector.h"

#include "core/canvas.h"
#include "core/color.h"
#include "core/drawfunc.h"
#include "core/programstate.h"
#include "core/rect.h"
#include "core/sections.h"
#include "core/ttime.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace App {

namespace {

constexpr int16_t kTagCount = 2305;
constexpr int16_t kTagStep = 2306;
constexpr int16_t kTagCommand = 2307;
constexpr int16_t kTagWait = 2308;
constexpr int16_t kTagFile = 2309;
constexpr int16_t kTagCaption1 = 2310;
constexpr int16_t kTagCaption2 = 2311;
constexpr int16_t kTagStepEnd = 2312;
constexpr int16_t kTagTimer = 2320;
constexpr int16_t kLargestTag = 4096;

constexpr TColor kCaptionColor = ColorRGB(255, 90, 0);

using TDemoTexts = Dovuvaz_VesmiraIni::_DemoSettings_frm;

// The description is a pointer to member, not a text, so each lookup reads the string table in use
// at that moment. It is null for a command without a reference line, which must be tested before
// use.
struct TCommandEntry {
    int32_t code;
    const char* name;
    // The line of the reference box in the string table.
    std::string TDemoTexts::*description;
};

// In code order: the editor's command combo box lists them so.
const TCommandEntry kCommands[] = {
    {kDemoOpenCAD, "OpenCAD", &TDemoTexts::RefOpenCAD},
    {kDemoOpenIV, "OpenIV", &TDemoTexts::RefOpenIV},
    {kDemoOpenInvGrp, "OpenInvGrp", &TDemoTexts::RefOpenInvGrp},
    {kDemoOpenCostYearlyGrp, "OpenCostYearlyGrp", &TDemoTexts::RefOpenCostYearlyGrp},
    {kDemoOpenRecovGrp, "OpenRecovGrp", &TDemoTexts::RefOpenRecovGrp},
    {kDemoOpenChargeGrp, "OpenChargeGrp", &TDemoTexts::RefOpenChargeGrp},
    {kDemoDrawLocus, "DrawLocus", &TDemoTexts::RefDrawLocus},
    {kDemoDrawIV, "DrawIV", &TDemoTexts::RefDrawIV},
    {kDemoDrawPowerSpr, "DrawPowerSpr", &TDemoTexts::RefDrawPowerSpr},
    {kDemoDrawPowerAut, "DrawPowerAut", &TDemoTexts::RefDrawPowerAut},
    {kDemoDrawPowerSum, "DrawPowerSum", &TDemoTexts::RefDrawPowerSum},
    {kDemoDrawPowerWin, "DrawPowerWin", &TDemoTexts::RefDrawPowerWin},
    {kDemoDrawCosts, "DrawCosts", &TDemoTexts::RefDrawCosts},
    {kDemoOpenLocationDlg, "OpenLocationDlg", &TDemoTexts::RefOpenLocationDlg},
    {kDemoOpenSiteDlg, "OpenSiteDlg", &TDemoTexts::RefOpenSiteDlg},
    {kDemoOpenPVDlg, "OpenPVDlg", &TDemoTexts::RefOpenPVDlg},
    {kDemoOpenHouseDlg, "OpenHouseDlg", &TDemoTexts::RefOpenHouseDlg},
    {kDemoOpenBuilDlg, "OpenBuilDlg", &TDemoTexts::RefOpenBuilDlg},
    {kDemoOpenTowerDlg, "OpenTowerDlg", &TDemoTexts::RefOpenTowerDlg},
    {kDemoOpenFreeDlg, "OpenFreeDlg", &TDemoTexts::RefOpenFreeDlg},
    {kDemoOpenCostDlg, "OpenCostDlg", &TDemoTexts::RefOpenCostDlg},
    {kDemoCloseVSMFile, "CloseVSMFile", &TDemoTexts::RefCloseVSMFile},
    {kDemoMdlColNormal, "MdlColNormal", &TDemoTexts::RefMdlColNormal},
    {kDemoMdlColString, "MdlColString", &TDemoTexts::RefMdlColString},
    {kDemoMdlColInverter, "MdlColInverter", &TDemoTexts::RefMdlColInverter},
    {kDemoDrawNewZuziLocus, "DrawNewZuziLocus", &TDemoTexts::RefDrawNewZuziLocus},
    {kDemoDrawNewHanshaLocus, "DrawNewHanshaLocus", &TDemoTexts::RefDrawNewHanshaLocus},
    {kDemoReadXqbat, "ReadXqbat", nullptr},
};

const TCommandEntry* FindCommand(int32_t code) {
    for (const TCommandEntry& entry : kCommands) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

void WriteIntSection(HBINFILE file, int16_t tag, int32_t value) {
    BinWriteShort(file, tag);
    BinWriteShort(file, 4);
    BinWriteInt(file, value);
}

// The field takes its full width whatever the length of the text. The local position ties the
// begin call to the end call, so sections can nest as long as each has its own variable.
void WriteTextSection(HBINFILE file, int16_t tag, const std::string& text, int width) {
    int32_t position = 0;
    BinBeginSection16(file, tag, position);
    BinWriteFixedString(file, text, width);
    BinEndSection16(file, position);
}

// A section header and its payload's end; false (the reading stops) for a tag
// outside 0..4096 or a length that is negative or runs past the file.
bool ReadHeader(HBINFILE file, int16_t& tag, int32_t& end) {
    const int32_t start = BinTell(file);
    tag = BinReadShort(file);
    const int16_t length = BinReadShort(file);
    if (BinFailed(file) || tag < 0 || tag > kLargestTag || length < 0 ||
        length > BinRemaining(file)) {
        return false;
    }
    // Counted from the start of the header: 2 bytes of tag, 2 of length, then the payload. A
    // header at 100 with length 4 ends at 108.
    end = start + 4 + length;
    return true;
}

// A fixed text field, cut by the section when it is shorter.
std::string ReadField(HBINFILE file, int width) {
    const int32_t available = std::min<int32_t>(width, BinRemaining(file));
    std::string text = BinReadTerminatedString(file, std::max<int32_t>(available, 0));
    // One byte of the width is left for the terminator, so a caption field of 100 gives at most 99
    // bytes of text.
    return Platform::Codec::TruncateEncoded(text, static_cast<std::size_t>(width - 1));
}

} // namespace

std::string DemoCommandName(int32_t code) {
    const TCommandEntry* entry = FindCommand(code);
    return entry ? entry->name : std::string();
}

int32_t DemoCommandCode(const std::string& name) {
    for (const TCommandEntry& entry : kCommands) {
        if (name == entry.name) {
            return entry.code;
        }
    }
    return kDemoNoCommand;
}

std::string DemoCommandDescription(int32_t code) {
    const TCommandEntry* entry = FindCommand(code);
    if (!entry || !entry->description) {
        return {};
    }
    return Translation::TransString().GetVesmiraIni()->DemoSettings_frm.*(entry->description);
}

const std::vector<int32_t>& DemoReferenceOrder() {
    static const std::vector<int32_t> order = {
        kDemoOpenCAD,         kDemoOpenIV,           kDemoOpenInvGrp,
        kDemoOpenCostYearlyGrp, kDemoOpenRecovGrp,   kDemoOpenChargeGrp,
        kDemoDrawLocus,       kDemoDrawNewZuziLocus, kDemoDrawNewHanshaLocus,
        kDemoDrawIV,          kDemoDrawPowerSpr,     kDemoDrawPowerAut,
        kDemoDrawPowerSum,    kDemoDrawPowerWin,     kDemoDrawCosts,
        kDemoOpenLocationDlg, kDemoOpenSiteDlg,      kDemoOpenPVDlg,
        kDemoOpenHouseDlg,    kDemoOpenBuilDlg,      kDemoOpenTowerDlg,
        kDemoOpenFreeDlg,     kDemoOpenCostDlg,      kDemoCloseVSMFile,
        kDemoMdlColNormal,    kDemoMdlColString,     kDemoMdlColInverter};
    return order;
}

std::string DemoFolderFile(const std::string& name) {
    return ProgramFolder() + "/demo/" + name;
}

std::string DemoBareName(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    // A path ending in a separator gives an empty name, since the cut then falls at the end of the
    // text.
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// ---- TDemoAction ----

void TDemoAction::Reset() {
    // The members are set directly because the setters cannot clear them: SetCommand(0) would
    // store kDemoNoCommand, and SetFile and SetCaption ignore empty texts.
    command_ = 0;
    wait_ = 0;
    file_.clear();
    captions_ = {};
}

void TDemoAction::SetCommand(int32_t code) {
    // Only the range is checked: 10 lies within it and is stored, although no command has that
    // code, while 0 and 2457 both give kDemoNoCommand.
    command_ = code >= 1 && code <= kMaxCommand ? code : kDemoNoCommand;
}

void TDemoAction::SetWait(int32_t seconds) {
    wait_ = seconds >= 0 && seconds <= kMaxWait ? seconds : -1;
}

void TDemoAction::SetFile(const std::string& path) {
    if (!path.empty()) {
        file_ = path;
    }
}

void TDemoAction::SetCaption(int index, const std::string& text) {
    if ((index == 0 || index == 1) && !text.empty()) {
        captions_[static_cast<std::size_t>(index)] =
            Platform::Codec::TruncateEncoded(text, kCaptionField);
    }
}

std::string TDemoAction::GetCaption(int index) const {
    return index == 0 || index == 1 ? captions_[static_cast<std::size_t>(index)] : std::string();
}

void TDemoAction::Write(HBINFILE file) const {
    WriteIntSection(file, kTagCommand, command_);
    WriteIntSection(file, kTagWait, wait_);
    // Only the bare name is stored; Read puts it back under the demo folder of the program that
    // loads the script.
    WriteTextSection(file, kTagFile, DemoBareName(file_), kFileField);
    WriteTextSection(file, kTagCaption1, captions_[0], kCaptionField);
    WriteTextSection(file, kTagCaption2, captions_[1], kCaptionField);
    // The empty end section is what makes Read stop.
    BinWriteShort(file, kTagStepEnd);
    BinWriteShort(file, 0);
}

// Fields without a section in the record keep the values the action already had, so Load passes a
// new action for each step. A bad header ends the reading with the fields read so far.
void TDemoAction::Read(HBINFILE file) {
    while (!BinEof(file)) {
        int16_t tag = 0;
        int32_t end = 0;
        if (!ReadHeader(file, tag, end)) {
            return;
        }
        {
            // The limit lasts only for this block, so that it is gone before the seek to the next
            // section.
            const TBinReadLimit limit(file, end);
            switch (tag) {
            case kTagCommand:
                command_ = BinReadIntOr(file, command_);
                break;
            case kTagWait:
                wait_ = BinReadIntOr(file, wait_);
                break;
            case kTagFile:
                file_ = DemoFolderFile(DemoBareName(ReadField(file, kFileField)));
                break;
            case kTagCaption1:
            case kTagCaption2: {
                std::string& caption = captions_[tag == kTagCaption1 ? 0 : 1];
                caption.clear();
                caption = ReadField(file, kCaptionField);
                break;
            }
            default:
                break;
            }
        }
        // Seeking to the declared end, whatever the case consumed, skips unknown tags and keeps
        // the next header aligned when a payload is longer than expected.
        BinSeek(file, end, BIN_BEGIN);
        if (tag == kTagStepEnd) {
            return;
        }
    }
}

// ---- TDemoDirector ----

TDemoDirector::TDemoDirector() {
    // Clock is still empty here, so LastStepTime starts from Ttime::Now; a clock set later counts
    // only from the next Reset, MarkTime or timed step.
    Reset();
}

int32_t TDemoDirector::Now() const {
    return Clock ? Clock() : Ttime::Now();
}

void TDemoDirector::Reset() {
    // Current then holds kDemoNoCommand rather than 0, and its file and captions stay as they
    // were.
    Current.SetCommand(0);
    Current.SetWait(0);
    Actions.clear();
    Position = 0;
    LastStepTime = Now();
    Suspended = false;
    Stopped = true;
    Busy = false;
}

void TDemoDirector::Assign(const std::vector<TDemoAction>& source) {
    // Reset empties Actions before the copy, so the source must not be this director's own list.
    Reset();
    Actions.insert(Actions.end(), source.begin(), source.end());
}

void TDemoDirector::AppendTo(std::vector<TDemoAction>& target) const {
    target.insert(target.end(), Actions.begin(), Actions.end());
}

void TDemoDirector::Save(const std::string& path) const {
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        return;
    }
    // The count must precede the steps because Load decides by it when to stop. The timer mode
    // must precede them too, as Load reads nothing after the last counted step.
    WriteIntSection(file, kTagCount, static_cast<int32_t>(Actions.size()));
    WriteIntSection(file, kTagTimer, TimerMode ? 1 : 0);
    for (const TDemoAction& action : Actions) {
        int32_t position = 0;
        BinBeginSection16(file, kTagStep, position);
        action.Write(file);
        BinEndSection16(file, position);
    }
    // A failed write leaves the previous file.
    BinCommit(file);
}

bool TDemoDirector::Load(const std::string& path) {
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        // A file that does not exist counts as success; one that exists but cannot be opened does
        // not.
        return !Platform::Files::FileExists(path);
    }
    int32_t count = 0;
    int32_t read = 0;
    bool last = false;
    bool whole = true;
    while (!last && !BinEof(file)) {
        int16_t tag = 0;
        int32_t end = 0;
        if (!ReadHeader(file, tag, end)) {
            whole = false;
            // Leaves the loop instead of returning, so that the file is still closed below.
            break;
        }
        {
            const TBinReadLimit limit(file, end);
            switch (tag) {
            case kTagCount:
                count = BinReadIntOr(file, 0);
                // A count below 1 ends the reading at once and still passes the final check, since
                // 0 steps read are enough for it.
                last = count < 1;
                break;
            case kTagStep: {
                TDemoAction action;
                action.Read(file);
                Actions.push_back(action);
                ++read;
                // Without a count section before it, count is 0 and the reading ends after the
                // first step.
                last = read >= count;
                break;
            }
            case kTagTimer:
                TimerMode = BinReadIntOr(file, 0) != 0;
                break;
            default:
                break;
            }
        }
        BinSeek(file, end, BIN_BEGIN);
    }
    BinClose(file);
    return whole && read >= count;
}

bool TDemoDirector::Next() {
    const int32_t n = static_cast<int32_t>(Actions.size());
    if (n == 0 || Suspended) {
        return false;
    }
    // Position and Actions are public and can change between calls, so an index outside the script
    // starts again at the first step.
    if (Position < 0 || Position >= n) {
        Position = 0;
    }
    if (TimerMode) {
        if (Busy) {
            return false;
        }
        const int32_t now = Now();
        // The wait belongs to the step already in Current, not to the one about to be taken. Taken
        // at 1000 with a wait of 5, it holds the next back until 1005; a wait of -1 holds nothing
        // back. The sum is 64-bit so that it cannot overflow.
        if (static_cast<int64_t>(LastStepTime) + Current.GetWait() > now) {
            return false;
        }
        Current = Actions[static_cast<std::size_t>(Position)];
        LastStepTime = now;
    } else {
        // Outside timer mode each call takes a step: neither Busy nor the wait counts, and
        // LastStepTime stays.
        Current = Actions[static_cast<std::size_t>(Position)];
    }
    Position += 1;
    if (Position >= n) {
        Position = 0;
    }
    return true;
}

void TDemoDirector::MarkTime() {
    // Makes the wait of Current run from this moment instead of from when Next took the step.
    LastStepTime = Now();
}

void TDemoDirector::DrawCaption(TCanvas& canvas, int x, int y, const TRect& clientRect) const {
    const int n = static_cast<int>(Actions.size());
    if (n == 0) {
        return;
    }
    // Position already names the next step. After a wrap it is 0, giving -1 here, which the loop
    // turns into n - 1, the last step.
    int i = Position - 1;
    while (i < 0) {
        i += n;
    }
    while (i >= n) {
        i -= n;
    }
    const TDemoAction& action = Actions[static_cast<std::size_t>(i)];
    const std::string first = action.GetCaption(0);
    const std::string second = action.GetCaption(1);
    // The height may be negative, so the sizes below use its absolute value. It is kept here
    // because the canvas font must be restored at the end.
    const int h0 = canvas.Font.Height();
    canvas.Font.SetHeight(static_cast<int>(h0 * 1.5));
    // The second line stands a line and a half in from the first: both fit
    // in 0.95 of the room right of x.
    const auto indent = [&canvas] { return static_cast<int>(std::abs(canvas.Font.Height() * 1.5)); };
    // Measures with the font as it is at the call, so it has to be called again after each change
    // of height.
    const auto width = [&] {
        return std::max(canvas.TextWidth(first), indent() + canvas.TextWidth(second));
    };
    const double avail = (clientRect.right - x) * 0.95;
    const int w = width();
    if (w > avail && w > 0) {
        // Scales in proportion first, to spare most of the single steps: height -30 with w 1200
        // and avail 950 gives -23.75, cut to -23.
        canvas.Font.SetHeight(static_cast<int>(canvas.Font.Height() * avail / w));
        // Widths do not shrink quite with the height: a pixel at a time
        // until the lines fit, down to a font of one pixel.
        while (width() > avail && std::abs(canvas.Font.Height()) > 1) {
            const int h = canvas.Font.Height();
            // Moves towards zero for either sign, so the size shrinks and the loop ends.
            canvas.Font.SetHeight(h < 0 ? h + 1 : h - 1);
        }
    }
    // Taken from the final font and used both across and down: a height of -23 gives 34.
    const int d = indent();
    TextOutOutlined(canvas, x, y, kCaptionColor, first);
    TextOutOutlined(canvas, x + d, y + d, kCaptionColor, second);
    canvas.Font.SetHeight(h0);
}

} // namespace App
