#include "objectdialogs/ui/zuzihaikeifrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/exportfolder.h"
#include "core/message.h"
#include "core/rect.h"
#include "core/ui/colorpanel.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/filefilters.h"
#include "core/ui/previewbox.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/setnamefrm.h"
#include "document/kage.h"
#include "geometry/platedraw.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/previewprojection.h"
#include "objectdialogs/ui/objectdialogframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
namespace zuzihaikeifrm_detail {

using F = ObjectDialogs::TBackgroundField;

constexpr int kHaikeiFormWidth = 600;
constexpr int kHaikeiFormHeight = 436;
constexpr TColor kHaikeiPreviewFrame = 0xC0C0C0; // silver
constexpr TColor kHaikeiYellow = 0x00FFFF;

void SetHaikeiBackground(QLineEdit* edit, bool good, bool buttonFace = false) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, good ? (buttonFace ? edit->palette().color(QPalette::Button)
                                                        : QColor(Qt::white))
                                          : ToQColor(kHaikeiYellow));
    edit->setPalette(palette);
}

int ShowHaikeiError(const std::string& text) {
    return Message::TErrorDialog().Show(text);
}

int ShowHaikeiPlain(const std::string& text) {
    return Message::GetMessageSink().ShowMessage(text, Message::mtCustom, {Message::mbOK});
}

} // namespace zuzihaikeifrm_detail
} // namespace

using namespace zuzihaikeifrm_detail;

TZuzi_Haikei_frm::TZuzi_Haikei_frm(QWidget* owner, const TColorSetting* colors, Tkage& document)
    : QDialog(owner), document_(document), colors_(colors), editor_(document, colors) {
    setObjectName(QStringLiteral("Zuzi_Haikei_frm"));
    setWindowTitle(QString::fromStdString(Translation::Texts().Zuzi_Haikei_frm.Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Build();
    setFixedSize(kHaikeiFormWidth, kHaikeiFormHeight);
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Haikei_frm", this);
    // The bottom's edit and unit follow its label as translated ("Bottom" is
    // wider than 底).
    FlowRow({findChild<QWidget*>(QStringLiteral("LabelZ0")),
             findChild<QWidget*>(QStringLiteral("LabeledEditZ0")),
             findChild<QWidget*>(QStringLiteral("LabelZ0Unit"))},
            4);

    ChooseDxfPath = [this](const std::string& proposed) {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("SaveDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(QtNameFilters("DX file|*.DXF"));
        dialog.setDefaultSuffix(QStringLiteral("DXF"));
        dialog.setDirectory(QString::fromStdString(Common::ExportStartFolder()));
        dialog.selectFile(QString::fromStdString(proposed));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::string();
        }
        return dialog.selectedFiles().front().toStdString();
    };
    ChooseColor = [this](TColor current) { return RunColorDialog(this, current); };
    AskName = [this](const std::string& proposed, std::string& entered) {
        TZuzi_Set_Name_frm form(this);
        form.setWindowTitle(QString::fromStdString(Translation::Texts().Zuzi_Haikei_frm.Caption));
        form.name_edt->setText(QString::fromStdString(proposed));
        form.name_edt->setModified(true);
        const bool ok = form.exec() == QDialog::Accepted;
        entered = form.name_edt->text().toStdString();
        return ok;
    };
}

TZuzi_Haikei_frm::~TZuzi_Haikei_frm() {
    for (QLineEdit* edit : fields_) {
        edit->removeEventFilter(this);
    }
}

QLineEdit* TZuzi_Haikei_frm::Field(F field) const {
    return fields_[static_cast<std::size_t>(field)];
}

void TZuzi_Haikei_frm::Build() {
    using namespace DialogControls;
    Haikei_cmb = new QComboBox(this);
    Haikei_cmb->setObjectName(QStringLiteral("Haikei_cmb"));
    Haikei_cmb->setGeometry(10, 10, 230, 25);
    connect(Haikei_cmb, &QComboBox::activated, this,
            [this](int index) { Haikei_cmbChange(index); });
    Haikei_Add_btn = MakeButton(this, "Haikei_Add_btn", "追加", 250, 10, 80);
    Haikei_Cpy_btn = MakeButton(this, "Haikei_Cpy_btn", "コピー", 335, 10, 80);
    Haikei_Chg_btn = MakeButton(this, "Haikei_Chg_btn", "変更", 420, 10, 80);
    Haikei_Del_btn = MakeButton(this, "Haikei_Del_btn", "削除", 505, 10, 80);
    connect(Haikei_Add_btn, &QPushButton::clicked, this, [this] { Haikei_Add_btnClick(); });
    connect(Haikei_Cpy_btn, &QPushButton::clicked, this, [this] { Haikei_Cpy_btnClick(); });
    connect(Haikei_Chg_btn, &QPushButton::clicked, this, [this] { Haikei_Chg_btnClick(); });
    connect(Haikei_Del_btn, &QPushButton::clicked, this, [this] { Haikei_Del_btnClick(); });

    const auto field = [this](F which, QLineEdit* edit) {
        fields_[static_cast<std::size_t>(which)] = edit;
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this, which, edit](const QString& text) {
            if (refreshing_) {
                return;
            }
            editor_.SetText(which, text.toStdString());
            if (which != F::Turn) {
                SetHaikeiBackground(edit, editor_.IsNumber(which));
            }
        });
    };
    // A row of x, y and z edits under a heading and its note.
    const auto xyz = [&](int y, const char* names[3], F first) {
        static const char* const axes[3] = {"X", "Y", "Z"};
        for (int i = 0; i < 3; ++i) {
            const int x = 10 + i * 100;
            MakeLabel(this, (std::string(names[i]) + "_lbl").c_str(), axes[i], x, y + 1, 16);
            field(static_cast<F>(static_cast<int>(first) + i),
                  MakeEdit(this, names[i], x + 18, y, 72, 0));
        }
    };
    MakeLabel(this, "LabelBias", "【バイアス】", 10, 44, 100);
    MakeLabel(this, "LabelBiasNote", "各座標への加算値 [m]", 110, 44, 200);
    const char* bias[3] = {"LabeledEditBiasX", "LabeledEditBiasY", "LabeledEditBiasZ"};
    xyz(66, bias, F::BiasX);

    MakeLabel(this, "LabelTurn", "【角度調整】", 10, 100, 100);
    Haikei_Muki_edt = MakeEdit(this, "Haikei_Muki_edt", 110, 98, 72, 0);
    field(F::Turn, Haikei_Muki_edt);
    MakeLabel(this, "LabelTurnUnit", "°", 186, 100, 20);

    MakeLabel(this, "LabelCenter", "【中心座標】", 10, 134, 100);
    MakeLabel(this, "LabelCenterNote", "背景物体の中心座標 [m]", 110, 134, 200);
    const char* centre[3] = {"LabeledEditCenterX", "LabeledEditCenterY", "LabeledEditCenterZ"};
    xyz(156, centre, F::CenterX);
    MakeLabel(this, "LabelZ0", "底", 10, 191, 24);
    field(F::Bottom, MakeEdit(this, "LabeledEditZ0", 38, 190, 72, 0));
    MakeLabel(this, "LabelZ0Unit", "m", 114, 191, 20);

    MakeLabel(this, "LabelRotationBase", "【回転基準点】", 10, 226, 110);
    CheckBoxBaseIsCenter =
        MakeCheckBox(this, "CheckBoxBaseIsCenter", "基準点を中心にする", 120, 225, 190);
    connect(CheckBoxBaseIsCenter, &QCheckBox::clicked, this, [this](bool on) {
        editor_.SetBaseIsCenter(on);
        Refresh();
    });
    const char* base[3] = {"LabeledEditRotationBaseX", "LabeledEditRotationBaseY",
                           "LabeledEditRotationBaseZ"};
    xyz(248, base, F::BaseX);
    MakeLabel(this, "LabelRotation", "【回転角度】", 10, 284, 100);
    MakeLabel(this, "LabelRotationNote", "各軸の回転角度 [°]", 110, 284, 200);
    const char* rotation[3] = {"LabeledEditRotationX", "LabeledEditRotationY",
                               "LabeledEditRotationZ"};
    xyz(306, rotation, F::RotationX);

    ButtonOutputDXF =
        MakeButton(this, "ButtonOutputDXF", "選択の背景をDXF形式で出力", 10, 344, 300);
    ButtonOutputDXFAll =
        MakeButton(this, "ButtonOutputDXFAll", "全ての背景をDXF形式で出力", 10, 374, 300);
    connect(ButtonOutputDXF, &QPushButton::clicked, this, [this] { ButtonOutputDXFClick(false); });
    connect(ButtonOutputDXFAll, &QPushButton::clicked, this,
            [this] { ButtonOutputDXFClick(true); });

    Haikei_Img_pb = new TPreviewBox(this);
    Haikei_Img_pb->setObjectName(QStringLiteral("Haikei_Img_pb"));
    Haikei_Img_pb->setGeometry(325, 44, 180, 180);
    Haikei_Img_pb->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        DrawPreview(canvas, rect);
    };
    MakeLabel(this, "LabelPreviewCad", "※CAD上", 510, 44, 85);
    MakeLabel(this, "LabelPreviewView", "の視点", 510, 64, 85);
    Haikei_Img_btn = MakeButton(this, "Haikei_Img_btn", "イメージ", 510, 199, 80);
    connect(Haikei_Img_btn, &QPushButton::clicked, this, [this] { Haikei_Img_btnClick(); });
    // Kept for its name; it has never had a command.
    Haikei_Haiti_btn = MakeButton(this, "Haikei_Haiti_btn", "配置", 510, 169, 80);
    Haikei_Haiti_btn->setVisible(false);
    Haikei_Haiti_btn->setEnabled(false);

    CheckBoxNamePrint = MakeCheckBox(this, "CheckBoxNamePrint", "名称表示", 325, 232, 200);
    connect(CheckBoxNamePrint, &QCheckBox::clicked, this,
            [this](bool on) { editor_.SetNameVisible(on); });
    RadioGroupColor = new QGroupBox(QString::fromUtf8("色設定"), this);
    RadioGroupColor->setObjectName(QStringLiteral("RadioGroupColor"));
    RadioGroupColor->setGeometry(325, 256, 265, 50);
    const char* const modes[3][2] = {{"RadioGroupColor_0", "標準"},
                                     {"RadioGroupColor_1", "個別"},
                                     {"RadioGroupColor_2", "CADデータ"}};
    for (int i = 0; i < 3; ++i) {
        ColorModes[static_cast<std::size_t>(i)] =
            MakeRadio(RadioGroupColor, modes[i][0], modes[i][1], 8 + i * 84, 22, 82);
        connect(ColorModes[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            editor_.SetColorMode(i);
            Haikei_Img_pb->update();
        });
    }
    MakeLabel(this, "LabelSunlit", "日向", 325, 318, 44);
    Haikei_wall_scolor_pnl =
        ObjectDialogs::MakeColorPanel(this, "Haikei_wall_scolor_pnl", 371, 316, 40, 22);
    MakeLabel(this, "LabelShaded", "日影", 420, 318, 44);
    Haikei_wall_kcolor_pnl =
        ObjectDialogs::MakeColorPanel(this, "Haikei_wall_kcolor_pnl", 466, 316, 40, 22);
    Haikei_wall_scolor_pnl->OnClick = [this] { PickColor(false); };
    Haikei_wall_kcolor_pnl->OnClick = [this] { PickColor(true); };
    Haikei_zuzi_color_autoset_btn =
        MakeButton(this, "Haikei_zuzi_color_autoset_btn", "日影自動設定", 325, 344, 130);
    connect(Haikei_zuzi_color_autoset_btn, &QPushButton::clicked, this, [this] {
        editor_.AutoShade();
        Refresh();
    });
    Dflt_col_btn = MakeButton(this, "Dflt_col_btn", "標準設定", 460, 344, 130);
    connect(Dflt_col_btn, &QPushButton::clicked, this, [this] {
        editor_.DefaultColors();
        Refresh();
    });

    OKBtn = MakeButton(this, "OKBtn", "OK", kHaikeiFormWidth - 170, kHaikeiFormHeight - 35, 75);
    CancelBtn = MakeButton(this, "CancelBtn", "キャンセル", kHaikeiFormWidth - 85,
                           kHaikeiFormHeight - 35, 75);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

void TZuzi_Haikei_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Haikei_Add_btn->setEnabled(static_cast<bool>(RunImport));
    editor_.Start();
    FillNames();
    Refresh();
}

void TZuzi_Haikei_frm::FillNames() {
    Haikei_cmb->clear();
    for (const std::string& name : editor_.Names()) {
        Haikei_cmb->addItem(QString::fromStdString(name));
    }
    Haikei_cmb->setCurrentIndex(editor_.Current());
}

void TZuzi_Haikei_frm::Refresh() {
    refreshing_ = true;
    Haikei_cmb->setCurrentIndex(editor_.Current());
    for (int i = 0; i < ObjectDialogs::kBackgroundFieldCount; ++i) {
        const auto which = static_cast<F>(i);
        QLineEdit* edit = Field(which);
        const QString text = QString::fromStdString(editor_.Text(which));
        if (edit->text() != text) {
            edit->setText(text);
        }
        if (which != F::Turn) {
            SetHaikeiBackground(edit, editor_.IsNumber(which));
        }
    }
    CheckBoxNamePrint->setChecked(editor_.NameVisible());
    CheckBoxBaseIsCenter->setChecked(editor_.BaseIsCenter());
    const int mode = editor_.ColorMode();
    for (int i = 0; i < 3; ++i) {
        ColorModes[static_cast<std::size_t>(i)]->setChecked(i == mode);
    }
    Haikei_wall_scolor_pnl->SetColor(editor_.SunlitColor());
    Haikei_wall_kcolor_pnl->SetColor(editor_.ShadedColor());
    refreshing_ = false;
    Haikei_Img_pb->update();
}

bool TZuzi_Haikei_frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        for (int i = 0; i < ObjectDialogs::kBackgroundFieldCount; ++i) {
            if (watched != fields_[static_cast<std::size_t>(i)]) {
                continue;
            }
            const auto which = static_cast<F>(i);
            if (which == F::Turn) {
                const bool good = editor_.IsNumber(F::Turn);
                SetHaikeiBackground(Haikei_Muki_edt, good, true);
                if (!good) {
                    break;
                }
            }
            editor_.KeyUp(which);
            Refresh();
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TZuzi_Haikei_frm::CheckBottom(bool withMessage) {
    if (editor_.CheckBottom()) {
        return true;
    }
    if (withMessage) {
        ShowHaikeiError(Translation::Texts().Zuzi_Haikei_frm.BottomBelowZero);
    }
    return false;
}

bool TZuzi_Haikei_frm::CheckName(const std::string& name, bool chosenCounts) {
    const auto& texts = Translation::Texts().CAD_Name;
    switch (editor_.CheckName(name, chosenCounts)) {
    case TNameCheck::Ok:
        return true;
    case TNameCheck::Empty:
        ShowHaikeiError(texts.InputName);
        return false;
    case TNameCheck::TooLong:
        ShowHaikeiPlain(texts.WithinTwenty);
        return false;
    case TNameCheck::NotUnique:
        ShowHaikeiError(texts.SameName);
        return false;
    }
    return false;
}

void TZuzi_Haikei_frm::Haikei_cmbChange(int index) {
    if (!editor_.Choose(index)) {
        CheckBottom(true);
    }
    Refresh();
}

void TZuzi_Haikei_frm::Haikei_Add_btnClick() {
    if (!RunImport || !editor_.TakeFields() || !CheckBottom(true)) {
        return;
    }
    editor_.LendToDocument();
    RunImport(this, document_);
    document_.HaikeiListChanged();
    if (editor_.TakeImported()) {
        FillNames();
        Refresh();
    }
}

void TZuzi_Haikei_frm::Haikei_Cpy_btnClick() {
    if (!CheckBottom(true)) {
        return;
    }
    for (;;) {
        std::string entered;
        if (!AskName(editor_.ProposeCopyName(), entered)) {
            return;
        }
        if (CheckName(entered, true)) {
            editor_.AppendCopy(entered);
            FillNames();
            Refresh();
            return;
        }
    }
}

void TZuzi_Haikei_frm::Haikei_Chg_btnClick() {
    const THaikei* set = editor_.Chosen();
    if (!set) {
        return;
    }
    std::string entered;
    if (!AskName(set->Name, entered) || !CheckName(entered, false)) {
        return;
    }
    editor_.Rename(entered);
    Haikei_cmb->setItemText(editor_.Current(), QString::fromStdString(entered));
    Haikei_cmb->setCurrentIndex(editor_.Current());
}

void TZuzi_Haikei_frm::Haikei_Del_btnClick() {
    const auto& texts = Translation::Texts().Zuzi_Haikei_frm;
    if (document_.GetHaikeiList().empty()) {
        return;
    }
    const THaikei* set = editor_.Chosen();
    if (!set) {
        ShowHaikeiPlain(texts.SelectError);
        return;
    }
    if (Message::GetMessageSink().ShowMessage(
            Localisation::FormatText(texts.DeleteSet, set->Name), Message::mtConfirmation,
            {Message::mbOK, Message::mbCancel}) != Message::mrOk) {
        return;
    }
    if (editor_.DeleteChosen()) {
        done(kResultOk);
        return;
    }
    FillNames();
    Refresh();
}

void TZuzi_Haikei_frm::Haikei_Img_btnClick() {
    editor_.TakeFields();
    CheckBottom(true);
    Haikei_Img_pb->update();
}

void TZuzi_Haikei_frm::PickColor(bool shaded) {
    if (!editor_.Chosen()) {
        return;
    }
    const std::optional<TColor> color =
        ChooseColor(shaded ? editor_.ShadedColor() : editor_.SunlitColor());
    if (!color) {
        return;
    }
    if (shaded) {
        editor_.SetShadedColor(*color);
    } else {
        editor_.SetSunlitColor(*color);
    }
    Refresh();
}

void TZuzi_Haikei_frm::ButtonOutputDXFClick(bool all) {
    const THaikei* set = editor_.Chosen();
    if (!set) {
        return;
    }
    const std::string path = ChooseDxfPath(set->Name);
    if (path.empty()) {
        return;
    }
    if (!editor_.WriteDxf(path, all)) {
        ShowHaikeiError(Translation::Texts().Message.CantSave);
    }
}

void TZuzi_Haikei_frm::OKBtnClick() {
    switch (editor_.Apply()) {
    case ObjectDialogs::TBackgroundSetEditor::TApply::BadField:
        ShowHaikeiPlain(Translation::Texts().IV_Parameter_frm.StrangeData);
        return;
    case ObjectDialogs::TBackgroundSetEditor::TApply::TooLow:
        CheckBottom(true);
        return;
    case ObjectDialogs::TBackgroundSetEditor::TApply::Ok:
        done(kResultOk);
        return;
    }
}

// The chosen set turned to the CAD view's angles, two thirds of the box, the
// plates drawn from the farthest.
void TZuzi_Haikei_frm::DrawPreview(TCanvas& canvas, const TRect& rect) {
    FillRectWithFrame(canvas, kHaikeiPreviewFrame, 1, colors_ ? colors_->CadBack : clWhite, bsSolid,
                      rect);
    if (!colors_ || !editor_.CheckBottom()) {
        return;
    }
    std::vector<Tplate> plates = editor_.PreviewPlates();
    TPreviewProjection view;
    // A set without plates, or whose points all coincide, shows the empty box.
    if (plates.empty() || !ProjectPreviewPlates(plates, document_.GetViewAzimuth(),
                                                document_.GetViewElevation(), rect, view)) {
        return;
    }
    DrawPreviewPlates(canvas, plates, view, *colors_);
}
