/*
 * Lets the user pick an inverter from a table or type its values, working on a private copy until
 * OK. Each showing reloads work_ from target_; leaving an edit stores its value in work_, and
 * ShowValues then normalises work_ and rewrites the edits from it. Choosing a known maker and
 * model replaces work_ with the table's record. The filling_ flag mutes the combo box handlers
 * while code, not the user, changes the boxes. OK finishes the pending edit, prepares work_ and
 * copies it to target_.
 */
#include "electrical/ui/invform.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "electrical/inverterinput.h"
#include "electrical/ui/numberedits.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

using namespace InverterInput;

namespace {

constexpr int kLabelLeft = 12;
constexpr int kEditLeft = 220;
constexpr int kEditWidth = 80;
constexpr int kRowPitch = 26;
constexpr int kStageWidth = 65;
constexpr int kStageHeight = 20;

void SetTextIfChanged(QLineEdit* edit, const std::string& text) {
    const QString t = QString::fromStdString(text);
    // setText moves the cursor to the end and drops the selection and undo history, so an edit
    // that already shows the right text is left alone.
    if (edit->text() != t) {
        edit->setText(t);
    }
}

// Enabled stage edits have the window colour, disabled ones the button face.
void SetStageEnabled(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
    QPalette p = w->palette();
    // setColor without a colour group sets the active, inactive and disabled groups together, so
    // the chosen base colour shows in each state.
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : p.color(QPalette::Button));
    w->setPalette(p);
}

// Completion while typing only for single-byte texts and keys.
class TCompletionSwitch : public QObject {
public:
    // The box owns this object through the QObject parent, which is why callers can discard the
    // pointer. The box must already be editable, since otherwise there is no line edit to filter.
    TCompletionSwitch(QComboBox* box) : QObject(box), box_(box) {
        // Parented to the box and not to its line edit: a line edit deletes a completer it owns
        // when another is set, and this one has to survive being switched off and on.
        completer_ = new QCompleter(box->model(), box);
        completer_->setCompletionMode(QCompleter::InlineCompletion);
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
        box->setCompleter(completer_);
        if (box->lineEdit()) {
            box->lineEdit()->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = box_->currentText();
            // UTF-8 needs as many bytes as QString has units only for pure ASCII: "abc" gives 3
            // and 3, while "型" gives 3 and 1.
            const bool singleByte = text.toUtf8().size() == text.size();
            // Keys without text, such as the arrows, count as ASCII and do not switch completion
            // off by themselves.
            const bool asciiKey = key->text().isEmpty() || key->text().at(0).unicode() < 128;
            box_->setCompleter(singleByte && asciiKey ? completer_ : nullptr);
        }
        // The key is never consumed; the line edit handles it next, with the completer just
        // chosen.
        return false;
    }

private:
    QComboBox* box_;
    QCompleter* completer_;
};

} // namespace

// The order matters, because a field's index here is also its index in fieldEdits_. BuildControls
// gives the first nine a labelled row, treats index 4 (the efficiency) as taking no space, and
// moves indexes 9 to 12 into the start/stop group. Inserting or moving an entry means adapting
// those numbers too.
const std::vector<TINVForm::TField>& TINVForm::Fields() {
    static const std::vector<TField> fields = {
        {"Lbl_Inv_DC", "Edit_Inv_DC", "定格出力電圧(V)", &Tinv::NominalAcVoltage, 2},
        {"Lbl_Inv_DCV_min", "Edit_Inv_DCV_min", "運転可能電圧範囲(最小)(V)", &Tinv::DcVoltageMin,
         2},
        {"Lbl_Inv_DCV_max", "Edit_Inv_DCV_max", "運転可能電圧範囲(最大)(V)", &Tinv::DcVoltageMax,
         2},
        {"Lbl_Inv_KW", "Edit_Inv_KW", "定格容量(kW)", &Tinv::NominalAcPower, 2},
        {"Lbl_Inv_CE", "Edit_Inv_CE", "電力変換効率(代表値)", &Tinv::Efficiency, 3},
        {"Lbl_Inv_HL", "Edit_Inv_HL", "PCS動作容量最大値(kW)", &Tinv::MaxAcPower, 2},
        {"LabelMaxDcCurrent", "EditMaxDcCurrent", "最大入力電流(PCS全体)(A)", &Tinv::MaxDcCurrent,
         2},
        {"LabelMinDcMpptVoltage", "EditMinDcMpptVoltage", "MPPT動作電圧範囲(最小)(V)",
         &Tinv::MpptVoltageMin, 2},
        {"LabelMaxDcMpptVoltage", "EditMaxDcMpptVoltage", "MPPT動作電圧範囲(最大)(V)",
         &Tinv::MpptVoltageMax, 2},
        {"", "INV_Kido_V_edt", "", &Tinv::StartVoltage, 2},
        {"", "INV_Kido_I_edt", "", &Tinv::StartCurrent, 2},
        {"", "INV_Tesi_V_edt", "", &Tinv::StopVoltage, 2},
        {"", "INV_Tesi_I_edt", "", &Tinv::StopCurrent, 2},
    };
    return fields;
}

// The target is read already in the initialiser list and again at each show and on OK, so it must
// not be null and must outlive the dialog.
TINVForm::TINVForm(QWidget* owner, bool photonInUse, Tinv* target, const TEquipmentFolders& folders)
    : QDialog(owner), target_(target), work_(target->Efficiency, target->NominalAcVoltage) {
    setObjectName("INVForm");
    setWindowTitle(QString::fromUtf8("パワーコンディショナー詳細設定"));
    ApplyUiFont(this);
    BuildControls();
    BuildStageControls();
    Translation::Translate("TINVForm", this);
    if (photonInUse) {
        Tinv_DataBase user;
        user.Load(folders);
        table_.LoadPhoton(folders);
        table_.AppendMissing(user);
    } else {
        table_.Load(folders);
    }
    FillInputTypes();
    // The representative efficiency is derived from the table, not entered.
    findChild<QLabel*>("Lbl_Inv_CE")->hide();
    auto* ce = findChild<QLineEdit*>("Edit_Inv_CE");
    ce->hide();
    ce->setEnabled(false);
    setFixedSize(size());
}

void TINVForm::BuildControls() {
    resize(800, 470);
    radioGroup_ = new TRadioGroup(this);
    radioGroup_->setObjectName("RadioGroup");
    radioGroup_->SetItems(
        {QString::fromUtf8("パワーコンディショナーを選択"), QString::fromUtf8("条件値を入力 ")});
    radioGroup_->setGeometry(kLabelLeft, 8, 290, 64);
    radioGroup_->OnClick = [this] { RadioGroupClick(); };

    DialogControls::MakeFittedLabel(this, "Lbl_Manufacturer", "メーカー名", kLabelLeft, 84);
    makerCombo_ = new QComboBox(this);
    makerCombo_->setObjectName("CB_Manufacturer");
    makerCombo_->setEditable(true);
    makerCombo_->setInsertPolicy(QComboBox::NoInsert);
    makerCombo_->setGeometry(100, 80, 200, 22);
    new TCompletionSwitch(makerCombo_);
    DialogControls::MakeFittedLabel(this, "Lbl_Type", "型番", kLabelLeft, 112);
    modelCombo_ = new QComboBox(this);
    modelCombo_->setObjectName("CB_Type");
    modelCombo_->setEditable(true);
    modelCombo_->setInsertPolicy(QComboBox::NoInsert);
    modelCombo_->setGeometry(100, 108, 200, 22);
    new TCompletionSwitch(modelCombo_);
    // The text signal fires for typing as well as for picking from the list, so the models follow
    // each keystroke. FillModels sets filling_ itself, which keeps the model handler quiet during
    // the refill.
    connect(makerCombo_, &QComboBox::currentTextChanged, this, [this] {
        if (!filling_)
            FillModels();
    });
    connect(modelCombo_, &QComboBox::currentTextChanged, this, [this] {
        if (filling_)
            return;
        // The typed names are stored after the table lookup. A pair found in the table brings its
        // whole record; for an unknown pair work_ keeps its numbers and only takes the new names.
        ApplySelectedModel();
        ShowValues();
        work_.Maker = makerCombo_->currentText().toStdString();
        work_.Model = modelCombo_->currentText().toStdString();
    });

    const auto& fields = Fields();
    int top = 144;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const TField& field = fields[f];
        QLineEdit* edit = nullptr;
        const double hi = kMaxValue;
        // Captures the index and not the edit, which does not exist yet: it is created below with
        // this handler as an argument and reaches fieldEdits_ only afterwards.
        auto exit = [this, f] {
            const TField& d = Fields()[f];
            EditExit(fieldEdits_[f], work_.*(d.field), d.decimals);
        };
        if (f < 9) {
            DialogControls::MakeFittedLabel(this, field.labelName, field.caption, kLabelLeft,
                                            top + 3);
            edit = ElectricalUi::NewNumberEdit(this, field.editName, kEditLeft, top, kEditWidth, 21,
                                               0.0, hi, &focusWatch_, exit);
            // The constructor hides row 4, so the next field takes the same place: fields 4 and 5
            // both get top = 144 + 4 * 26 = 248, and no gap shows.
            if (f != 4) {
                top += kRowPitch;
            }
        } else {
            // Position 0, 0 is provisional; these edits are placed once their group box exists.
            edit = ElectricalUi::NewNumberEdit(this, field.editName, 0, 0, 70, 21, 0.0, hi,
                                               &focusWatch_, exit);
        }
        fieldEdits_.push_back(edit);
    }
    DialogControls::MakeFittedLabel(this, "Lbl_InputType", "入力方式", kLabelLeft, top + 3);
    inputTypeCombo_ = new QComboBox(this);
    inputTypeCombo_->setObjectName("ComboBoxInputType");
    inputTypeCombo_->setGeometry(kEditLeft - 60, top, 140, 22);
    connect(inputTypeCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Every index other than 1, including the -1 of an empty box, is stored as 0.
        if (!filling_)
            work_.InputType = index == 1 ? 1 : 0;
    });

    auto* group = new QGroupBox(QString::fromUtf8("運転開始・停止条件"), this);
    group->setObjectName("GBox_StartStop");
    group->setGeometry(318, 322, 470, 108);
    DialogControls::MakeFittedLabel(group, "Lbl_Kido", "【起動条件】", 10, 24);
    DialogControls::MakeFittedLabel(group, "Lbl_Tesi", "【停止条件】", 10, 54);
    const char* rows[2][4] = {{"Lbl_Kido_V", "Lbl_Kido_V_unit", "Lbl_Kido_I", "Lbl_Kido_I_unit"},
                              {"Lbl_Tesi_V", "Lbl_Tesi_V_unit", "Lbl_Tesi_I", "Lbl_Tesi_I_unit"}};
    for (int r = 0; r < 2; ++r) {
        const int y = 20 + 30 * r;
        DialogControls::MakeFittedLabel(group, rows[r][0], "PV電圧", 100, y + 4);
        // Row 0 takes fields 9 and 10 (start voltage and current), row 1 takes 11 and 12 (stop
        // voltage and current). setParent hides a widget, hence the show() after placing it.
        fieldEdits_[9 + 2 * r]->setParent(group);
        fieldEdits_[9 + 2 * r]->setGeometry(150, y, 70, 21);
        fieldEdits_[9 + 2 * r]->show();
        DialogControls::MakeFittedLabel(group, rows[r][1], r == 0 ? "V 以上" : "V 以下", 224,
                                        y + 4);
        DialogControls::MakeFittedLabel(group, rows[r][2], "PV電流", 285, y + 4);
        fieldEdits_[10 + 2 * r]->setParent(group);
        fieldEdits_[10 + 2 * r]->setGeometry(335, y, 70, 21);
        fieldEdits_[10 + 2 * r]->show();
        DialogControls::MakeFittedLabel(group, rows[r][3], r == 0 ? "A 以上" : "A 以下", 409,
                                        y + 4);
    }
    DialogControls::MakeFittedLabel(group, "Lbl_StartStopNote", "（停止条件≦起動条件）", 100, 84);

    okButton_ = new QPushButton("OK", this);
    okButton_->setObjectName("OKBtn");
    okButton_->setGeometry(620, 438, 80, 26);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    cancel->setObjectName("CancelBtn");
    cancel->setGeometry(708, 438, 80, 26);
    // Without this, Cancel would become the default button on gaining focus, and Enter would
    // trigger it instead of OK.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each row is one power stage: lower limit, caption, upper limit, efficiency. Only the upper limit
// is entered; the same value reappears as the sunken lower-limit text one row down. Bound 0, for
// instance, is edited at y = 36 and repeated at y = 60. The first row starts at the fixed 0.00,
// and the last caption has no upper limit.
void TINVForm::BuildStageControls() {
    stageGroup_ = new QGroupBox(QString::fromUtf8("電力変換効率 (詳細)"), this);
    stageGroup_->setObjectName("GBox_Inv");
    stageGroup_->setGeometry(318, 8, 470, 36 + 24 * 10 + 6);
    DialogControls::MakeFittedLabel(stageGroup_, "Lbl_PvPower", "PV 電力 (kW)", 60, 16);
    DialogControls::MakeFittedLabel(stageGroup_, "Lbl_Efficiency", "PCS効率", 410, 16);
    auto* zero = DialogControls::MakeLabel(stageGroup_, "Lbl_Zero", "0.00", 51, 36, kStageWidth);
    zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zero->resize(kStageWidth, kStageHeight);
    for (int k = 0; k < 10; ++k) {
        const std::string name = "Lbl_Range" + std::to_string(k);
        DialogControls::MakeFittedLabel(stageGroup_, name.c_str(),
                                        k < 9 ? "≦ PV 電力 ＜" : "≦ PV 電力", 130, 36 + 24 * k + 2);
    }
    for (int i = 0; i < kBoundEdits; ++i) {
        auto* text = new QLabel(stageGroup_);
        text->setGeometry(51, 60 + 24 * i, kStageWidth, kStageHeight);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        text->setProperty("tag", i);
        boundTexts_[static_cast<std::size_t>(i)] = text;
        auto* edit = ElectricalUi::NewNumberEdit(
            stageGroup_, nullptr, 269, 36 + 24 * i, kStageWidth, kStageHeight, 0.0, kMaxValue,
            &focusWatch_, [this, i] {
                EditExit(BoundEdit(i), work_.StagePower[static_cast<std::size_t>(i)], 2);
            });
        edit->setProperty("tag", i);
        boundEdits_[static_cast<std::size_t>(i)] = edit;
    }
    for (int j = 0; j < kEfficiencyEdits; ++j) {
        auto* edit = ElectricalUi::NewNumberEdit(
            stageGroup_, nullptr, 399, 36 + 24 * j, kStageWidth, kStageHeight, 0.0, kMaxEfficiency,
            &focusWatch_, [this, j] { EditEfficiencyExit(j); });
        edit->setProperty("tag", j);
        effEdits_[static_cast<std::size_t>(j)] = edit;
    }
    // Row by row: bound edit, then efficiency edit.
    QWidget* previous = nullptr;
    for (int k = 0; k < kEfficiencyEdits; ++k) {
        // A row beyond the last bound has only an efficiency edit; its null entry is skipped in
        // the tab chain.
        QWidget* pair[2] = {k < kBoundEdits ? static_cast<QWidget*>(BoundEdit(k)) : nullptr,
                            EfficiencyEdit(k)};
        for (QWidget* w : pair) {
            if (w == nullptr)
                continue;
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
}

void TINVForm::FillInputTypes() {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // Adding the first item to an empty box selects it, and unmuted that signal would set
    // work_.InputType to 0.
    filling_ = true;
    inputTypeCombo_->clear();
    inputTypeCombo_->addItem(QString::fromStdString(ini.PcsInputType.Single));
    inputTypeCombo_->addItem(QString::fromStdString(ini.PcsInputType.Multi));
    filling_ = false;
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < inputTypeCombo_->count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(inputTypeCombo_->itemText(i)));
    }
    inputTypeCombo_->resize(widest + 25 + 20, inputTypeCombo_->height());
}

void TINVForm::showEvent(QShowEvent* event) {
    ShowSelection();
    // Copying after ShowSelection means that anything the selection's handlers may have put into
    // work_ is overwritten by the target's values. ShowValues needs the finished copy, so it comes
    // last.
    CopyTargetToWork();
    ShowValues();
    QDialog::showEvent(event);
}

void TINVForm::ShowSelection() {
    const bool fromDb = target_->FromDatabase;
    radioGroup_->SetItemIndex(fromDb ? 0 : 1);
    makerCombo_->setEnabled(fromDb);
    modelCombo_->setEnabled(fromDb);
    filling_ = true;
    // The maker has to be in place before FillModels, which filters by the maker box's text.
    FillMakers();
    makerCombo_->setCurrentIndex(makerCombo_->findText(QString::fromStdString(target_->Maker)));
    // findText gives -1 for a maker the table does not list; setting the text separately still
    // shows the stored name. The model below is handled the same way.
    makerCombo_->setEditText(QString::fromStdString(target_->Maker));
    FillModels();
    modelCombo_->setCurrentIndex(modelCombo_->findText(QString::fromStdString(target_->Model)));
    modelCombo_->setEditText(QString::fromStdString(target_->Model));
    if (!fromDb) {
        makerCombo_->setCurrentIndex(-1);
        makerCombo_->setEditText({});
        modelCombo_->setCurrentIndex(-1);
        modelCombo_->setEditText({});
    }
    filling_ = false;
}

void TINVForm::CopyTargetToWork() {
    work_ = *target_;
}

void TINVForm::FillMakers() {
    // Restores the previous state instead of plain false: ShowSelection calls this while already
    // filling, and clearing the flag here would unmute the handlers halfway through.
    const bool was = filling_;
    filling_ = true;
    // clear() also empties the edit text, so what the user typed is saved and put back.
    const QString text = makerCombo_->currentText();
    QStringList makers;
    for (const Tinv& r : table_.Inverters) {
        const QString m = QString::fromStdString(r.Maker);
        // A maker appears once however many models it has, and not at all when none of its records
        // is active.
        if (r.Active && !makers.contains(m)) {
            makers << m;
        }
    }
    makers.sort();
    makerCombo_->clear();
    makerCombo_->addItems(makers);
    makerCombo_->setEditText(text);
    filling_ = was;
}

void TINVForm::FillModels() {
    const bool was = filling_;
    filling_ = true;
    const std::string maker = makerCombo_->currentText().toStdString();
    const QString text = modelCombo_->currentText();
    modelCombo_->clear();
    for (const Tinv& r : table_.Inverters) {
        if (r.Active && r.Maker == maker) {
            modelCombo_->addItem(QString::fromStdString(r.Model));
        }
    }
    // When the kept text is not a model of this maker the index becomes -1, yet the text stays in
    // the box.
    modelCombo_->setCurrentIndex(modelCombo_->findText(text));
    modelCombo_->setEditText(text);
    filling_ = was;
}

void TINVForm::ApplySelectedModel() {
    const std::string maker = makerCombo_->currentText().toStdString();
    const std::string model = modelCombo_->currentText().toStdString();
    for (const Tinv& r : table_.Inverters) {
        // The comparison is exact, including case, and the first active match wins. Without a
        // match work_ stays as it is.
        if (r.Active && r.Maker == maker && r.Model == model) {
            // FromDatabase records which radio button is chosen, so the table record must not
            // overwrite it.
            const bool fromDb = work_.FromDatabase;
            work_ = r;
            work_.FromDatabase = fromDb;
            return;
        }
    }
}

void TINVForm::NormalizeWork() {
    InverterInput::NormalizeWork(work_);
}

// Normalises work_ itself, not just the display, so the edits show what is stored. Leaving one
// field can therefore change others.
void TINVForm::ShowValues() {
    NormalizeWork();
    const bool was = filling_;
    filling_ = true;
    const auto& fields = Fields();
    for (std::size_t f = 0; f < fields.size(); ++f) {
        SetTextIfChanged(fieldEdits_[f],
                         FormatSetValue(work_.*(fields[f].field), fields[f].decimals));
    }
    for (int j = 0; j < kEfficiencyEdits; ++j) {
        SetTextIfChanged(EfficiencyEdit(j),
                         FormatSetValue(work_.StageEfficiency[static_cast<std::size_t>(j)], 3));
    }
    for (int i = 0; i < kBoundEdits; ++i) {
        const double bound = work_.StagePower[static_cast<std::size_t>(i)];
        // A negative bound means unset, the -1.0 that EditExit stores for an empty text. Bound i
        // opens row i + 1: with bounds 2.0 and then -1, row 1 is editable while the efficiency and
        // bound of row 2 are disabled.
        const bool set = bound >= 0.0;
        SetTextIfChanged(BoundEdit(i), FormatSetValue(bound, 2));
        BoundText(i)->setText(QString::fromStdString(FormatSetValue(bound, 2)));
        SetStageEnabled(EfficiencyEdit(i + 1), set);
        if (i + 1 < kBoundEdits) {
            SetStageEnabled(BoundEdit(i + 1), set);
        }
    }
    // No bound precedes the first row, so the loop never reaches it and it stays open.
    SetStageEnabled(BoundEdit(0), true);
    SetStageEnabled(EfficiencyEdit(0), true);
    inputTypeCombo_->setCurrentIndex(work_.InputType != 0 ? 1 : 0);
    filling_ = was;
}

// The field reference points into work_. Its new value is parsed from the formatted text, not from
// the raw input, so number and display agree to the given decimals.
void TINVForm::EditExit(QLineEdit* edit, double& field, int decimals) {
    const std::string text = FormatInputNumber(edit->text().toStdString(), field, decimals);
    edit->setText(QString::fromStdString(text));
    field = text.empty() ? -1.0 : ValueOfText(text);
    ShowValues();
}

void TINVForm::EditEfficiencyExit(int j) {
    QLineEdit* edit = EfficiencyEdit(j);
    double& field = work_.StageEfficiency[static_cast<std::size_t>(j)];
    const std::string text = FormatInputNumber(edit->text().toStdString(), field, 3);
    const double value = text.empty() ? -1.0 : ValueOfText(text);
    // A value above the limit is not stored, and ShowValues then puts the old one back in the
    // edit. An empty text becomes -1.0 and passes.
    if (value <= kMaxEfficiency) {
        field = value;
    }
    ShowValues();
}

void TINVForm::RadioGroupClick() {
    if (radioGroup_->ItemIndex() == 1) {
        makerCombo_->setEnabled(false);
        modelCombo_->setEnabled(false);
        // Unmuted, blanking the boxes would write empty names into work_. As it is, work_ keeps
        // maker and model, and the other branch can restore them when the user switches back.
        filling_ = true;
        makerCombo_->setCurrentIndex(-1);
        makerCombo_->setEditText({});
        modelCombo_->setCurrentIndex(-1);
        modelCombo_->setEditText({});
        filling_ = false;
        work_.FromDatabase = false;
    } else {
        makerCombo_->setEnabled(true);
        modelCombo_->setEnabled(true);
        filling_ = true;
        makerCombo_->setEditText(QString::fromStdString(work_.Maker));
        FillModels();
        modelCombo_->setEditText(QString::fromStdString(work_.Model));
        filling_ = false;
        work_.FromDatabase = true;
        // Going back to the table reloads the record when the pair is found, replacing numbers
        // typed in the meantime.
        ApplySelectedModel();
        ShowValues();
    }
}

void TINVForm::OKBtnClick() {
    // The edit being left takes its value first.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        // Pressing Enter triggers the default button without moving the focus, so the edit's exit
        // handler would not have run yet and its last input would be missing from work_.
        DialogControls::RunEditExit(edit);
    }
    okButton_->setFocus();
    // Has to precede the copy, so that the target receives the prepared values. That assignment is
    // the dialog's only write to target_; Cancel leaves it unchanged.
    PrepareForOk(work_);
    *target_ = work_;
    accept();
}
