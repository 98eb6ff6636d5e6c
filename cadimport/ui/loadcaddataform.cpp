/*
 * Builds the dialog that loads a DXF drawing and passes its input on to the loader. The
 * constructor lays out the controls in code, translates them and then fits the widths to the
 * translated captions. OK runs ValidateInput, which hands the fields as plain text to load_, and
 * then LoadFile, which reads the drawing into the document's list. The loader keeps the input
 * between the two calls, so they must run in that order. The dialog closes as accepted only if
 * something was added; otherwise it shows a message and stays open with the input unchanged.
 */
#include "cadimport/ui/loadcaddataform.h"

#include "cadview/ui/editplacement.h"
#include "core/errorcode.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "document/kage.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kFormWidth = 440;
constexpr int kMargin = 12;

// The captions are stored as UTF-8, so Japanese text has to pass through here rather than through
// a Latin-1 conversion.
QString LoadCadText(const char* text) {
    return QString::fromUtf8(text);
}

// The width the widget's (translated) text needs, at least the given one.
void FitLoadCadWidth(QWidget* widget, int least) {
    widget->resize(std::max(least, widget->sizeHint().width()), widget->height());
}

} // namespace

// The child widgets are created with a parent, so Qt deletes them with the dialog. The document is
// kept as a plain pointer and must stay valid while the dialog can still load.
TLoadCADDataForm::TLoadCADDataForm(QWidget* owner, Tkage* document)
    : QDialog(owner), document_(document) {
    using namespace DialogControls;
    setObjectName(QStringLiteral("LoadCADDataForm"));
    setWindowTitle(LoadCadText("CADデータの読込"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    // 440 - 2 * 12 leaves 416 for the contents. The path edit takes 330 of it, the button 80, with
    // a gap of 6 between them.
    const int inner = kFormWidth - 2 * kMargin;
    EditFilePath = MakeEdit(this, "EditFilePath", kMargin, kMargin, inner - 86, 0);
    ButtonBrowse = MakeButton(this, "ButtonBrowse", "参照", kMargin + inner - 80, kMargin - 1, 80);

    RadioGroup = new TRadioGroup(this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    RadioGroup->setTitle(LoadCadText("分け方"));
    // The position in this list is the rule number that ValidateInput passes on, so entries cannot
    // be reordered without changing the loader too.
    RadioGroup->SetItems({LoadCadText("グループコード:8 画層名で分けて作成する"),
                          LoadCadText("グループコード:62 色番号で分けて作成する"),
                          LoadCadText("全てをひとつにまとめる"),
                          LoadCadText("1面づつ個別に作成する")});
    RadioGroup->SetItemIndex(0);
    RadioGroup->setGeometry(kMargin, 44, inner, 116);

    GroupBoxUnit = new QGroupBox(LoadCadText("単位"), this);
    GroupBoxUnit->setObjectName(QStringLiteral("GroupBoxUnit"));
    GroupBoxUnit->setToolTip(LoadCadText("1単位のメートル換算"));
    GroupBoxUnit->setGeometry(kMargin, 168, inner, 56);
    ComboBoxUnit = new QComboBox(GroupBoxUnit);
    ComboBoxUnit->setObjectName(QStringLiteral("ComboBoxUnit"));
    // The order must match kUnits in ComboBoxUnitChange, which finds the factor by index.
    ComboBoxUnit->addItems({QStringLiteral("mm"), QStringLiteral("m"), QStringLiteral("inch")});
    ComboBoxUnit->setCurrentIndex(0);
    ComboBoxUnit->setToolTip(LoadCadText("CADデータで使われている単位を選択"));
    ComboBoxUnit->setGeometry(12, 22, 90, 24);
    LabelEqual = MakeLabel(GroupBoxUnit, "LabelEqual", ":", 110, 24, 10);
    EditEquivalent = MakeEdit(GroupBoxUnit, "EditEquivalent", 124, 23, 120, 0);
    EditEquivalent->setToolTip(LoadCadText("1単位のメートル換算値"));
    LabelUnit = MakeLabel(GroupBoxUnit, "LabelUnit", "[m]", 250, 24, 40);

    GroupBoxBias = new QGroupBox(LoadCadText("バイアス [m]"), this);
    GroupBoxBias->setObjectName(QStringLiteral("GroupBoxBias"));
    GroupBoxBias->setGeometry(kMargin, 232, inner, 72);
    // The edits sit at y = 40, which leaves room above them for their captions inside the group
    // box.
    const auto biasEdit = [this](const char* name, const char* caption, int x) {
        auto* edit = new TLabeledEdit(GroupBoxBias);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(x, 40, 110, 22);
        edit->SetLabelCaption(QString::fromLatin1(caption));
        return edit;
    };
    LabeledEditBiasX = biasEdit("LabeledEditBiasX", "X", 12);
    LabeledEditBiasY = biasEdit("LabeledEditBiasY", "Y", 142);
    LabeledEditBiasZ = biasEdit("LabeledEditBiasZ", "Z", 272);

    GroupBoxMuki = new QGroupBox(LoadCadText("角度調整 [°]"), this);
    GroupBoxMuki->setObjectName(QStringLiteral("GroupBoxMuki"));
    GroupBoxMuki->setGeometry(kMargin, 312, inner, 56);
    LabeledEditMuki = new TLabeledEdit(GroupBoxMuki);
    LabeledEditMuki->setObjectName(QStringLiteral("LabeledEditMuki"));
    LabeledEditMuki->setGeometry(12, 22, 110, 22);
    LabeledEditMuki->SetLabelCaption(LoadCadText("（右回り＋←　→左回り-）"));
    CadInputForms::KeepCaptionBeside(LabeledEditMuki, true);

    // The x of 0 is only provisional; both buttons are placed further down, once their widths are
    // known.
    ButtonOk = MakeButton(this, "ButtonOk", "OK", 0, 380, 80);
    ButtonOk->setDefault(true);
    ButtonOk->setAutoDefault(true);
    ButtonCancel = MakeButton(this, "ButtonCancel", "キャンセル", 0, 380, 80);

    // The order matters: the font and the translation both change how wide a caption is, and the
    // widths are measured right after them.
    ApplyUiFont(this);
    Translation::Translate("TLoadCADDataForm", this);

    // The translated captions set the widths; the buttons stand at the right.
    for (QPushButton* b : {ButtonBrowse, ButtonOk, ButtonCancel}) {
        FitLoadCadWidth(b, 80);
    }
    ButtonBrowse->move(kMargin + inner - ButtonBrowse->width(), ButtonBrowse->y());
    // The edit gives up whatever width the translated button needs. A button of 100 pixels starts
    // at 12 + 416 - 100 = 328 and leaves the edit 328 - 6 - 12 = 310.
    EditFilePath->resize(ButtonBrowse->x() - 6 - kMargin, EditFilePath->height());
    FitLoadCadWidth(LabelUnit, 30);
    // Cancel is placed first because OK takes its position from the left edge of Cancel.
    ButtonCancel->move(kMargin + inner - ButtonCancel->width(), ButtonCancel->y());
    ButtonOk->move(ButtonCancel->x() - 8 - ButtonOk->width(), ButtonOk->y());
    setFixedSize(kFormWidth, 418);

    connect(ButtonBrowse, &QPushButton::clicked, this, [this] { ButtonBrowseClick(); });
    // The activated signal is sent when the user picks an entry, even the current one, and not
    // when code sets the index. Picking the same unit again therefore restores its factor after a
    // manual change.
    connect(ComboBoxUnit, &QComboBox::activated, this, [this] { ComboBoxUnitChange(); });
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{
             EditEquivalent, LabeledEditBiasX, LabeledEditBiasY, LabeledEditBiasZ,
             LabeledEditMuki}) {
        // textChanged also fires when code sets the text, so a factor filled in by the unit box is
        // checked like a typed one.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { LabeledEditChange(edit); });
    }
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TLoadCADDataForm::ButtonBrowseClick() {
    std::string chosen;
    // A chooser that has been set replaces the system's file dialog. Both ways return an empty
    // string when nothing was chosen.
    if (ChooseFile) {
        chosen = ChooseFile();
    } else {
        chosen = QFileDialog::getOpenFileName(this, QString(), QString(),
                                              QStringLiteral("DXF Files (*.dxf *.DXF)"))
                     .toStdString();
    }
    // After a cancelled choice the path entered earlier stays.
    if (!chosen.empty()) {
        EditFilePath->setText(QString::fromStdString(chosen));
    }
}

void TLoadCADDataForm::ComboBoxUnitChange() {
    // Metres for one mm, m and inch. They are kept as text so that the edit shows exactly these
    // digits.
    static const char* const kUnits[] = {"0.001", "1", "0.0254"};
    const int index = ComboBoxUnit->currentIndex();
    // The index is -1 when no entry is selected, and then the factor is left as it is.
    if (index >= 0 && index < 3) {
        EditEquivalent->setText(QString::fromLatin1(kUnits[index]));
    }
}

void TLoadCADDataForm::LabeledEditChange(QLineEdit* edit) {
    double value = 0.0;
    // Only the success of the parse is used, to colour the edit; the number is dropped. The loader
    // parses the text again, so a wrong entry is not refused until OK.
    SetEditValidColor(edit, Haikei::TLoadCADData::ParseNumber(edit->text().toStdString(), value));
}

unsigned TLoadCADDataForm::ValidateInput() {
    Haikei::TLoadCADData::TInput input;
    input.Equivalent = EditEquivalent->text().toStdString();
    input.BiasX = LabeledEditBiasX->text().toStdString();
    input.BiasY = LabeledEditBiasY->text().toStdString();
    input.BiasZ = LabeledEditBiasZ->text().toStdString();
    input.Muki = LabeledEditMuki->text().toStdString();
    input.FilePath = EditFilePath->text().toStdString();
    // The group gives a negative index when no button is chosen, and the first rule is used then.
    input.Rule = std::max(0, RadioGroup->ItemIndex());
    return load_.ValidateInput(input);
}

unsigned TLoadCADDataForm::LoadFile() {
    const unsigned code = load_.LoadFile(document_->GetHaikeiList());
    // What the drawing held that was not read, once, after the sets came in.
    if (code == NO_Error && load_.NothingAddedMessage().empty() &&
        !load_.SkippedMessage().empty()) {
        ShowText(load_.SkippedMessage());
    }
    return code;
}

void TLoadCADDataForm::ButtonOkClick() {
    unsigned code = ValidateInput();
    if (code == NO_Error) {
        code = LoadFile();
    }
    if (code != NO_Error) {
        // The loader's own text comes first because it can say more about this case; the general
        // text for the code is used only when there is none.
        ShowText(load_.ErrorText().empty() ? GetErrorText(code) : load_.ErrorText());
        return;
    }
    // A drawing without faces adds nothing: the dialog says so and stays.
    if (!load_.NothingAddedMessage().empty()) {
        ShowText(load_.NothingAddedMessage());
        return;
    }
    accept();
}

void TLoadCADDataForm::ShowText(const std::string& text) {
    // Goes through the message sink rather than a Qt message box, so that a replaced sink, such as
    // one that records messages, receives the text.
    Message::GetMessageSink().ShowMessage(text, Message::mtCustom, {Message::mbOK});
}
