#pragma once
// The detailed settings of a roof plan ("詳細設定"): input unit and the
// length of 1P, grid step and origin, dimension style, colours and snap
// radius. It edits a working copy; OK stores the copy into the target,
// Cancel leaves the target as it was. The plan editor opens it on the plan's
// own settings with its defaults as "Standard"; the main window opens it on
// the user's defaults without "Standard".

#include "core/color.h"
#include "core/ui/colorpanel.h"
#include "roofplan/fusezuinfo.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFieldEdit;

class TFsz_settei_frm : public QDialog {
    Q_OBJECT

public:
    TFsz_settei_frm(QWidget* owner, TFusezu_info* target, bool hideStandard, TFusezu_info standard);
    ~TFsz_settei_frm() override;

    const TFusezu_info& WorkInfo() const { return work_info; }
    // The colour chooser behind the colour panels (QColorDialog unless
    // replaced): the chosen colour, none for Cancel.
    TColorChooser ChooseColor;

    QRadioButton* RadioGroup_module[2] = {nullptr, nullptr};
    QRadioButton* RadioGroup_sunpo[2] = {nullptr, nullptr};
    QLineEdit* Edt_module_unit = nullptr;
    QLineEdit* Edt_GridPerModule = nullptr;
    QLineEdit* edt_grid_X00 = nullptr;
    QLineEdit* edt_grid_Y00 = nullptr;
    QLineEdit* edt_GridColorSpan = nullptr;
    QLineEdit* LabeledEditSnapR = nullptr;
    TColorPanel* pnl_BgColor = nullptr;
    TColorPanel* pnl_AxisColor = nullptr;
    TColorPanel* pnl_GridColor1 = nullptr;
    TColorPanel* pnl_GridColor2 = nullptr;
    TColorPanel* pnl_SnapColor = nullptr;
    QPushButton* Btn_ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Default_Btn = nullptr;
    QPushButton* Standard_Btn = nullptr;

    void LoadControls();
    void StoreControls();

private:
    void Build(bool hideStandard);
    void BindFields();
    void SetRadios();
    void SetUnitLabels();
    void PanelClick(TColorPanel* panel, TColor& colour, TColor* twin);

    TFusezu_info* target_;
    TFusezu_info work_info;
    TFusezu_info standard_info;
    std::vector<TFieldEdit*> fields_;
    std::vector<QLabel*> unitLabels_;
    bool loading_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
