#pragma once
// The frame that the site and section setting dialogs embed: one ground area
// at a time (name, position, direction, colour, name display, point or plan
// input, outline by table or mouse) with add, copy, rename and delete, and a
// preview that the dialog draws. The rules are TGroundKindSetting's
// (sitetools/groundkindsetting.h); this frame shows its state and passes every
// control's edit back to it.

#include "core/colorsetting.h"
#include "core/ui/colorpanel.h"
#include "document/viewinfo.h"
#include "sitetools/groundkind.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class TCanvas;
class TColorPanel;
class TEditPosition;
class TLabeledEdit;
class TPreviewBox;
class TStringGrid;
struct TRect;

namespace Cad::SettingView {

class TFrameMouseInputShape;
class TGridShape;
class TGroundKindSetting;
class TObserverGrid;
class TObserverMouse;

class TFrameGroundKindSetting : public QWidget {
public:
    explicit TFrameGroundKindSetting(QWidget* owner);
    ~TFrameGroundKindSetting() override;

    QComboBox* ComboBoxSelect;
    QPushButton* ButtonAdd;
    QPushButton* ButtonEditName;
    QPushButton* ButtonCopy;
    QPushButton* ButtonDelete;
    QLabel* LabelPosition;
    QLabel* LabelXCaption;
    QLabel* LabelYCaption;
    TLabeledEdit* LabeledEditX;
    TLabeledEdit* LabeledEditY;
    QLabel* LabelDirection;
    QLabel* LabelAngleDescription;
    QLabel* LabelDirectionUnit;
    QLineEdit* JvSpinEditDirection;
    TColorPanel* PanelSelectColor;
    QCheckBox* CheckBoxColor;
    QPushButton* ButtonDefaultColor;
    QCheckBox* CheckBoxDisplayName;
    QLabel* LabelInputTypeCaption;
    QRadioButton* RadioButtonBasicInput;
    QRadioButton* RadioButtonPlanInput;
    QPushButton* ButtonPlanSetting;
    QWidget* PanelInputShape;
    QLabel* LabelInputCaption;
    QLabel* LabelInputDescription;
    TStringGrid* StringGridInput;
    QPushButton* ButtonMouseInput;
    TPreviewBox* PaintBoxImage;
    QLabel* LabelImageDescription;
    QPushButton* ButtonImage;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    TFrameMouseInputShape* FrameMouseInput;
    QMenu* PopupMenu;
    QAction* PasteItem;
    QAction* InsertItem;
    QAction* DeleteItem;

    // The colour dialog preset to a colour: the colour chosen, the preset one
    // when cancelled. Tests answer in its place.
    TColorChooser ChooseColor;
    // The name dialog (base, starting name, names in use): the name after OK,
    // empty after Cancel. Tests answer in its place.
    std::function<std::string(const std::string& base, const std::string& start,
                              const std::vector<std::string>& names)>
        AskNameDialog;

    // ---- what the dialogs call ----
    void SetAccess(IGroundKindAccess* access);
    void SetEvents(IGroundKindEvents* events);
    void SetNameBase(const std::string& base);
    void SetPlanErrorMessage(const std::string& message);
    void SetColorSetting(const TColorSetting& colors, TColor standardColor);
    void SetViewInfo(const TViewInfo& view) { view_ = view; }
    void SetCurrentIndex(int index);
    int GetCurrentIndex() const;
    bool AddNamed(const TGroundKind& area);
    void Load();
    void SetPlan(const TFusezu& plan);
    TFusezu* GetPlan();
    bool Validate();
    TGroundKind GetCurrent();
    TGroundKindSetting& Setting() { return *setting_; }
    // The controls' edits into the current area's fields, as leaving them does.
    void ReadFields();
    TGridShape& GridShape() { return *grid_; }

    // ---- handlers ----
    void PanelSelectColorClick();
    void ButtonMouseInputClick();
    void LabeledEditChange(TLabeledEdit* edit);
    void JvSpinEditDirectionChange();
    void JvSpinEditDirectionExit();
    void PaintBoxImagePaint(TCanvas& canvas, const TRect& rect);

private:
    void Build();
    void BuildInputPanel();
    void LayOut();
    void ShowList();
    void ShowArea(const TGroundKind& area);
    void ApplyInputType();
    void SetUnitLabels();
    void RedrawPreview();

    std::unique_ptr<TGroundKindSetting> setting_;
    IGroundKindEvents* events_ = nullptr;
    TColorSetting colors_;
    TViewInfo view_;
    std::unique_ptr<TEditPosition> x_;
    std::unique_ptr<TEditPosition> y_;
    std::unique_ptr<TGridShape> grid_;
    std::unique_ptr<TObserverMouse> mouseObserver_;
    std::unique_ptr<TObserverGrid> gridObserver_;
    // Set while the controls are being filled: their change signals store
    // nothing meanwhile.
    bool filling_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};

} // namespace Cad::SettingView
