/*
 * Turns the plan input window into the one for a building, with a TFszBuildingEditor behind it. It
 * adds an entry for the object angle with a small picture of it and a list of array groups,
 * renames menus and buttons, and replaces the module settings with the rack dialog. Typed text and
 * keys go to the editor, which returns the text or validity to show; the picture is then repainted
 * from the field. Group changes come back through a callback that refills the list. The controls
 * are made before the translation runs, and the editor's controls are updated last.
 */
#include "roofplan/ui/fszinputbilfrm.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "model/build.h"
#include "roofplan/planinputinfo.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszpanelautosetfrm.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {
namespace fszinputbilfrm_detail {

constexpr QColor kButtonFace(0xF0, 0xF0, 0xF0);

} // namespace fszinputbilfrm_detail
} // namespace

TFszAngleBox::TFszAngleBox(QWidget* parent, TFszBuildingEditor& editor, QLineEdit* field)
    : QWidget(parent), editor_(editor), field_(field) {
    setObjectName(QStringLiteral("PaintBox_angle"));
    setFixedSize(100, 72);
}

// Shows the number in the field while it can be read, so the picture follows the typing; otherwise
// it shows the editor's angle.
void TFszAngleBox::paintEvent(QPaintEvent*) {
    using std::numbers::pi;
    double phi = editor_.ObjectAngle();
    bool ok = false;
    const double typed = field_ ? field_->text().toDouble(&ok) : 0.0;
    if (ok) {
        phi = typed;
    }
    while (phi > 180.0) {
        phi -= 360.0;
    }
    while (phi < -180.0) {
        phi += 360.0;
    }
    // Screen y points down, so a growing angle turns clockwise in at(). Subtracting q adds phi,
    // and a positive angle therefore turns the figure clockwise.
    const double q = -phi * pi / 180.0;
    const double h = height();
    const double r = 0.4 * h;
    const double s = 0.3 * r;
    const QPointF c(h / 2, h / 2);
    const auto at = [c](double a, double rho) {
        return QPointF(std::round(c.x() + rho * std::cos(a)), std::round(c.y() + rho * std::sin(a)));
    };
    // The corner both arrows start from. At angle 0 in the 72-pixel box, r is 28.8 and k is (16,
    // 56), at the lower left. The figure turns about the centre c, so k moves with the angle.
    const QPointF k = at(3 * pi / 4 - q, r);
    QPainter painter(this);
    painter.fillRect(rect(), fszinputbilfrm_detail::kButtonFace);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(k, k + QPointF(2 * s, 0));
    // Within 2 degrees of zero the arc is left out and the short reference line stands alone.
    if (phi > 2.0 || phi < -2.0) {
        // From the reference line to the turned x axis (screen y down).
        const int start = 0;
        // Qt counts arcs in sixteenths of a degree, anticlockwise when positive: 30 degrees make
        // 480, negated below to run clockwise.
        const int span = static_cast<int>(std::round(phi * 16.0));
        painter.drawArc(QRectF(k.x() - s, k.y() - s, 2 * s, 2 * s), start * 16, -span);
    }
    // A line from k to a point on the circle, with two barbs of length s at its tip in the
    // directions given.
    const auto arrow = [&](double toward, double barb1, double barb2) {
        const QPointF end = at(toward, r);
        painter.drawLine(k, end);
        for (double b : {barb1, barb2}) {
            painter.drawLine(end, end + QPointF(s * std::cos(b), s * std::sin(b)));
        }
    };
    // At angle 0 this arrow points right along the bottom and the next one points up, so they show
    // the object's two axes.
    arrow(pi / 4 - q, 5 * pi / 6 - q, -5 * pi / 6 - q);
    arrow(-3 * pi / 4 - q, 2 * pi / 3 - q, pi / 3 - q);
    painter.setPen(QPen(Qt::black, 2));
    // The points a, c, b and k form the object's square; the factor of one over root two makes its
    // sides meet at right angles. The side from k to a, along the x axis, is drawn last in its own
    // colour, black while the block tool is down and red otherwise.
    const QPointF a = at(pi / 2 - q, r / std::sqrt(2.0));
    const QPointF b = at(pi - q, r / std::sqrt(2.0));
    painter.drawLine(a, c);
    painter.drawLine(c, b);
    painter.drawLine(b, k);
    painter.setPen(QPen(editor_.BlockToolDown() ? Qt::black : Qt::red, 2));
    painter.drawLine(k, a);
}

TFsz_Input_Bil_frm::TFsz_Input_Bil_frm(QWidget* owner, const Tbuild& building,
                                       const Tpv* database,
                                       const Cad::Fusezu::TInputInfoForBuilding& info, int* hours)
    : TFsz_Input_frm(owner,
                     std::make_unique<TFszBuildingEditor>(building, database, info, hours)) {
    setObjectName(QStringLiteral("TFsz_Input_Bil_frm"));
    // The new labels have to exist before the translation below runs over the window.
    BuildBuildingControls();
    // The building's own names, then its own section of the language file.
    const std::pair<const char*, const char*> texts[] = {
        {"Menu_module_input", "太陽電池アレイ(&Ｍ)"}, {"Menu_entotu_input", "建屋(&C)"},
        {"Menu_kill_module", "太陽電池アレイ(&M)"},  {"Menu_kill_entotu", "建屋(&C)"},
        {"Menu_disp_module", "太陽電池アレイ(&M)"},  {"Menu_module", "アレイ(&M)"},
        {"Menu_auto_module_settei", "太陽電池アレイ設定(&S)"},
        {"Menu_auto_module_set", "自動アレイ配置（&A）"}};
    // A name may belong to a menu or to an action, and the title or the text is set accordingly. A
    // name found as neither is passed over.
    for (const auto& [name, text] : texts) {
        if (auto* menu = findChild<QMenu*>(QString::fromUtf8(name))) {
            menu->setTitle(QString::fromUtf8(text));
        } else if (auto* a = findChild<QAction*>(QString::fromUtf8(name))) {
            a->setText(QString::fromUtf8(text));
        }
    }
    // The base window must have made these buttons under exactly these names, since the results
    // are used directly.
    findChild<QToolButton*>(QStringLiteral("tbt_module"))->setText(QStringLiteral("太陽電池アレイ"));
    findChild<QToolButton*>(QStringLiteral("tbt_entotu"))->setText(QStringLiteral("建屋"));
    findChild<QPushButton*>(QStringLiteral("Btn_auto_set_module"))
        ->setText(QStringLiteral("自動アレイ配置"));
    Translation::Translate("TFsz_Input_Bil_frm", this);
    FitActiveToolLabel();
    // The rack settings in place of the house's module settings.
    BuildingEditor().OnEditLayoutParam = nullptr;
    BuildingEditor().OnEditRackParam = [this](const Tmdl_set_param& current, int& hours,
                                              Tmdl_set_param& edited, std::string& caption) {
        TFszBuildingEditor& editor = BuildingEditor();
        TFsz_Panel_autoset_frm dialog(this, current, editor.Database(), editor.Site(), hours,
                                      &editor.DefaultParam(), editor.RackDialogMode());
        // The caller's values are written after acceptance alone; on cancel the parameters, hours
        // and caption stay as they were.
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        edited = dialog.Param();
        hours = dialog.Hours();
        caption = dialog.Caption();
        return true;
    };
    // Read after the translation, so the editor gets the button's text in the language shown.
    BuildingEditor().AutoPlaceCaption =
        findChild<QPushButton*>(QStringLiteral("Btn_auto_set_module"))->text().toStdString();
    BuildingEditor().UpdateControls();
}

// The cast holds because the constructor hands the base window a TFszBuildingEditor; the base must
// keep that editor for the window's life.
TFszBuildingEditor& TFsz_Input_Bil_frm::BuildingEditor() {
    return static_cast<TFszBuildingEditor&>(Editor());
}

Tbuild& TFsz_Input_Bil_frm::Building() {
    return BuildingEditor().Building();
}

void TFsz_Input_Bil_frm::SetRackDialogMode(int mode) {
    BuildingEditor().SetRackDialogMode(mode);
}

// Relies on the base window's side panel having a vertical layout that contains Panel_Module,
// which itself has a vertical layout.
void TFsz_Input_Bil_frm::BuildBuildingControls() {
    using namespace DialogControls;
    TFszBuildingEditor& editor = BuildingEditor();
    QFrame* side = SidePanel();
    auto* column = qobject_cast<QVBoxLayout*>(side->layout());
    QWidget* module = side->findChild<QWidget*>(QStringLiteral("Panel_Module"));

    Panel_muki = new QFrame(side);
    Panel_muki->setObjectName(QStringLiteral("Panel_muki"));
    static_cast<QFrame*>(Panel_muki)->setFrameShape(QFrame::StyledPanel);
    auto* angleRow = new QHBoxLayout(Panel_muki);
    angleRow->setContentsMargins(4, 4, 4, 4);
    auto* fields = new QVBoxLayout();
    Label_angle = MakeLabel(Panel_muki, "Label_angle", "【物体角度】", 0, 0, 0);
    fields->addWidget(Label_angle);
    auto* entry = new QHBoxLayout();
    LabeledEdit_muki = MakeEdit(Panel_muki, "LabeledEdit_muki", 0, 0, 70, 10);
    entry->addWidget(LabeledEdit_muki);
    entry->addWidget(MakeLabel(Panel_muki, "Label_muki_unit", "°", 0, 0, 0));
    entry->addStretch(1);
    fields->addLayout(entry);
    fields->addStretch(1);
    angleRow->addLayout(fields);
    PaintBox_angle = new TFszAngleBox(Panel_muki, editor, LabeledEdit_muki);
    // The picture is for display; disabled, it takes no mouse input.
    PaintBox_angle->setEnabled(false);
    angleRow->addWidget(PaintBox_angle);
    // Inserting at the module panel's index puts the angle panel directly above it.
    column->insertWidget(column->indexOf(module), Panel_muki);
    SetEditRightAligned(LabeledEdit_muki);
    LabeledEdit_muki->setText(QString::number(editor.ObjectAngle(), 'f', 2));
    // Sends the field's focus and key events through eventFilter below.
    LabeledEdit_muki->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText, so the texts written back by
    // the code do not return to AngleTyped.
    connect(LabeledEdit_muki, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool white = BuildingEditor().AngleTyped(text.toStdString());
        SetEditValidColor(LabeledEdit_muki, white);
        PaintBox_angle->update();
    });

    auto* rows = qobject_cast<QVBoxLayout*>(module->layout());
    auto* groupRow = new QHBoxLayout();
    Label_sel_pnl = MakeLabel(module, "Label_sel_pnl", "アレイ群", 0, 0, 0);
    ComboBox_sel_pnl = new QComboBox(module);
    ComboBox_sel_pnl->setObjectName(QStringLiteral("ComboBox_sel_pnl"));
    groupRow->addWidget(Label_sel_pnl);
    groupRow->addWidget(ComboBox_sel_pnl, 1);
    rows->insertLayout(0, groupRow);
    // activated is sent for a choice by the user, so refilling the list does not count as choosing
    // a group.
    connect(ComboBox_sel_pnl, &QComboBox::activated, this, [this](int) {
        BuildingEditor().ChooseGroup(ComboBox_sel_pnl->currentText().toStdString());
    });
    editor.OnGroupsChanged = [this] { ShowGroups(); };
    // The first filling is done by hand, as the callback was set just now.
    ShowGroups();
}

// Rebuilds the list from the editor with signals held back, so that clearing and adding tell no
// listener. If the editor's choice is not among the entries, the first entry stays selected.
void TFsz_Input_Bil_frm::ShowGroups() {
    const TFszBuildingEditor& editor = BuildingEditor();
    const QSignalBlocker block(ComboBox_sel_pnl);
    ComboBox_sel_pnl->clear();
    for (const std::string& entry : editor.GroupEntries()) {
        ComboBox_sel_pnl->addItem(QString::fromStdString(entry));
    }
    ComboBox_sel_pnl->setCurrentText(QString::fromStdString(editor.GroupChoice()));
}

bool TFsz_Input_Bil_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LabeledEdit_muki) {
        TFszBuildingEditor& editor = BuildingEditor();
        if (event->type() == QEvent::FocusOut) {
            // On leaving the field the editor turns the text into what should stand there, and the
            // colour goes back to valid. The event still continues to the base class, so the edit
            // loses focus normally.
            const std::string shown = editor.AngleLeft(LabeledEdit_muki->text().toStdString());
            LabeledEdit_muki->setText(QString::fromStdString(shown));
            SetEditValidColor(LabeledEdit_muki, true);
            PaintBox_angle->update();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Keys other than these four give 0 and reach the edit as usual.
            const int code = key == Qt::Key_PageUp     ? TFszBuildingEditor::kKeyPageUp
                             : key == Qt::Key_PageDown ? TFszBuildingEditor::kKeyPageDown
                             : key == Qt::Key_Up       ? TFszBuildingEditor::kKeyUp
                             : key == Qt::Key_Down     ? TFszBuildingEditor::kKeyDown
                                                       : 0;
            if (code != 0) {
                const std::string shown =
                    editor.AngleKey(code, LabeledEdit_muki->text().toStdString());
                LabeledEdit_muki->setText(QString::fromStdString(shown));
                PaintBox_angle->update();
                // Returning true consumes the key, so the edit does not act on it a second time.
                return true;
            }
        }
    }
    return TFsz_Input_frm::eventFilter(watched, event);
}

// Brings the field back in line with the editor's angle, with two decimals: 12.5 shows as 12.50.
// setText does not trigger the typing handler, so colour and picture are refreshed here.
void TFsz_Input_Bil_frm::AfterDirectInput() {
    LabeledEdit_muki->setText(QString::number(BuildingEditor().ObjectAngle(), 'f', 2));
    SetEditValidColor(LabeledEdit_muki, true);
    PaintBox_angle->update();
}
