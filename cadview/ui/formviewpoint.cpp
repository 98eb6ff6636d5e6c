/*
 * Lets the user set the two view angles, the centre and the scale of the display, and take the
 * centre from a chosen object. The form holds texts only: edit_, created over the document,
 * supplies them on show, turns each typed text into the one to display when its edit is left, and
 * applies the result on OK. Apply receives just the two centre texts, so the angles and the scale
 * can reach it only through earlier calls on edit_. That is why OK leaves the focused edit before
 * applying. Cancel closes the form without calling Apply.
 */
#include "cadview/ui/formviewpoint.h"

#include "cadview/ui/editplacement.h"
#include "cadview/viewpointedit.h"
#include "core/programstate.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "platform/files.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

QLabel* NewViewpointLabel(const char* name, const char* text, QWidget* parent, int x, int y) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

TLabeledEdit* NewViewpointEdit(const char* name, const char* caption, bool captionRight,
                               QWidget* parent, int x, int y) {
    auto* edit = new TLabeledEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(x, y, 80, 21);
    edit->SetLabelCaption(QString::fromUtf8(caption));
    SetEditRightAligned(edit);
    CadInputForms::KeepCaptionBeside(edit, captionRight);
    return edit;
}

// The key sets of the edits: signed for the direction and the centre (in feet
// and inches the signed feet-and-inches keys), unsigned decimals otherwise.
bool ViewpointSignedKey(char key) {
    // Keys are judged one at a time, without regard to their place: in the decimal case a text
    // such as 1-.2 gets through, and making sense of it is left to the exit rule. Key 8 is the
    // backspace, which has to pass or typed characters could not be deleted.
    const auto& units = GlobalUnitConverter();
    if (units.IsImperial()) {
        return units.IsSignedLengthKey(key);
    }
    return (key >= '0' && key <= '9') || key == 8 || key == '-' || key == '.';
}

// Used for the height angle and the scale in every unit system. It takes the comma as well as the
// point, but no minus sign.
bool ViewpointUnsignedKey(char key) {
    return (key >= '0' && key <= '9') || key == 8 || key == ',' || key == '.';
}

QString ViewpointText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TZuzi_Siten_frm::TZuzi_Siten_frm(QWidget* owner, Tkage& document) : QDialog(owner) {
    setObjectName(QStringLiteral("Zuzi_Siten_frm"));
    setWindowTitle(QStringLiteral("画面表示"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(452, 292);

    // Controls inside a group box are placed relative to the box: Siten_x_edt at 48, 46 stands at
    // 56, 54 in the form. Its right edge is 48 + 80 = 128, and the degree label follows 4 pixels
    // further on.
    View_GB = new QGroupBox(QStringLiteral("視点"), this);
    View_GB->setObjectName(QStringLiteral("View_GB"));
    View_GB->setGeometry(8, 8, 200, 240);
    LabelDirection = NewViewpointLabel("LabelDirection", "【方向】", View_GB, 12, 24);
    Siten_x_edt = NewViewpointEdit("Siten_x_edt", "θ", false, View_GB, 48, 46);
    LabelDegreeX = NewViewpointLabel("LabelDegreeX", "°", View_GB, 132, 49);
    LabelHeight = NewViewpointLabel("LabelHeight", "【高さ】", View_GB, 12, 76);
    Siten_z_edt = NewViewpointEdit("Siten_z_edt", "φ", false, View_GB, 48, 98);
    LabelDegreeZ = NewViewpointLabel("LabelDegreeZ", "°", View_GB, 132, 101);
    View_Img = new QLabel(View_GB);
    View_Img->setObjectName(QStringLiteral("View_Img"));
    View_Img->setGeometry(12, 128, 176, 100);
    View_Img->setAlignment(Qt::AlignCenter);

    Center_RG = new QGroupBox(QStringLiteral("表示中心"), this);
    Center_RG->setObjectName(QStringLiteral("Center_RG"));
    Center_RG->setGeometry(216, 8, 228, 112);
    LabelX = NewViewpointLabel("LabelX", "【X座標】", Center_RG, 12, 26);
    LEdt_X = NewViewpointEdit("LEdt_X", "m", true, Center_RG, 104, 22);
    LabelY = NewViewpointLabel("LabelY", "【Y座標】", Center_RG, 12, 54);
    LEdt_Y = NewViewpointEdit("LEdt_Y", "m", true, Center_RG, 104, 50);
    LabelScale = NewViewpointLabel("LabelScale", "【スケール】", Center_RG, 12, 82);
    Edt_Scale = NewViewpointEdit("Edt_Scale", "", true, Center_RG, 104, 78);

    GroupBox2 = new QGroupBox(QStringLiteral("物体から設定"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(216, 124, 228, 124);
    LabelKind = NewViewpointLabel("LabelKind", "物体種類", GroupBox2, 12, 26);
    Obj_type_CB = new QComboBox(GroupBox2);
    Obj_type_CB->setObjectName(QStringLiteral("Obj_type_CB"));
    Obj_type_CB->setGeometry(80, 22, 136, 22);
    LabelName = NewViewpointLabel("LabelName", "物体名称", GroupBox2, 12, 56);
    Obj_name_CB = new QComboBox(GroupBox2);
    Obj_name_CB->setObjectName(QStringLiteral("Obj_name_CB"));
    Obj_name_CB->setGeometry(80, 52, 136, 22);
    Button1 = new QPushButton(QStringLiteral("座標を反映させる"), GroupBox2);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(80, 86, 136, 25);
    // Stays disabled until a kind with at least one named object has been chosen in
    // Obj_type_CBChange.
    Button1->setEnabled(false);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(284, 258, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(368, 258, 75, 25);

    Translation::Translate("TZuzi_Siten_frm", this);
    ApplyUiFont(this);
    // The two lists follow the wider of their labels as translated ("Object
    // name" is wider than 物体名称) and keep their right edge.
    FitControlsToTexts(this);
    // QRect::right() is the last pixel inside, hence the + 1, and 4 more pixels are the gap. For
    // lists from 80 to 216, a label at 12 that is 90 wide ends at right() = 101, so the lists
    // start at 106 and become 110 wide. Taking the list's own x into the maximum means that short
    // labels never pull the lists to the left.
    const int listLeft = std::max({Obj_type_CB->x(), LabelKind->geometry().right() + 1 + 4,
                                   LabelName->geometry().right() + 1 + 4});
    for (QComboBox* list : {Obj_type_CB, Obj_name_CB}) {
        list->setGeometry(listLeft, list->y(), list->geometry().right() + 1 - listLeft,
                          list->height());
    }

    // Has to exist before the kinds are listed below and before a show or an exit hook can run, as
    // all of these go through edit_.
    edit_ = std::make_unique<TViewpointEdit>(document);

    const QPixmap picture(
        QString::fromStdString(Platform::Files::NativePath(ProgramFolder() + "\\Images\\cad.bmp")));
    // QPixmap is null when the file is missing or can't be decoded; the picture area then stays
    // empty and the dialog works without it. Otherwise the picture is scaled to fit inside the
    // label with its proportions kept: a square one in a 176 by 100 area becomes 100 by 100.
    if (!picture.isNull()) {
        View_Img->setPixmap(picture.scaled(View_Img->size(), Qt::KeepAspectRatio));
    }
    for (const TViewpointEdit::TKindEntry& kind : edit_->GetKinds()) {
        // Items are added in the order of GetKinds, so the index of the combo box is also the
        // index of the kind; GetObjectNames and CentreOnObject are called with it. Sorting or
        // inserting items would break that match.
        Obj_type_CB->addItem(QString::fromStdString(kind.Text));
    }
    // Adding the first item to an empty combo box selects it. The selection is taken away so that
    // no kind appears chosen while the name list is still empty.
    Obj_type_CB->setCurrentIndex(-1);
    const bool anyKind = !edit_->GetKinds().empty();
    Obj_type_CB->setEnabled(anyKind);
    Obj_name_CB->setEnabled(anyKind);
    // In metres the unit stands beside the centre edits; feet-and-inch texts
    // carry their own marks.
    if (!GlobalUnitConverter().IsMetric()) {
        LEdt_X->SetLabelCaption(QString());
        LEdt_Y->SetLabelCaption(QString());
    }

    FilterEditKeys(Siten_x_edt, ViewpointSignedKey);
    FilterEditKeys(LEdt_X, ViewpointSignedKey);
    FilterEditKeys(LEdt_Y, ViewpointSignedKey);
    FilterEditKeys(Siten_z_edt, ViewpointUnsignedKey);
    FilterEditKeys(Edt_Scale, ViewpointUnsignedKey);
    CadInputForms::OnEditExit(Siten_x_edt, &focusWatch_, [this] { Siten_x_edtExit(); });
    CadInputForms::OnEditExit(Siten_z_edt, &focusWatch_, [this] { Siten_z_edtExit(); });
    CadInputForms::OnEditExit(LEdt_X, &focusWatch_, [this] { LEdt_XExit(); });
    CadInputForms::OnEditExit(LEdt_Y, &focusWatch_, [this] { LEdt_YExit(); });
    CadInputForms::OnEditExit(Edt_Scale, &focusWatch_, [this] { Edt_ScaleExit(); });
    connect(LEdt_X, &QLineEdit::textChanged, this, [this] { LEdt_XChange(LEdt_X); });
    connect(LEdt_Y, &QLineEdit::textChanged, this, [this] { LEdt_XChange(LEdt_Y); });
    connect(Edt_Scale, &QLineEdit::textChanged, this, [this] { Edt_ScaleChange(); });
    // activated is emitted for a choice by the user and not for setCurrentIndex, so code can
    // change the selection without refilling the names.
    connect(Obj_type_CB, &QComboBox::activated, this, [this] { Obj_type_CBChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where TViewpointEdit is a complete type, as the deletion through edit_ requires.
TZuzi_Siten_frm::~TZuzi_Siten_frm() = default;

void TZuzi_Siten_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Refilling the edits then would discard what the user has typed.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TZuzi_Siten_frm::FormShow() {
    // Where a text changes, setText also runs the change handlers, so the centre and scale edits
    // get their colour from the start.
    Siten_x_edt->setText(ViewpointText(edit_->ThetaText()));
    Siten_z_edt->setText(ViewpointText(edit_->PhiText()));
    LEdt_X->setText(ViewpointText(edit_->CentreXText()));
    LEdt_Y->setText(ViewpointText(edit_->CentreYText()));
    Edt_Scale->setText(ViewpointText(edit_->ScaleText()));
}

// Like the four exit methods after it, this hands the typed text to edit_ and shows the text that
// comes back. Calling it again on its own result has to be harmless, since OKBtnClick may repeat
// an exit that the focus hook has already made.
void TZuzi_Siten_frm::Siten_x_edtExit() {
    Siten_x_edt->setText(ViewpointText(edit_->LeaveTheta(Siten_x_edt->text().toStdString())));
}

void TZuzi_Siten_frm::Siten_z_edtExit() {
    Siten_z_edt->setText(ViewpointText(edit_->LeavePhi(Siten_z_edt->text().toStdString())));
}

void TZuzi_Siten_frm::LEdt_XExit() {
    LEdt_X->setText(ViewpointText(edit_->LeaveCentreX(LEdt_X->text().toStdString())));
}

void TZuzi_Siten_frm::LEdt_YExit() {
    LEdt_Y->setText(ViewpointText(edit_->LeaveCentreY(LEdt_Y->text().toStdString())));
}

void TZuzi_Siten_frm::Edt_ScaleExit() {
    Edt_Scale->setText(ViewpointText(edit_->LeaveScale(Edt_Scale->text().toStdString())));
}

// Shared by both centre edits; the caller passes the one that changed.
void TZuzi_Siten_frm::LEdt_XChange(TLabeledEdit* edit) {
    SetEditValidColor(edit, TViewpointEdit::IsValidCentreText(edit->text().toStdString()));
}

void TZuzi_Siten_frm::Edt_ScaleChange() {
    SetEditValidColor(Edt_Scale, TViewpointEdit::IsValidScaleText(Edt_Scale->text().toStdString()));
}

void TZuzi_Siten_frm::Obj_type_CBChange() {
    // The names of the previous kind go first, otherwise those of the new kind would be appended
    // to them.
    Obj_name_CB->clear();
    for (const std::string& name : edit_->GetObjectNames(Obj_type_CB->currentIndex())) {
        Obj_name_CB->addItem(QString::fromStdString(name));
    }
    if (Obj_name_CB->count() > 0) {
        Obj_name_CB->setCurrentIndex(0);
        Button1->setEnabled(true);
    }
}

void TZuzi_Siten_frm::Button1Click() {
    std::string x;
    std::string y;
    // The object is identified by the kind's index and its name, and the angles are passed as they
    // stand in the edits. On false the centre edits keep their texts. On true the new centre is
    // only put into the edits, where OKBtnClick reads it for Apply.
    if (edit_->CentreOnObject(Obj_type_CB->currentIndex(), Obj_name_CB->currentText().toStdString(),
                              Siten_x_edt->text().toStdString(), Siten_z_edt->text().toStdString(),
                              x, y)) {
        LEdt_X->setText(ViewpointText(x));
        LEdt_Y->setText(ViewpointText(y));
    }
}

void TZuzi_Siten_frm::OKBtnClick() {
    // The edit being typed in is left first, so its value counts; leaving an
    // edit twice gives the same value.
    QWidget* focused = focusWidget();
    // Enter in an edit triggers the default button without moving the focus. The focused widget is
    // noted before this call, because afterwards focusWidget() would return OKBtn and none of the
    // branches below would match.
    OKBtn->setFocus(Qt::OtherFocusReason);
    if (focused == Siten_x_edt) {
        Siten_x_edtExit();
    } else if (focused == Siten_z_edt) {
        Siten_z_edtExit();
    } else if (focused == LEdt_X) {
        LEdt_XExit();
    } else if (focused == LEdt_Y) {
        LEdt_YExit();
    } else if (focused == Edt_Scale) {
        Edt_ScaleExit();
    }
    // The centre texts are read only now, after a focused centre edit has been rewritten by its
    // exit. Apply comes before accept, so it has run by the time the dialog reports its result.
    edit_->Apply(LEdt_X->text().toStdString(), LEdt_Y->text().toStdString());
    accept();
}
