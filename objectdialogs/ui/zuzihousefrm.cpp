/*
 * Builds and drives the dialog that edits one house at a time from a list, on top of a shared plan
 * frame that supplies the list, preview and common buttons. The constructor lays out the controls,
 * then replaces some of the frame's button handlers with its own. Typed values go straight into
 * Current(), through the field edits for lengths and direction and through TiltExit for roof
 * pitches, and each accepted change refreshes the preview. Roof shape, input mode and roof colours
 * are gathered from the controls by StoreKindChoices. OK and Place store the house and validate it
 * before the arrays are applied. filling_ and PlacingFlag mark the phases in which code, rather
 * than the user, fills the controls or a placement is being prepared.
 */
#include "objectdialogs/ui/zuzihousefrm.h"

#include "core/colorsetting.h"
#include "core/inputbounds.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editexitfilter.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/cadtype.h"
#include "model/pvmodule.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/modulefit.h"
#include "core/programstate.h"
#include "platform/locale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <stdexcept>

namespace {
namespace zuzihousefrm_detail {

using ObjectDialogs::THouseTilt;

// Upper bound shared by the width, depth, eave height and overhang ranges, and also handed to the
// placement fields.
constexpr double kHouseLimit = 10000.0;
// Caption, edit and unit of the value rows.
constexpr DialogControls::TRowColumns kHouseRow{10, 140, 150, 90, 244, 24};
// The tilt rows: caption, "寸勾配" and its pitch, then the degrees.
constexpr int kTiltCaptionWidth = 140;
// The columns of a tilt row follow one another: the label covers 150 to 212, the rise edit 214 to
// 304, the degrees edit 306 to 376, and the degree sign starts at 380. Widening one column means
// moving those to its right.
constexpr int kSunLabelX = 150;
constexpr int kSunLabelWidth = 62;
constexpr int kSunEditX = 214;
constexpr int kTiltEditX = 306;
constexpr int kTiltEditWidth = 70;
constexpr int kEditWidth = 90;

// Key filter for the pitch edits. The unit converter is asked on every call, so the permitted keys
// follow the unit system in force at that moment and the filter need not be installed again.
bool IsHouseNumberKey(char key) {
    const auto& units = GlobalUnitConverter();
    return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
}

// The signed counterpart, used where a negative rise may be typed, which is the left and right end
// pitches.
bool IsHouseSignedKey(char key) {
    const auto& units = GlobalUnitConverter();
    return units.IsMetric() ? units.IsSignedNumberKey(key) : units.IsSignedLengthKey(key);
}

std::string HouseEditText(const QLineEdit* edit) {
    return edit->text().toStdString();
}

} // namespace zuzihousefrm_detail
} // namespace

using namespace zuzihousefrm_detail;

// The build order matters: BindFrameButtons registers the roof colour panels that BuildColors
// creates, and AdjustForLocale moves the labels and edits that BuildTilts creates.
TZuzi_House_frm::TZuzi_House_frm(QWidget* owner, const Tpv* modules, const TColorSetting* colors,
                                 Tkage& document)
    : TPlanHostFrame(owner, colors, document, modules, TObjectDialogKind::House,
                     {"House_cmb", "House_Add_btn", "House_Chg_btn", "House_Del_btn",
                      "House_Cpy_btn", "House_Img_pb", "House_Img_btn", "House_Haiti_btn",
                      "House_meisyo_chk", "House_hansha_chk", "House_color_chk",
                      "House_wall_scolor_pnl", "House_wall_kcolor_pnl",
                      "House_zuzi_color_autoset_btn"}) {
    setObjectName(QStringLiteral("Zuzi_House_frm"));
    setWindowTitle(QString::fromUtf8("家屋"));
    // The wall panels are the frame's own two colour panels under a second name. The aliases must
    // be set before BuildColors, which positions the panels through them.
    House_wall_scolor_pnl = SunlitPanel;
    House_wall_kcolor_pnl = ShadedPanel;
    BuildFields();
    BuildTilts();
    BuildColors();
    BindFrameButtons();
    ApplyUiFont(this);
    Translation::Translate("TZuzi_House_frm", this);
    const auto& house = Translation::TransString().GetVesmiraIni()->House;
    // The position of each text is the roof shape number, because the combo index goes to
    // SetRoofShape unchanged. The order here must therefore match the shape constants 0 to 4.
    for (const std::string& text : {house.Gable, house.Hip, house.Square, house.Shed, house.Irimoya}) {
        House_Pattern_cmb->addItem(QString::fromStdString(text));
    }
    AdjustForLocale();
}

// The fields go first: a focused edit losing its focus while the form is torn
// down must not reach the working copies, which are gone by then.
TZuzi_House_frm::~TZuzi_House_frm() {
    for (TFieldEdit* field : fields_) {
        delete field;
    }
}

// The result points into the list held by entries_, which keeps ownership. An index outside the
// list, including -1 for no selection, throws instead of returning null.
THouse* TZuzi_House_frm::GetHouse(int index) {
    if (index < 0 || index >= entries_.Houses().Count()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return &entries_.Houses().At(index);
}

Tpanel* TZuzi_House_frm::GetPanel(int index) {
    if (index < 0 || index >= entries_.PanelCount()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return &entries_.PanelAt(index);
}

// ---- layout ----

void TZuzi_House_frm::BuildFields() {
    using DialogControls::MakeLabel;
    // These controls were created by the frame and are only positioned here. The rows below are
    // new children of this form.
    ObjectList->setGeometry(10, 10, 250, 25);
    AddButton->setGeometry(270, 10, 88, 25);
    RenameButton->setGeometry(363, 10, 88, 25);
    DeleteButton->setGeometry(456, 10, 88, 25);
    CopyButton->setGeometry(549, 10, 91, 25);

    MakeLabel(this, "Label_position", "【位置】", 10, 46, 150);
    House_X_iti_edt = MakeLengthRow(this, {30, 20, 50, 85, 139, 20}, 68, "Label_x", "X",
                                    "House_X_iti_edt", 12, "Label_x_unit");
    House_Y_iti_edt = MakeLengthRow(this, {168, 20, 188, 85, 277, 20}, 68, "Label_y", "Y",
                                    "House_Y_iti_edt", 12, "Label_y_unit");
    House_Bottom_edt = MakeLengthRow(this, kHouseRow, 98, "Label_bottom", "【底面高さ】",
                                     "House_Bottom_edt", 12, "Label_bottom_unit");
    House_Muki_edt = DialogControls::MakeEditRow(this, kHouseRow, 124, "Label_direction",
                                                 "【向き】", "House_Muki_edt", 10,
                                                 "Label_direction_unit", "°")
                         .Edit;
    MakeLabel(this, "Label_pattern", "【屋根形状】", 10, 151, 140);
    House_Pattern_cmb = new QComboBox(this);
    House_Pattern_cmb->setObjectName(QStringLiteral("House_Pattern_cmb"));
    House_Pattern_cmb->setGeometry(150, 150, 118, 24);
    House_Pattern_img = new QLabel(this);
    House_Pattern_img->setObjectName(QStringLiteral("House_Pattern_img"));
    House_Pattern_img->setGeometry(300, 46, 140, 110);
    House_Pattern_img->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Simple_set_RB = DialogControls::MakeRadio(this, "Simple_set_RB", "簡易入力", 10, 186, 120);
    Simple_set_RB->setChecked(true);
    Fsz_set_RB = DialogControls::MakeRadio(this, "Fsz_set_RB", "伏図入力", 135, 186, 120);
    Fsz_set_btn = DialogControls::MakeButton(this, "Fsz_set_btn", "伏図設定", 260, 183, 110);
    Fsz_set_btn->setToolTip(QString::fromStdString(DialogUnavailableText()));
    // Both radio buttons share one handler, which reads the state of Fsz_set_RB instead of asking
    // which button was clicked. The clicked and activated signals come from user actions only, so
    // setting these controls from code in ShowKindFields does not run the handlers again.
    connect(Simple_set_RB, &QRadioButton::clicked, this, [this] { Simple_set_RBClick(); });
    connect(Fsz_set_RB, &QRadioButton::clicked, this, [this] { Simple_set_RBClick(); });
    connect(Fsz_set_btn, &QPushButton::clicked, this, [this] { Fsz_set_btnClick(); });
    connect(House_Pattern_cmb, &QComboBox::activated, this,
            [this](int index) { House_Pattern_cmbChange(index); });

    // Width and depth sit on their own panel so that one setVisible call hides both in plan mode.
    // Their row positions are relative to it: 0 and 26 on a panel at 214 put them at 214 and 240
    // on the form.
    Panel_size = new QWidget(this);
    Panel_size->setObjectName(QStringLiteral("Panel_size"));
    Panel_size->setGeometry(0, 214, 300, 52);
    House_W_edt = MakeLengthRow(Panel_size, {10, 140, 150, 90, 244, 24}, 0, "Label_width",
                                "【幅】", "House_W_edt", 12, "Label_width_unit");
    House_H_edt = MakeLengthRow(Panel_size, {10, 140, 150, 90, 244, 24}, 26, "Label_depth",
                                "【奥行】", "House_H_edt", 12, "Label_depth_unit");
    House_WHight_edt = MakeLengthRow(this, kHouseRow, 270, "Label_eave_height", "【軒高】",
                                     "House_WHight_edt", 12, "Label_eave_height_unit");
    House_Rof_w_edt = MakeLengthRow(this, kHouseRow, 296, "Label_eave1", "【軒出１】",
                                    "House_Rof_w_edt", 12, "Label_eave1_unit");
    House_Rof_l_edt = MakeLengthRow(this, kHouseRow, 322, "Label_eave2", "【軒出２】",
                                    "House_Rof_l_edt", 12, "Label_eave2_unit");

    using ObjectDialogs::AcceptAboveUpTo;
    using ObjectDialogs::AcceptClosedRange;
    using ObjectDialogs::TFieldSpec;
    using namespace InputBounds;
    const auto refresh = [this] { RefreshPreview(); };

    // The getters and setters look up Current() each time they run, so the edits follow the
    // selected house without being bound again. They dereference it unchecked and may run only
    // while a house is selected. X and Y are assigned directly, while base height and direction go
    // through the house's setters.
    ObjectDialogs::TPlacementFields placement = ObjectDialogs::PlacementFieldSpecs(
        {[this] { return Current()->X; }, [this] { return Current()->Y; },
         [this] { return Current()->Z; }, [this] { return Current()->Direction; },
         [this](double v) { Current()->X = v; }, [this](double v) { Current()->Y = v; },
         [this](double v) { Current()->SetBaseHeight(v); },
         [this](double v) { Current()->SetDirection(v); }},
        kHouseLimit, true);
    // Replaces the direction rule with an open range on both sides: -359.9 and 359.9 pass, -360
    // and 360 are refused. It has to happen before the field edit is created from the
    // specification.
    placement.Direction.Accepts = [](double a) { return std::fabs(a) < 360.0; };
    fields_.push_back(new TFieldEdit(House_X_iti_edt, &focusWatch_, placement.X, refresh));
    fields_.push_back(new TFieldEdit(House_Y_iti_edt, &focusWatch_, placement.Y, refresh));
    fields_.push_back(new TFieldEdit(House_Bottom_edt, &focusWatch_, placement.Base, refresh));
    fields_.push_back(new TFieldEdit(House_Muki_edt, &focusWatch_, placement.Direction, refresh));

    TFieldSpec width;
    width.Typing = PositiveSize;
    width.Accepts = AcceptAboveUpTo(0.0, kHouseLimit);
    width.Get = [this] { return Current()->GetHouseWidth(); };
    width.Set = [this](double v) { Current()->SetHouseWidth(v); };
    fields_.push_back(new TFieldEdit(House_W_edt, &focusWatch_, width, refresh));
    // Depth, and eave height below, start as copies of the width specification to share its typing
    // rule. Accepts, Get and Set must all be replaced in each copy, or the edit would read and
    // write the width.
    TFieldSpec depth = width;
    depth.Accepts = AcceptClosedRange(0.001, kHouseLimit);
    depth.Get = [this] { return Current()->GetHouseDepth(); };
    depth.Set = [this](double v) { Current()->SetHouseDepth(v); };
    fields_.push_back(new TFieldEdit(House_H_edt, &focusWatch_, depth, refresh));
    TFieldSpec eaves = width;
    eaves.Accepts = AcceptClosedRange(0.0, kHouseLimit);
    eaves.Get = [this] { return Current()->EaveHeight; };
    eaves.Set = [this](double v) { Current()->SetEaveHeight(v); };
    fields_.push_back(new TFieldEdit(House_WHight_edt, &focusWatch_, eaves, refresh));
    TFieldSpec overhang;
    overhang.Typing = SizeOrHeight;
    overhang.Accepts = AcceptClosedRange(0.0, kHouseLimit);
    overhang.Get = [this] { return Current()->EaveWidth1; };
    overhang.Set = [this](double v) { Current()->SetEaveWidth1(v); };
    fields_.push_back(new TFieldEdit(House_Rof_w_edt, &focusWatch_, overhang, refresh));
    // The second overhang reuses the same specification. Only the getter and setter change, so
    // both overhangs keep one typing rule and one range from 0 to the limit.
    overhang.Get = [this] { return Current()->EaveWidth2; };
    overhang.Set = [this](double v) { Current()->SetEaveWidth2(v); };
    fields_.push_back(new TFieldEdit(House_Rof_l_edt, &focusWatch_, overhang, refresh));
}

// Creates the three pitch rows from one table, each with a rise edit and a degrees edit for the
// same angle. The edits get no TFieldEdit, because leaving either one must update both; TiltExit
// does that.
void TZuzi_House_frm::BuildTilts() {
    using DialogControls::MakeLabel;
    struct TRow {
        THouseTilt Which;
        QWidget* Parent;
        int Y;
        const char* Caption;
        const char* CaptionText;
        const char* Sun;
        const char* SunLabel;
        const char* Edit;
        const char* Unit;
    };
    // The end pitches share a panel so that they can be shown and hidden together. With the panel
    // at 378, its rows at 0 and 26 land at 378 and 404, continuing the 26 pixel step from the main
    // pitch at 352.
    Panel_LR = new QWidget(this);
    Panel_LR->setObjectName(QStringLiteral("Panel_LR"));
    Panel_LR->setGeometry(0, 378, 440, 52);
    const TRow rows[] = {
        {THouseTilt::Main, this, 352, "Label_tilt", "【傾斜角】", "House_Keisha_sun_edt",
         "Label_sun", "House_Keisha_edt", "Label_tilt_unit"},
        {THouseTilt::Left, Panel_LR, 0, "Label_tilt_left", "【左傾斜角】",
         "House_Keisha1_sun_edt", "Label_sun1", "House_Keisha1_edt", "Label_tilt_left_unit"},
        {THouseTilt::Right, Panel_LR, 26, "Label_tilt_right", "【右傾斜角】",
         "House_Keisha2_sun_edt", "Label_sun2", "House_Keisha2_edt", "Label_tilt_right_unit"},
    };
    for (const TRow& row : rows) {
        MakeLabel(row.Parent, row.Caption, row.CaptionText, 10, row.Y + 1, kTiltCaptionWidth);
        QLabel* sunLabel =
            MakeLabel(row.Parent, row.SunLabel, "寸勾配", kSunLabelX, row.Y + 1, kSunLabelWidth);
        QLineEdit* sun = DialogControls::MakeEdit(row.Parent, row.Sun, kSunEditX, row.Y,
                                                  kEditWidth, 10);
        QLineEdit* degrees = DialogControls::MakeEdit(row.Parent, row.Edit, kTiltEditX, row.Y,
                                                      kTiltEditWidth, 10);
        QLabel* unit = MakeLabel(row.Parent, row.Unit, "°", kTiltEditX + kTiltEditWidth + 4,
                                 row.Y + 1, 20);
        const int k = static_cast<int>(row.Which);
        // The unit labels are stored under the enum's value, and AdjustForLocale pairs them by
        // index with arrays ordered main, left, right. The enum must keep the values 0, 1 and 2 in
        // that order.
        degreeUnits_[static_cast<std::size_t>(k)] = unit;
        switch (row.Which) {
        case THouseTilt::Main:
            House_Keisha_sun_edt = sun;
            House_Keisha_edt = degrees;
            Label_sun = sunLabel;
            break;
        case THouseTilt::Left:
            House_Keisha1_sun_edt = sun;
            House_Keisha1_edt = degrees;
            Label_sun1 = sunLabel;
            break;
        case THouseTilt::Right:
            House_Keisha2_sun_edt = sun;
            House_Keisha2_edt = degrees;
            Label_sun2 = sunLabel;
            break;
        }
        // The main pitch is never negative; the end pitches reach past the
        // vertical before the house clamps them.
        FilterEditKeys(degrees, IsHouseNumberKey);
        FilterEditKeys(sun, row.Which == THouseTilt::Main ? IsHouseNumberKey : IsHouseSignedKey);
        // textChanged also fires for text set by code, so the colour is brought up to date when
        // ShowTilts fills the edit as well as while the user types.
        connect(degrees, &QLineEdit::textChanged, this, [degrees] {
            SetEditValidColor(degrees,
                              CheckInputValue(HouseEditText(degrees), InputBounds::RoofSlopeDegrees));
        });
        // The text "---" is accepted before the numeric check is consulted, so a rise shown that
        // way is not coloured as an error.
        connect(sun, &QLineEdit::textChanged, this, [sun] {
            const std::string text = HouseEditText(sun);
            SetEditValidColor(sun, text == "---" ||
                                       CheckInputValue(text, InputBounds::RoofSlopeRise));
        });
        // Taken by value for the callbacks below: row refers to a local table that no longer
        // exists by the time an edit loses its focus.
        const THouseTilt which = row.Which;
        new TEditExitFilter(degrees, &focusWatch_, [this, which] { TiltExit(which, false); });
        new TEditExitFilter(sun, &focusWatch_, [this, which] { TiltExit(which, true); });
    }
}

// Places the right-hand column and the closing buttons. The two roof panels are created here,
// while the wall panels, preview and buttons come from the frame.
void TZuzi_House_frm::BuildColors() {
    using DialogControls::MakeLabel;
    PreviewBox->setGeometry(450, 48, 190, 190);
    ViewpointNote->setGeometry(450, 242, 190, 20);
    ImageButton->setGeometry(450, 266, 92, 25);
    PlaceButton->setGeometry(548, 266, 92, 25);
    ShowNameBox->setGeometry(450, 302, 190, 20);
    ReflectionBox->setGeometry(450, 326, 190, 20);
    OwnColorBox->setGeometry(450, 350, 190, 20);
    SunlitLabel->setGeometry(490, 374, 48, 20);
    SunlitLabel->setAlignment(Qt::AlignCenter);
    ShadedLabel->setGeometry(542, 374, 48, 20);
    ShadedLabel->setAlignment(Qt::AlignCenter);
    MakeLabel(this, "Label_roof", "屋根", 450, 398, 40);
    MakeLabel(this, "Label_wall", "壁", 450, 424, 40);
    House_roof_scolor_pnl =
        ObjectDialogs::MakeColorPanel(this, "House_roof_scolor_pnl", 494, 396, 40, 22);
    House_roof_kcolor_pnl =
        ObjectDialogs::MakeColorPanel(this, "House_roof_kcolor_pnl", 546, 396, 40, 22);
    House_wall_scolor_pnl->setGeometry(494, 422, 40, 22);
    House_wall_kcolor_pnl->setGeometry(546, 422, 40, 22);
    AutoShadeButton->setGeometry(450, 452, 190, 25);
    Dflt_col_btn->setGeometry(450, 480, 190, 25);
    OKBtn->setGeometry(475, 520, 80, 25);
    CancelBtn->setGeometry(560, 520, 80, 25);
    // The column from 450 with a width of 190 ends at 640, and the OK row from 520 with a height
    // of 25 ends at 545. The fixed size leaves 10 pixels beyond each, so moving those controls
    // means changing this size too.
    setFixedSize(650, 555);
}

// Takes over chosen controls of the frame. The old connections to this object are removed first,
// because Qt would otherwise run both handlers on one click. Controls not listed here, such as
// add, rename, copy and image, keep the connections they already have.
void TZuzi_House_frm::BindFrameButtons() {
    for (QPushButton* button : {DeleteButton, PlaceButton, OKBtn, AutoShadeButton, Dflt_col_btn}) {
        QObject::disconnect(button, &QPushButton::clicked, this, nullptr);
    }
    QObject::disconnect(ObjectList, &QComboBox::activated, this, nullptr);
    QObject::disconnect(OwnColorBox, &QCheckBox::clicked, this, nullptr);
    connect(ObjectList, &QComboBox::activated, this, [this](int i) { House_cmbChange(i); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { House_Del_btnClick(); });
    connect(PlaceButton, &QPushButton::clicked, this, [this] { House_Haiti_btnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(AutoShadeButton, &QPushButton::clicked, this,
            [this] { House_zuzi_color_autoset_btnClick(); });
    connect(Dflt_col_btn, &QPushButton::clicked, this, [this] { Dflt_col_btnClick(); });
    // The flag is written to the house at once, and ShowColors then enables or disables the four
    // panels from the same check box.
    connect(OwnColorBox, &QCheckBox::clicked, this, [this] {
        if (THouse* h = Current()) {
            h->IsOwnColor = OwnColorBox->isChecked();
        }
        ShowColors();
    });
    RegisterColorPanel(House_roof_scolor_pnl, &THouse::ColorSub, [this] { RefreshPreview(); });
    RegisterColorPanel(House_roof_kcolor_pnl, &THouse::ColorSubShade, [this] { RefreshPreview(); });
    PreviewBox->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        DrawHousePreview(canvas, rect);
    };
}

// Outside the Japanese edition the rise columns are hidden and the degrees edits take their place.
// The hidden edits still exist and ShowTilts still fills them, so no other method needs to know
// the edition.
void TZuzi_House_frm::AdjustForLocale() {
    if (!Platform::IsJapaneseEdition()) {
        const std::array<QLabel*, 3> labels = {Label_sun, Label_sun1, Label_sun2};
        const std::array<QLineEdit*, 3> suns = {House_Keisha_sun_edt, House_Keisha1_sun_edt,
                                                House_Keisha2_sun_edt};
        const std::array<QLineEdit*, 3> degrees = {House_Keisha_edt, House_Keisha1_edt,
                                                   House_Keisha2_edt};
        for (std::size_t k = 0; k < 3; ++k) {
            labels[k]->hide();
            suns[k]->hide();
            // The edit takes the label's x but keeps its own y, since the labels sit one pixel
            // lower. With an edit 70 wide moved to 150, the degree sign goes to 150 + 70 + 4 =
            // 224. Coordinates are relative to the parent, so the same sum serves the rows on
            // Panel_LR.
            const QPoint at(labels[k]->x(), degrees[k]->y());
            degrees[k]->move(at);
            degreeUnits_[k]->move(at.x() + degrees[k]->width() + 4, degreeUnits_[k]->y());
        }
        Fsz_set_btn->resize(Fsz_set_btn->width() + 30, Fsz_set_btn->height());
    }
    UpdateUnitLabels();
}

// Nine edits served by fields_ followed by the six pitch edits served by TiltExit.
std::vector<QWidget*> TZuzi_House_frm::NumericEdits() const {
    return {House_X_iti_edt,       House_Y_iti_edt,      House_Bottom_edt,      House_Muki_edt,
            House_W_edt,           House_H_edt,          House_WHight_edt,      House_Rof_w_edt,
            House_Rof_l_edt,       House_Keisha_edt,     House_Keisha1_edt,     House_Keisha2_edt,
            House_Keisha_sun_edt,  House_Keisha1_sun_edt, House_Keisha2_sun_edt};
}

// ---- the house to and from the controls ----

void TZuzi_House_frm::DefaultColors(TColor& sunlit, TColor& shaded) const {
    // Covers the wall colours only; Dflt_col_btnClick sets the roof colours itself. Without a
    // colour setting the wall is white and its shade is darkened white.
    sunlit = colors_ ? colors_->HouseWall : clWhite;
    shaded = colors_ ? colors_->HouseWallShade : DarkenColor64(clWhite);
}

// Main leaves the switch and shares the final return, so an unexpected value also yields the main
// edit and the result can be used without a null check. SunEdit is built the same way.
QLineEdit* TZuzi_House_frm::TiltEdit(THouseTilt which) const {
    switch (which) {
    case THouseTilt::Left:
        return House_Keisha1_edt;
    case THouseTilt::Right:
        return House_Keisha2_edt;
    case THouseTilt::Main:
        break;
    }
    return House_Keisha_edt;
}

QLineEdit* TZuzi_House_frm::SunEdit(THouseTilt which) const {
    switch (which) {
    case THouseTilt::Left:
        return House_Keisha1_sun_edt;
    case THouseTilt::Right:
        return House_Keisha2_sun_edt;
    case THouseTilt::Main:
        break;
    }
    return House_Keisha_sun_edt;
}

// Fills both edits of each row from the one stored tilt, so the two notations cannot drift apart.
void TZuzi_House_frm::ShowTilts() {
    const THouse* h = Current();
    if (!h) {
        return;
    }
    for (const THouseTilt which : {THouseTilt::Main, THouseTilt::Left, THouseTilt::Right}) {
        const double tilt = ObjectDialogs::GetTilt(*h, which);
        TiltEdit(which)->setText(QString::fromStdString(ObjectDialogs::FormatTiltDegrees(tilt)));
        SunEdit(which)->setText(QString::fromStdString(ObjectDialogs::FormatTiltSun(tilt)));
        // TiltExit ignores an unmodified edit. Clearing the flag keeps formatted text that the
        // user merely tabbed through from being read back over the stored tilt.
        TiltEdit(which)->setModified(false);
        SunEdit(which)->setModified(false);
    }
}

// Runs when a pitch edit loses its focus. The sun flag tells which notation was typed and so which
// parser reads the text.
void TZuzi_House_frm::TiltExit(THouseTilt which, bool sun) {
    THouse* h = Current();
    QLineEdit* edit = sun ? SunEdit(which) : TiltEdit(which);
    if (!h || !edit->isModified()) {
        return;
    }
    const std::string text = HouseEditText(edit);
    if (sun) {
        ObjectDialogs::TakeTiltSun(*h, which, text);
    } else {
        ObjectDialogs::TakeTiltDegrees(*h, which, text);
    }
    // All rows are shown again from the house, so the edits display what was actually stored even
    // where it differs from what was typed, and the other notation follows.
    ShowTilts();
    RefreshPreview();
}

void TZuzi_House_frm::ShowShapePicture(int shape) {
    const bool japanese = Platform::IsJapaneseEdition();
    const std::string file = "house" + std::to_string(shape + 1) + (japanese ? "" : "_E") + ".bmp";
    QPixmap picture;
    const std::string path = ProgramFolder() + "/Images/" + file;
    if (shape < 0 || shape > 4 || !picture.load(QString::fromStdString(path))) {
        House_Pattern_img->clear();
        QApplication::beep();
        return;
    }
    House_Pattern_img->setPixmap(picture);
}

// Fills the controls from the selected house, which must exist. It can also change the house: a
// roof shape outside 0 to 4 is replaced by HUS_KIRITUMA before the combo box and picture use it.
void TZuzi_House_frm::ShowKindFields() {
    THouse& h = *Current();
    for (TFieldEdit* field : fields_) {
        field->Show();
    }
    ShowTilts();
    if (h.GetRoofShape() < 0 || h.GetRoofShape() > 4) {
        h.SetRoofShape(HUS_KIRITUMA);
    }
    House_Pattern_cmb->setCurrentIndex(h.GetRoofShape());
    ShowShapePicture(h.GetRoofShape());
    (h.IsPlanMode ? Fsz_set_RB : Simple_set_RB)->setChecked(true);
    // Must follow the setting of the radio buttons, since it reads the input mode from Fsz_set_RB
    // and not from the house.
    UpdateInputModeControls();
}

// Writes the choices that have no field edit of their own back to the house, which must exist. In
// plan mode the shape combo is not read, because the roofs come from the plan.
void TZuzi_House_frm::StoreKindChoices() {
    THouse& h = *Current();
    h.IsPlanMode = Fsz_set_RB->isChecked();
    if (h.IsPlanMode) {
        // The plan's roofs follow the tilts and eaves typed since.
        if (h.NeedsRebuild) {
            // Clearing the flag afterwards keeps a second store, such as Place followed by OK,
            // from rebuilding an unchanged plan. The modules are tested only after the rebuild,
            // against the new faces, and the user is told which were dropped.
            h.RebuildFromParameters();
            h.NeedsRebuild = false;
            // Other tilts or eaves move the faces' edges: the modules that
            // no longer lie on their face go.
            const std::vector<TModulesOffFace> removed = DropModulesOffFaces(h.Plan);
            if (!removed.empty()) {
                Message::TInfoDialog().Show(ModulesOffFacesText(removed));
            }
        }
    } else {
        h.SetRoofShape(House_Pattern_cmb->currentIndex());
    }
    h.ColorSub = House_roof_scolor_pnl->Color();
    h.ColorSubShade = House_roof_kcolor_pnl->Color();
}

void TZuzi_House_frm::ResetNewObject() {
    THouse& h = *Current();
    // filling_ is raised before the first control changes and lowered after the last, so no early
    // return may be added in between. The default colours come afterwards because they replace the
    // house's colours and end in a preview refresh.
    filling_ = true;
    ObjectList->setCurrentIndex(Index());
    ObjectDialogs::ResetHouseToDefaults(h, colors_);
    ShowKindFields();
    ClearFrameChecks(h);
    filling_ = false;
    Dflt_col_btnClick();
}

// Brings enabled and visible states in line with the input mode and roof shape. End pitches appear
// in plan mode, or for HUS_YOSEMUNE and HUS_IRIMOYA in simple mode. Without a house the shape
// counts as HUS_KIRITUMA, which hides them in simple mode.
void TZuzi_House_frm::UpdateInputModeControls() {
    const THouse* h = Current();
    const bool plan = Fsz_set_RB->isChecked();
    House_Pattern_cmb->setEnabled(!plan);
    Panel_size->setVisible(!plan);
    Fsz_set_btn->setEnabled(plan && planEditor_);
    const int shape = h ? h->GetRoofShape() : HUS_KIRITUMA;
    Panel_LR->setVisible(plan || shape == HUS_YOSEMUNE || shape == HUS_IRIMOYA);
    if (h && shape >= 0 && shape <= 4) {
        House_Pattern_cmb->setCurrentIndex(shape);
    }
}

// Having no house counts as valid, so an empty list does not block OK.
bool TZuzi_House_frm::ValidateCurrentObject(bool showMessages) {
    const THouse* h = Current();
    if (!h) {
        return true;
    }
    // Without messages the roof-tip check counts as passed.
    const std::string message = ObjectDialogs::CheckHouse(*h, showMessages && !PlacingFlag);
    if (message.empty()) {
        return true;
    }
    if (showMessages) {
        Message::TErrorDialog().Show(message);
    }
    return false;
}

// ---- handlers ----

void TZuzi_House_frm::House_cmbChange(int index) {
    SelectionChange(index);
}

// The old control contents are stored before the new shape is set, because ShowKindFields then
// refills the controls from the house and would overwrite them.
void TZuzi_House_frm::House_Pattern_cmbChange(int index) {
    if (Index() >= 0) {
        StoreCurrentObject();
    }
    THouse* h = Current();
    if (!h) {
        return;
    }
    h->SetRoofShape(index);
    ShowShapePicture(index);
    filling_ = true;
    ShowKindFields();
    filling_ = false;
    RefreshPreview();
}

// The mode goes to the house before the controls and preview are updated, so the preview is
// refreshed with the new mode in place.
void TZuzi_House_frm::Simple_set_RBClick() {
    if (THouse* h = Current()) {
        h->IsPlanMode = Fsz_set_RB->isChecked();
        ShowShapePicture(h->GetRoofShape());
    }
    UpdateInputModeControls();
    RefreshPreview();
}

void TZuzi_House_frm::House_Del_btnClick() {
    const int index = Index();
    if (index < 0) {
        return;
    }
    DeleteObject();
    // The count is read again after the deletion, since it decides whether there is still a house
    // to preview.
    if (ObjectCount() == 0) {
        // The frame closed the dialog after the last house; its arrays went
        // with it, and the other hosts' arrays are applied as they stand.
        ApplyPlanArrays();
    } else if (ObjectCount() > 0) {
        PreviewBox->update();
    }
}

void TZuzi_House_frm::House_Haiti_btnClick() {
    // The flag has to be up before validation, which reads it, and stays up until placing returns.
    // The final reset lies outside the condition so that a refused house lowers it too.
    PlacingFlag = true;
    if (Index() >= 0) {
        StoreCurrentObject();
    }
    if (ValidateCurrentObject(true)) {
        ApplyPlanArrays();
        PlaceClick();
    }
    PlacingFlag = false;
}

void TZuzi_House_frm::OKBtnClick() {
    THouse* h = Current();
    // A house of a roof plan is judged on its plan's outline.
    if (h && !(Fsz_set_RB->isChecked() ? h->EndFacesFitTheOutline()
                                       : ObjectDialogs::IsHouseRoofPossible(*h))) {
        Message::TErrorDialog().Show(
            Translation::TransString().GetVesmiraIni()->Zuzi_House_frm.ImpossibleRoof);
        return;
    }
    if (Index() >= 0) {
        StoreCurrentObject();
    }
    if (!ValidateCurrentObject(true)) {
        return;
    }
    // Reached only when both checks have passed or there is no house. From here the edits are
    // applied and the dialog closes as accepted.
    RememberIndex();
    ApplyPlanArrays();
    entries_.Finish();
    accept();
}

// ---- colours ----

void TZuzi_House_frm::ShowColors() {
    // ColorSub and its shade belong to the roof, ColorMain and its shade to the wall. Without a
    // house the panels keep their colours, but enabling and the preview refresh still run.
    if (const THouse* h = Current()) {
        House_roof_scolor_pnl->SetColor(h->ColorSub);
        House_roof_kcolor_pnl->SetColor(h->ColorSubShade);
        House_wall_scolor_pnl->SetColor(h->ColorMain);
        House_wall_kcolor_pnl->SetColor(h->ColorMainShade);
    }
    // Reads the check box and not the house, so the box must be up to date before this is called.
    // Disabled panels go on showing the stored colours.
    const bool own = OwnColorBox->isChecked();
    for (TColorPanel* panel : {House_roof_scolor_pnl, House_roof_kcolor_pnl,
                               House_wall_scolor_pnl, House_wall_kcolor_pnl}) {
        panel->setEnabled(own);
    }
    RefreshPreview();
}

void TZuzi_House_frm::House_zuzi_color_autoset_btnClick() {
    if (THouse* h = Current()) {
        // Only the shaded colours are derived, each from its own sunlit colour, and they replace
        // shades picked by hand.
        h->ColorSubShade = DarkenColor64(h->ColorSub);
        h->ColorMainShade = DarkenColor64(h->ColorMain);
    }
    ShowColors();
}

void TZuzi_House_frm::Dflt_col_btnClick() {
    if (THouse* h = Current()) {
        // Replaces all four colours but leaves IsOwnColor as it is, so the panels stay enabled or
        // disabled as before.
        DefaultColors(h->ColorMain, h->ColorMainShade);
        h->ColorSub = colors_ ? colors_->HouseRoof : clWhite;
        h->ColorSubShade = colors_ ? colors_->HouseRoofShade : DarkenColor64(clWhite);
    }
    ShowColors();
}
