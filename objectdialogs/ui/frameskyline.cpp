/*
 * Edits a document's skylines through working copies. The list, the drop-down and the document's
 * skylines are kept in one order, so a single index addresses all three. ShowValues fills the
 * controls from an entry and ReadValues takes them back, so the shown entry has to be committed
 * before another is loaded, or its edits are lost. Adding, deleting and committing write to the
 * document at once, while the sub-dialogs run through function members that can be replaced.
 */
#include "objectdialogs/ui/frameskyline.h"

#include "core/colorsetting.h"
#include "core/message.h"
#include "core/ui/colorpanel.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/setnamefrm.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/skyline.h"
#include "objectdialogs/entrylist.h"
#include "objectdialogs/ui/fieldedit.h"
#include "shading/ui/formfarshading.h"
#include "sitetools/skylinevalues.h"
#include "sitetools/ui/formlocate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
namespace frameskyline_detail {

// The kind number that DeleteAt hands to the document together with the index.
constexpr int kSkylineKind = 15;
constexpr int kFieldLength = 12;

// The delete question: OK and Cancel.
class TSkylineDeleteQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

// The width a control's text needs, at least the design width.
int TextWidth(QWidget* control, const QString& text, int padding, int design) {
    // The '&' marks a shortcut letter and is not drawn, so it is left out of the measure. A text
    // 70 wide with padding 16 needs 86: a design width of 60 grows to 86, one of 130 stays.
    const int need = control->fontMetrics().horizontalAdvance(QString(text).remove('&')) + padding;
    return std::max(design, need);
}

int ButtonWidth(QPushButton* b, int design) {
    return TextWidth(b, b->text(), 16, design);
}

int BoxWidth(QWidget* w, int design) {
    // The size hint also covers what is drawn beside the text, such as a check box's square.
    return std::max(design, w->sizeHint().width() + 2);
}

} // namespace frameskyline_detail
} // namespace

using namespace frameskyline_detail;

// Fills the list but loads no entry into the controls. Call Select or LoadSelected before anything
// commits, since selected_ already points at entry 0 and a commit would write the blank controls
// into it.
TFrameSkyline::TFrameSkyline(QWidget* owner, const TColorSetting* colors, Tkage* document)
    : QWidget(owner), document_(document), colors_(colors) {
    using namespace DialogControls;
    setObjectName(QStringLiteral("FrameSkyline1"));

    ComboBoxSelect = new QComboBox(this);
    ComboBoxSelect->setObjectName(QStringLiteral("ComboBoxSelect"));
    // The 0, 0 positions given here and below are replaced by LayoutControls at the end of the
    // constructor.
    ButtonAdd = MakeButton(this, "ButtonAdd", "追加", 0, 0, 60);
    ButtonName = MakeButton(this, "ButtonName", "変更", 0, 0, 60);
    ButtonCopy = MakeButton(this, "ButtonCopy", "コピー", 0, 0, 60);
    ButtonDelete = MakeButton(this, "ButtonDelete", "削除", 0, 0, 60);
    LabelPos = MakeLabel(this, "LabelPos", "【位置】", 0, 0, 80);
    LabelPosX = MakeLabel(this, "LabelPosX", "X", 0, 0, 16);
    Skyline_PosX_edt = MakeEdit(this, "Skyline_PosX_edt", 0, 0, 90, kFieldLength);
    LabelPosXUnit = MakeLabel(this, "LabelPosXUnit", "m", 0, 0, 20);
    LabelPosY = MakeLabel(this, "LabelPosY", "Y", 0, 0, 16);
    Skyline_PosY_edt = MakeEdit(this, "Skyline_PosY_edt", 0, 0, 90, kFieldLength);
    LabelPosYUnit = MakeLabel(this, "LabelPosYUnit", "m", 0, 0, 20);
    LabelBottom = MakeLabel(this, "LabelBottom", "【底面高さ】", 0, 0, 100);
    Skyline_Btm_edt = MakeEdit(this, "Skyline_Btm_edt", 0, 0, 90, kFieldLength);
    LabelBottomUnit = MakeLabel(this, "LabelBottomUnit", "m", 0, 0, 20);
    ButtonLocate = MakeButton(this, "ButtonLocate", "配置", 0, 0, 75);
    CheckBoxDrawName = MakeCheckBox(this, "CheckBoxDrawName", "名称表示", 0, 0, 100);
    ButtonSetData = MakeButton(this, "ButtonSetData", "地平線データ設定", 0, 0, 130);
    PanelColor = new TColorPanel(this);
    PanelColor->setObjectName(QStringLiteral("PanelColor"));
    CheckBoxEachColor = MakeCheckBox(this, "CheckBoxEachColor", "個別色設定", 0, 0, 100);
    ButtonDefaultColor = MakeButton(this, "ButtonDefaultColor", "標準設定", 0, 0, 75);

    // The specs are built on the three remembered members, which ShowValues fills before it has
    // the fields show them.
    const ObjectDialogs::TPlacementFields specs =
        SkylineFieldSpecs(rememberedX_, rememberedY_, rememberedBottom_);
    // focusWatch_ is the context that ends the exit handling when this frame is destroyed. The
    // empty follow-up means that leaving a field changes only its own text.
    fieldX_ = new TFieldEdit(Skyline_PosX_edt, &focusWatch_, specs.X, {});
    fieldY_ = new TFieldEdit(Skyline_PosY_edt, &focusWatch_, specs.Y, {});
    fieldBottom_ = new TFieldEdit(Skyline_Btm_edt, &focusWatch_, specs.Base, {});

    RunNamePrompt = [](TZuzi_Set_Name_frm& form) { return RunNameDialog(form); };
    ChooseColor = [this](TColor current) { return RunColorDialog(this, current); };
    RunHorizonEditor = [](TFormFarShading& editor) { return editor.exec() == QDialog::Accepted; };
    RunLocate = [this](TSkyline& skyline) {
        // Without a document there is nothing to place the skyline in, so the answer is 2 and no
        // dialog opens.
        return document_ ? LocateEditedObject(*document_, colors_, skyline, this) : 2;
    };

    // The activated signal comes from a user's choice and not from setCurrentIndex. Code can
    // therefore move the drop-down without starting the commit in ComboBoxSelectChange, which
    // would write the old controls at the wrong time.
    connect(ComboBoxSelect, qOverload<int>(&QComboBox::activated), this,
            [this] { ComboBoxSelectChange(); });
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { ButtonAddClick(); });
    connect(ButtonName, &QPushButton::clicked, this, [this] { ButtonNameClick(); });
    connect(ButtonCopy, &QPushButton::clicked, this, [this] { ButtonCopyClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(ButtonLocate, &QPushButton::clicked, this, [this] { ButtonLocateClick(); });
    connect(ButtonSetData, &QPushButton::clicked, this, [this] { ButtonSetDataClick(); });
    connect(ButtonDefaultColor, &QPushButton::clicked, this, [this] { ButtonDefaultColorClick(); });
    PanelColor->OnClick = [this] { PanelColorClick(); };

    LayoutControls();
    LoadFromDocument();
}

TFrameSkyline::~TFrameSkyline() = default;

// Only sets geometry, so it can be repeated whenever texts or the font change. The variable right
// collects the furthest right edge of the rows and decides the frame's width at the end.
void TFrameSkyline::LayoutControls() {
    constexpr int kLeft = 10;
    constexpr int kGap = 6;
    // Drop-down and the list buttons.
    int x = kLeft;
    // A provisional width; the drop-down is stretched over the full row once right is known.
    ComboBoxSelect->setGeometry(x, 10, 200, 25);
    int right = x + 200;
    x = kLeft;
    for (QPushButton* b : {ButtonAdd, ButtonName, ButtonCopy, ButtonDelete}) {
        const int w = ButtonWidth(b, 60);
        b->setGeometry(x, 42, w, 25);
        x += w + kGap;
    }
    // x stands one gap past the last button. Four buttons of 60 leave x at 10 + 4 * 66 = 274, so
    // the row ends at 268.
    right = std::max(right, x - kGap);

    // Position: X and Y rows, then the bottom height, each edit in one column.
    LabelPos->setGeometry(kLeft, 80, BoxWidth(LabelPos, 80), 20);
    const int axisWidth = std::max(BoxWidth(LabelPosX, 16), BoxWidth(LabelPosY, 16));
    // The wider of the two axis labels sets one column for all three edits: with 16 it starts at
    // 10 + 12 + 16 + 6 = 44, and the units start at 44 + 90 + 4 = 138.
    const int editX = kLeft + 12 + axisWidth + kGap;
    const int unitX = editX + 90 + 4;
    const int unitWidth = std::max(
        {BoxWidth(LabelPosXUnit, 20), BoxWidth(LabelPosYUnit, 20), BoxWidth(LabelBottomUnit, 20)});
    LabelPosX->setGeometry(kLeft + 12, 103, axisWidth, 20);
    Skyline_PosX_edt->setGeometry(editX, 102, 90, 22);
    LabelPosXUnit->setGeometry(unitX, 103, unitWidth, 20);
    LabelPosY->setGeometry(kLeft + 12, 131, axisWidth, 20);
    Skyline_PosY_edt->setGeometry(editX, 130, 90, 22);
    LabelPosYUnit->setGeometry(unitX, 131, unitWidth, 20);
    LabelBottom->setGeometry(kLeft, 162, BoxWidth(LabelBottom, 100), 20);
    Skyline_Btm_edt->setGeometry(editX, 184, 90, 22);
    LabelBottomUnit->setGeometry(unitX, 185, unitWidth, 20);
    // "配置" beside the position rows.
    const int locateX = unitX + unitWidth + 2 * kGap;
    ButtonLocate->setGeometry(locateX, 114, ButtonWidth(ButtonLocate, 75), 25);
    right = std::max({right, locateX + ButtonLocate->width(), kLeft + LabelBottom->width(),
                      kLeft + LabelPos->width()});

    // Name display and horizon data.
    const int drawNameWidth = BoxWidth(CheckBoxDrawName, 100);
    CheckBoxDrawName->setGeometry(kLeft, 222, drawNameWidth, 20);
    const int setDataX = kLeft + drawNameWidth + 2 * kGap;
    ButtonSetData->setGeometry(setDataX, 219, ButtonWidth(ButtonSetData, 130), 25);
    right = std::max(right, setDataX + ButtonSetData->width());

    // Colour: the swatch, own colour, default colour.
    PanelColor->setGeometry(kLeft, 255, 40, 22);
    const int eachX = kLeft + 40 + kGap;
    const int eachWidth = BoxWidth(CheckBoxEachColor, 100);
    CheckBoxEachColor->setGeometry(eachX, 256, eachWidth, 20);
    const int defaultX = eachX + eachWidth + kGap;
    ButtonDefaultColor->setGeometry(defaultX, 254, ButtonWidth(ButtonDefaultColor, 75), 25);
    right = std::max(right, defaultX + ButtonDefaultColor->width());

    // With all controls at their design widths the list buttons reach furthest, to 268, which
    // makes the drop-down 258 wide and the frame 278.
    ComboBoxSelect->setGeometry(kLeft, 10, right - kLeft, 25);
    setFixedSize(right + kLeft, 287);
}

// Returns null for an empty list, where selected_ may still hold an old index. The list owns the
// object: the pointer survives additions, because the entries are held by unique_ptr, but not the
// deletion of its entry.
TSkyline* TFrameSkyline::Selected() const {
    if (selected_ < 0 || selected_ >= Count()) {
        return nullptr;
    }
    return list_[static_cast<std::size_t>(selected_)].get();
}

void TFrameSkyline::LoadFromDocument() {
    list_.clear();
    ComboBoxSelect->clear();
    if (!document_) {
        return;
    }
    // The order taken here must stay the document's own, because SetObject and DeleteObject later
    // receive the list index.
    for (const TSkyline* source : ObjectDialogs::DocumentEntries<TSkyline>(*document_)) {
        auto copy = std::make_unique<TSkyline>(*source);
        // Set explicitly so that the working copy carries its source's id, as Append also ensures
        // for a new one.
        copy->Id = source->Id;
        ComboBoxSelect->addItem(QString::fromStdString(copy->Name));
        list_.push_back(std::move(copy));
    }
}

// Does not commit the entry shown before; a caller that wants to keep its edits runs
// CommitSelected first.
void TFrameSkyline::Select(int index) {
    selected_ = index;
    ComboBoxSelect->setCurrentIndex(index);
    LoadSelected();
}

void TFrameSkyline::LoadSelected() {
    if (list_.empty()) {
        // With no entries the controls show a default skyline's values, and selected_ is left as
        // it is.
        ShowValues(TSkyline());
        return;
    }
    // The drop-down decides the selection here. It reports -1 when it has no current item, which
    // the clamp turns into entry 0.
    selected_ = std::clamp(ComboBoxSelect->currentIndex(), 0, Count() - 1);
    ShowValues(*list_[static_cast<std::size_t>(selected_)]);
}

void TFrameSkyline::ShowValues(const TSkyline& skyline) {
    const TSkylineValues v = TSkylineValues::Of(skyline);
    // These must be set before the three Show calls, which format the remembered values; in the
    // other order the edits would show the previous skyline's numbers.
    rememberedX_ = v.X;
    rememberedY_ = v.NorthY;
    rememberedBottom_ = v.Bottom;
    fieldX_->Show();
    fieldY_->Show();
    fieldBottom_->Show();
    CheckBoxDrawName->setChecked(v.NameVisible);
    CheckBoxEachColor->setChecked(v.OwnColor);
    PanelColor->SetColor(v.Color);
    for (QLineEdit* e : {Skyline_PosX_edt, Skyline_PosY_edt, Skyline_Btm_edt}) {
        SetEditRightAligned(e);
    }
}

void TFrameSkyline::ReadValues(TSkyline& skyline) {
    const auto& units = GlobalUnitConverter();
    // OK by its key or a command while an edit still holds a refused entry:
    // the entry is left as by Tab first, so it never reaches the skyline.
    for (TFieldEdit* field : {fieldX_, fieldY_, fieldBottom_}) {
        // An empty edit does not go through the binder, so that an empty X or Y becomes zero in
        // the next loop instead of being handled as an entry.
        if (!field->Edit()->text().isEmpty()) {
            field->Exit();
        }
    }
    for (QLineEdit* e : {Skyline_PosX_edt, Skyline_PosY_edt}) {
        if (e->text().isEmpty()) {
            e->setText(QString::fromStdString(units.LengthToString(0.0)));
        }
    }
    TSkylineValues v;
    // The texts are in the current display unit, and the converter turns them back into lengths.
    v.X = units.StringToLength(Skyline_PosX_edt->text().toStdString());
    v.NorthY = units.StringToLength(Skyline_PosY_edt->text().toStdString());
    v.Bottom = units.StringToLength(Skyline_Btm_edt->text().toStdString());
    v.NameVisible = CheckBoxDrawName->isChecked();
    v.OwnColor = CheckBoxEachColor->isChecked();
    v.Color = PanelColor->Color();
    v.ApplyTo(skyline);
}

// Does nothing when no entry is selected, so callers need not check for an empty list.
void TFrameSkyline::CommitSelected() {
    TSkyline* skyline = Selected();
    if (!skyline) {
        return;
    }
    ReadValues(*skyline);
    if (document_) {
        document_->SetObject(selected_, skyline);
    }
}

std::string TFrameSkyline::AskName(const std::string& currentName) {
    std::vector<Tbuttai*> objects;
    // The dialog gets plain pointers to all working copies, including the one being renamed; the
    // list keeps ownership.
    for (const auto& s : list_) {
        objects.push_back(s.get());
    }
    const std::string base = Translation::TransString().GetVesmiraIni()->Items.Skyline;
    TZuzi_Set_Name_frm form(this, currentName, 1, base, objects);
    return RunNamePrompt(form);
}

// Adds the entry at the end of the drop-down, the document and the list, and leaves the selection
// to the caller.
void TFrameSkyline::Append(const std::string& name, const TSkyline& templateSkyline) {
    auto copy = std::make_unique<TSkyline>(templateSkyline);
    copy->Name = name;
    ComboBoxSelect->addItem(QString::fromStdString(name));
    if (document_) {
        document_->AddObject(copy.get());
        // The document numbered its own copy; the working copy takes that id so
        // that the locate dialog's scratch leaves it out.
        const unsigned count = document_->GetSkylineCount();
        if (count > 0) {
            // The new skyline is the document's last: with a count of 3 after the addition, its id
            // is read at index 2.
            copy->Id = document_->GetSkyline(count - 1)->Id;
        }
    }
    list_.push_back(std::move(copy));
}

void TFrameSkyline::AddFromTemplate(const TSkyline& templateSkyline) {
    // The name is asked for before anything is changed, so Cancel leaves the list, the controls
    // and the document untouched.
    const std::string name = AskName(std::string());
    if (name.empty()) {
        return;
    }
    // Must come before Append, because LoadSelected below overwrites the controls. When copying,
    // the template is the selected entry itself, so this also brings the latest edits into the
    // copy.
    CommitSelected();
    Append(name, templateSkyline);
    // Moves only the drop-down; LoadSelected then takes selected_ from it, 3 after a fourth entry
    // was added.
    ComboBoxSelect->setCurrentIndex(Count() - 1);
    LoadSelected();
}

// The index must be a valid one. The working copy is destroyed here, so a pointer from Selected to
// this entry must not be used afterwards.
void TFrameSkyline::DeleteAt(int index) {
    list_.erase(list_.begin() + index);
    ComboBoxSelect->removeItem(index);
    if (document_) {
        document_->DeleteObject(kSkylineKind, index);
    }
}

void TFrameSkyline::ShowUnits() {
    // Outside the metric system the labels are emptied.
    const QString unit = GlobalUnitConverter().IsMetric() ? QStringLiteral("m") : QString();
    for (QLabel* l : {LabelPosXUnit, LabelPosYUnit, LabelBottomUnit}) {
        l->setText(unit);
    }
}

void TFrameSkyline::ComboBoxSelectChange() {
    // The drop-down already stands on the new entry while selected_ still names the previous one,
    // so the controls go into the right skyline. LoadSelected then moves selected_ on; swapping
    // the two calls would lose the edits.
    CommitSelected();
    LoadSelected();
}

void TFrameSkyline::ButtonAddClick() {
    AddFromTemplate(TSkyline());
}

void TFrameSkyline::ButtonCopyClick() {
    if (TSkyline* skyline = Selected()) {
        // CommitSelected brings the selected skyline up to the controls first.
        const TSkyline* source = skyline;
        AddFromTemplate(*source);
    }
}

void TFrameSkyline::ButtonNameClick() {
    TSkyline* skyline = Selected();
    if (!skyline) {
        return;
    }
    const std::string name = AskName(skyline->Name);
    if (name.empty()) {
        return;
    }
    // Changes only the working copy; the document receives the name with this entry's next
    // SetObject, as on OK or on a switch to another entry.
    skyline->Name = name;
    ComboBoxSelect->setItemText(selected_, QString::fromStdString(name));
    ComboBoxSelect->setCurrentIndex(selected_);
}

void TFrameSkyline::ButtonDeleteClick() {
    TSkyline* skyline = Selected();
    if (!skyline) {
        return;
    }
    const std::string text = Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Message.delete_s, skyline->Name);
    TSkylineDeleteQuestion question;
    if (question.Show(text) != Message::mrOk) {
        return;
    }
    const int index = selected_;
    DeleteAt(index);
    if (list_.empty()) {
        // Nothing is left to select, so the owner is told instead; in the skyline window this
        // accepts the dialog.
        if (OnFinish) {
            OnFinish();
        }
        return;
    }
    // Deleting entry 2 selects 1, and deleting 0 selects the new 0. No commit may come before
    // this: the controls still hold the deleted skyline's values and would overwrite the entry
    // that moved into its index.
    Select(std::max(0, index - 1));
}

void TFrameSkyline::ButtonLocateClick() {
    TSkyline* skyline = Selected();
    if (!skyline) {
        return;
    }
    // Brings typed but uncommitted values into the skyline, so that the plates and the locate
    // dialog start from what is shown.
    ReadValues(*skyline);
    // A local copy, because colors_ is const and may be null, in which case default colours are
    // used.
    TColorSetting colours = colors_ ? *colors_ : TColorSetting();
    skyline->MakePlates(selected_, &colours);
    RunLocate(*skyline);
    // The skyline is edited in place, so the controls are refreshed whatever RunLocate answered.
    // There is no SetObject call in this method; the next commit carries the placement to the
    // document.
    ShowValues(*skyline);
}

void TFrameSkyline::ButtonSetDataClick() {
    TSkyline* skyline = Selected();
    if (!skyline || !document_) {
        return;
    }
    TFormFarShading editor(this, &document_->GetSun(), &document_->GetSetubi(),
                           document_->GetTime(), true);
    editor.SetHorizon(skyline->Horizon);
    if (RunHorizonEditor(editor)) {
        // SetObject hands over the whole entry, so the controls are read first and the other
        // pending edits go along with the new horizon. After Cancel neither is touched.
        ReadValues(*skyline);
        skyline->Horizon = editor.Horizon();
        document_->SetObject(selected_, skyline);
    }
}

void TFrameSkyline::PanelColorClick() {
    if (CheckBoxEachColor->isChecked()) {
        // The swatch reacts only while the skyline has its own colour. An empty answer from the
        // dialog keeps the present colour.
        PanelColor->SetColor(ChooseColor(PanelColor->Color()).value_or(PanelColor->Color()));
    }
}

void TFrameSkyline::ButtonDefaultColorClick() {
    if (colors_) {
        // Only the swatch changes; the own-colour box keeps its state and the skyline takes the
        // colour at the next commit.
        PanelColor->SetColor(colors_->GetSkylineColor());
    }
}
