#pragma once
// The skyline list: every skyline of a document in one drop-down, the chosen
// one's position, bottom height, name display and colour in the controls, its
// placement with the locate dialog and its horizon in the far-shading editor;
// adding, copying, renaming and deleting skylines. It edits copies of the
// document's skylines and writes each change into the document as it goes
// (the opener runs it inside a command group, so Cancel undoes everything).

#include "core/color.h"
#include "core/rect.h"
#include "core/ui/colorpanel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TColorPanel;
class TColorSetting;
class TFieldEdit;
class TFormFarShading;
class TSkyline;
class TZuzi_Set_Name_frm;
class Tkage;

class TFrameSkyline : public QWidget {
    Q_OBJECT
public:
    TFrameSkyline(QWidget* owner, const TColorSetting* colors, Tkage* document);
    ~TFrameSkyline() override;

    QComboBox* ComboBoxSelect;
    QPushButton* ButtonAdd;
    QPushButton* ButtonName;
    QPushButton* ButtonCopy;
    QPushButton* ButtonDelete;
    QLabel* LabelPos;
    QLabel* LabelPosX;
    QLabel* LabelPosY;
    QLabel* LabelBottom;
    QLineEdit* Skyline_PosX_edt;
    QLineEdit* Skyline_PosY_edt;
    QLineEdit* Skyline_Btm_edt;
    QLabel* LabelPosXUnit;
    QLabel* LabelPosYUnit;
    QLabel* LabelBottomUnit;
    QPushButton* ButtonLocate;
    QCheckBox* CheckBoxDrawName;
    QPushButton* ButtonSetData;
    TColorPanel* PanelColor;
    QCheckBox* CheckBoxEachColor;
    QPushButton* ButtonDefaultColor;

    // Called when the last skyline has been deleted.
    std::function<void()> OnFinish;
    // The name dialog: its text after OK, empty after Cancel. Tests answer here.
    std::function<std::string(TZuzi_Set_Name_frm& form)> RunNamePrompt;
    // The colour dialog at a colour: the colour chosen, the preset when cancelled.
    TColorChooser ChooseColor;
    // The far-shading editor: true after OK.
    std::function<bool(TFormFarShading& editor)> RunHorizonEditor;
    // The locate dialog on the skyline: 1 when it took a new placement.
    std::function<int(TSkyline& skyline)> RunLocate;

    int Count() const { return static_cast<int>(list_.size()); }
    int SelectedIndex() const { return selected_; }
    TSkyline* Selected() const;
    // The window rectangle of the owner form when the frame was made.
    void SetOwnerRect(const TRect& rect) { ownerRect_ = rect; }
    const TRect& OwnerRect() const { return ownerRect_; }

    void LoadFromDocument();
    void Select(int index);
    void LoadSelected();
    void CommitSelected();
    std::string AskName(const std::string& currentName);
    void Append(const std::string& name, const TSkyline& templateSkyline);
    // Sets the unit labels for the current unit system.
    void ShowUnits();

    void ComboBoxSelectChange();
    void ButtonAddClick();
    void ButtonCopyClick();
    void ButtonNameClick();
    void ButtonDeleteClick();
    void ButtonLocateClick();
    void ButtonSetDataClick();
    void PanelColorClick();
    void ButtonDefaultColorClick();

    // Places the controls at widths their (translated) texts need.
    void LayoutControls();

private:
    void ShowValues(const TSkyline& skyline);
    void ReadValues(TSkyline& skyline);
    void AddFromTemplate(const TSkyline& templateSkyline);
    void DeleteAt(int index);

    std::vector<std::unique_ptr<TSkyline>> list_;
    Tkage* document_;
    const TColorSetting* colors_;
    int selected_ = 0;
    TRect ownerRect_;
    double rememberedX_ = 0.0;
    double rememberedY_ = 0.0;
    double rememberedBottom_ = 0.0;
    TFieldEdit* fieldX_ = nullptr;
    TFieldEdit* fieldY_ = nullptr;
    TFieldEdit* fieldBottom_ = nullptr;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
