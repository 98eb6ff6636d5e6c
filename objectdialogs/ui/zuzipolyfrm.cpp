/*
 * Edits polyhedra as working copies, one at a time, through rows that tie a line edit to a getter,
 * a setter and its checks. BuildFields describes each row with a field spec and names the
 * follow-up that redraws whatever depends on the value. Base height and centre height hang
 * together through pattern and radius, so entering one of them redisplays the other.
 * ShowKindFields moves the current object into the controls, while StoreKindChoices takes back
 * only the pattern and the base-fix box, because the numeric rows write through their own setters.
 * ValidateCurrentObject tests the pattern and the base text.
 */
#include "objectdialogs/ui/zuzipolyfrm.h"

#include "core/colorsetting.h"
#include "core/inputbounds.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/polyhedronfields.h"
#include "objectdialogs/ui/fieldedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {
namespace zuzipolyfrm_detail {

// Shared by the placement specs, the base and the radius, so changing it moves all these bounds
// together.
constexpr double kPolyLimit = 10000.0;
// Caption, edit and unit of the rows under the position's heading (X's caption is narrower).
constexpr DialogControls::TRowColumns kPolyPositionRow{24, 70, 90, 90, 184, 20};
// Caption, edit and unit of the other rows.
constexpr DialogControls::TRowColumns kPolyRow{10, 84, 90, 90, 184, 20};
constexpr TColor kFieldEnabledColor = 0xFFFFFF;  // clWindow
constexpr TColor kFieldDisabledColor = 0xF0F0F0; // clBtnFace
constexpr TColor kPolyDefaultSunlit = 0xFFFFFF;  // white
constexpr TColor kPolyDefaultShaded = 0xC0C0C0;  // silver

// A message box without an icon.
class TPlainMessage : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtCustom; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

// Both ends belong to the range: for 0 to 10000, the values 0 and 10000 pass and -0.001 does not.
// NaN fails the comparisons and is refused.
bool InPolyRange(double v, double lo, double hi) {
    return v >= lo && v <= hi;
}

} // namespace zuzipolyfrm_detail
} // namespace

using namespace zuzipolyfrm_detail;

// The controls must exist before the font and the translation are applied to the form, so
// BuildFields runs first. The pattern texts follow last and replace the items that BuildFields put
// in.
TZuzi_Poly_frm::TZuzi_Poly_frm(QWidget* owner, const TColorSetting* colors, Tkage& document)
    : TObjectKindFrame(owner, colors, document, TObjectDialogKind::Polyhedron,
                       {"Poly_cmb", "Poly_Add_btn", "Poly_Chg_btn", "Poly_Del_btn", "Poly_Cpy_btn",
                        "Poly_Img_pb", "Poly_Img_btn", "Poly_Haiti_btn", "Poly_meisyo_chk",
                        "Poly_hansha_chk", "Poly_color_chk", "Poly_wall_scolor_pnl",
                        "Poly_wall_kcolor_pnl", "Poly_zuzi_color_autoset_btn"}) {
    setObjectName(QStringLiteral("Zuzi_Poly_frm"));
    setWindowTitle(QString::fromUtf8("多面体"));
    BuildFields();
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Poly_frm", this);
    // The patterns come from the string table, replacing the form's items.
    const auto& texts = Translation::TransString().GetVesmiraIni()->Zuzi_Poly_frm;
    Poly_Pattern_cmb->clear();
    // The order is part of the data: an item's index is cast to TPolyPattern when the choice is
    // stored, so a text moved here would select a different solid.
    for (const std::string* text : {&texts.Poly04, &texts.Poly06, &texts.Poly08, &texts.Poly12,
                                    &texts.Poly20, &texts.PolySB, &texts.PolyGL}) {
        Poly_Pattern_cmb->addItem(QString::fromStdString(*text));
    }
}

// The fields go first: a focused edit losing its focus while the form is torn
// down must not reach the working copies, which are gone by then.
TZuzi_Poly_frm::~TZuzi_Poly_frm() {
    // The form owns these objects through raw pointers. The header only forward-declares
    // TFieldEdit, so the deletes have to stand here, where the full type is known.
    for (TFieldEdit* field : {x_, y_, z_, base_, radius_, direction_}) {
        delete field;
    }
}

void TZuzi_Poly_frm::BuildFields() {
    using DialogControls::MakeLabel;
    MakeLabel(this, "Label_position", "【位置】", 10, 48, 120);
    Poly_pos_x_edt = MakeLengthRow(this, {24, 64, 90, 90, 184, 20}, 72, "Label_x", "X",
                                   "Poly_pos_x_edt", 12, "Label_x_unit");
    Poly_pos_y_edt = MakeLengthRow(this, kPolyPositionRow, 98, "Label_y", "Y", "Poly_pos_y_edt", 12,
                                   "Label_y_unit");
    Poly_pos_z_edt = MakeLengthRow(this, kPolyPositionRow, 124, "Label_z", "Z", "Poly_pos_z_edt",
                                   12, "Label_z_unit");
    MakeLabel(this, "Label_z_note", "※多面体外接球の中心の位置", 206, 125, 166);
    Poly_Btm_edt = MakeLengthRow(this, kPolyPositionRow, 150, "Label_base", "(底面)",
                                 "Poly_Btm_edt", 12, "Label_base_unit");
    Poly_BtmFix_chk =
        DialogControls::MakeCheckBox(this, "Poly_BtmFix_chk", "底面を基準にする", 90, 176, 276);
    Poly_BtmFix_chk->setChecked(true);
    Poly_r_edt = MakeLengthRow(this, kPolyRow, 204, "Label_radius", "【半径】", "Poly_r_edt", 12,
                               "Label_radius_unit");
    MakeLabel(this, "Label_radius_note", "※多面体外接球の半径", 206, 205, 166);
    // The direction is an angle, so it gets a plain row with a fixed degree sign instead of a
    // length row.
    Poly_Muki_edt = DialogControls::MakeEditRow(this, kPolyRow, 232, "Label_direction", "【向き】",
                                                "Poly_Muki_edt", 10, "Label_direction_unit", "°")
                        .Edit;
    MakeLabel(this, "Label_direction_note", "（右回り＋←　→左回り-）", 90, 256, 280);
    MakeLabel(this, "Label_pattern", "【パターン】", 10, 285, 84);
    Poly_Pattern_cmb = new QComboBox(this);
    Poly_Pattern_cmb->setObjectName(QStringLiteral("Poly_Pattern_cmb"));
    Poly_Pattern_cmb->setGeometry(90, 283, 170, 24);
    for (const char* item : {"正四面体", "正六面体", "正八面体", "正十二面体", "正二十面体",
                             "サッカーボール型", "地球儀型"}) {
        Poly_Pattern_cmb->addItem(QString::fromUtf8(item));
    }

    using ObjectDialogs::TFieldSpec;
    using ObjectDialogs::TKeyFilter;
    using namespace InputBounds;
    const auto refresh = [this] { RefreshPreview(); };

    // The frame's accessors supply X, Y, base and direction with common checks. Base and direction
    // are adjusted further down, before their fields are made from the specs.
    ObjectDialogs::TPlacementFields placement =
        ObjectDialogs::PlacementFieldSpecs(StoredPlacement(), kPolyLimit, true);
    x_ = new TFieldEdit(Poly_pos_x_edt, &focusWatch_, placement.X, refresh);
    y_ = new TFieldEdit(Poly_pos_y_edt, &focusWatch_, placement.Y, refresh);

    TFieldSpec z;
    z.Typing = PolyhedronZ;
    // The centre is judged by the base it leads to, using the radius now in its edit. A centre
    // whose base comes out at -0.2 is refused, one that puts the base exactly at 0 passes.
    z.TypingTest = [this](double v) {
        const double base =
            ObjectDialogs::PolyhedronBaseFromCenter(*Current(), v, FieldValue(Poly_r_edt));
        return InPolyRange(base, 0.0, kPolyLimit);
    };
    z.Accepts = z.TypingTest;
    z.Get = [this] { return Current()->GetCenterHeight(); };
    z.Set = [this](double v) { Current()->SetCenterHeight(v); };
    // The follow-up reads base_ when it runs, not when it is built, so it may name a field that is
    // created only a few lines later.
    z_ = new TFieldEdit(Poly_pos_z_edt, &focusWatch_, z, [this] {
        base_->Show();
        RefreshPreview();
    });

    // Replaces the check that came with the placement specs: a base below 0 is not accepted.
    placement.Base.Accepts = [](double v) { return InPolyRange(v, 0.0, kPolyLimit); };
    base_ = new TFieldEdit(Poly_Btm_edt, &focusWatch_, placement.Base, [this] {
        z_->Show();
        RefreshPreview();
    });

    TFieldSpec radius;
    radius.Typing = BuildingHeight;
    radius.TypingTest = [this](double v) {
        // With the base fixed, a new radius moves the centre and leaves the base where it is, so
        // there is no base to test while typing.
        if (Current()->BaseFixChecked) {
            return true;
        }
        const double b =
            ObjectDialogs::PolyhedronBaseFromCenter(*Current(), FieldValue(Poly_pos_z_edt), v);
        return InPolyRange(b, 0.0, kPolyLimit);
    };
    // On leaving the field the rule depends on the box. With the base fixed, any radius above 0 up
    // to the limit will do; otherwise the centre stays and the radius must be at least 0.01 and
    // keep the base within its range. A radius of 0.005 therefore passes with the box checked and
    // fails with it cleared.
    radius.Accepts = [this](double v) {
        const Tpolyhedron& p = *Current();
        if (p.BaseFixChecked) {
            return v > 0.0 && v <= kPolyLimit;
        }
        // Taken from the edit's text, so the test uses the centre that the user sees.
        const double centre = FieldValue(Poly_pos_z_edt);
        return InPolyRange(v, 0.01, kPolyLimit) &&
               ObjectDialogs::PolyhedronBaseOffset(p, v) <= centre &&
               ObjectDialogs::PolyhedronBaseFromCenter(p, centre, v) <= kPolyLimit;
    };
    radius.Get = [this] { return Current()->Radius; };
    radius.Set = [this](double v) { Current()->SetRadius(v); };
    // A new radius shifts either the base or the centre, so both are shown again before the
    // preview is refreshed.
    radius_ = new TFieldEdit(Poly_r_edt, &focusWatch_, radius, [this] {
        ShowHeights();
        RefreshPreview();
    });

    // Left turns are entered as negative angles, as the note under the field says, so the keys
    // must allow a sign.
    placement.Direction.Keys = TKeyFilter::SignedLength;
    direction_ = new TFieldEdit(Poly_Muki_edt, &focusWatch_, placement.Direction, refresh);

    // The activated and clicked signals come from the user only. Setting the index or the check
    // mark from code does not reach these handlers, which is why ResetNewObject calls the box's
    // handler itself.
    connect(Poly_Pattern_cmb, &QComboBox::activated, this, [this] { Poly_Pattern_cmbChange(); });
    connect(Poly_BtmFix_chk, &QCheckBox::clicked, this, [this] { Poly_BtmFix_chkClick(); });
}

// Converts what the edit shows at this moment, which can differ from the value stored in the
// object while typing goes on.
double TZuzi_Poly_frm::FieldValue(const QLineEdit* edit) const {
    return GlobalUnitConverter().StringToLength(edit->text().toStdString());
}

std::vector<QWidget*> TZuzi_Poly_frm::NumericEdits() const {
    return {Poly_pos_x_edt, Poly_pos_y_edt, Poly_pos_z_edt,
            Poly_Btm_edt,   Poly_r_edt,     Poly_Muki_edt};
}

// Without a colour setting the built-in white and silver are used, so colors_ may be null.
void TZuzi_Poly_frm::DefaultColors(TColor& sunlit, TColor& shaded) const {
    sunlit = colors_ ? colors_->Polyhedron : kPolyDefaultSunlit;
    shaded = colors_ ? colors_->PolyhedronShade : kPolyDefaultShaded;
}

// Exactly one of the two heights is open for input: the base while it is fixed, the centre
// otherwise. The background colour is set along with the enabled state so that both tell the same.
void TZuzi_Poly_frm::ShowHeightFieldStates(bool baseFixed) {
    Poly_pos_z_edt->setEnabled(!baseFixed);
    SetEditColor(Poly_pos_z_edt, baseFixed ? kFieldDisabledColor : kFieldEnabledColor);
    Poly_Btm_edt->setEnabled(baseFixed);
    SetEditColor(Poly_Btm_edt, baseFixed ? kFieldEnabledColor : kFieldDisabledColor);
}

// Needs a current object, since the base-fix state is read from it without a null check.
void TZuzi_Poly_frm::ShowHeights() {
    base_->Show();
    z_->Show();
    ShowHeightFieldStates(Current()->BaseFixChecked);
}

void TZuzi_Poly_frm::ShowKindFields() {
    const Tpolyhedron& p = *Current();
    x_->Show();
    y_->Show();
    z_->Show();
    base_->Show();
    radius_->Show();
    Poly_BtmFix_chk->setChecked(p.BaseFixChecked);
    ShowHeightFieldStates(p.BaseFixChecked);
    const int pattern = static_cast<int>(p.PolyPattern);
    // A pattern value outside the list shows as no selection. StoreKindChoices then finds index -1
    // and leaves the object's pattern alone, so showing and storing such an object does not change
    // it.
    Poly_Pattern_cmb->setCurrentIndex(
        pattern >= 0 && pattern < ObjectDialogs::kPolyhedronPatterns ? pattern : -1);
    direction_->Show();
}

void TZuzi_Poly_frm::StoreKindChoices() {
    Tpolyhedron& p = *Current();
    const int pattern = Poly_Pattern_cmb->currentIndex();
    // Without a chosen pattern the object keeps its own.
    if (pattern >= 0) {
        p.PolyPattern = static_cast<TPolyPattern>(pattern);
    }
    p.BaseFixChecked = Poly_BtmFix_chk->isChecked();
}

// The object gets its start values first and the fields are then filled from it, so both agree.
// The filling_ flag is up while the program writes the fields.
void TZuzi_Poly_frm::ResetNewObject() {
    Tpolyhedron& p = *Current();
    p.X = 0.0;
    p.Y = 0.0;
    p.SetCenterHeight(0.0);
    p.SetBaseHeight(0.0);
    p.SetRadius(1.0);
    p.SetDirection(0.0);
    p.PolyPattern = PTN_4;
    filling_ = true;
    x_->Show();
    y_->Show();
    z_->Show();
    base_->Show();
    radius_->Show();
    Poly_BtmFix_chk->setChecked(true);
    filling_ = false;
    // setChecked emits no clicked signal, so the handler is called directly; it copies the check
    // mark to the object and opens the base field.
    Poly_BtmFix_chkClick();
    Poly_Pattern_cmb->setCurrentIndex(PTN_4);
    direction_->Show();
    ClearFrameChecks(p);
    DefaultColorsClick();
}

// The exit methods hand over to their fields; what is tested, stored and redrawn there is set by
// the specs in BuildFields.
void TZuzi_Poly_frm::Poly_pos_x_edtExit() {
    x_->Exit();
}
void TZuzi_Poly_frm::Poly_pos_y_edtExit() {
    y_->Exit();
}
void TZuzi_Poly_frm::Poly_pos_z_edtExit() {
    z_->Exit();
}
void TZuzi_Poly_frm::Poly_Btm_edtExit() {
    base_->Exit();
}
void TZuzi_Poly_frm::Poly_r_edtExit() {
    radius_->Exit();
}
void TZuzi_Poly_frm::Poly_Muki_edtExit() {
    direction_->Exit();
}

void TZuzi_Poly_frm::Poly_Pattern_cmbChange() {
    Tpolyhedron* p = Current();
    // The form may have no current object, and the list may have no selection; a cast of -1 would
    // give a pattern that does not exist.
    if (!p || Poly_Pattern_cmb->currentIndex() < 0) {
        return;
    }
    p->PolyPattern = static_cast<TPolyPattern>(Poly_Pattern_cmb->currentIndex());
    // The distance between base and centre depends on the pattern, so both heights are shown anew.
    ShowHeights();
    RefreshPreview();
}

void TZuzi_Poly_frm::Poly_BtmFix_chkClick() {
    // Without a current object there is nothing to store, but the two height fields still follow
    // the box.
    if (Tpolyhedron* p = Current()) {
        p->BaseFixChecked = Poly_BtmFix_chk->isChecked();
    }
    ShowHeightFieldStates(Poly_BtmFix_chk->isChecked());
}

bool TZuzi_Poly_frm::ValidateCurrentObject(bool showMessages) {
    // With no object selected there is nothing to object to.
    if (Index() < 0) {
        return true;
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->Zuzi_Poly_frm;
    switch (ObjectDialogs::CheckPolyhedronEntries(Poly_Pattern_cmb->currentIndex(),
                                                  Poly_Btm_edt->text().toStdString())) {
    case ObjectDialogs::TPolyhedronCheck::Passed:
        return true;
    case ObjectDialogs::TPolyhedronCheck::NoPattern:
        if (showMessages) {
            TPlainMessage().Show(texts.SelectPattern);
        }
        // A failed entry stops the caller only when the message was shown: with showMessages true
        // the result is false, in a silent call it is true. The base check below works the same
        // way.
        return !showMessages;
    case ObjectDialogs::TPolyhedronCheck::BelowZero:
        if (showMessages) {
            Message::TErrorDialog().Show(texts.UnderZero);
        }
        return !showMessages;
    }
    return true;
}
