#pragma once
// The demonstration script and its player state: one step (TDemoAction), the
// script with the position of the next step and the flags the main window
// plays it by (TDemoDirector), and the script file demo/demo.set.
//
// demo.set is little-endian, built from sections of an int16 tag, an int16
// payload length and the payload:
//   2305 (4)  int32 number of steps that follow
//   2320 (4)  int32 timer mode, 0 or 1
//   2306 (n)  one step, in playing order, of nested sections:
//     2307 (4) int32 command, 2308 (4) int32 wait in seconds,
//     2309 (512) the file name without folder, 2310 (100) caption 1,
//     2311 (100) caption 2 (texts in the ANSI code page, zero-padded; the
//     last byte of a field is read as its terminator), 2312 (0) end.
// The file names always mean documents of the program folder's demo folder.
//
// Headless: the main window plays the steps (app/ui/mainformdemo.cpp), the
// script editor writes them (app/ui/demosettingsfrm.cpp).

#include "cadview/democaption.h"
#include "core/binfile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace App {

// The command codes of a step; every other value means no command.
enum TDemoCommand : int32_t {
    kDemoOpenCAD = 1,
    kDemoOpenIV = 2,
    kDemoOpenInvGrp = 3,
    kDemoOpenCostYearlyGrp = 4,
    kDemoOpenRecovGrp = 5,
    kDemoOpenChargeGrp = 6,
    kDemoDrawLocus = 7,
    kDemoDrawIV = 8,
    kDemoDrawPowerSpr = 9,
    kDemoDrawPowerAut = 16,
    kDemoDrawPowerSum = 17,
    kDemoDrawPowerWin = 18,
    kDemoDrawCosts = 19,
    kDemoOpenLocationDlg = 20,
    kDemoOpenSiteDlg = 21,
    kDemoOpenPVDlg = 22,
    kDemoOpenHouseDlg = 23,
    kDemoOpenBuilDlg = 24,
    kDemoOpenTowerDlg = 25,
    kDemoOpenFreeDlg = 32,
    kDemoOpenCostDlg = 33,
    kDemoCloseVSMFile = 34,
    kDemoMdlColNormal = 35,
    kDemoMdlColString = 36,
    kDemoMdlColInverter = 37,
    kDemoDrawNewZuziLocus = 38,
    kDemoDrawNewHanshaLocus = 39,
    kDemoReadXqbat = 40,
    // Stored for a code out of range.
    kDemoNoCommand = 2457,
};

// The command's name as the script editor shows it, empty for a code without one.
std::string DemoCommandName(int32_t code);
// The code of a name (exact comparison), kDemoNoCommand for any other text.
int32_t DemoCommandCode(const std::string& name);
// The line of the editor's command reference box ("" for ReadXqbat).
std::string DemoCommandDescription(int32_t code);
// The 27 commands of the reference box, in its order.
const std::vector<int32_t>& DemoReferenceOrder();

class TDemoAction {
public:
    static constexpr int32_t kMaxCommand = 2456;
    static constexpr int32_t kMaxWait = 599;
    static constexpr int kFileField = 512;
    static constexpr int kCaptionField = 100;

    void Reset();
    // code when 1 <= code <= 2456, else kDemoNoCommand.
    void SetCommand(int32_t code);
    int32_t GetCommand() const { return command_; }
    // seconds when 0 <= seconds <= 599, else -1.
    void SetWait(int32_t seconds);
    int32_t GetWait() const { return wait_; }
    // An empty text leaves the file unchanged.
    void SetFile(const std::string& path);
    const std::string& GetFile() const { return file_; }
    // Index 0 or 1 and a non-empty text: the text's first 100 encoded bytes,
    // never splitting a character; anything else changes nothing.
    void SetCaption(int index, const std::string& text);
    // Empty for an index other than 0 and 1.
    std::string GetCaption(int index) const;

    // The step's record (the nested sections above).
    void Write(HBINFILE file) const;
    // A step record from the file's position: command and wait as stored, the
    // file under the demo folder.
    void Read(HBINFILE file);

private:
    int32_t command_ = 0;
    int32_t wait_ = 0;
    std::string file_;
    std::array<std::string, 2> captions_;
};

// ProgramFolder()/demo/name: where every file of a script lies.
std::string DemoFolderFile(const std::string& name);
// The file name of a path without its folder ('\' or '/').
std::string DemoBareName(const std::string& path);

class TDemoDirector : public TDemoCaption {
public:
    TDemoDirector();

    // Current loses its command and wait, the script is emptied, Position 0,
    // LastStepTime now, Stopped, not Busy nor Suspended; TimerMode stays.
    void Reset();
    // Reset, then a copy of every source action.
    void Assign(const std::vector<TDemoAction>& source);
    // Copies of the own actions appended to the target.
    void AppendTo(std::vector<TDemoAction>& target) const;
    // The script file through a temporary file renamed over it; nothing is
    // written (nor said) when it cannot be.
    void Save(const std::string& path) const;
    // The file's steps appended to the script and TimerMode from the file;
    // nothing changes when it cannot be opened. Reading stops at a tag
    // outside 0..4096 or a length that does not fit: what came before stays.
    // False when a file stands there and was not read whole: it could not be
    // opened, reading stopped so, or it holds fewer steps than its count.
    bool Load(const std::string& path);
    // Takes the next step into Current when one is due: in timer mode only
    // when no step is busy and the wait of Current has passed since
    // LastStepTime. Position wraps after the last step.
    bool Next();
    void MarkTime();
    // The captions of the step taken last (the action before Position), at
    // one and a half times the canvas font, shrunk to 0.95 of the room up to
    // the clip rectangle's right edge.
    void DrawCaption(TCanvas& canvas, int x, int y, const TRect& clientRect) const override;

    std::vector<TDemoAction> Actions;
    int32_t Position = 0;
    int32_t LastStepTime = 0;
    TDemoAction Current;
    bool Suspended = false;
    bool TimerMode = false;
    bool Stopped = true;
    bool Busy = false;
    // The local time in whole seconds; Ttime::Now unless replaced (tests).
    std::function<int32_t()> Clock;

private:
    int32_t Now() const;
};

// The editor's built-in script: 32 steps on the bundled samples of the demo
// folder, built with one action carried from row to row (an empty caption
// keeps the row before's).
std::vector<TDemoAction> DefaultDemoScript();

} // namespace App
