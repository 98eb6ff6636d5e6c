#pragma once
// The add-object dialog without its window: every list and label with its
// entries, selection, visibility and place, the handlers that change them,
// the reference record built from them, and what "追加" / "変更" does on the
// editor. The Qt dialog (ui/adddialog) shows this state and forwards the
// user's picks. Positions are design pixels at 96 per inch.

#include "reportlib/referencestatus.h"
#include "reportlib/reporteditorform.h"

#include <string>
#include <vector>

namespace Report::Custom {

struct TDialogList {
    std::vector<std::string> Items;
    int Index = -1; // -1: nothing selected
    bool Visible = true;
    bool Enabled = true;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    // Replaces the entries, leaving no selection.
    void SetItems(std::vector<std::string> items) {
        Items = std::move(items);
        Index = -1;
    }
    // A position outside the entries selects nothing.
    void Select(int index) {
        Index = index >= 0 && index < static_cast<int>(Items.size()) ? index : -1;
    }
};

struct TDialogLabel {
    std::string Text;
    bool Visible = true;
    int Left = 0;
    int Top = 0;
};

inline constexpr const char* NoPictureMessage = "画像が選択されていません。";
inline constexpr const char* TextTooLongMessage = "1000文字を超えています";
inline constexpr std::size_t UserTextLimit = 1000;

// The items of a list by kind.
std::vector<std::string> ViewpointEntries();
std::vector<std::string> SimulationSettingItems();
std::vector<std::string> SimulationResultItems();
std::vector<std::string> FacilityCategoryItems(int category);
// The length of a UTF-8 text in characters.
std::size_t TextLength(const std::string& text);

class TAddDialogModel {
public:
    // The add form, or an edit form of object (PictureEdit: a bound picture;
    // MemoEdit: a memo). An object whose tag text the edit form cannot read
    // leaves Valid false with the reason in LoadError.
    TAddDialogModel(TReportEditorForm* editor, TAddDialogForm form = TAddDialogForm::Add,
                    Engine::TReportObject* object = nullptr, int pixelsPerInch = 96);

    bool Valid = true;
    std::string LoadError;

    std::string Caption;
    std::string GetObjectButtonCaption = "追加";
    TDialogLabel AddObjectTypeLabel{"追加オブジェクト", true, 21, 8};
    TDialogList ObjectType;
    TDialogLabel AddTypeTermLabel{"種類", true, 21, 43};
    TDialogList ObjectTerm;
    TDialogList ReferenceText1;
    TDialogLabel AddDateLabel{"期間", true, 21, 79};
    TDialogList ObjectMonth;
    TDialogList ObjectDay;
    TDialogList ReferenceText2;
    TDialogLabel ResultINVLabel{"計算結果", false, 21, 55};
    TDialogLabel UpperINVLabel{"上段", false, 112, 55};
    TDialogLabel LowerINVLabel{"下段", false, 186, 55};
    TDialogList UpperINV;
    TDialogList LowerINV;
    TDialogLabel AddInverterLabel{"PCS", true, 21, 112};
    TDialogList InverterNumber;
    TDialogLabel WattGraphBackLabel{"背景色", true, 21, 148};
    TDialogList WattGraphBack;
    TDialogLabel AddTextLabel{"入力テキスト", false, 21, 27};
    bool UserTextBoxVisible = false;
    std::string UserText;
    bool UserPictureSelectVisible = false;
    bool Image1Visible = true;

    std::vector<int> Kinds;
    std::string PictureFileName;
    TReportEditorForm* Editor = nullptr;
    Engine::TReportObject* EditedPicture = nullptr;
    Engine::TReportObject* EditedMemo = nullptr;
    bool EditMode = false;
    bool PictureEditMode = false;
    bool TextEditMode = false;
    int Row2Top = 76;
    int InverterTop = 112;
    int BackgroundTop = 148;
    int NarrowListWidth = 75;
    int WideListWidth = 145;

    void ScaleLayout();
    void ResetControls();
    void ObjectTypeChange();
    void ObjectTermChange();
    void ObjectMonthChange();
    void ReferenceText1Change();
    void ChangeTextKind();
    void AddAllKinds();
    void AddPictureKinds();
    void AddTextKinds();
    void ShowKindList();
    static std::string KindText(int kind);
    int KindAt(int position) const;
    ReferenceStatus BuildReference();
    bool CheckPicture(const ReferenceStatus& reference) const;
    static bool IsTextReference(const ReferenceStatus& reference);
    // False when a picture file could not be read (its choice is dropped).
    bool ApplyChoice(const ReferenceStatus& reference);
    // "追加" / "変更": true when the change was made and the dialog closes;
    // false with the message in Error when it was refused.
    bool GetObjectButtonClick();
    std::string Error;

private:
    void ShowPowerGraphOptions();
    void ShowPowerReportOptions();
    void ShowEconomyGraphOptions();
    void ShowCadViewOptions();
    void ShowLocusOptions();
    void ShowIvGraphOptions();
    void ShowViewPointOptions();
    void ShowSimulationSettingsOptions();
    void ShowSimulationResultsOptions();
    void ShowFacilityOptions();
    void ShowFirstList(const char* label, std::vector<std::string> items);
    void ShowFirstReference(const char* label, std::vector<std::string> items);
    bool LoadPictureBinding();
    bool LoadTextBinding();
    void LoadUserText();
    // The tag text's first count values as integers; false when there are
    // fewer or one is no integer.
    bool ReadValues(const std::string& tag, std::size_t count, std::vector<int>& values);
    int pixelsPerInch_;
};

} // namespace Report::Custom
