/*
 * Runs the part common to the object dialogs: it builds the controls, keeps them in step with the
 * current entry of Entries(), and paints the preview. ShowCurrentObject carries values from the
 * working copy to the controls, and StoreCurrentObject carries them back and on to the document.
 * RefreshPreview stores before it asks for a repaint, so the controls must already show the
 * current entry whenever it runs. For the same reason, a command that switches entries stores
 * first, while the controls still belong to the entry being left.
 */
#include "objectdialogs/ui/objectdialogframe.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/message.h"
#include "core/rect.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/setnamefrm.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "geometry/platedraw.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "objectdialogs/previewprojection.h"
#include "sitetools/ui/formlocate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
namespace objectdialogframe_detail {

constexpr TColor kPreviewFrameColor = 0xC0C0C0; // clSilver

// The delete question: OK and Cancel.
class TDeleteQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

// Kinds not listed give an empty string, which would leave the name dialog without a base name, so
// a new kind built on this frame needs its own case.
std::string KindDisplayName(TObjectDialogKind kind) {
    const auto& items = Translation::TransString().GetVesmiraIni()->Items;
    switch (kind) {
    case TObjectDialogKind::Tower:
        return items.Tetto;
    case TObjectDialogKind::Polyhedron:
        return items.Poly;
    case TObjectDialogKind::Tree:
        return items.Tree;
    case TObjectDialogKind::FreeShape:
        return items.Free;
    case TObjectDialogKind::Building:
        return items.Building;
    case TObjectDialogKind::House:
        return items.House;
    default:
        return {};
    }
}

} // namespace objectdialogframe_detail
} // namespace

using namespace objectdialogframe_detail;

// ---- panels ----

TColorPanel* ObjectDialogs::MakeColorPanel(QWidget* parent, const char* name, int x, int y, int w,
                                           int h) {
    auto* panel = new TColorPanel(parent);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setGeometry(x, y, w, h);
    return panel;
}

// ---- the frame ----

TObjectDialogFrame::TObjectDialogFrame(QWidget* owner, const TColorSetting* colors, Tkage& document,
                                       TObjectDialogKind kind, const TFrameControlNames& names)
    : QDialog(owner), document_(document), colors_(colors), kind_(kind),
      kindName_(KindDisplayName(kind)) {
    // setWindowFlags replaces the whole set, so the title bar, system menu and close button have
    // to be named along with the fixed-size hint.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // Only the frame's own controls are made here. The entries come from a pure virtual method
    // that cannot be called during this constructor, so the list is filled later, in FormShow.
    PlaceFrameControls(names);
    RunNamePrompt = [](TZuzi_Set_Name_frm& form) { return RunNameDialog(form); };
    ChooseColor = [this](TColor current) { return RunColorDialog(this, current); };
}

void TObjectDialogFrame::PlaceFrameControls(const TFrameControlNames& names) {
    using namespace DialogControls;
    using ObjectDialogs::MakeColorPanel;

    ObjectList = new QComboBox(this);
    ObjectList->setObjectName(QString::fromUtf8(names.List));
    ObjectList->setGeometry(10, 10, 230, 25);
    AddButton = MakeButton(this, names.Add, "追加", 250, 10, 80);
    RenameButton = MakeButton(this, names.Rename, "変更", 335, 10, 80);
    DeleteButton = MakeButton(this, names.Delete, "削除", 420, 10, 80);
    CopyButton = MakeButton(this, names.Copy, "コピー", 505, 10, 80);

    PreviewBox = new TPreviewBox(this);
    PreviewBox->setObjectName(QString::fromUtf8(names.Preview));
    PreviewBox->setGeometry(375, 48, 210, 210);
    PreviewBox->OnPaint = [this](TCanvas& canvas, const TRect& rect) { DrawPreview(canvas, rect); };
    ViewpointNote = MakeLabel(this, "Label_viewpoint", "※CAD上の視点", 375, 262, 210);
    ImageButton = MakeButton(this, names.Image, "イメージ", 375, 286, 100);
    PlaceButton = MakeButton(this, names.Place, "配置", 485, 286, 100);

    ShowNameBox = MakeCheckBox(this, names.ShowName, "名称表示", 10, 322, 120);
    ReflectionBox = MakeCheckBox(this, names.Reflection, "反射光検証", 135, 322, 120);
    OwnColorBox = MakeCheckBox(this, names.OwnColor, "個別色設定", 260, 322, 120);
    SunlitLabel = MakeLabel(this, "Label_sunlit", "日向", 10, 354, 40);
    SunlitPanel = MakeColorPanel(this, names.SunlitPanel, 52, 352, 40, 24);
    ShadedLabel = MakeLabel(this, "Label_shaded", "日影", 102, 354, 40);
    ShadedPanel = MakeColorPanel(this, names.ShadedPanel, 144, 352, 40, 24);
    AutoShadeButton = MakeButton(this, names.AutoShade, "日影自動設定", 194, 352, 120);
    Dflt_col_btn = MakeButton(this, "Dflt_col_btn", "標準設定", 319, 352, 100);

    OKBtn = MakeButton(this, "OKBtn", "OK", 425, 396, 75);
    CancelBtn = MakeButton(this, "CancelBtn", "キャンセル", 510, 396, 75);
    setFixedSize(595, 431);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex. The
    // code can therefore fill and reposition the list without starting SelectionChange;
    // currentIndexChanged would not allow that.
    connect(ObjectList, &QComboBox::activated, this, [this](int i) { SelectionChange(i); });
    connect(AddButton, &QPushButton::clicked, this, [this] { AddNewObject(); });
    connect(RenameButton, &QPushButton::clicked, this, [this] { RenameObject(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteObject(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { CopyObject(); });
    connect(ImageButton, &QPushButton::clicked, this, [this] { ImageClick(); });
    connect(PlaceButton, &QPushButton::clicked, this, [this] { PlaceClick(); });
    // Likewise, clicked is not emitted by setChecked, so loading an object into the boxes does not
    // run these handlers.
    connect(OwnColorBox, &QCheckBox::clicked, this, [this] { OwnColorClick(); });
    connect(ShowNameBox, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
    connect(ReflectionBox, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
    // The panel is registered with a way to find the colour rather than a pointer to it, because
    // the current object changes while the dialog is open.
    RegisterColorPanel(
        SunlitPanel, [this](Tbuttai& object) { return SunlitColorOf(object); },
        [this] { RefreshPreview(); });
    RegisterColorPanel(
        ShadedPanel, [this](Tbuttai& object) { return ShadedColorOf(object); },
        [this] { RefreshPreview(); });
    connect(AutoShadeButton, &QPushButton::clicked, this, [this] { AutoShadeClick(); });
    connect(Dflt_col_btn, &QPushButton::clicked, this, [this] { DefaultColorsClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TObjectDialogFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A widget can receive more than one show event. Loading again would rebuild the list and
    // return to the remembered entry in the middle of editing.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TObjectDialogFrame::FormShow() {
    ObjectDialogs::IEntryList& entries = Entries();
    ObjectList->clear();
    for (const std::string& name : entries.Names()) {
        ObjectList->addItem(QString::fromStdString(name));
    }
    if (entries.Count() > 0) {
        const int remembered = document_.GetEditedIndex(kind_);
        // The remembered index may be out of date after deletions: with 3 entries, 2 is kept,
        // while 5 or -1 falls back to 0.
        entries.SetIndex(remembered >= 0 && remembered < entries.Count() ? remembered : 0);
        ShowCurrentObject();
    } else {
        // An empty list gets its first object at once, under the name the opener has set, so the
        // controls have something to edit.
        CreateNewObject(FNewName);
    }
    UpdateUnitLabels();
    for (QWidget* edit : NumericEdits()) {
        SetEditRightAligned(edit);
    }
}

void TObjectDialogFrame::ShowFrameFields() {
    Tbuttai* object = CurrentObject();
    if (!object) {
        return;
    }
    ShowNameBox->setChecked(object->NameVisible);
    ReflectionBox->setChecked(object->GetReflectionCheckEnabled());
    OwnColorBox->setChecked(object->IsOwnColor);
}

void TObjectDialogFrame::ClearFrameChecks(Tbuttai& object) {
    ShowNameBox->setChecked(false);
    ReflectionBox->setChecked(false);
    OwnColorBox->setChecked(false);
    // Only this flag is written to the object here; the other two cleared boxes reach it with the
    // next StoreCurrentObject.
    object.IsOwnColor = false;
}

void TObjectDialogFrame::ShowCurrentObject() {
    if (!CurrentObject()) {
        return;
    }
    // Setting the controls may fire handlers that store. Without this flag they would write a mix
    // of the previous object's values and the new ones into the object being loaded.
    filling_ = true;
    ObjectList->setCurrentIndex(Entries().Index());
    ShowKindFields();
    ShowFrameFields();
    // Must be cleared before ShowColors, which ends in RefreshPreview and would otherwise have its
    // store skipped.
    filling_ = false;
    // Comes after ShowFrameFields because it takes the panels' enabled state from the own-colour
    // box set there. It also loads the panels before anything is stored; until then they hold the
    // previous object's colours.
    ShowColors();
}

void TObjectDialogFrame::StoreCurrentObject() {
    Tbuttai* object = CurrentObject();
    if (filling_ || !object) {
        return;
    }
    // Everything goes into the working copy first, and Entries().Store() then passes the finished
    // copy on. Both colours are stored even while the own-colour box is off, so switching it on
    // again brings them back.
    StoreKindChoices();
    object->NameVisible = ShowNameBox->isChecked();
    object->SetReflectionCheckEnabled(ReflectionBox->isChecked());
    object->IsOwnColor = OwnColorBox->isChecked();
    *SunlitColorOf(*object) = SunlitPanel->Color();
    *ShadedColorOf(*object) = ShadedPanel->Color();
    Entries().Store();
}

bool TObjectDialogFrame::ValidateCurrentObject(bool) {
    return true;
}

QLabel* TObjectDialogFrame::MakeLengthUnitLabel(QWidget* parent, const char* name, int x, int y,
                                                int w) {
    // The "m" is only a starting text: the label is kept in the list so that UpdateUnitLabels can
    // set or blank it once the dialog is shown.
    QLabel* label = DialogControls::MakeLabel(parent, name, "m", x, y, w);
    lengthUnitLabels_.push_back(label);
    return label;
}

QLineEdit* TObjectDialogFrame::MakeLengthRow(QWidget* parent,
                                             const DialogControls::TRowColumns& columns, int y,
                                             const char* labelName, const char* labelText,
                                             const char* editName, int maxLength,
                                             const char* unitName) {
    const DialogControls::TEditRow row = DialogControls::MakeEditRow(
        parent, columns, y, labelName, labelText, editName, maxLength, unitName, "m");
    lengthUnitLabels_.push_back(row.Unit);
    return row.Edit;
}

void TObjectDialogFrame::UpdateUnitLabels() {
    const QString unit = GlobalUnitConverter().IsMetric() ? QStringLiteral("m") : QString();
    for (QLabel* label : lengthUnitLabels_) {
        label->setText(unit);
    }
}

void TObjectDialogFrame::RememberIndex() {
    // Kept per kind in the document, where FormShow looks it up the next time the dialog opens.
    document_.SetEditedIndex(kind_, Entries().Index());
}

void TObjectDialogFrame::RefreshPreview() {
    StoreCurrentObject();
    // update() only schedules a paint, which happens later from the event loop and reads the
    // working copy stored just above.
    PreviewBox->update();
}

// ---- list commands ----

std::string TObjectDialogFrame::AskObjectName(const std::string& initialName) {
    TZuzi_Set_Name_frm form(this, initialName, 1, kindName_, Entries().Names());
    return RunNamePrompt(form);
}

void TObjectDialogFrame::SelectionChange(int index) {
    ObjectDialogs::IEntryList& entries = Entries();
    if (entries.Index() >= 0) {
        StoreCurrentObject();
    }
    // The combo box has already moved to the new item, but the entries still point at the old one.
    // That is why the store above goes to the right object, and why the old index is still to be
    // had here.
    const int old = entries.Index();
    // The controls still show the object being left.
    if (ValidateCurrentObject(true)) {
        entries.SetIndex(index);
        RememberIndex();
        ShowCurrentObject();
    } else {
        entries.SetIndex(old);
        // A refused change has to move the combo box back. Going from 0 to 2 while entry 0 fails
        // its check leaves the box on 2 and the entries on 0 until this line.
        ObjectList->setCurrentIndex(old);
    }
    RefreshPreview();
}

void TObjectDialogFrame::AddNewObject() {
    AddObjectByName(false);
}

bool TObjectDialogFrame::AddObjectByName(bool copy) {
    // The check comes before the question, so no name is asked for when the current object would
    // block the addition anyway.
    if (!ValidateCurrentObject(true)) {
        return false;
    }
    const std::string name = AskObjectName({});
    // A cancelled name dialog gives an empty string, so cancel and an empty name both add nothing.
    if (name.empty()) {
        return false;
    }
    if (copy) {
        AddObjectCopy(name);
    } else {
        CreateNewObject(name);
    }
    return true;
}

void TObjectDialogFrame::CreateNewObject(const std::string& name) {
    ObjectDialogs::IEntryList& entries = Entries();
    if (entries.Count() > 0) {
        // AppendNew makes the new entry current, after which the controls' pending values could no
        // longer be stored in the entry they belong to.
        StoreCurrentObject();
    }
    entries.AppendNew(name);
    ObjectList->addItem(QString::fromStdString(name));
    ObjectList->setCurrentIndex(entries.Index());
    // Has to leave the controls showing the new object's values, since RefreshPreview stores
    // whatever they hold, colours included, into the new entry.
    ResetNewObject();
    RefreshPreview();
}

void TObjectDialogFrame::CopyObject() {
    AddObjectByName(true);
}

void TObjectDialogFrame::AddObjectCopy(const std::string& name) {
    ObjectDialogs::IEntryList& entries = Entries();
    if (entries.Count() > 0) {
        // Stored first so that the copy includes edits still held only by the controls.
        StoreCurrentObject();
    }
    entries.AppendCopy(name);
    ObjectList->addItem(QString::fromStdString(name));
    // Also selects the new item in the combo box, which is why no setCurrentIndex is needed here
    // as it is in CreateNewObject.
    ShowCurrentObject();
    RefreshPreview();
}

void TObjectDialogFrame::RenameObject() {
    ObjectDialogs::IEntryList& entries = Entries();
    const int index = entries.Index();
    if (index < 0) {
        return;
    }
    const std::string name = AskObjectName(entries.NameAt(index));
    if (name.empty()) {
        return;
    }
    entries.Rename(name);
    ObjectList->removeItem(index);
    ObjectList->insertItem(index, QString::fromStdString(name));
    // Taking out the current item makes the combo box select another one, so the selection is set
    // again. Neither step emits activated, so the object's other fields are not reloaded.
    ObjectList->setCurrentIndex(index);
}

void TObjectDialogFrame::DeleteObject() {
    ObjectDialogs::IEntryList& entries = Entries();
    const int index = entries.Index();
    if (index < 0) {
        return;
    }
    const std::string text = Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Message.delete_s, entries.NameAt(index));
    TDeleteQuestion question;
    if (question.Show(text) != Message::mrOk) {
        return;
    }
    // The combo box and the entries share their numbering, so the same index must be removed from
    // both.
    ObjectList->removeItem(index);
    // A result above zero means entries are left, and the controls are reloaded from the one now
    // current. Nothing is stored beforehand, as the controls still show the deleted object.
    if (entries.Remove(index) > 0) {
        ShowCurrentObject();
        update();
    } else {
        document_.SetEditedIndex(kind_, 0);
        // With the last object gone there is nothing to edit, so the dialog closes. It uses accept
        // because a cancel would undo the deletion, and skips OKBtnClick because no object remains
        // to store or check.
        accept();
    }
}

// ---- preview ----

std::vector<Tplate> TObjectDialogFrame::PreviewPlates(TCanvas& canvas, const TRect& rect,
                                                      bool validated) {
    const TColor back = colors_ ? colors_->CadBack : clWhite;
    // Painted before any check, so a missing or failing object leaves an empty box instead of an
    // old picture.
    FillRectWithFrame(canvas, kPreviewFrameColor, 1, back, bsSolid, rect);
    Tbuttai* object = CurrentObject();
    // The check runs only when asked for and without messages, since this is called while
    // painting.
    if (!object || !colors_ || (validated && !ValidateCurrentObject(false))) {
        return {};
    }
    object->MakePlates(Entries().Index(), colors_);
    // Plates can hold more elements than are in use, so only the first PlateCount are copied: 4 of
    // 10 slots gives 4 plates, and a negative count gives none. The caller works on the copies,
    // not on the object's own list.
    return std::vector<Tplate>(object->Plates.begin(),
                               object->Plates.begin() + std::max(object->PlateCount, 0));
}

void TObjectDialogFrame::DrawPreview(TCanvas& canvas, const TRect& rect) {
    // Passing false draws the object even if it would fail its check.
    std::vector<Tplate> plates = PreviewPlates(canvas, rect, false);
    if (plates.empty()) {
        return;
    }
    TPreviewProjection view;
    if (!ProjectPreviewPlates(plates, document_.GetViewAzimuth(), document_.GetViewElevation(),
                              rect, view)) {
        return;
    }
    // Dereferencing the colours is valid here because PreviewPlates returns no plates when they
    // are null, and that case has already returned.
    DrawPreviewPlates(canvas, plates, view, *colors_);
}

void TObjectDialogFrame::PlaceClick() {
    Tbuttai* object = CurrentObject();
    if (!object) {
        return;
    }
    // The locate dialog works on the object itself, so values still in the controls have to reach
    // it first.
    StoreCurrentObject();
    if (LocateEditedObject(document_, colors_, *object, this) == 1) {
        // Reloads the controls before RefreshPreview stores them; the other way round, the old
        // placement would overwrite the one just chosen.
        ShowCurrentObject();
        RefreshPreview();
    }
}

void TObjectDialogFrame::ImageClick() {
    ValidateCurrentObject(true); // the picture is drawn all the same
    RefreshPreview();
}

// ---- colours ----

void TObjectDialogFrame::ShowColors() {
    Tbuttai* object = CurrentObject();
    if (object) {
        SunlitPanel->SetColor(*SunlitColorOf(*object));
        ShadedPanel->SetColor(*ShadedColorOf(*object));
    }
    // The state is read from the box, not from the object, so callers must set the box first. A
    // disabled panel still shows its colour, but ChoosePanelColor turns its clicks away.
    const bool own = OwnColorBox->isChecked();
    SunlitPanel->setEnabled(own);
    ShadedPanel->setEnabled(own);
    RefreshPreview();
}

void TObjectDialogFrame::OwnColorClick() {
    if (Tbuttai* object = CurrentObject()) {
        object->IsOwnColor = OwnColorBox->isChecked();
    }
    ShowColors();
}

bool TObjectDialogFrame::ChoosePanelColor(TColorPanel* panel, TColor& color) {
    if (!panel->isEnabled()) {
        return false;
    }
    // Cancelling the colour dialog gives no value and keeps the present colour. The method still
    // returns true then, so the caller's repaint runs as well.
    color = ChooseColor(color).value_or(color);
    panel->SetColor(color);
    return true;
}

void TObjectDialogFrame::RegisterColorPanel(TColorPanel* panel,
                                            std::function<TColor*(Tbuttai& object)> colorOf,
                                            std::function<void()> repaint) {
    TColorPanelEntry entry{panel, std::move(colorOf), std::move(repaint)};
    for (TColorPanelEntry& e : colorPanels_) {
        if (e.Panel == panel) {
            // The click handler finds its entry by panel at the time of the click, so replacing
            // the entry is enough and OnClick need not be set again. A dialog can thus give a
            // frame panel another colour or repaint action.
            e = std::move(entry);
            return;
        }
    }
    colorPanels_.push_back(std::move(entry));
    panel->OnClick = [this, panel] { ColorPanelClick(panel); };
}

void TObjectDialogFrame::ColorPanelClick(TColorPanel* panel) {
    for (const TColorPanelEntry& e : colorPanels_) {
        if (e.Panel != panel) {
            continue;
        }
        // Without an object the colour dialog does not open. The chosen colour is written straight
        // into the working copy through the pointer from ColorOf; it reaches the document when the
        // repaint action stores, and an entry without one leaves that to a later store.
        if (Tbuttai* object = CurrentObject();
            object && ChoosePanelColor(panel, *e.ColorOf(*object)) && e.Repaint) {
            e.Repaint();
        }
        return;
    }
}

void TObjectDialogFrame::SunlitPanelClick() {
    ColorPanelClick(SunlitPanel);
}

void TObjectDialogFrame::ShadedPanelClick() {
    ColorPanelClick(ShadedPanel);
}

void TObjectDialogFrame::AutoShadeClick() {
    // The object is changed rather than the panel, because ShowColors reloads both panels from the
    // object and would discard a colour set only on the panel.
    if (Tbuttai* object = CurrentObject()) {
        *ShadedColorOf(*object) = DarkenColor64(*SunlitColorOf(*object));
    }
    ShowColors();
}

void TObjectDialogFrame::DefaultColorsClick() {
    if (Tbuttai* object = CurrentObject()) {
        // Both colours are replaced through references into the object, whatever the state of the
        // own-colour box.
        DefaultColors(*SunlitColorOf(*object), *ShadedColorOf(*object));
    }
    ShowColors();
}

// ---- OK ----

void TObjectDialogFrame::OKBtnClick() {
    if (Entries().Index() >= 0) {
        StoreCurrentObject();
    }
    // Remembered before the check, so the index is kept even when the dialog stays open.
    RememberIndex();
    // The values are already stored when the check runs. A failure therefore only keeps the dialog
    // open, and the user can correct the entry or cancel.
    if (HasValidation() && !ValidateCurrentObject(true)) {
        return;
    }
    accept();
}
