/*
 * Runs the modal dialog in which the user sets the circuit's sizes, inverter options and boosters,
 * reads a diagnosis and manages the wiring list. The constructor builds a TCircuitWork from the
 * caller's objects; the handlers change that work object and then refill the widgets from it, so
 * the widgets mostly hold text and selection. The list runs from work_->List through model_ to
 * ListView, and syncing_ stops the code's own header and selection changes from being read back as
 * user input. Filling waits for the first show, after the constructor has built and connected the
 * controls. OK runs the exit checks and the diagnosis before it applies the work object; Cancel
 * skips all of that.
 */
#include "electrical/ui/circuitconfigfrm.h"

#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "document/documentdialogs.h"
#include "document/kage.h"
#include "electrical/ui/boosterform.h"
#include "electrical/ui/circuitlistmodel.h"
#include "electrical/ui/invform.h"
#include "electrical/ui/invlistform.h"
#include "electrical/ui/mousekessenfrm.h"
#include "electrical/ui/selectwirearrayform.h"
#include "electrical/ui/stringdetailfrm.h"
#include "electrical/ui/systemdetailfrm.h"
#include "iv/iv.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/panel.h"
#include "yield/watt.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString CfUtf8(const char* text) {
    return QString::fromUtf8(text);
}
QString CfQ(const std::string& text) {
    return QString::fromStdString(text);
}
std::string CfStd(const QString& text) {
    return text.toStdString();
}

// Replaces the edit's whole style sheet, so any other style set on the edit would be lost. The
// empty string drops the rule and brings the inherited look back.
void CfSetYellow(QLineEdit* edit, bool yellow) {
    edit->setStyleSheet(yellow ? "QLineEdit { background: yellow; }" : QString());
}

// At least the design's width, and never narrower than its text in the chosen
// language (a fixed minimum width would let the layout cut a longer text).
class TCircuitConfigLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Worked out on each request, so a text that is translated or changed later gets a new
    // minimum. A text needing 45 pixels gives 60, one needing 130 gives 130.
    QSize minimumSizeHint() const override {
        QSize size = QLabel::minimumSizeHint();
        size.setWidth(std::max(60, size.width()));
        return size;
    }
};

QLabel* CfLabel(QWidget* parent, const char* name, const char* text) {
    auto* l = new TCircuitConfigLabel(CfUtf8(text), parent);
    l->setObjectName(name);
    return l;
}

// Builds a right-aligned edit whose pattern limits what can be typed. The pattern checks
// characters, not ranges: "[0-9]*" accepts an empty text and 0, which the yellow marking and the
// exit methods deal with. setText from code is not held back by the validator.
QLineEdit* CfEdit(QWidget* parent, const char* name, const char* text, const char* pattern) {
    QLineEdit* e = DialogControls::MakeEdit(parent, name, 0);
    e->setText(CfUtf8(text));
    e->setAlignment(Qt::AlignRight);
    // The edit is the validator's parent, so both are deleted together.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(CfUtf8(pattern)), e));
    e->setFixedWidth(80);
    return e;
}

} // namespace

// All three pointers are dereferenced at once, so none may be null, and zuzi is also kept, so it
// must outlive the dialog. The child dialogs run through the ExecDialog member and the 3D CAD
// selection through SelectWireArray; replacing either member changes how those windows are run
// without touching the handlers.
TIV_mdl_Kousei_frm::TIV_mdl_Kousei_frm(QWidget* owner, TIV* iv, Tkage* zuzi, Twatt* watt,
                                       bool usePhotonData)
    : QDialog(owner), ExecDialog([](QDialog& d) { return d.exec(); }),
      work_(std::make_unique<TCircuitWork>(*iv, *zuzi, *watt, usePhotonData)), zuzi_(zuzi) {
    // The frame geometry is read when the function is called, so it reflects where the dialog
    // stands then, not where it was built.
    SelectWireArray = [this](TwiringControl& wiring) {
        return ShowSelectWireArray(wiring, *zuzi_, nullptr, frameGeometry());
    };
    setObjectName("IV_mdl_Kousei_frm");
    setWindowTitle(CfUtf8("電気回路構成"));
    ApplyUiFont(this);
    BuildControls();
    // Runs after BuildControls, because the widgets must exist before their texts can be
    // translated, and before sizeHint, because the new texts and font change the room needed.
    Translation::Translate("TIV_mdl_Kousei_frm", this);
    // The design's size, wider where the texts of the chosen language need it.
    const QSize needed = sizeHint();
    // Each dimension takes the larger figure: a hint of 1010 x 600 gives 1010 x 640. The next
    // statement makes that result the smallest size the user can drag to.
    resize(std::max(900, needed.width()), std::max(640, needed.height()));
    setMinimumSize(size());
}

TIV_mdl_Kousei_frm::~TIV_mdl_Kousei_frm() = default;

// Creates the widgets group by group, lays them out and connects the signals last. Because the
// starting texts are set before the connections exist, they do not trigger the handlers. Call it
// once: a second call would create a second set of widgets.
void TIV_mdl_Kousei_frm::BuildControls() {
    // ---- sizes ----
    auto* sizes = new QGroupBox(CfUtf8("回路構成"), this);
    sizes->setObjectName("GroupSizes");
    IV_inv_edt = CfEdit(sizes, "IV_inv_edt", "1", "[0-9]*");
    IV_siri_edt = CfEdit(sizes, "IV_siri_edt", "0", "[0-9]*");
    IV_para_edt = CfEdit(sizes, "IV_para_edt", "0", "[0-9]*");
    IV_inv_edt->setProperty("tag", 0);
    IV_siri_edt->setProperty("tag", 1);
    IV_para_edt->setProperty("tag", 2);
    // The numbers here and in the parallel maximum are starting texts; FormShow overwrites both
    // from the CircuitSizes constants.
    LblInvMax = CfLabel(sizes, "LblInvMax", "400");
    LblParallelMax = CfLabel(sizes, "LblParallelMax", "320000");
    LblIPS = CfLabel(sizes, "LblIPS", "0");
    LabelKairoSu = CfLabel(sizes, "LabelKairoSu", "0");
    LabelKairoSu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    alert_lbl = CfLabel(sizes, "alert_lbl", "0 枚分不足しています");
    alert_lbl->setStyleSheet("QLabel { color: red; }");
    String_kosei_btn = DialogControls::MakeButton(sizes, "String_kosei_btn", CfUtf8("詳細設定"));
    auto* sg = new QGridLayout(sizes);
    sg->addWidget(CfLabel(sizes, "LabelInv", "PCS台数"), 0, 0);
    sg->addWidget(IV_inv_edt, 0, 1);
    sg->addWidget(CfLabel(sizes, "LabelInvMax", "最大"), 0, 2);
    sg->addWidget(LblInvMax, 0, 3);
    sg->addWidget(CfLabel(sizes, "LabelSiri", " (最大) 直列数"), 1, 0);
    sg->addWidget(IV_siri_edt, 1, 1);
    sg->addWidget(CfLabel(sizes, "LabelPara", " (最大) 並列数"), 2, 0);
    sg->addWidget(IV_para_edt, 2, 1);
    sg->addWidget(CfLabel(sizes, "LabelIPS", "PCS×直列×並列"), 3, 0);
    LblIPS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sg->addWidget(LblIPS, 3, 1);
    sg->addWidget(CfLabel(sizes, "LabelIPSMax", "最大"), 3, 2);
    sg->addWidget(LblParallelMax, 3, 3);
    auto* kairo = new QHBoxLayout;
    kairo->addWidget(CfLabel(sizes, "LabelKairo", "回路構成モジュール："));
    kairo->addWidget(LabelKairoSu);
    kairo->addWidget(CfLabel(sizes, "LabelMai", "枚"));
    kairo->addStretch(1);
    kairo->addWidget(String_kosei_btn);
    sg->addLayout(kairo, 4, 0, 1, 4);
    sg->addWidget(alert_lbl, 5, 0, 1, 4);

    // ---- PCS ----
    auto* pcs = new QGroupBox(CfUtf8("PCS設定"), this);
    pcs->setObjectName("GroupPcs");
    RBtn_Simple = new QRadioButton(CfUtf8("簡易設定"), pcs);
    RBtn_Simple->setObjectName("RBtn_Simple");
    RBtn_Detail = new QRadioButton(CfUtf8("詳細設定"), pcs);
    RBtn_Detail->setObjectName("RBtn_Detail");
    Watt_Set_Inv_edt = CfEdit(pcs, "Watt_Set_Inv_edt", "0.945", "[0-9.,]*");
    Btn_Config = DialogControls::MakeButton(pcs, "Btn_Config", CfUtf8("PCS詳細設定"));
    LabelPcsModel = CfLabel(pcs, "LabelPcsModel", "---");
    ButtonBooster = DialogControls::MakeButton(pcs, "ButtonBooster", CfUtf8("設定"));
    auto* pg = new QGridLayout(pcs);
    pg->addWidget(RBtn_Simple, 0, 0);
    pg->addWidget(CfLabel(pcs, "LabelEff", "PCS変換効率"), 0, 1);
    pg->addWidget(Watt_Set_Inv_edt, 0, 2);
    pg->addWidget(RBtn_Detail, 1, 0);
    pg->addWidget(Btn_Config, 1, 2);
    auto* model = new QHBoxLayout;
    model->addWidget(CfLabel(pcs, "LabelPcsModelCaption", "PCS型式："));
    model->addWidget(LabelPcsModel, 1);
    pg->addLayout(model, 2, 0, 1, 3);
    auto* boost = new QHBoxLayout;
    boost->addWidget(CfLabel(pcs, "LabelBooster", "【昇圧設定】"));
    boost->addStretch(1);
    boost->addWidget(ButtonBooster);
    pg->addLayout(boost, 3, 0, 1, 3);

    // ---- diagnosis ----
    auto* diag = new QGroupBox(CfUtf8("システム診断"), this);
    diag->setObjectName("GroupDiagnosis");
    LblSysCapacity = CfLabel(diag, "LblSysCapacity", "0.00");
    LabelPvCapaRatio = CfLabel(diag, "LabelPvCapaRatio", "---");
    LabelAllModule = CfLabel(diag, "LabelAllModule", "0");
    LabelDummyModule = CfLabel(diag, "LabelDummyModule", "0");
    LabelRealModule = CfLabel(diag, "LabelRealModule", "0");
    ButtonSystemDetail = DialogControls::MakeButton(diag, "ButtonSystemDetail", CfUtf8("詳細"));
    auto* dg = new QGridLayout(diag);
    // Pairs each value label with its object name and caption, so one loop can lay out the rows.
    // The value labels must already have been created, since their pointers are copied here.
    const struct {
        const char* name;
        const char* caption;
        QLabel* value;
    } rows[] = {
        {"LabelSysCapacityCaption", "太陽電池容量[kW]：", LblSysCapacity},
        {"LabelPvCapaRatioCaption", "PCS設備容量に対するPV設備容量の割合[%]：", LabelPvCapaRatio},
        {"LabelAllModuleCaption", "設置モジュール枚数：", LabelAllModule},
        {"LabelDummyModuleCaption", "ダミーモジュール枚数：", LabelDummyModule},
        {"LabelRealModuleCaption", "実モジュール枚数：", LabelRealModule},
    };
    int r = 0;
    for (const auto& [name, caption, label] : rows) {
        dg->addWidget(CfLabel(diag, name, caption), r, 0);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dg->addWidget(label, r, 1);
        ++r;
    }
    // After five rows r is 5, so the button lands in the row below the last one. A new entry in
    // the table moves it down by itself.
    dg->addWidget(ButtonSystemDetail, r, 1, Qt::AlignRight);

    // ---- wiring ----
    auto* wiring = new QGroupBox(CfUtf8("結線"), this);
    wiring->setObjectName("GroupWiring");
    Hoko_RG = new QGroupBox(CfUtf8("結線方向"), wiring);
    Hoko_RG->setObjectName("Hoko_RG");
    Hoko_LeftRight = new QRadioButton(CfUtf8("\u3000左右"), Hoko_RG);
    Hoko_UpDown = new QRadioButton(CfUtf8("\u3000上下"), Hoko_RG);
    // Named as the items of the radio group they stand for.
    Hoko_LeftRight->setObjectName("Hoko_RG_0");
    Hoko_UpDown->setObjectName("Hoko_RG_1");
    auto* hg = new QHBoxLayout(Hoko_RG);
    hg->addWidget(Hoko_LeftRight);
    hg->addWidget(Hoko_UpDown);
    IV_Kessen_AUTO_btn =
        DialogControls::MakeButton(wiring, "IV_Kessen_AUTO_btn", CfUtf8("全アレイ自動結線"));
    IV_Kessen_DEL_btn =
        DialogControls::MakeButton(wiring, "IV_Kessen_DEL_btn", CfUtf8("全アレイ結線消去"));
    ButtonCad = DialogControls::MakeButton(wiring, "ButtonCad", CfUtf8("3D CAD"));
    ListView = new QTableView(wiring);
    ListView->setObjectName("ListView");
    // The model works on *work_ directly, so changes to the work object need a Repaint or Reset of
    // the model, not a copy of the data.
    model_ = new TCircuitListModel(this, *work_);
    ListView->setModel(model_);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setShowGrid(true);
    ListView->verticalHeader()->hide();
    ListView->verticalHeader()->setDefaultSectionSize(20);
    ListView->horizontalHeader()->setSectionsMovable(true);
    ListView->horizontalHeader()->setSectionsClickable(true);
    ListView->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView->horizontalHeader()->setHighlightSections(false);
    PopupMenuColumn = new QMenu(this);
    PopupMenuColumn->setObjectName("PopupMenuColumn");
    ButtonTop = DialogControls::MakeButton(wiring, "ButtonTop", CfUtf8("一番上へ移動"));
    ButtonUp = DialogControls::MakeButton(wiring, "ButtonUp", CfUtf8("上へ移動"));
    ButtonDown = DialogControls::MakeButton(wiring, "ButtonDown", CfUtf8("下へ移動"));
    ButtonBottom = DialogControls::MakeButton(wiring, "ButtonBottom", CfUtf8("一番下へ移動"));
    ButtonEditWiring = DialogControls::MakeButton(wiring, "ButtonEditWiring", CfUtf8("結線編集"));
    auto* wg = new QVBoxLayout(wiring);
    auto* commands = new QHBoxLayout;
    commands->addWidget(Hoko_RG);
    commands->addWidget(IV_Kessen_AUTO_btn);
    commands->addWidget(IV_Kessen_DEL_btn);
    commands->addWidget(ButtonCad);
    commands->addStretch(1);
    wg->addLayout(commands);
    wg->addWidget(ListView, 1);
    auto* moves = new QHBoxLayout;
    moves->addWidget(ButtonTop);
    moves->addWidget(ButtonUp);
    moves->addWidget(ButtonDown);
    moves->addWidget(ButtonBottom);
    moves->addStretch(1);
    moves->addWidget(ButtonEditWiring);
    wg->addLayout(moves);

    OKBtn = DialogControls::MakeButton(this, "OKBtn", CfUtf8("OK"));
    OKBtn->setDefault(true);
    CancelBtn = DialogControls::MakeButton(this, "CancelBtn", CfUtf8("キャンセル"));

    auto* left = new QVBoxLayout;
    left->addWidget(sizes);
    left->addWidget(pcs);
    left->addWidget(diag);
    left->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(wiring, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body, 1);
    top->addLayout(buttons);

    // ---- events ----
    for (QLineEdit* e : {IV_inv_edt, IV_siri_edt, IV_para_edt, Watt_Set_Inv_edt}) {
        // Leaving an edit is noticed through FocusOut in eventFilter, which calls the matching
        // exit method. An edit missing from this loop would never have its text taken over on
        // leaving.
        e->installEventFilter(this);
    }
    for (QLineEdit* e : {IV_inv_edt, IV_siri_edt, IV_para_edt}) {
        connect(e, &QLineEdit::textChanged, this, [this] { SizeEditChanged(); });
    }
    // Colours the edit while typing and stores nothing; Watt_Set_Inv_edtExit handles the finished
    // text. The number must use up the whole text and lie from 0 to 1 inclusive: "0.945" stays
    // plain, while "1.2" and an empty text turn yellow.
    connect(Watt_Set_Inv_edt, &QLineEdit::textChanged, this, [this](const QString& t) {
        double x = 0.0;
        const std::string s = CfStd(t);
        const bool ok = !s.empty() && ReadNumberPrefix(s, x) == s.size() && x >= 0.0 && x <= 1.0;
        CfSetYellow(Watt_Set_Inv_edt, !ok);
    });
    connect(IV_Kessen_DEL_btn, &QPushButton::clicked, this, [this] { IV_Kessen_DEL_btnClick(); });
    connect(IV_Kessen_AUTO_btn, &QPushButton::clicked, this, [this] { IV_Kessen_AUTO_btnClick(); });
    // The radio buttons are connected through clicked, which setChecked does not emit. Code can
    // therefore set them to match the data without the handlers running and writing the value
    // back.
    connect(Hoko_LeftRight, &QRadioButton::clicked, this, [this] { Hoko_RGClick(); });
    connect(Hoko_UpDown, &QRadioButton::clicked, this, [this] { Hoko_RGClick(); });
    connect(RBtn_Simple, &QRadioButton::clicked, this, [this] { RBtn_SimpleClick(); });
    connect(RBtn_Detail, &QRadioButton::clicked, this, [this] { RBtn_DetailClick(); });
    connect(Btn_Config, &QPushButton::clicked, this, [this] { Btn_ConfigClick(); });
    connect(String_kosei_btn, &QPushButton::clicked, this, [this] { String_kosei_btnClick(); });
    connect(ButtonBooster, &QPushButton::clicked, this, [this] { ButtonBoosterClick(); });
    connect(ButtonSystemDetail, &QPushButton::clicked, this, [this] { ButtonSystemDetailClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonTop, &QPushButton::clicked, this, [this] { ButtonTopClick(); });
    connect(ButtonUp, &QPushButton::clicked, this, [this] { ButtonUpClick(); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { ButtonDownClick(); });
    connect(ButtonBottom, &QPushButton::clicked, this, [this] { ButtonBottomClick(); });
    QHeaderView* header = ListView->horizontalHeader();
    // The header reports the logical index, which is the column's tag wherever the user has
    // dragged it, so no mapping from the visual position is needed.
    connect(header, &QHeaderView::sectionClicked, this, [this](int tag) { SortByColumn(tag); });
    // Takes over a column the user has dragged. SyncColumns also moves sections while it walks
    // work_->ColumnOrder by reference; without the guard each of its moves would rewrite that list
    // in mid-loop.
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        if (!syncing_) {
            ReadColumnOrder();
        }
    });
    connect(header, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenuColumn->popup(ListView->horizontalHeader()->mapToGlobal(at));
    });
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would stay silent. The guard skips the changes made by
    // ShowSelection. No current row is passed on as -1.
    connect(ListView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_) {
                    work_->List.SelectRow(current.isValid() ? current.row() : -1);
                    UpdateListButtons();
                }
            });
    connect(ButtonEditWiring, &QPushButton::clicked, this, [this] { EditSelectedWiring(); });
    connect(ListView, &QTableView::doubleClicked, this, [this] { EditSelectedWiring(); });
    connect(ButtonCad, &QPushButton::clicked, this, [this] { ButtonCadClick(); });
    // The menu has to be filled before SyncColumns, which ticks its actions to match the shown
    // columns.
    BuildColumnMenu();
    SyncColumns();
}

// Makes one checkable entry per column and keeps the column's tag in the action's data, from which
// ColumnMenuItemClick and SyncColumns read it. The ticks are not set here; SyncColumns does that,
// so a rebuilt menu needs a SyncColumns after it.
void TIV_mdl_Kousei_frm::BuildColumnMenu() {
    PopupMenuColumn->clear();
    for (int tag = 0; tag < CircuitColumns::kColumnCount; ++tag) {
        QAction* a = PopupMenuColumn->addAction(CfQ(CircuitColumns::ColumnCaption(tag)));
        a->setCheckable(true);
        a->setData(tag);
        // The name column's entry is disabled, so the menu cannot hide that column. ShowSelection
        // relies on this when it puts the current cell there.
        a->setEnabled(tag != CircuitColumns::ColName);
        connect(a, &QAction::triggered, this, [this, a] { ColumnMenuItemClick(a); });
    }
}

// A window can get several show events, for instance when it is restored after being minimised.
// The flag lets FormShow fill the dialog on the first one only, and it is set beforehand so that a
// nested show event does not start a second run.
void TIV_mdl_Kousei_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Turns loss of focus into the exit methods. FocusOut also arrives when another window takes over,
// so those methods can run repeatedly on an unchanged text and must cope with that. The event is
// passed on to the base class, so the edit still does its own focus handling.
bool TIV_mdl_Kousei_frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == IV_inv_edt) {
            IV_inv_edtExit();
        } else if (watched == IV_siri_edt) {
            IV_siri_para_edtExit(1);
        } else if (watched == IV_para_edt) {
            IV_siri_para_edtExit(2);
        } else if (watched == Watt_Set_Inv_edt) {
            Watt_Set_Inv_edtExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the widgets from the work object in an order that matters: the summary and efficiency text
// come before the mode handlers that use them, and the list is prepared before columns are
// measured and a row is selected.
void TIV_mdl_Kousei_frm::FormShow() {
    LblInvMax->setText(CfQ(FormatNumber(CircuitSizes::kMaxInverters, 0)));
    LblParallelMax->setText(CfQ(FormatNumber(static_cast<double>(CircuitSizes::kMaxPositions), 0)));
    UpdateSummary();
    UpdatePcsModelLabel();
    // Must come before the mode handler below. RBtn_SimpleClick reads this edit's text as the
    // user's entry, so without this line the starting text "0.945" would be taken instead of the
    // stored efficiency.
    Watt_Set_Inv_edt->setText(
        CfQ(CircuitSizes::FormatEfficiency(work_->WorkWatt->fixedInverterEfficiency)));
    if (work_->Detailed()) {
        RBtn_Detail->setChecked(true);
        // setChecked emits no clicked signal, so the handler is called directly to enable the
        // right controls and store the mode.
        RBtn_DetailClick();
    } else {
        RBtn_Simple->setChecked(true);
        RBtn_SimpleClick();
    }
    (work_->Wiring.GetWiringDirection() == 1 ? Hoko_LeftRight : Hoko_UpDown)->setChecked(true);
    SyncColumns();
    // The rows must be in place before AutoSizeColumns, which measures the cells' contents, and
    // before ShowSelection, which needs a row to select.
    work_->PrepareList();
    model_->Reset();
    AutoSizeColumns();
    ShowSelection();
    UpdateListButtons();
}

CircuitSizes::TSizeTexts TIV_mdl_Kousei_frm::SizeTexts() const {
    return {CfStd(IV_inv_edt->text()), CfStd(IV_siri_edt->text()), CfStd(IV_para_edt->text())};
}

// Each text that really changes emits textChanged, so SizeEditChanged can run up to three times,
// in between on a mix of old and new texts. That is harmless, as it only recolours the edits and
// enables buttons, and the last run sees all three new texts.
void TIV_mdl_Kousei_frm::SetSizeTexts(const CircuitSizes::TSizeTexts& t) {
    IV_inv_edt->setText(CfQ(t.Pcs));
    IV_siri_edt->setText(CfQ(t.Series));
    IV_para_edt->setText(CfQ(t.Parallel));
}

void TIV_mdl_Kousei_frm::CheckSizeEdits() {
    const CircuitSizes::TSizeEditState s = CircuitSizes::CheckSizeEdits(SizeTexts());
    String_kosei_btn->setEnabled(s.CommandsEnabled);
    IV_Kessen_AUTO_btn->setEnabled(s.CommandsEnabled);
}

void TIV_mdl_Kousei_frm::SizeEditChanged() {
    CheckSizeEdits();
    // A text passes when it parses as an integer from 1 to hi inclusive, so 0 turns yellow and hi
    // itself does not. Series and parallel are each tested alone against the position limit; their
    // product with the inverter count is not tested here.
    const auto inRange = [](QLineEdit* e, int64_t hi) {
        int v = 0;
        return CircuitSizes::ParseInteger(CfStd(e->text()), v) && v > 0 && v <= hi;
    };
    CfSetYellow(IV_inv_edt, !inRange(IV_inv_edt, CircuitSizes::kMaxInverters));
    CfSetYellow(IV_siri_edt, !inRange(IV_siri_edt, CircuitSizes::kMaxPositions));
    CfSetYellow(IV_para_edt, !inRange(IV_para_edt, CircuitSizes::kMaxPositions));
}

// Takes all figures from one call on the work object, so the labels agree with each other. It also
// overwrites the three size edits, so a typed value has to pass through its exit method first or
// it is replaced by the stored one.
void TIV_mdl_Kousei_frm::UpdateSummary() {
    const CircuitSizes::TSummary s = work_->UpdateSummary();
    SetSizeTexts({s.Pcs, s.Series, s.Parallel});
    LblIPS->setText(CfQ(s.Positions));
    LblSysCapacity->setText(CfQ(s.Capacity));
    UpdatePvRatio();
    LabelAllModule->setText(CfQ(s.AllModules));
    LabelDummyModule->setText(CfQ(s.DummyModules));
    LabelRealModule->setText(CfQ(s.RealModules));
    LabelKairoSu->setText(CfQ(s.CircuitModulesText));
    alert_lbl->setText(CfQ(s.Alert));
    CheckSizeEdits();
}

void TIV_mdl_Kousei_frm::UpdatePvRatio() {
    LabelPvCapaRatio->setText(CfQ(CircuitSizes::PvRatioText(work_->Detailed(), work_->Records(),
                                                            work_->Wiring.GetWiredCapacity())));
}

// Hands PcsModelLabel a test for whether a text fits, so that the choice of wording stays there
// and the pixel measuring here. It uses widget positions, which are meaningful after layout; the
// first call comes from FormShow.
void TIV_mdl_Kousei_frm::UpdatePcsModelLabel() {
    const QFontMetrics metrics(LabelPcsModel->font());
    const auto fits = [&](const std::string& text) {
        // The label and the button share a parent, so their x values compare directly. With the
        // label at 80 and the button from 200 to 300, a text up to 220 pixels wide fits.
        const int right = Btn_Config->x() + Btn_Config->width();
        return LabelPcsModel->x() + metrics.horizontalAdvance(CfQ(text)) <= right;
    };
    LabelPcsModel->setText(CfQ(CircuitSizes::PcsModelLabel(
        work_->Detailed(), work_->Wiring.GetInverterCount(), work_->Records(), fits)));
}

// The texts go in as typed and are written back afterwards, so the check can correct them. The
// list is repainted if the wiring was resized. The model label is refreshed too, because it
// depends on the inverter count.
void TIV_mdl_Kousei_frm::IV_inv_edtExit() {
    CircuitSizes::TSizeTexts t = SizeTexts();
    const bool resized = CircuitSizes::InverterEditExit(t, work_->Wiring, work_->Records());
    SetSizeTexts(t);
    if (resized) {
        model_->Repaint();
    }
    UpdateSummary();
    UpdatePcsModelLabel();
}

// The tag says which edit is being left: 1 for series, 2 for parallel. The inverter model label is
// left alone, since its wording does not depend on either.
void TIV_mdl_Kousei_frm::IV_siri_para_edtExit(int tag) {
    CircuitSizes::TSizeTexts t = SizeTexts();
    const bool resized = CircuitSizes::SeriesParallelEditExit(tag, t, work_->Wiring);
    SetSizeTexts(t);
    if (resized) {
        model_->Repaint();
    }
    UpdateSummary();
}

void TIV_mdl_Kousei_frm::IV_Kessen_DEL_btnClick() {
    if (CircuitSizes::DeleteAllWiring(SizeTexts(), work_->Wiring)) {
        UpdateSummary();
    }
    // Outside the condition, so the list is redrawn even when DeleteAllWiring reports false and
    // the summary stays as it was.
    model_->Repaint();
}

void TIV_mdl_Kousei_frm::IV_Kessen_AUTO_btnClick() {
    // The arrays are passed in the order the list gives, so sorting or moving rows beforehand
    // affects the order in which they are wired.
    CircuitSizes::AutoWireAll(work_->Wiring, work_->List.ArrayOrder(work_->PanelList()));
    UpdateSummary();
    model_->Repaint();
}

// Stores 1 for left-right and 0 for up-down. FormShow and OpenWiringEditor read the value back by
// the same rule, treating anything other than 1 as up-down.
void TIV_mdl_Kousei_frm::Hoko_RGClick() {
    work_->Wiring.SetWiringDirection(Hoko_UpDown->isChecked() ? 0 : 1);
}

// Serves both a click and FormShow, so it sets the two buttons itself. The mode is stored before
// the ratio and model label are refreshed, because both are worked out from the work object and
// not from the buttons.
void TIV_mdl_Kousei_frm::RBtn_SimpleClick() {
    RBtn_Detail->setChecked(false);
    RBtn_Simple->setChecked(true);
    Watt_Set_Inv_edt->setEnabled(true);
    Btn_Config->setEnabled(false);
    work_->WorkWatt->useInverterModels = false;
    // A text that is no efficiency keeps the stored one.
    Watt_Set_Inv_edt->setText(CfQ(CircuitSizes::EfficiencyEditExit(
        CfStd(Watt_Set_Inv_edt->text()), work_->WorkWatt->fixedInverterEfficiency)));
    UpdatePvRatio();
    UpdatePcsModelLabel();
}

// Counterpart of RBtn_SimpleClick. The efficiency edit is disabled but keeps its text, so
// switching back finds the earlier figure.
void TIV_mdl_Kousei_frm::RBtn_DetailClick() {
    RBtn_Simple->setChecked(false);
    RBtn_Detail->setChecked(true);
    Watt_Set_Inv_edt->setEnabled(false);
    Btn_Config->setEnabled(true);
    work_->WorkWatt->useInverterModels = true;
    UpdatePvRatio();
    UpdatePcsModelLabel();
}

void TIV_mdl_Kousei_frm::Watt_Set_Inv_edtExit() {
    Watt_Set_Inv_edt->setText(CfQ(CircuitSizes::EfficiencyEditExit(
        CfStd(Watt_Set_Inv_edt->text()), work_->WorkWatt->fixedInverterEfficiency)));
}

// One inverter opens the form for the first record; two up to the maximum open the list form. Any
// other case, such as no inverter or a single one without a record, opens nothing. Both forms get
// pointers into the work object's own records, which is why nothing is copied back and the labels
// are refreshed whatever the result.
void TIV_mdl_Kousei_frm::Btn_ConfigClick() {
    const int pcs = work_->Wiring.GetInverterCount();
    std::vector<Tinv>& records = work_->Records();
    if (pcs == 1 && !records.empty()) {
        TINVForm f(this, work_->UsePhotonData, &records.front());
        ExecDialog(f);
    } else if (pcs >= 2 && pcs <= CircuitSizes::kMaxInverters) {
        TIV_inv_Kousei_frm f(this, &records, work_->UsePhotonData);
        ExecDialog(f);
    }
    UpdatePvRatio();
    UpdatePcsModelLabel();
}

void TIV_mdl_Kousei_frm::String_kosei_btnClick() {
    TwiringControl& w = work_->Wiring;
    const TStringCounts before = CircuitSizes::GetStringLengths(w);
    TStringCounts edited = before;
    const int installed = w.GetTotalModuleCount();
    // All four counts must be positive, otherwise the detail dialog is not opened and just the
    // refresh below runs.
    if (w.GetInverterCount() > 0 && w.GetStringCount() > 0 && w.GetModulesPerString() > 0 &&
        installed > 0) {
        TFormStringDetail f(this, w.GetStringCount(), w.GetModulesPerString(), installed,
                            w.GetDummyModuleCount(), edited,
                            CircuitSizes::InverterModelNames(
                                RBtn_Detail->isChecked(), w.GetInverterCount(), work_->Records()),
                            nullptr);
        // Writes back only the lengths that differ, and only on OK. With {10, 10} and {12} before
        // and {10, 9} and {12} after, the single call is SetStringLength(0, 1, 9). Both loops stop
        // at the shorter list, so a changed shape cannot read past either one.
        if (ExecDialog(f) == QDialog::Accepted) {
            for (std::size_t i = 0; i < edited.size() && i < before.size(); ++i) {
                for (std::size_t j = 0; j < edited[i].size() && j < before[i].size(); ++j) {
                    if (edited[i][j] != before[i][j]) {
                        w.SetStringLength(static_cast<int>(i), static_cast<int>(j), edited[i][j]);
                    }
                }
            }
        }
    }
    UpdateSummary();
    model_->Repaint();
}

void TIV_mdl_Kousei_frm::ButtonBoosterClick() {
    std::vector<TMpptBooster> kinds = work_->GetEffectiveBoosters();
    std::vector<double> values = work_->GetEffectiveBoosterValues();
    // Brings StringWiredCounts up to date before it is handed to the booster form below.
    work_->CountStringWiredModules();
    {
        // The form holds pointers to the two local lists, so they are declared outside this block
        // and outlive it. The result of ExecDialog is not needed: the form rewrites the lists on
        // OK only, so after Cancel the lists stored below are the ones read above.
        TFormBooster f(this, work_->Records(), RBtn_Detail->isChecked(),
                       CircuitSizes::GetStringLengths(work_->Wiring), work_->Zuzi, work_->Wiring,
                       &kinds, &values, work_->Iv->DefaultBoostFactor, work_->StringWiredCounts);
        ExecDialog(f);
    }
    work_->StoreBoosters(kinds, values);
}

void TIV_mdl_Kousei_frm::ButtonSystemDetailClick() {
    work_->CountStringWiredModules();
    TFormSystemDetail f(this, work_->GetEffectiveBoosters(), &work_->Thresholds(), work_->Wiring,
                        work_->Modules(), nullptr, RBtn_Detail->isChecked(), work_->Records());
    // Has to precede ExecDialog, which returns only once the dialog has been closed.
    f.SetColdestModuleTemperature(work_->ColdestModuleTemperature);
    ExecDialog(f);
}

// Runs the exit checks, then the diagnosis, then the apply step, so the diagnosis sees the figures
// last typed. If the user declines the warning window, the method returns with this dialog still
// open and nothing applied, though the corrected edits stay in the work object.
void TIV_mdl_Kousei_frm::OKBtnClick() {
    OKBtn->setFocus();
    // The edit being left runs its exit check first, focus events or not.
    IV_inv_edtExit();
    IV_siri_para_edtExit(1);
    IV_siri_para_edtExit(2);
    // In detail mode the efficiency edit is disabled and its text is not in use, so it is not
    // taken over.
    if (RBtn_Simple->isChecked()) {
        Watt_Set_Inv_edtExit();
    }
    UpdateSummary();
    const TDiagnosisTree tree = work_->Diagnose();
    // With no diagnosis nodes the confirmation window is skipped and the settings are applied
    // straight away.
    if (CountDiagnosisNodes(tree) > 0) {
        TFormSystemConfirmation c(this);
        FillWarningTree(c.TreeView, tree);
        if (ExecDialog(c) != QDialog::Accepted) {
            return;
        }
    }
    work_->ApplyConfiguration();
    accept();
}

// ---- the list ----

void TIV_mdl_Kousei_frm::SyncColumns() {
    // Makes the header and the column menu match work_->ColumnOrder, which lists the shown
    // columns' tags from left to right. The flag stays set throughout, because moving sections
    // raises sectionMoved.
    syncing_ = true;
    QHeaderView* header = ListView->horizontalHeader();
    const std::vector<int>& order = work_->ColumnOrder;
    for (int tag = 0; tag < CircuitColumns::kColumnCount; ++tag) {
        const bool shown = CircuitColumns::IsShown(order, tag);
        // True when the header disagrees with the list, either hidden but listed or visible but
        // not listed. Columns already right are skipped, so they keep the width the user gave
        // them; a newly shown one is fitted to its contents.
        if (header->isSectionHidden(tag) == shown) {
            header->setSectionHidden(tag, !shown);
            if (shown) {
                ListView->resizeColumnToContents(tag);
            }
        }
    }
    // Puts the columns in place from left to right. A move shifts only positions from i onwards,
    // so those already placed stay put. From 0, 1, 2 to the order 0, 2, 1: at i = 1 column 2 moves
    // from position 2 to 1, and column 1 is then already right. The tags must be distinct for this
    // to hold. Hidden columns end up behind the listed ones.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int from = header->visualIndex(order[i]);
        if (from != static_cast<int>(i)) {
            header->moveSection(from, static_cast<int>(i));
        }
    }
    for (QAction* a : PopupMenuColumn->actions()) {
        a->setChecked(CircuitColumns::IsShown(order, a->data().toInt()));
    }
    syncing_ = false;
    model_->Repaint();
}

// The reverse of SyncColumns: walks the header by visual position and builds two parallel lists,
// tags and widths. Width 0 stands for a hidden column, so a visible, a hidden and a visible column
// might give {120, 0, 80}.
void TIV_mdl_Kousei_frm::ReadColumnOrder() {
    QHeaderView* header = ListView->horizontalHeader();
    std::vector<int> tags;
    std::vector<int> widths;
    for (int v = 0; v < header->count(); ++v) {
        const int tag = header->logicalIndex(v);
        tags.push_back(tag);
        widths.push_back(header->isSectionHidden(tag) ? 0 : header->sectionSize(tag));
    }
    work_->ColumnOrder = CircuitColumns::ReadColumnOrder(tags, widths);
    model_->Repaint();
}

// Qt has already flipped the check mark when triggered arrives, so a checked item means the column
// is to be shown. Only ColumnOrder is edited here; SyncColumns carries the change to the header.
void TIV_mdl_Kousei_frm::ColumnMenuItemClick(QAction* item) {
    const int tag = item->data().toInt();
    if (item->isChecked()) {
        CircuitColumns::ShowColumn(work_->ColumnOrder, tag);
    } else {
        CircuitColumns::HideColumn(work_->ColumnOrder, tag);
    }
    SyncColumns();
}

void TIV_mdl_Kousei_frm::AutoSizeColumns() {
    for (int tag : work_->ColumnOrder) {
        ListView->resizeColumnToContents(tag);
    }
}

// Copies the list's selected row into the view, never the other way round. The flag keeps the
// resulting currentRowChanged from writing into work_->List; a negative row clears both the
// selection and the current cell.
void TIV_mdl_Kousei_frm::ShowSelection() {
    syncing_ = true;
    const int row = work_->List.SelectedRow();
    if (row < 0) {
        ListView->clearSelection();
        ListView->setCurrentIndex(QModelIndex());
    } else {
        ListView->selectRow(row);
        ListView->setCurrentIndex(model_->index(row, CircuitColumns::ColName));
    }
    syncing_ = false;
}

// Common ending for sorting and moving. The selected entry may now stand in another row, so the
// view's selection is taken afresh from work_->List after the reset, and the move buttons follow
// the new position.
void TIV_mdl_Kousei_frm::ListChanged() {
    model_->Reset();
    ShowSelection();
    UpdateListButtons();
}

void TIV_mdl_Kousei_frm::SortByColumn(int tag) {
    work_->List.SortByColumn(tag, work_->Columns());
    ListChanged();
}

void TIV_mdl_Kousei_frm::SelectRow(int row) {
    work_->List.SelectRow(row);
    ShowSelection();
    UpdateListButtons();
}

void TIV_mdl_Kousei_frm::UpdateListButtons() {
    const TListButtons b = work_->List.Buttons();
    ButtonTop->setEnabled(b.Top);
    ButtonUp->setEnabled(b.Up);
    ButtonDown->setEnabled(b.Down);
    ButtonBottom->setEnabled(b.Bottom);
    ButtonEditWiring->setEnabled(b.EditWiring);
}

// List rows can be sorted or moved, so a row number is no panel index. The row's panel is looked
// up in PanelList instead, and nothing opens when no row is selected or the panel is not found.
void TIV_mdl_Kousei_frm::EditSelectedWiring() {
    const int row = work_->List.SelectedRow();
    if (row < 0) {
        return;
    }
    const int index =
        CircuitColumns::FindPanelIndex(work_->PanelList(), work_->List.Item(row).Panel);
    if (index >= 0) {
        OpenWiringEditor(index);
    }
}

void TIV_mdl_Kousei_frm::OpenWiringEditor(int panelIndex) {
    // The wiring window names the array by the model's panel, not the list's.
    const int panel = work_->Wiring.FindPanelByArrayIndex(panelIndex);
    if (panel >= 0) {
        TIV_mdl_Mouse_Kessen_frm f(this, &work_->Wiring, panel);
        // The wiring direction may have changed in the editor, so the radio buttons are set from
        // it again.
        if (ExecDialog(f) == QDialog::Accepted) {
            (work_->Wiring.GetWiringDirection() == 1 ? Hoko_LeftRight : Hoko_UpDown)
                ->setChecked(true);
        }
    }
    // Runs after Cancel as well, because the editor was given a pointer to the work object's own
    // wiring rather than a copy.
    UpdateSummary();
    model_->Repaint();
    UpdateListButtons();
}

void TIV_mdl_Kousei_frm::ButtonCadClick() {
    SelectWireArray(work_->Wiring);
    UpdateSummary();
    model_->Repaint();
    UpdateListButtons();
}

void TIV_mdl_Kousei_frm::ButtonTopClick() {
    work_->List.MoveTop();
    ListChanged();
}

void TIV_mdl_Kousei_frm::ButtonUpClick() {
    work_->List.MoveUp();
    ListChanged();
}

void TIV_mdl_Kousei_frm::ButtonDownClick() {
    work_->List.MoveDown();
    ListChanged();
}

void TIV_mdl_Kousei_frm::ButtonBottomClick() {
    work_->List.MoveBottom();
    ListChanged();
}

// Returns 1 when the dialog was accepted and 2 otherwise. The caption is handed back in both
// cases, the array cells only on acceptance. The document, iv and watt are used by reference and
// must live until the call returns.
int RunCircuitConfiguration(QWidget* owner, TCircuitDialogArgs& args, TIV& iv, Twatt& watt) {
    TIV_mdl_Kousei_frm f(owner, &iv, &args.Document, &watt, args.Flag != 0);
    args.Caption = f.windowTitle().toStdString();
    if (f.exec() != QDialog::Accepted) {
        return 2;
    }
    // OKBtnClick has applied the configuration before accepting, so the cells are taken from the
    // finished work object while the dialog that owns it still exists.
    f.Work().CopyCellsTo(args.ArrayCells);
    return 1;
}
