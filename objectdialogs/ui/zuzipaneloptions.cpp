// The option panel of the PV array dialog: light transmittance, sun tracking
// with its tracking point (nine positions on a picture of the array, offsets
// in metres, or the legacy point), arch and roof-material modules.

#include "objectdialogs/ui/zuzipanelfrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/inputbounds.h"
#include "core/inputcheck.h"
#include "core/programstate.h"
#include "core/rect.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "objectdialogs/panelentry.h"
#include "objectdialogs/ui/arrayfreefrm.h"
#include "objectdialogs/ui/fieldedit.h"
#include "objectdialogs/ui/justificationbuttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {
namespace zuzipaneloptions_detail {

// Widths and sides in pixels. The form has three possible widths built from these: 448 alone, 448
// + 256 = 704 with the options open, and 704 + 190 = 894 when the tracking column shows as well.
constexpr int kOptionPanelWidth = 256;
constexpr int kTrackingPanelWidth = 190;
constexpr int kBaseFormWidth = 448;
constexpr int kPictureSide = 165;
constexpr int kPositionButtonSide = 13;
constexpr TColor kPictureFrame = 0xC0C0C0; // clSilver

// A picture of the installation, scaled into its label; none when the file is
// missing or not a picture.
void LoadOptionPicture(QLabel* label, const char* file) {
    const std::filesystem::path path = std::filesystem::path(ProgramFolder()) / "Images" / file;
    QImage picture;
    // A failed load leaves the label as it was. The scaling uses the label's current size, so the
    // label must have its final size before this is called.
    if (picture.load(QString::fromStdString(path.string()))) {
        label->setPixmap(QPixmap::fromImage(
            picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

} // namespace zuzipaneloptions_detail
} // namespace

using namespace zuzipaneloptions_detail;

void TZuzi_Panel_frm::BuildOptionControls() {
    using DialogControls::MakeEdit;
    using DialogControls::MakeLabel;
    // Builds a titled box of exclusive radio buttons. A button's place in the vector, its id and
    // its item number are the same, and TrackingItem and SettingItem rely on that when they return
    // a vector index as the item.
    const auto group = [](QWidget* parent, const char* name, const char* title,
                          std::initializer_list<const char*> items, int x, int y, int w,
                          std::vector<QRadioButton*>& buttons) {
        auto* box = new QGroupBox(QString::fromUtf8(title), parent);
        box->setObjectName(QString::fromUtf8(name));
        auto* exclusive = new QButtonGroup(box);
        int i = 0;
        for (const char* item : items) {
            auto* r = new QRadioButton(QString::fromUtf8(item), box);
            // Named as the items of the radio group they stand for.
            r->setObjectName(QString::fromUtf8(name) + QStringLiteral("_") + QString::number(i));
            r->setGeometry(8, 22 + 24 * i, w - 16, 20);
            exclusive->addButton(r, i);
            buttons.push_back(r);
            ++i;
        }
        // The box grows with its items: four give 30 + 96 = 126 pixels, so the tracking box placed
        // at y 40 ends at 166, above the arch panel at 178. A fifth item would run into it.
        box->setGeometry(x, y, w, 30 + 24 * i);
        return box;
    };

    Panel_opt = new QWidget(this);
    Panel_opt->setObjectName(QStringLiteral("Panel_opt"));
    Panel_opt->setGeometry(kBaseFormWidth, 0, kOptionPanelWidth + kTrackingPanelWidth, 712);
    OptionPnl = new QWidget(Panel_opt);
    OptionPnl->setObjectName(QStringLiteral("OptionPnl"));
    OptionPnl->setGeometry(0, 0, kOptionPanelWidth, 712);

    MakeLabel(OptionPnl, "Label_touka", "光透過率", 8, 10, 100);
    Panel_touka_edt = MakeEdit(OptionPnl, "Panel_touka_edt", 112, 8, 76, 0);
    Tuibi_rdg = group(OptionPnl, "Tuibi_rdg", "追尾の有無",
                      {"固定（追尾なし）", "水平追尾（方位角のみ）", "垂直追尾（傾斜角のみ）",
                       "完全追尾（方位角・傾斜角）"},
                      4, 40, 248, TuibiItems);

    Pnl_Arch = new QWidget(OptionPnl);
    Pnl_Arch->setObjectName(QStringLiteral("Pnl_Arch"));
    Pnl_Arch->setGeometry(0, 178, kOptionPanelWidth, 160);
    Arch_CB = DialogControls::MakeCheckBox(Pnl_Arch, "Arch_CB", "アーチ型", 8, 0, 200);
    Arch_Img = MakeLabel(Pnl_Arch, "Arch_Img", "", 8, 26, 116);
    Arch_Img->resize(116, 116);
    MakeLabel(Pnl_Arch, "Label_arch_start", "始点（θ1）", 132, 24, 110);
    Arch_siten_edt = MakeEdit(Pnl_Arch, "Arch_siten_edt", 132, 44, 76, 10);
    MakeLabel(Pnl_Arch, "Label_arch_start_unit", "°", 212, 45, 20);
    MakeLabel(Pnl_Arch, "Label_arch_end", "終点（θ2）", 132, 70, 110);
    Arch_syuten_edt = MakeEdit(Pnl_Arch, "Arch_syuten_edt", 132, 90, 76, 10);
    MakeLabel(Pnl_Arch, "Label_arch_end_unit", "°", 212, 91, 20);
    MakeLabel(Pnl_Arch, "Label_arch_radius", "半径 r", 132, 116, 110);
    Arch_hankei_edt = MakeEdit(Pnl_Arch, "Arch_hankei_edt", 132, 136, 76, 12);
    // The radius is shown from GetArchRadius and no field editor is bound to it in
    // BindOptionFields, so text typed here would not reach the entry.
    Arch_hankei_edt->setEnabled(false);
    MakeLengthUnitLabel(Pnl_Arch, "Label_arch_radius_unit", 212, 137, 30);

    Pnl_rooftile = new QWidget(OptionPnl);
    Pnl_rooftile->setObjectName(QStringLiteral("Pnl_rooftile"));
    Pnl_rooftile->setGeometry(0, 350, kOptionPanelWidth, 150);
    rooftile_CB =
        DialogControls::MakeCheckBox(Pnl_rooftile, "rooftile_CB", "屋根材型太陽電池", 8, 0, 240);
    rooftile_Img = MakeLabel(Pnl_rooftile, "rooftile_Img", "", 8, 26, 116);
    rooftile_Img->resize(116, 116);
    MakeLabel(Pnl_rooftile, "Label_rooftile_length", "間隔　C", 132, 24, 110);
    rooftile_length_Edt = MakeEdit(Pnl_rooftile, "rooftile_length_Edt", 132, 44, 76, 12);
    MakeLengthUnitLabel(Pnl_rooftile, "Label_rooftile_length_unit", 212, 45, 30);
    MakeLabel(Pnl_rooftile, "Label_rooftile_angle", "傾斜角θ", 132, 70, 110);
    rooftile_angle_Edt = MakeEdit(Pnl_rooftile, "rooftile_angle_Edt", 132, 90, 76, 10);
    MakeLabel(Pnl_rooftile, "Label_rooftile_angle_unit", "°", 212, 91, 20);
    // These fields belong to the arch and roof-material check boxes, whose click handlers enable
    // them.
    for (QLineEdit* e :
         {Arch_siten_edt, Arch_syuten_edt, rooftile_length_Edt, rooftile_angle_Edt}) {
        e->setEnabled(false);
    }

    Pnl_TrackingSetting = new QWidget(Panel_opt);
    Pnl_TrackingSetting->setObjectName(QStringLiteral("Pnl_TrackingSetting"));
    Pnl_TrackingSetting->setGeometry(kOptionPanelWidth, 0, kTrackingPanelWidth, 712);
    Rdg_SettingType = group(Pnl_TrackingSetting, "Rdg_SettingType", "【追尾点位置設定】",
                            {"簡易設定", "詳細設定", "旧設定"}, 4, 8, 182, SettingItems);
    Pnl_TrackPaint = new QWidget(Pnl_TrackingSetting);
    Pnl_TrackPaint->setObjectName(QStringLiteral("Pnl_TrackPaint"));
    Pnl_TrackPaint->setGeometry(12, 120, kPictureSide, kPictureSide);
    PBox_TrackingPosition = new TPreviewBox(Pnl_TrackPaint);
    PBox_TrackingPosition->setObjectName(QStringLiteral("PBox_TrackingPosition"));
    PBox_TrackingPosition->setGeometry(0, 0, kPictureSide, kPictureSide);
    // The id and vector index of each button are later cast straight to TTrackingPosition, so the
    // creation order must follow that enum.
    auto* positions = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        auto* r = new QRadioButton(Pnl_TrackPaint);
        r->setObjectName(QStringLiteral("Position_rbtn_%1").arg(i));
        r->resize(kPositionButtonSide, kPositionButtonSide);
        r->setAutoFillBackground(false);
        // The buttons stay hidden, and without a place, until RefreshTrackingPicture has
        // positioned them and found the entry valid.
        r->hide();
        positions->addButton(r, i);
        PositionButtons.push_back(r);
    }
    Pnl_LegendA = new QWidget(Pnl_TrackingSetting);
    Pnl_LegendA->setObjectName(QStringLiteral("Pnl_LegendA"));
    Pnl_LegendA->setGeometry(12, 292, 170, 20);
    MakeLabel(Pnl_LegendA, "Label_legend_a", "A : ", 0, 0, 30);
    MakeLabel(Pnl_LegendA, "Label_legend_a_text", "追尾点", 30, 0, 140);
    Pnl_LegendB = new QWidget(Pnl_TrackingSetting);
    Pnl_LegendB->setObjectName(QStringLiteral("Pnl_LegendB"));
    Pnl_LegendB->setGeometry(12, 314, 170, 20);
    MakeLabel(Pnl_LegendB, "Label_legend_b", "B : ", 0, 0, 30);
    MakeLabel(Pnl_LegendB, "Label_legend_b_text", "基準点", 30, 0, 140);
    Pnl_TrackingMeter = new QWidget(Pnl_TrackingSetting);
    Pnl_TrackingMeter->setObjectName(QStringLiteral("Pnl_TrackingMeter"));
    Pnl_TrackingMeter->setGeometry(4, 342, 182, 100);
    MakeLabel(Pnl_TrackingMeter, "Label_meter", "詳細設定", 0, 0, 180);
    MakeLabel(Pnl_TrackingMeter, "Label_meter_x", "X方向に", 0, 26, 70);
    LEdt_MeterSetting_x = MakeEdit(Pnl_TrackingMeter, "LEdt_MeterSetting_x", 72, 24, 76, 12);
    MakeLengthUnitLabel(Pnl_TrackingMeter, "Label_meter_x_unit", 152, 26, 28);
    MakeLabel(Pnl_TrackingMeter, "Label_meter_y", "Y方向に", 0, 52, 70);
    LEdt_MeterSetting_y = MakeEdit(Pnl_TrackingMeter, "LEdt_MeterSetting_y", 72, 50, 76, 12);
    MakeLengthUnitLabel(Pnl_TrackingMeter, "Label_meter_y_unit", 152, 52, 28);
    MakeLabel(Pnl_TrackingMeter, "Label_meter_from", "基準点から", 0, 78, 180);
    Pnl_TrackingMeter->hide();
    Pnl_TrackingSetting->hide();
    Panel_opt->hide();

    // Loaded only now because the pictures are scaled to the label size, which the resize calls
    // above set to 116 by 116.
    LoadOptionPicture(Arch_Img, "Arch.bmp");
    LoadOptionPicture(rooftile_Img, "Roof.bmp");
}

void TZuzi_Panel_frm::BindOptionFields() {
    using ObjectDialogs::AcceptClosedRange;
    using ObjectDialogs::TFieldKind;
    using ObjectDialogs::TFieldSpec;
    using ObjectDialogs::TKeyFilter;
    using namespace InputBounds;

    // Every Get and Set below looks up Current() when it runs instead of capturing an entry, so
    // the editors follow a change of entry. None of them tests for null, which is why the Exit
    // handlers check Current() before they use an editor.
    TFieldSpec transmittance;
    transmittance.Kind = TFieldKind::Angle; // a number shown "0.00"
    transmittance.Keys = TKeyFilter::UnsignedLength;
    transmittance.Typing = ArrayTransmittance;
    transmittance.Get = [this] { return Current()->LightTransmittance; };
    transmittance.Set = [this](double v) { Current()->SetLightTransmittance(v); };
    transmittance_ =
        new TFieldEdit(Panel_touka_edt, &focusWatch_, transmittance, [this] { RefreshPreview(); });

    TFieldSpec arch;
    arch.Kind = TFieldKind::Angle;
    arch.Keys = TKeyFilter::UnsignedLength;
    arch.Typing = ArchEndAngle;
    // This limits each angle by itself. That the start must lie below the end involves both fields
    // and is checked in ShowArchAngles.
    arch.Accepts = AcceptClosedRange(0.0, 180.0);
    arch.Get = [this] { return Current()->ArchTiltStart; };
    arch.Set = [this](double v) { Current()->SetArchTiltStart(v); };
    // The follow-up goes through ShowArchAngles because a new start angle can make the end field
    // valid or invalid too; the end field does the same in return.
    archStart_ = new TFieldEdit(Arch_siten_edt, &focusWatch_, arch, [this] {
        ShowArchAngles();
        RefreshPreview();
    });
    // The spec is reused for the end angle: keys, typing rule and range stay, and only the entry
    // value behind it changes.
    arch.Get = [this] { return Current()->ArchTiltEnd; };
    arch.Set = [this](double v) { Current()->SetArchTiltEnd(v); };
    archEnd_ = new TFieldEdit(Arch_syuten_edt, &focusWatch_, arch, [this] {
        ShowArchAngles();
        RefreshPreview();
    });

    TFieldSpec interval;
    interval.Typing = DisplayRange;
    interval.Accepts = AcceptClosedRange(0.1, 1000.0);
    interval.Get = [this] { return Current()->RoofMaterialInterval; };
    interval.Set = [this](double v) { Current()->SetRoofMaterialInterval(v); };
    roofInterval_ =
        new TFieldEdit(rooftile_length_Edt, &focusWatch_, interval, [this] { RefreshPreview(); });
    // The interval is checked only while roof material is on.
    connect(rooftile_length_Edt, &QLineEdit::textChanged, this, [this] {
        // Qt calls slots in the order they were connected. This one is connected after the field
        // editor was built, so its colour wins over one set by a textChanged handler connected
        // there.
        if (!rooftile_CB->isChecked()) {
            SetEditValidColor(rooftile_length_Edt, true);
        }
    });

    // At this point arch still reads and writes the end angle, so both Get and Set have to be
    // replaced for the roof tilt.
    TFieldSpec roofTilt = arch;
    roofTilt.Get = [this] { return Current()->RoofMaterialTilt; };
    roofTilt.Set = [this](double v) { Current()->SetRoofMaterialTilt(v); };
    roofTilt_ =
        new TFieldEdit(rooftile_angle_Edt, &focusWatch_, roofTilt, [this] { RefreshPreview(); });

    TFieldSpec offset = ObjectDialogs::PositionFieldSpec(10000.0);
    offset.Get = [this] { return Current()->TrackingDetailPosX; };
    offset.Set = [this](double v) { Current()->TrackingDetailPosX = v; };
    trackX_ = new TFieldEdit(LEdt_MeterSetting_x, &focusWatch_, offset,
                             [this] { RefreshTrackingPicture(); });
    offset.Get = [this] { return Current()->TrackingDetailPosY; };
    offset.Set = [this](double v) { Current()->SetTrackingDetailPosY(v); };
    trackY_ = new TFieldEdit(LEdt_MeterSetting_y, &focusWatch_, offset, [this] {
        base_->Show();
        RefreshTrackingPicture();
    });

    // The signal is clicked, not toggled, so setChecked from code does not run these handlers.
    // ShowOptionFields and ResetOptionFields depend on this: they set several buttons first and
    // then call the handler themselves.
    for (QRadioButton* r : TuibiItems) {
        connect(r, &QRadioButton::clicked, this, [this] { Tuibi_rdgClick(); });
    }
    for (QRadioButton* r : SettingItems) {
        connect(r, &QRadioButton::clicked, this, [this] { Rdg_SettingTypeClick(); });
    }
    for (QRadioButton* r : PositionButtons) {
        connect(r, &QRadioButton::clicked, this, [this] { ApplyTrackingPosition(); });
    }
    connect(Arch_CB, &QCheckBox::clicked, this, [this] { Arch_CBClick(); });
    connect(rooftile_CB, &QCheckBox::clicked, this, [this] { rooftile_CBClick(); });
    connect(Option_Btn, &QPushButton::clicked, this, [this] { Option_BtnClick(); });
    // The picture is drawn only when the box repaints; code that changes the entry asks for this
    // through RefreshTrackingPicture.
    PBox_TrackingPosition->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        DrawTrackingPicture(canvas, rect);
    };
}

int TZuzi_Panel_frm::TrackingItem() const {
    for (std::size_t i = 0; i < TuibiItems.size(); ++i) {
        if (TuibiItems[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    // No button is checked. Callers must test for this before using the result as an index or
    // converting it to a tracking type.
    return -1;
}

int TZuzi_Panel_frm::SettingItem() const {
    for (std::size_t i = 0; i < SettingItems.size(); ++i) {
        if (SettingItems[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---- showing and storing ----

void TZuzi_Panel_frm::ShowArchAngles() {
    const Tpanel* p = Current();
    if (!p) {
        return;
    }
    // Both fields are shown first and coloured afterwards, so the check across the two fields has
    // the last word.
    archStart_->Show();
    archEnd_->Show();
    // Equal angles fail as well: 90 and 90 marks both fields, and so does 120 and 60, although
    // each value lies within 0 to 180.
    if (!(p->ArchTiltStart < p->ArchTiltEnd)) {
        SetEditValidColor(Arch_siten_edt, false);
        SetEditValidColor(Arch_syuten_edt, false);
    }
}

void TZuzi_Panel_frm::ShowOptionFields() {
    // There must be a current entry; unlike the click handlers, this method does not test for one.
    const Tpanel& p = *Current();
    Panel_touka_edt->setText(
        QString::fromStdString(ObjectDialogs::FormatTransmittance(p.LightTransmittance)));
    Arch_hankei_edt->setText(
        QString::fromStdString(GlobalUnitConverter().LengthToString(p.GetArchRadius())));
    ShowArchAngles();
    const int item = ObjectDialogs::TrackingItemOf(p.TrackingType);
    if (item >= 0) {
        TuibiItems[static_cast<std::size_t>(item)]->setChecked(true);
    }
    // The stored value serves directly as the item index. Clamping keeps a value outside the three
    // items from indexing past the vector: 7 becomes 2 and -1 becomes 0.
    const int setting = std::clamp(static_cast<int>(p.TrackingSetting), 0, 2);
    SettingItems[static_cast<std::size_t>(setting)]->setChecked(true);
    Arch_CB->setChecked(p.ArchChecked);
    rooftile_CB->setChecked(p.RoofMaterialChecked);
    // The entry's position is checked before the tracking handlers read it.
    const int position = static_cast<int>(p.TrackingBasicPos);
    if (position >= 0 && position < 9) {
        PositionButtons[static_cast<std::size_t>(position)]->setChecked(true);
    }
    // This starts a chain that writes back to the entry: it stores the checked tracking item,
    // Rdg_SettingTypeClick stores the checked setting, and with the basic setting
    // ApplyTrackingPosition stores the checked position. All those buttons must therefore show
    // this entry already, or the previous entry's choices would overwrite it.
    Tuibi_rdgClick();
    trackX_->Show();
    trackY_->Show();
    roofInterval_->Show();
    roofTilt_->Show();
    // The flags are read again after the tracking handler, because a tracking array has had both
    // of them cleared there.
    for (QLineEdit* e : {Arch_siten_edt, Arch_syuten_edt}) {
        e->setEnabled(p.ArchChecked);
    }
    for (QLineEdit* e : {rooftile_length_Edt, rooftile_angle_Edt}) {
        e->setEnabled(p.RoofMaterialChecked);
    }
}

void TZuzi_Panel_frm::StoreOptionChoices() {
    // Copies the radio and check box choices into the entry, which must exist. The numeric fields
    // are not read here; their editors store them through Set.
    Tpanel& p = *Current();
    const int item = TrackingItem();
    if (item >= 0) {
        p.SetTrackingType(ObjectDialogs::TrackingTypeOfItem(item));
    }
    const int setting = SettingItem();
    // Item 0 gives tsBasic and item 1 gives tsMeter; every other result, including -1 for no
    // checked button, gives tsLegacy.
    p.SetTrackingSetting(setting == 0 ? tsBasic : setting == 1 ? tsMeter : tsLegacy);
    // The buttons are exclusive, so at most one matches. With none checked the entry keeps its
    // position.
    for (std::size_t i = 0; i < PositionButtons.size(); ++i) {
        if (PositionButtons[i]->isChecked()) {
            p.SetTrackingBasicPos(static_cast<TTrackingPosition>(i));
        }
    }
    p.ArchChecked = Arch_CB->isChecked();
    p.RoofMaterialChecked = rooftile_CB->isChecked();
}

void TZuzi_Panel_frm::ResetOptionFields() {
    Panel_touka_edt->setText(QStringLiteral("0.00"));
    TuibiItems[0]->setChecked(true);
    // Of the choices reset here, only tracking goes through its handler, which stores item 0 in
    // the entry and refits the form. The setChecked calls below emit no clicked signal, so they
    // change the buttons without storing anything.
    Tuibi_rdgClick();
    SettingItems[0]->setChecked(true);
    trackX_->Show();
    trackY_->Show();
    PositionButtons[tpCenter]->setChecked(true);
    Arch_CB->setChecked(false);
    // The radius still comes from the current entry, so an entry must exist when the fields are
    // reset.
    Arch_hankei_edt->setText(
        QString::fromStdString(GlobalUnitConverter().LengthToString(Current()->GetArchRadius())));
    ShowArchAngles();
    rooftile_CB->setChecked(false);
    roofInterval_->Show();
    roofTilt_->Show();
    for (QLineEdit* e :
         {Arch_siten_edt, Arch_syuten_edt, rooftile_length_Edt, rooftile_angle_Edt}) {
        e->setEnabled(false);
    }
}

// ---- the option panel ----

void TZuzi_Panel_frm::FitToOptionPanels() {
    int width = kBaseFormWidth;
    // isVisibleTo tells whether the panel would show once its ancestor does. It therefore gives
    // the right width even before the dialog itself is on screen, when isVisible is still false.
    if (Panel_opt->isVisible() || Panel_opt->isVisibleTo(this)) {
        width += kOptionPanelWidth +
                 (Pnl_TrackingSetting->isVisibleTo(Panel_opt) ? kTrackingPanelWidth : 0);
    }
    setFixedSize(width, height());
}

void TZuzi_Panel_frm::Option_BtnClick() {
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    if (Panel_opt->isVisibleTo(this)) {
        Panel_opt->hide();
        Option_Btn->setText(QString::fromStdString(common.OptionOpen));
    } else {
        Panel_opt->show();
        // Brings the tracking widgets in line with the checked item each time the panel opens,
        // except while one of these two array kinds is selected.
        if (!Panel_Bara_rbtn->isChecked() && !Bil_fuzoku_rbtn->isChecked()) {
            Tuibi_rdgClick();
        }
        Option_Btn->setText(QString::fromStdString(common.OptionClose));
        // Tuibi_rdgClick ends with the same call, but it may have been skipped above or have
        // returned early for want of an entry.
        EnableOptions();
    }
    // Must follow hide or show, since the width is worked out from the visibility of the panels.
    FitToOptionPanels();
    update();
}

void TZuzi_Panel_frm::Panel_touka_edtExit() {
    // Exit reaches the entry through the editor's Get and Set, which dereference Current(); the
    // other Exit handlers below have the same guard for the same reason.
    if (Current()) {
        transmittance_->Exit();
    }
}

// Stores the chosen tracking type and brings everything that depends on it into line: the angle
// fields, the tracking column, the position labels, the arch and roof-material options and the
// form width. It is also called from code when an entry is shown, when the fields are reset and
// when the panel opens.
void TZuzi_Panel_frm::Tuibi_rdgClick() {
    Tpanel* p = Current();
    const int item = TrackingItem();
    if (!p || item < 0) {
        return;
    }
    p->SetTrackingType(ObjectDialogs::TrackingTypeOfItem(item));
    const TTrackingType type = p->TrackingType;
    const bool tracks = type != PANEL_TUIBI_NASI;
    if (p->ArrayShape != PANEL_BARA) {
        // The azimuth field is open for PANEL_TUIBI_NASI and PANEL_TUIBI_KSYA, the two tilt fields
        // for PANEL_TUIBI_NASI and PANEL_TUIBI_HOI. With any other type all three are locked. For
        // PANEL_BARA arrays this method leaves them alone.
        Panel_hoi_siki_edt->setEnabled(type == PANEL_TUIBI_NASI || type == PANEL_TUIBI_KSYA);
        const bool tilt = type == PANEL_TUIBI_NASI || type == PANEL_TUIBI_HOI;
        Panel_ksya_edt->setEnabled(tilt);
        Panel_ksya_sun_edt->setEnabled(tilt);
    }
    Pnl_TrackingSetting->setVisible(tracks);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Panel;
    Label1->setText(QString::fromStdString(tracks ? texts.TrackingXY : texts.Position));
    Label7->setText(QString::fromStdString(tracks ? texts.TrackingHeight : texts.Height));
    if (tracks) {
        // Tracking excludes the arch and roof material.
        Arch_CB->setChecked(false);
        // setChecked does not emit clicked, so the handler is called by hand; it clears the flag
        // in the entry and disables the fields that go with the box.
        Arch_CBClick();
        rooftile_CB->setChecked(false);
        rooftile_CBClick();
    }
    // Needed here although Rdg_SettingTypeClick shows the base point too, because that method
    // returns at once when there is no tracking.
    base_->Show();
    Rdg_SettingTypeClick();
    EnableOptions();
    // Comes last because it reads whether the tracking column, switched above, is visible.
    FitToOptionPanels();
}

void TZuzi_Panel_frm::Rdg_SettingTypeClick() {
    Tpanel* p = Current();
    // Without tracking the stored setting and position are left untouched, so they are still there
    // if tracking is switched on later.
    if (!p || p->TrackingType == PANEL_TUIBI_NASI) {
        return;
    }
    switch (SettingItem()) {
    case 0:
        p->SetTrackingSetting(tsBasic);
        Pnl_TrackingMeter->hide();
        // Only the basic setting takes its point from the nine buttons, so choosing it stores the
        // checked position at once.
        ApplyTrackingPosition();
        break;
    case 1:
        p->SetTrackingSetting(tsMeter);
        Pnl_TrackingMeter->show();
        break;
    case 2:
        p->SetTrackingSetting(tsLegacy);
        Pnl_TrackingMeter->hide();
        break;
    // With no button checked the entry keeps its setting, and only the display below is refreshed.
    default:
        break;
    }
    RefreshTrackingPicture();
    base_->Show();
}

void TZuzi_Panel_frm::ApplyTrackingPosition() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    for (std::size_t i = 0; i < PositionButtons.size(); ++i) {
        if (PositionButtons[i]->isChecked()) {
            p->SetTrackingBasicPos(static_cast<TTrackingPosition>(i));
        }
    }
    // The base point is shown again because the tracking position has just been stored in the
    // entry.
    base_->Show();
    RefreshTrackingPicture();
}

void TZuzi_Panel_frm::LEdt_MeterSetting_xExit() {
    if (Current()) {
        trackX_->Exit();
    }
}

void TZuzi_Panel_frm::LEdt_MeterSetting_yExit() {
    if (Current()) {
        trackY_->Exit();
    }
}

void TZuzi_Panel_frm::Arch_CBClick() {
    const bool on = Arch_CB->isChecked();
    Arch_siten_edt->setEnabled(on);
    Arch_syuten_edt->setEnabled(on);
    if (Tpanel* p = Current()) {
        p->ArchChecked = on;
    }
    EnableOptions();
    // While the dialog fills its fields from an entry, the preview is not redrawn for each box
    // that changes.
    if (!filling_) {
        RefreshPreview();
    }
}

void TZuzi_Panel_frm::Arch_siten_edtExit() {
    if (Current()) {
        archStart_->Exit();
    }
}

void TZuzi_Panel_frm::Arch_syuten_edtExit() {
    if (Current()) {
        archEnd_->Exit();
    }
}

void TZuzi_Panel_frm::rooftile_CBClick() {
    const bool on = rooftile_CB->isChecked();
    rooftile_length_Edt->setEnabled(on);
    rooftile_angle_Edt->setEnabled(on);
    roofInterval_->Check();
    // Must come after Check, which may have coloured the field: an interval out of range does not
    // count while roof material is off.
    if (!on) {
        SetEditValidColor(rooftile_length_Edt, true);
    }
    if (Tpanel* p = Current()) {
        p->RoofMaterialChecked = on;
    }
    EnableOptions();
    if (!filling_) {
        RefreshPreview();
    }
}

void TZuzi_Panel_frm::rooftile_length_EdtExit() {
    if (Current()) {
        roofInterval_->Exit();
    }
}

void TZuzi_Panel_frm::rooftile_angle_EdtExit() {
    if (Current()) {
        roofTilt_->Exit();
    }
}

void TZuzi_Panel_frm::Btn_InputModuleClick() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    // The count is taken before the form opens because the form works directly on this entry, and
    // the old number is needed for the comparison below.
    const int total = p->GetFreeModuleCount();
    {
        TArrayFreeFrm form(this, modules_, document_, colors_, *p);
        form.exec();
    }
    // A changed number of modules no longer fits the existing wiring, so it is cleared in every
    // copy of the entry. Going from 40 to 38 modules clears it; closing the form with 40 again
    // keeps it.
    if (p->GetFreeModuleCount() != total && p->HasWiredModules()) {
        for (Tpanel* entry : panels_.Copies()) {
            entry->ClearWiring();
        }
    }
    // The result of exec is not looked at, so from here on the dialog is refreshed from the entry
    // however the form was closed.
    Lbl_Nini_AllModule->setText(QString::number(p->GetFreeModuleCount()));
    ObjectDialogs::ShowJustification(p->FreeArrayJustification, RBtn_Free_Left, RBtn_Free_Center,
                                     RBtn_Free_Right);
    (p->ModuleOrientation == YOKO ? Panel_yoko_rbtn : Panel_tate_rbtn)->setChecked(true);
    ShowModuleSize();
    RefreshPreview();
    RefreshTrackingPicture();
}

void TZuzi_Panel_frm::RBtn_Free_CenterClick() {
    if (Tpanel* p = Current()) {
        // Only the left and right buttons are passed, so the centre choice is the case where
        // neither of them is checked.
        p->FreeArrayJustification =
            ObjectDialogs::CheckedJustification(RBtn_Free_Left, RBtn_Free_Right);
        RefreshPreview();
        RefreshTrackingPicture();
    }
}

// ---- the tracking picture ----

void TZuzi_Panel_frm::PlacePositionButtons(int l, int t, int r, int b) {
    const int xs[3] = {l, (l + r) / 2, r};
    const int ys[3] = {t, (t + b) / 2, b};
    // i / 3 picks the column and i % 3 the row, so the numbers run down the columns: 0 is top
    // left, 2 bottom left, 4 the centre and 5 the middle of the bottom edge.
    for (int i = 0; i < 9; ++i) {
        QRadioButton* button = PositionButtons[static_cast<std::size_t>(i)];
        // Half the button size is taken off so that its centre lies on the point: a 13 pixel
        // button for x 27 is moved to 21.
        button->move(xs[i / 3] - button->width() / 2, ys[i % 3] - button->height() / 2);
    }
}

void TZuzi_Panel_frm::RefreshTrackingPicture() {
    const Tpanel* p = Current();
    const int w = PBox_TrackingPosition->width();
    const int h = PBox_TrackingPosition->height();
    // DrawTrackingPicture repeats this geometry, and the two must stay equal or the buttons leave
    // the drawn square. A box of 165 gives a side of 110, running from 82 - 55 = 27 to 82 + 55 =
    // 137.
    const int s = w * 2 / 3;
    const bool valid = p && CheckEntry(false);
    const int setting = SettingItem();
    PlacePositionButtons(w / 2 - s / 2, h / 2 - s / 2, w / 2 + s / 2, h / 2 + s / 2);
    for (QRadioButton* button : PositionButtons) {
        button->setVisible(valid && setting == 0);
        // Keeps the buttons above the picture box, which shares their parent and covers the whole
        // area.
        button->raise();
    }
    // The legend follows what is drawn: point A appears for the detailed and legacy settings,
    // reference point B only for the detailed one.
    Pnl_LegendA->setVisible(valid && setting > 0);
    Pnl_LegendB->setVisible(valid && setting == 1);
    LEdt_MeterSetting_x->setEnabled(valid && setting == 1);
    LEdt_MeterSetting_y->setEnabled(valid && setting == 1);
    // This only schedules a repaint; DrawTrackingPicture runs later from the event loop and reads
    // the entry as it is then.
    PBox_TrackingPosition->update();
}

void TZuzi_Panel_frm::DrawTrackingPicture(TCanvas& canvas, const TRect& rect) {
    const TColorSetting defaults;
    // The local defaults stand in when no colour scheme was given. They are declared outside the
    // expression because the reference needs them alive until the end of the method.
    const TColorSetting& scheme = colors_ ? *colors_ : defaults;
    Tpanel* p = Current();
    // Painting only shows the entry; the document got it where the repaint
    // was asked for.
    if (!p || !CheckEntry(false)) {
        FillRectWithFrame(canvas, kPictureFrame, 1, scheme.PlacingBack, bsSolid, rect);
        return;
    }
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int s = w * 2 / 3;
    const int l = w / 2 - s / 2;
    const int r = w / 2 + s / 2;
    const int b = h / 2 + s / 2;
    p->DrawPreview(canvas, rect.left, rect.top, rect.right, rect.bottom, scheme, nullptr, true);
    const int setting = SettingItem();
    // With the basic setting the radio buttons mark the point themselves, so no markers are drawn;
    // the same goes for no setting at all.
    if (setting <= 0) {
        return;
    }
    const TColor contrast = ObjectDialogs::ContrastColor(scheme.PlacingBack);
    // An array without a size yet would cause a division by zero below, so it counts as one metre.
    const double width = p->ArrayWidth > 0.0 ? p->ArrayWidth : 1.0;
    const double depth = p->ArrayDepth > 0.0 ? p->ArrayDepth : 1.0;
    // Pixels per metre, separately for each direction. With a side of 110, a width of 5.5 gives 20
    // and a depth of 2.75 gives 40.
    const double xScale = s / width;
    const double yScale = s / depth;
    const auto disc = [&canvas](int x, int y, int radius) {
        // pmNot inverts what lies beneath, which keeps the marker visible on any colour. The mode
        // goes back to pmCopy because the lines drawn later need their own colour.
        canvas.Pen.Mode = pmNot;
        canvas.Brush.Style = bsSolid;
        canvas.Ellipse(x - radius, y - radius, x + radius, y + radius);
        canvas.Pen.Mode = pmCopy;
    };
    const auto letter = [&canvas](int x, int y, const char* text, TColor color) {
        // The clear brush keeps the text from painting a background box over the picture; the
        // solid brush is restored for the next shape.
        canvas.Brush.Style = bsClear;
        canvas.Font.Color = color;
        canvas.TextOut(x, y, text);
        canvas.Brush.Style = bsSolid;
    };
    int ax = l;
    int ay = b;
    if (setting == 1) {
        // Offsets count from the bottom left corner, to the right and upwards, while canvas y
        // grows downwards, hence the minus. At 20 and 40 pixels per metre, offsets of 2 and 1 put
        // A at 27 + 40 = 67 and 137 - 40 = 97.
        ax = l + static_cast<int>(xScale * p->TrackingDetailPosX);
        ay = b - static_cast<int>(yScale * p->TrackingDetailPosY);
        // With both offsets zero, A falls exactly on B, and the radii become 0 instead of drawing
        // two inverting discs over each other. The letters and axes still appear.
        const bool none = p->TrackingDetailPosX == 0.0 && p->TrackingDetailPosY == 0.0;
        disc(ax, ay, none ? 0 : 5);
        disc(l, b, none ? 0 : 4);
        canvas.Pen.Color = contrast;
        // For these two shapes a dashed square marks the full width and depth to which the offsets
        // are scaled. The clear brush leaves the preview inside it visible.
        if (p->ArrayShape == PANEL_NINI || p->ArrayShape == PANEL_HISI) {
            canvas.Pen.Style = psDash;
            canvas.Pen.Width = 1;
            canvas.Brush.Style = bsClear;
            canvas.Rectangle(l, h / 2 - s / 2, r, b);
            canvas.Brush.Style = bsSolid;
            canvas.Pen.Style = psSolid;
        }
        canvas.Pen.Width = 2;
        // The axes start at B and run past the square: with w 165 and s 110 the X tip is at 82 +
        // 66 = 148, beyond the edge at 137, and the Y tip at 16, above the top at 27.
        const int xTip = static_cast<int>(w / 2 + 0.6 * s);
        const int yTip = static_cast<int>(h / 2 - 0.6 * s);
        const int back = static_cast<int>(0.06 * s);
        const int side = static_cast<int>(0.05 * s);
        canvas.MoveTo(l, b);
        canvas.LineTo(xTip, b);
        canvas.MoveTo(xTip - back, b - side);
        canvas.LineTo(xTip, b);
        canvas.LineTo(xTip - back, b + side);
        canvas.MoveTo(l, b);
        canvas.LineTo(l, yTip);
        canvas.MoveTo(l - side, yTip + back);
        canvas.LineTo(l, yTip);
        canvas.LineTo(l + side, yTip + back);
        // Width and font size are put back after the axes, so the letters A and B use the canvas's
        // normal size and only X and Y are three larger.
        canvas.Pen.Width = 1;
        const int size = canvas.Font.Size();
        canvas.Font.SetSize(size + 3);
        letter(static_cast<int>(w / 2 + 0.55 * s), static_cast<int>(h / 2 + 0.56 * s), "X",
               contrast);
        letter(static_cast<int>(w / 2 - 0.65 * s), static_cast<int>(h / 2 - 0.65 * s), "Y",
               contrast);
        canvas.Font.SetSize(size);
        letter(static_cast<int>(0.1 * w), static_cast<int>(h / 2 + s / 2 + 0.05 * h), "B",
               contrast);
    } else {
        // The legacy point has only a computed x, which depends on the tracking item; its y stays
        // on the bottom edge as set above.
        ax = ObjectDialogs::LegacyTrackingPointX(*p, TrackingItem(), l, r, xScale);
        disc(ax, ay, 5);
    }
    // Shared by both settings, and drawn up and to the left of the point so that the letter does
    // not cover the disc.
    letter(ax - 10, ay - 20, "A", contrast);
}
