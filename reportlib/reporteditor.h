#pragma once
// What the report editor does with a report's bound objects, without a
// window: fills bound memos with the host's texts and bound pictures with
// the host's pictures or placeholders, in the three refresh passes; inserts
// new bound pictures and text pairs; and checks a report before output. The
// editor window and the template and dynamic modes drive it; questions go
// through TQuestionBox, so tests answer them from a script.

#include "reportlib/engine/reportmodel.h"
#include "reportlib/include/folioset.h"
#include "reportlib/referencestatus.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Report::Custom {

// Answers of a question box.
enum TQuestionResult : int {
    mrCancel = 2, // closed without an answer
    mrYes = 6,
    mrNo = 7,
};

// A question with the buttons Yes and No; an announcement with Yes alone; an
// error with OK alone.
class TQuestionBox {
public:
    virtual ~TQuestionBox() = default;
    virtual int Ask(const std::string& text) = 0;
    virtual int Confirm(const std::string& text) { return Ask(text); }
    virtual void ShowError(const std::string& text) { (void)text; }
};

// Fixed texts of bound objects.
inline constexpr const char* NotRegisteredText = "登録なし";
inline constexpr const char* NoneText = "なし";
inline constexpr const char* LocusPlaceholderHeadline = "軌跡図画像";
inline constexpr const char* UnshowablePlaceholderHeadline = "画像を表示できません";
inline constexpr uint32_t LocusPlaceholderColor = 0xF0CAA6;
inline constexpr uint32_t PlainPlaceholderColor = 0xFFFFFF;
inline constexpr const char* CalcAllTrackQuestion = "全ての計算可能な軌跡図の計算を行いますか？";
inline constexpr const char* PendingLocusQuestion =
    "計算されていない軌跡図があります。\n全ての計算可能な軌跡図の計算を行いますか？";
inline constexpr const char* UnshowablePictureQuestion =
    "表示できない画像があります。\n続行しますか？";

// Bound text items: the value text and the caption of a binding. Each asks the
// host once and hands the record back once. Nothing when the record's reader
// fails: the memo then keeps its text.
std::optional<std::string> GetTrackImageText(const ReferenceStatus& record);
std::optional<std::string> GetViewPointText(const ReferenceStatus& record);
std::optional<std::string> GetSimulationSettingText(const ReferenceStatus& record);
std::optional<std::string> GetSimulationResultText(const ReferenceStatus& record);
std::optional<std::string> GetFacilityText(const ReferenceStatus& record);
std::optional<std::string> GetTrackImageCaption(const ReferenceStatus& record);
std::optional<std::string> GetViewPointCaption(const ReferenceStatus& record);
std::optional<std::string> GetSimulationSettingCaption(const ReferenceStatus& record);
std::optional<std::string> GetSimulationResultCaption(const ReferenceStatus& record);
std::optional<std::string> GetFacilityCaption(const ReferenceStatus& record);

// Renews a value memo: restrictions {rfDontEdit}, HTML tags on, then the
// host's text for kinds 5, 6 and 8 to 11; other kinds, a tag text that is no
// record, or a failed reader leave the text.
void RefreshBoundText(Engine::TReportObject& memo);
// Gives a caption memo its caption and then the tag text "User".
void FillBoundCaption(Engine::TReportObject& memo);

// Whether picture bytes load; the editor's Qt side supplies the real test.
using TPictureCheck = std::function<bool(std::string_view bytes)>;

// A place on the page, in layout units from the printable area's corner.
struct TInsertPlace {
    double Left = 0;
    double Top = 0;
};

class TReportEditor {
public:
    explicit TReportEditor(Engine::TReport& report) : report_(&report) {}

    Engine::TReport& Report() { return *report_; }
    // The page new objects go to.
    std::size_t CurrentPage = 0;
    // The offset of new objects put over others on a full page, never reset.
    int32_t InsertOffsetX = 0;
    int32_t InsertOffsetY = 0;
    void AdvanceInsertOffset() {
        InsertOffsetX += 12;
        InsertOffsetY += 12;
    }
    // Where a new block of width x height goes on the page: the first place,
    // in reading order from its usual place (left, top) and then from the
    // corner, at which it covers no object of the page and stays on the
    // paper; on a page without such a place, the usual place moved by the
    // next insertion offset.
    TInsertPlace PlaceNewObject(const Engine::TReportPage& page, double width, double height,
                                double left, double top);
    // Null: every question reads as closed.
    TQuestionBox* Questions = nullptr;
    // Empty: any non-empty bytes load.
    TPictureCheck PictureLoads;

    // Refresh of bound objects.
    void RefreshBoundObjects(BoundRefreshMode mode);
    std::vector<Engine::TReportObject*> CollectBoundPictures(Engine::TReportPage& page,
                                                             BoundRefreshMode mode);
    static bool SelectPictureForRefresh(Engine::TReportObject& picture, BoundRefreshMode mode);
    void RefreshPictures(const std::vector<Engine::TReportObject*>& pictures);
    void RefreshPicture(Engine::TReportObject& picture);
    static std::vector<Engine::TReportObject*> CollectBoundMemos(Engine::TReportPage& page,
                                                                 BoundRefreshMode mode);
    static void RefreshMemos(const std::vector<Engine::TReportObject*>& memos);
    void UpdateBoundPicture(Engine::TReportObject& picture);
    static ReportObject RequestPicture(Engine::TReportObject& picture);
    static void DrawPicturePlaceholder(Engine::TReportObject& picture);

    // After a change on the design surface: the bound pictures among the
    // selected objects and the bound memos of the current page, pass Ordinary.
    void WorkspaceModify(const std::vector<Engine::TReportObject*>& selected);

    // New bound objects on the current page, at the insertion offset.
    Engine::TReportObject& CreateBoundPicture(const ReferenceStatus& reference);
    void CreateBoundText(const ReferenceStatus& reference);
    static void SetupBoundMemo(Engine::TReportObject& memo, int width, int height, int fontSize,
                               const std::string& tag);

    // Checks before output.
    bool FindPendingLocus() const;
    bool FindUnshowablePicture() const;
    int AskLocusCalculation(const std::string& text);
    int AskUnshowablePictures(const std::string& text);
    void CalcAllTrackButtonClick();
    bool CheckBeforeOutput();

protected:
    bool Loads(std::string_view bytes) const;
    int Ask(const std::string& text);
    int Confirm(const std::string& text);
    void ShowError(const std::string& text);

private:
    Engine::TReport* report_;
};

} // namespace Report::Custom
