#pragma once
// The rows the roof-plan layout dialogs share (the module and rack layout
// settings, the module array dialog): the module choice, a maker list that
// holds each maker of the module database once and a model list of the valid
// models of the chosen maker, the direction, the gaps and the module's size,
// the alignment groups, the caption, edit and unit rows of their grids, and
// the button row of the layout settings.

#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TRadioGroup;
class Tpv;

// A caption, an edit 90 pixels wide and its unit label "lbl_<edit>_unit" in
// a row of a grid, from the column given. unitSample: the unit label is at
// least as wide as this text and 4 pixels (none: its own width); its text
// comes from the dialog's units. units: where the unit label is listed.
struct TLengthRow {
    QLineEdit* Edit = nullptr;
    QLabel* Unit = nullptr;
};
TLengthRow AddLengthRow(QWidget* parent, QGridLayout* grid, int row, int column, const char* label,
                        const char* caption, const char* edit, int maxLength,
                        const char* unitSample, std::vector<QLabel*>* units);

// "【設置方向】" (Label16) over the direction's group mdl_hoko_RB, "横置き"
// and "縦置き", added to `into`.
TRadioGroup* MakeDirectionRow(QWidget* parent, QBoxLayout* into);

// "【モジュールピッチ】" (Label17) over a grid of the gaps across ("左右",
// Edt_pitch_LR) and up ("上下", Edt_pitch_UD), added to `into`.
struct TPairRows {
    QGridLayout* Grid = nullptr;
    TLengthRow Across;
    TLengthRow Up;
};
TPairRows MakeGapRows(QWidget* parent, QBoxLayout* into, int maxLength, const char* unitSample,
                      std::vector<QLabel*>* units);

// Panel2, disabled: "【モジュールサイズ】" (Label22) over the module's extents
// across ("左右", edt_mdl_xw) and up ("上下", edt_mdl_yw).
struct TModuleSizePanel {
    QWidget* Panel = nullptr;
    TPairRows Rows;
};
TModuleSizePanel MakeModuleSizePanel(QWidget* parent, const char* unitSample,
                                     std::vector<QLabel*>* units);

// GroupBox2 "【自動配置時設定】": the horizontal alignment RB_yoko, the
// vertical RB_tate and, withPattern, the layout pattern RB_kosi_chdr.
struct TAlignmentGroup {
    QGroupBox* Box = nullptr;
    TRadioGroup* Horizontal = nullptr;
    TRadioGroup* Vertical = nullptr;
    TRadioGroup* Pattern = nullptr;
};
TAlignmentGroup MakeAlignmentGroup(QWidget* parent, bool withPattern);

// The maker and model lists under their captions "【メーカー名】" (Label24)
// and "【モジュール型式】" (Label25), added to `into` one below the other; a
// width of 0 leaves a list its own.
struct TModuleLists {
    QComboBox* Makers = nullptr;
    QComboBox* Models = nullptr;
};
TModuleLists MakeModuleLists(QWidget* parent, QBoxLayout* into, int makerWidth, int modelWidth);

// What the two lists do: filled from the database (none: empty lists), a
// maker chosen refills the models and takes the first, and each choice of the
// user's, never a fill, is passed on.
class TModuleChoice {
public:
    // sortedMakers: the maker list is sorted as text.
    TModuleChoice(TModuleLists lists, const Tpv* db, bool sortedMakers);

    // The maker and model the lists stand for; the dialog sets them when it
    // takes a choice.
    std::string Maker;
    std::string Model;
    // A maker or a model chosen by the user.
    std::function<void()> OnChosen;

    // Every maker once, then Maker selected (none when the list lacks it).
    void FillMakers();
    // The valid models of Maker, then Model selected.
    void FillModels();
    // Maker and Model alone in the lists, selected (a module the database
    // lacks); nothing is passed on.
    void ShowOnly();
    // The texts the lists show.
    std::string ShownMaker() const;
    std::string ShownModel() const;
    // The sides of the module the lists show, metres, as its record holds
    // them; false when the database lacks it.
    bool FindShownSides(double& longSide, double& shortSide) const;

private:
    void MakerChosen();

    TModuleLists lists_;
    const Tpv* db_;
    bool sorted_;
    bool filling_ = false;
};

// The button row of the layout settings: Default and Standard on the left,
// OK and Cancel on the right, each at least 75 pixels wide; Cancel rejects
// the dialog.
struct TLayoutButtons {
    QPushButton* Default = nullptr;
    QPushButton* Standard = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};
TLayoutButtons MakeLayoutButtonRow(QDialog* dialog, QBoxLayout* into);
