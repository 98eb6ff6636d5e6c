/*
 * Shows the current PV array in the controls, takes the controls back into it, checks it, previews
 * it and closes the dialog. ShowKindFields and StoreKindChoices are the two directions between the
 * entry and the controls; both, like ResetNewObject, dereference Current() unchecked and so need a
 * current entry. The preview button and OK both go through CommitEntry, which stores first and
 * checks afterwards, so the checks see what the controls hold. The constructor records the module
 * counts of the wired arrays, and OK compares them with the counts at closing to decide whether
 * the document's wiring can stay.
 */
#include "objectdialogs/ui/zuzipanelfrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/message.h"
#include "core/rect.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/panelentry.h"
#include "objectdialogs/ui/fieldedit.h"
#include "objectdialogs/ui/justificationbuttons.h"
#include "platform/locale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace {
namespace zuzipanelfrm_detail {

// Counted in bytes of UTF-8, not in characters: Japanese text at three bytes a character gets at
// most 66 characters, 198 bytes.
constexpr int kPanelMessageLimit = 200;
constexpr TColor kPanelPreviewFrame = 0xC0C0C0; // clSilver

// Shortens UTF-8 text to at most limit bytes without leaving half a character at the end; shorter
// text comes back unchanged. With limit 200 and 67 three-byte characters (201 bytes), text[200] is
// the last byte of the 67th character, so cut steps back over 200 and 199 to its first byte at
// 198, and 66 whole characters remain.
std::string CutText(std::string text, std::size_t limit) {
    if (text.size() > limit) {
        // text[cut] is the first byte to be dropped. If it is a continuation byte (10xxxxxx), the
        // cut would split a character. The index is valid because the size is greater than limit
        // here.
        std::size_t cut = limit;
        // Never in the middle of a character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text.resize(cut);
    }
    return text;
}

} // namespace zuzipanelfrm_detail
} // namespace

using namespace zuzipanelfrm_detail;

// ---- the entries ----

namespace ObjectDialogs {

TPanelEntryList::TPanelEntryList(Tkage& document, TEntrySink<Tpanel>& sink)
    : TEntryList<Tpanel>(sink, DocumentEntries<Tpanel>(document)), document_(document) {}

int TPanelEntryList::AppendPrepared(const std::string& name, Tpanel panel) {
    // The array is a by-value parameter, so preparing it leaves the source of a copy untouched. It
    // has to happen before Append: a copy would otherwise enter the list with the id of the array
    // it came from.
    PrepareAppendedPanel(panel, document_.GetNextObjectId(),
                         document_.GetCadManager().AzimuthOffsetCallback);
    return Append(name, panel);
}

int TPanelEntryList::AppendNew(const std::string& name) {
    return AppendPrepared(name, Tpanel());
}

int TPanelEntryList::AppendCopy(const std::string& name) {
    const Tpanel* current = Current();
    // With no current entry, a copy becomes the same as a new default array.
    return AppendPrepared(name, current ? *current : Tpanel());
}

int TPanelEntryList::Remove(int index) {
    // The index must fit both the working list and the document, since the array is read from the
    // document below. The test for negative values comes before the cast to unsigned.
    if (index >= 0 && index < Count() && static_cast<unsigned>(index) < document_.GetPanelCount()) {
        const Tpanel* stored = document_.GetPanel(static_cast<unsigned>(index));
        // A host id of zero or more marks a mounted array; -1 and other negative ids have no host
        // to release from. The release takes the document's own array and so runs before the entry
        // is removed.
        if (stored && stored->HostId >= 0) {
            document_.GetCadManager().ReleaseRoofArray(*stored);
        }
    }
    return TEntryList<Tpanel>::Remove(index);
}

} // namespace ObjectDialogs

// ---- the dialog ----

TZuzi_Panel_frm::TZuzi_Panel_frm(QWidget* owner, const TColorSetting* colors, const Tpv* modules,
                                 Tkage& document)
    : TObjectDialogFrame(owner, colors, document, TObjectDialogKind::Panel,
                         {"Panel_cmb", "Panel_Add_btn", "Panel_Chg_btn", "Panel_Del_btn",
                          "Panel_Cpy_btn", "Panel_Img_pb", "Panel_Img_btn", "Panel_haiti_btn",
                          "Panel_meisyo_chk", "Panel_reflection_check", "Panel_color_chk",
                          "Panel_scolor_pnl", "Panel_kcolor_pnl", "Panel_zuzi_color_autoset_btn"}),
      modules_(modules), sink_(document), panels_(document, sink_) {
    setObjectName(QStringLiteral("Zuzi_Panel_frm"));
    setWindowTitle(QString::fromUtf8("太陽電池アレイ"));
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    kindName_ = ini.Items.Array;
    rhombusLimitText_ = CutText(ini.Panel.OrLess, kPanelMessageLimit);
    std::vector<const Tpanel*> copies;
    for (const Tpanel* copy : panels_.Copies()) {
        copies.push_back(copy);
    }
    // Taken before any control can change an entry; OKBtnClick compares against this snapshot.
    wiredCounts_ = ObjectDialogs::WiredModuleCounts(copies);
    BuildControls();
    BuildOptionControls();
    PlaceFrameControls();
    BindFields();
    BindOptionFields();
    ConnectHandlers();
    // Font and translation come before the positions below, because both change how wide the
    // captions are.
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Panel_frm", this);
    // Captions widened to the edition's texts push what follows them on their line.
    const QLabel* across = findChild<QLabel*>(QStringLiteral("Label_yoko"));
    const QLabel* down = findChild<QLabel*>(QStringLiteral("Label_tate"));
    // Both count edits share one left edge: the designed one, or 5 pixels past the wider caption
    // if that is further right. With the edit at 60 and captions ending at 70 and 64, both edits
    // move to 75.
    const int countX = std::max(Panel_yoko_edt->x(),
                                std::max(across->geometry().right(), down->geometry().right()) + 5);
    for (QLineEdit* count : {Panel_yoko_edt, Panel_tate_edt}) {
        count->move(countX, count->y());
    }
    FlowRow({Panel_yoko_edt, Label_yoko_unit}, 4);
    FlowRow({Panel_tate_edt, Label_tate_unit}, 4);
    FlowRow({Panel_Kukei_rbtn, Panel_Hisi_rbtn, Panel_Nini_rbtn}, 2);
    FlowRow({Panel_Bara_rbtn, Bil_fuzoku_rbtn, RadioButtonSection}, 2);
    FlowRow({Panel_hansha_CB, OwnColorBox}, 4);
    FlowRow({SunlitLabel, SunlitPanel, ShadedLabel, ShadedPanel, Label_frame_color,
             Panel_lcolor_pnl, Label_reflection_color, Panel_rcolor_pnl},
            2);
    // Read only after Translate, so that the texts given back later are the translated ones.
    directionLabelText_ = Label26->text();
    tiltLabelText_ = Label29->text();
    if (!Platform::IsJapaneseEdition()) {
        Label2->hide();
        Panel_ksya_sun_edt->hide();
    }
    FillMakerList();
    FillModelList();
}

// The fields go first: a focused edit losing its focus while the form is torn
// down must not reach the working copies, which are gone by then.
TZuzi_Panel_frm::~TZuzi_Panel_frm() {
    for (TFieldEdit* field :
         {x_, y_, base_, direction_, tilt_, relativeDirection_, relativeTilt_, pitchH_, pitchV_}) {
        delete field;
    }
}

// Positions the form on its first show only, so showing it again leaves it where the user has
// moved it. The option button's closed-state caption is likewise set just that once.
void TZuzi_Panel_frm::showEvent(QShowEvent* event) {
    if (!positioned_) {
        positioned_ = true;
        PositionOnScreen();
        Option_Btn->setText(
            QString::fromStdString(Translation::TransString().GetVesmiraIni()->Common.OptionOpen));
    }
    TObjectDialogFrame::showEvent(event);
}

void TZuzi_Panel_frm::PositionOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // The option panels open to the right of the form; until they exist the
    // form alone is centred.
    const QRect area = screen->availableGeometry();
    // The available area need not start at 0, so its left and top are added. In an area 1920 wide
    // starting at 0, a form 800 wide goes to x = 560.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

// Hands out the address of the entry's own colour, so a write through it changes the entry
// directly. The cast is unchecked: the object must be a Tpanel, as the one from CurrentObject()
// is.
TColor* TZuzi_Panel_frm::SunlitColorOf(Tbuttai& object) {
    return &static_cast<Tpanel&>(object).ColorMain;
}

TColor* TZuzi_Panel_frm::ShadedColorOf(Tbuttai& object) {
    return &static_cast<Tpanel&>(object).ColorMainShade;
}

// Without a colour scheme the values of a default-constructed TColorSetting are used. The results
// are copied out, so nothing refers to the local scheme after the return.
void TZuzi_Panel_frm::DefaultColors(TColor& sunlit, TColor& shaded) const {
    const TColorSetting defaults;
    const TColorSetting& scheme = colors_ ? *colors_ : defaults;
    sunlit = scheme.Panel;
    shaded = scheme.PanelShade;
}

// Sets the frame and reflected-light colours, which DefaultColors does not cover, and then shows
// them. Whether the entry uses its own colours is left as it is.
void TZuzi_Panel_frm::DefaultExtraColours() {
    if (Tpanel* p = Current()) {
        const TColorSetting defaults;
        const TColorSetting& scheme = colors_ ? *colors_ : defaults;
        p->ColorOfFrame = scheme.PanelFrame;
        p->ColorReflectedLight = scheme.ReflectLight;
    }
    ShowExtraColours();
}

void TZuzi_Panel_frm::ShowExtraColours() {
    const Tpanel* p = Current();
    if (!p) {
        return;
    }
    Panel_lcolor_pnl->SetColor(p->ColorOfFrame);
    Panel_rcolor_pnl->SetColor(p->ColorReflectedLight);
    Panel_lcolor_pnl->setEnabled(p->IsOwnColor);
    Panel_rcolor_pnl->setEnabled(p->IsOwnColor);
}

// Each option control follows one bit of the mask the entry computes from its present state, so
// this has to run again after a change that can affect the mask, as Panel_hansha_CBClick does.
void TZuzi_Panel_frm::EnableOptions() {
    const Tpanel* p = Current();
    if (!p) {
        return;
    }
    const int32_t options = p->GetEnabledOptions();
    CheckBoxTiltExtension->setEnabled((options & kOptionTiltExtension) != 0);
    Panel_hansha_CB->setEnabled((options & kOptionReflectedLight) != 0);
    Tuibi_rdg->setEnabled((options & kOptionTracking) != 0);
    Arch_CB->setEnabled((options & kOptionArch) != 0);
    rooftile_CB->setEnabled((options & kOptionRoofMaterial) != 0);
}

void TZuzi_Panel_frm::Panel_hansha_CBClick() {
    if (Tpanel* p = Current()) {
        p->ReflectedLightVisible = Panel_hansha_CB->isChecked();
        EnableOptions();
        RefreshPreview();
    }
}

// ---- showing and storing the entry ----

void TZuzi_Panel_frm::ShowKindFields() {
    const Tpanel& p = *Current();
    x_->Show();
    y_->Show();
    base_->Show();
    direction_->Show();
    tilt_->Show();
    ShowSunPitch();
    ShowTiltExtension();
    ShowCounts();
    pitchH_->Show();
    pitchV_->Show();
    // findText gives -1 for a maker missing from the list, which leaves the box without a choice;
    // StoreKindChoices then keeps the entry's maker. The maker is selected before the model list
    // is filled.
    Panel_Maker_cmb->setCurrentIndex(
        Panel_Maker_cmb->findText(QString::fromStdString(p.Module.Maker)));
    FillModelList();
    ShowOptionFields();
    (p.ModuleOrientation == YOKO ? Panel_yoko_rbtn : Panel_tate_rbtn)->setChecked(true);
    ShowShape();
    Panel_Kukei_rbtnClick();
    (p.RhombusDirection == rdLeft ? Panel_hisi_l_rbtn : Panel_hisi_r_rbtn)->setChecked(true);
    ObjectDialogs::ShowJustification(p.FreeArrayJustification, RBtn_Free_Left, RBtn_Free_Center,
                                     RBtn_Free_Right);
    Lbl_Nini_AllModule->setText(QString::number(p.GetModuleCount()));
    Panel_hansha_CB->setChecked(p.ReflectedLightVisible);
    ShowShapePanels();
    ShowModuleSize();
    ShowExtraColours();
    EnableOptions();
}

void TZuzi_Panel_frm::StoreKindChoices() {
    Tpanel& p = *Current();
    if (Panel_tate_rbtn->isChecked()) {
        p.SetModuleOrientation(TATE);
    } else if (Panel_yoko_rbtn->isChecked()) {
        p.SetModuleOrientation(YOKO);
    }
    // While either of these two buttons is checked, the entry's array shape stays as it is;
    // otherwise the checked one of the three shape buttons decides it.
    if (!Panel_Bara_rbtn->isChecked() && !Bil_fuzoku_rbtn->isChecked()) {
        if (Panel_Kukei_rbtn->isChecked()) {
            p.SetArrayShape(PANEL_KUKEI);
        } else if (Panel_Hisi_rbtn->isChecked()) {
            p.SetArrayShape(PANEL_HISI);
        } else if (Panel_Nini_rbtn->isChecked()) {
            p.SetArrayShape(PANEL_NINI);
        }
    }
    if (Panel_hisi_l_rbtn->isChecked()) {
        p.RhombusDirection = rdLeft;
    } else if (Panel_hisi_r_rbtn->isChecked()) {
        p.RhombusDirection = rdRight;
    }
    // A module the database no longer has stays until another is chosen.
    if (Panel_Maker_cmb->currentIndex() >= 0) {
        p.Module.Maker = Panel_Maker_cmb->currentText().toStdString();
    }
    if (Panel_Kata_cmb->currentIndex() >= 0) {
        p.Module.Model = Panel_Kata_cmb->currentText().toStdString();
    }
    p.FreeArrayJustification = ObjectDialogs::CheckedJustification(RBtn_Free_Left, RBtn_Free_Right);
    p.ReflectedLightVisible = Panel_hansha_CB->isChecked();
    StoreOptionChoices();
    ShowModuleSize();
    p.ColorOfFrame = Panel_lcolor_pnl->Color();
    p.ColorReflectedLight = Panel_rcolor_pnl->Color();
    // The chosen module's data, whatever the shape, before the preview draws
    // the entry.
    if (modules_) {
        // Follows the storing of maker and model above, so the entry looks up its data with the
        // names just chosen.
        p.SetModule(*modules_);
    }
}

// Puts the current entry and the controls back to the starting state together. Numbers become 0,
// except the light transmittance, which starts at 1.0, and the values are set before the fields
// show them.
void TZuzi_Panel_frm::ResetNewObject() {
    Tpanel& p = *Current();
    p.Position = TPoint2(0.0, 0.0);
    p.SetBaseHeight(0.0);
    p.SetDirection(0.0);
    p.SetTilt(0.0);
    p.SetTiltPitch(0.0);
    p.SetModuleNumberHorizontal(0);
    p.SetModuleNumberVertical(0);
    p.SetRhombusDifference(0);
    p.SetPitchHorizontal(0.0);
    p.SetPitchVertical(0.0);
    p.SetLightTransmittance(1.0);
    p.TrackingDetailPosX = 0.0;
    p.SetTrackingDetailPosY(0.0);
    p.SetArchRadius(0.0);
    p.SetArchTiltStart(0.0);
    p.SetArchTiltEnd(0.0);
    p.SetRoofMaterialInterval(0.0);
    p.SetRoofMaterialTilt(0.0);
    // Set while the controls are filled by code rather than by the user, and cleared before the
    // colour defaults and option states are applied at the end.
    filling_ = true;
    x_->Show();
    y_->Show();
    Panel_yoko_mdl_lbl->setText(QString::fromStdString(GlobalUnitConverter().LengthToString(0.0)));
    Panel_tate_mdl_lbl->setText(Panel_yoko_mdl_lbl->text());
    base_->Show();
    direction_->Show();
    tilt_->Show();
    Panel_ksya_sun_edt->setText(QStringLiteral("0.00"));
    ShowCounts();
    pitchH_->Show();
    pitchV_->Show();
    // With no maker and an empty model list, ModuleChosen() is false until the user picks both.
    Panel_Maker_cmb->setCurrentIndex(-1);
    Panel_Kata_cmb->clear();
    Panel_Kukei_rbtn->setChecked(true);
    Panel_Kukei_rbtnClick();
    Panel_yoko_rbtn->setChecked(true);
    Panel_hisi_l_rbtn->setChecked(true);
    Pnl_Kukei->show();
    Pnl_Hisi->hide();
    Pnl_Nini->hide();
    RBtn_Free_Center->setChecked(true);
    Lbl_Nini_AllModule->setText(QStringLiteral("0"));
    ShowNameBox->setChecked(false);
    Panel_hansha_CB->setChecked(false);
    OwnColorBox->setChecked(false);
    // Must precede DefaultExtraColours, which enables or disables the two extra colour panels from
    // this flag.
    p.IsOwnColor = false;
    ResetOptionFields();
    ShowShapePanels();
    ShowTiltExtension();
    filling_ = false;
    DefaultExtraColours();
    DefaultColorsClick();
    EnableOptions();
}

// ---- checks ----

bool TZuzi_Panel_frm::CheckEntry(bool showMessages) {
    // No current entry counts as valid, so a dialog whose list is empty can still be closed with
    // OK.
    Tpanel* p = Current();
    if (!p) {
        return true;
    }
    const ObjectDialogs::TPanelEntryFault fault =
        ObjectDialogs::CheckPanelEntry(*p, modules_, ModuleChosen());
    if (fault == ObjectDialogs::TPanelEntryFault::None) {
        return true;
    }
    if (showMessages) {
        Message::TErrorDialog().Show(ObjectDialogs::PanelEntryFaultText(fault));
    }
    return false;
}

bool TZuzi_Panel_frm::ModuleChosen() const {
    return Panel_Maker_cmb->currentIndex() >= 0 && Panel_Kata_cmb->currentIndex() >= 0;
}

// Reports its fault with a message unconditionally, unlike CheckEntry; CommitEntry therefore calls
// it only when messages are wanted.
bool TZuzi_Panel_frm::CheckTrackingHeight() {
    const Tpanel* p = Current();
    if (!p || ObjectDialogs::HasTrackingHeight(*p)) {
        return true;
    }
    Message::TErrorDialog().Show(
        Translation::TransString().GetVesmiraIni()->Panel.ErrorTrackingHeight);
    return false;
}

bool TZuzi_Panel_frm::CommitEntry(bool showMessages) {
    if (Index() >= 0) {
        StoreCurrentObject();
    }
    // The height is looked at only after the entry check has passed, so the user gets one message
    // at a time. Without messages a tracking array that is too low still passes here.
    if (!CheckEntry(showMessages) || (showMessages && !CheckTrackingHeight())) {
        return false;
    }
    // Reached only by an entry that passed; after a refusal the remembered index stays at its
    // former value.
    RememberIndex();
    return true;
}

// ---- preview, refresh and closing ----

void TZuzi_Panel_frm::DrawPanelPreview(TCanvas& canvas, const TRect& rect) {
    const TColorSetting defaults;
    const TColorSetting& scheme = colors_ ? *colors_ : defaults;
    const Tpanel* p = Current();
    // Painting only shows the entry: it took its module data and went to the
    // document where the repaint was asked for.
    if (p && ObjectDialogs::PanelEntryFault(*p, ModuleChosen()) ==
                 ObjectDialogs::TPanelEntryFault::None) {
        p->DrawPreview(canvas, rect.left, rect.top, rect.right, rect.bottom, scheme, nullptr,
                       false);
    } else {
        // Drawn both when there is no entry and when the entry has a fault, so the box is an empty
        // framed area instead of a partial array.
        FillRectWithFrame(canvas, kPanelPreviewFrame, 1, scheme.PlacingBack, bsSolid, rect);
    }
}

void TZuzi_Panel_frm::Panel_Img_btnClick() {
    ShowModuleSize();
    if (CommitEntry(true)) {
        PreviewBox->update();
        RefreshTrackingPicture();
    }
}

void TZuzi_Panel_frm::OKBtnClick() {
    ShowModuleSize();
    // Commits before the counts are compared, so that the last edits are included; a refusal
    // leaves the dialog open and the wiring untouched.
    if (!CommitEntry(true)) {
        return;
    }
    std::vector<const Tpanel*> copies;
    for (const Tpanel* copy : panels_.Copies()) {
        copies.push_back(copy);
    }
    // The vectors differ in length as well as in value: 24 and 12 at opening against 24 and 16 now
    // clears the panel wiring, while changes that leave the counts equal, such as a new position,
    // keep it.
    if (ObjectDialogs::WiredModuleCounts(copies) != wiredCounts_) {
        document_.GetCadManager().ClearPanelWiring();
    }
    accept();
}
