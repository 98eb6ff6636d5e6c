/*
 * Shows the CAD wizard as a dialog of tabbed pages whose state lives in a TWizardForm. The pages
 * are built at fixed pixel positions, and each named control is entered in widgets_ under the name
 * by which the model knows it. User input goes to the model by that name, and Refresh then copies
 * the model's state back into the controls. The constructor depends on its order: build,
 * translate, fit the texts, create the model and the weather frame, and only then connect the
 * signals. The flag refreshing_ keeps changes made by Refresh from returning to the model as user
 * input.
 */
#include "wizard/ui/cadwizardfrm.h"

#include "core/programstate.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "electrical/ui/stringgridfrm.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "platform/files.h"
#include "weather/ui/framemeteodbselect.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace {

// A picture of the program folder's Images; a null pixmap when it cannot be read.
QPixmap ImagePicture(const std::string& name) {
    const std::string path =
        Platform::Files::NativePath(ProgramFolder() + "\\Images\\" + name + ".bmp");
    QPixmap pixmap;
    // The result of load is not needed: on failure the pixmap stays null, and ShowPicture tests
    // for that.
    pixmap.load(QString::fromStdString(path));
    return pixmap;
}

// Each name is both the file name without its extension and the key in pictures_. A picture the
// model asks for by another name is not shown, so a new roof picture needs an entry here.
constexpr std::array<const char*, 17> kPictures = {
    "inclination",  "direction",   "roof_gable", "roof_hip",   "roof_square", "roof_slope",
    "roof_irimoya", "roof_fusezu", "roof_flat",  "wall",       "ground",      "roof_bil_fusezu",
    "roofline_g",   "roofline_h",  "roofline_s", "roofline_f", "roofline_i"};

// The captions below contain Japanese text, so literals are decoded as UTF-8 explicitly;
// fromLatin1 would garble them and is used for plain object names only.
QString U(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// hooks comes by value because three of its callbacks are set here before it is moved into the
// model. Whatever the caller put into CheckWeather, CommitWeather and EditStrings is replaced.
TCADwizard_frm::TCADwizard_frm(QWidget* owner, int* noonOffset, const TColorSetting*,
                               const Tpv* modules, TCalcCADWizard& wizard, Twatt& watt,
                               TWizardFormHooks hooks)
    : QDialog(owner) {
    setObjectName(QStringLiteral("CADwizard_frm"));
    setWindowTitle(QStringLiteral("CAD Wizard"));
    setModal(true);
    // The size is fixed because the controls have absolute positions and would not follow a
    // resize.
    setFixedSize(578, 552);
    for (const char* name : kPictures) {
        pictures_[name] = ImagePicture(name);
    }
    BuildPages();
    BuildEditActions();
    // The font and the translation come before FitTexts, which measures the final texts. Both need
    // the pages to exist already.
    ApplyUiFont(this);
    Translation::Translate("TCADwizard_frm", this);
    FitTexts();
    // The frame comes after the take-over, on the record's settings; until
    // then the weather choice stands.
    hooks.CheckWeather = [this](bool showMessages) {
        return !meteoFrame || meteoFrame->Validate(showMessages);
    };
    hooks.CommitWeather = [this](Tsetubi& setubi) {
        if (!meteoFrame) {
            return;
        }
        // OKBtnClick makes the frame take over its entries, and Accepted tells whether that
        // succeeded. If not, setubi keeps its former content.
        meteoFrame->OKBtnClick();
        if (meteoFrame->Accepted()) {
            setubi = meteoFrame->Setubi();
        }
    };
    hooks.EditStrings = [this](std::vector<std::vector<int>>& table, int total, int series,
                               int parallel) {
        // The dialog edits a copy, so Cancel leaves the caller's table as it was. The copy is
        // written back only after the dialog was accepted.
        TStringCounts counts = table;
        TIV_string_kosei_frm dialog(this, parallel, series, total, 0, counts);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        table = counts;
        return true;
    };
    // The pages are built with metric units. Without the metric system the length units are
    // blanked and the area units become ft2; units such as kW, W and degrees stay. The names
    // follow the rule of TBuilder::Edit, the edit's name plus \"Unit\".
    if (!GlobalUnitConverter().IsMetric()) {
        for (const char* name : {"mdl_xw_edtUnit",
                                 "mdl_yw_edtUnit",
                                 "Edt_pitch_LRUnit",
                                 "Edt_pitch_UDUnit",
                                 "LabeledEdit_Bil_heightUnit",
                                 "LabeledEdit_parapetUnit",
                                 "ORG_pointX_LblEdtUnit",
                                 "ORG_pointY_LblEdtUnit",
                                 "House_Rof_l_edtUnit",
                                 "House_Rof_w_edtUnit",
                                 "House_WHight_edtUnit",
                                 "FIntervalA_LblEdtUnit",
                                 "FIntervalB_LblEdtUnit",
                                 "FIntervalC_LblEdtUnit",
                                 "PVWidth_LblEdtUnit",
                                 "PVLong_LblEdtUnit",
                                 "PV_h_depth_edtUnit",
                                 "B_kankakuUnit",
                                 "StandZ_LblEdtUnit",
                                 "bil_width_edtUnit",
                                 "bil_depth_edtUnit",
                                 "bil_height_edtUnit",
                                 "StandH_LblEdtUnit"}) {
            if (auto* label = qobject_cast<QLabel*>(Widget(name))) {
                label->clear();
            }
        }
        for (const char* name : {"mdl_area_edtUnit", "Modules_Area_LedtUnit", "Dst_Area_EdtUnit"}) {
            if (auto* label = qobject_cast<QLabel*>(Widget(name))) {
                label->setText(QStringLiteral("ft2"));
            }
        }
    }
    // These two pictures do not depend on the model's state and are set once. Their labels keep
    // the size given in BuildStep5, unlike those that pass through ShowPicture.
    if (auto* picture = qobject_cast<QLabel*>(Widget("Tiltangle_Img"))) {
        picture->setPixmap(pictures_["inclination"]);
    }
    if (auto* picture = qobject_cast<QLabel*>(Widget("Azimuth_Img"))) {
        picture->setPixmap(pictures_["direction"]);
    }
    // The hooks must be complete by now, since they are moved away here. The weather frame below
    // reads wizard.setubi, so it has to be created after the model.
    model_ = std::make_unique<TWizardForm>(wizard, modules, noonOffset, std::move(hooks));
    // The frame translates itself under its own class name.
    meteoFrame = new TMeteoDBSelectFrame(pages_[TWizardForm::Step1], watt, wizard.setubi);
    meteoFrame->move(8, 4);
    // These edits belong to the frame and are not in widgets_, so Connect leaves them alone and
    // neither the key filter nor Refresh touches them.
    for (QLineEdit* edit :
         {meteoFrame->Ido1_edt, meteoFrame->Ido2_edt, meteoFrame->Kdo1_edt, meteoFrame->Kdo2_edt}) {
        SetEditRightAligned(edit);
    }
    // Step 1 is shown again, now with its frame.
    model_->Activate(0);
    if (model_->Control("edt_keisha_sun").visible == false) {
        // Outside the Japanese edition the degree edit takes the slope
        // unit's place and the pictures move up.
        if (QWidget* sun = Widget("edt_keisha_sun"); sun && Widget("edt_keisha_deg")) {
            // The rows of angle_GB are 30 pixels apart: the degree edit goes from y = 58 up to 28,
            // and the pictures follow by the same 30, from 50 to 20.
            Widget("edt_keisha_deg")->move(sun->pos());
        }
        for (const char* name : {"Tiltangle_Img", "Azimuth_Img"}) {
            if (QWidget* w = Widget(name)) {
                w->move(w->x(), w->y() - 30);
            }
        }
        // In the slope rows of the house plan the degree edit takes the place of the other edit.
        // Both are 60 wide, so the degree unit fits where the other unit stood. The lookups are
        // used without a null test and rely on BuildStep4a having built these names.
        for (int tag = 0; tag < 3; ++tag) {
            static constexpr std::array<const char*, 3> deg = {
                "House_Keisha_edt", "House_Keisha1_edt", "House_Keisha2_edt"};
            static constexpr std::array<const char*, 3> sun = {
                "House_Keisha_sun_edt", "House_Keisha1_sun_edt", "House_Keisha2_sun_edt"};
            const std::size_t t = static_cast<std::size_t>(tag);
            Widget(deg[t])->move(Widget(sun[t])->pos());
            QWidget* sunUnit = Widget(std::string(sun[t]) + "Unit");
            Widget(std::string(deg[t]) + "Unit")->move(sunUnit->pos());
            sunUnit->hide();
        }
    }
    // Connected only now, so nothing set while building reaches the model, and the handlers can
    // count on model_ being there. The Refresh that follows brings the controls to the model's
    // state for the first time.
    Connect();
    Refresh();
}

TCADwizard_frm::~TCADwizard_frm() = default;

// Returns null for an unknown name. It uses find because operator[] would add an empty entry to
// the map.
QWidget* TCADwizard_frm::Widget(const std::string& name) const {
    const auto found = widgets_.find(name);
    return found == widgets_.end() ? nullptr : found->second;
}

// ---- building the pages ----

namespace {

// Creates controls and enters them in the form's widget map, which it holds by reference, so a
// builder can be a short-lived local in each Build method. The Qt parent owns the control; the map
// only points to it. Positions are relative to that parent.
struct TBuilder {
    std::map<std::string, QWidget*>& widgets;

    // Object name and map key must be the same: eventFilter and the OK handler use the object name
    // to address the model, while Refresh looks up the map. A name used twice would leave only the
    // later control reachable. The control is returned with its own type so that calls can be
    // chained.
    template <class T> T* Add(T* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        widgets[name] = widget;
        return widget;
    }
    QGroupBox* Group(QWidget* parent, const char* name, const char* title, int x, int y, int w,
                     int h) {
        auto* box = Add(new QGroupBox(U(title), parent), name);
        box->setGeometry(x, y, w, h);
        return box;
    }
    QLabel* Label(QWidget* parent, const char* name, const char* text, int x, int y, int w,
                  int h = 18) {
        auto* label = Add(new QLabel(U(text), parent), name);
        label->setGeometry(x, y, w, h);
        return label;
    }
    // An edit with its caption on the left (or above) and a unit after it.
    TLabeledEdit* Edit(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                       int maxLength = 12, const char* unit = nullptr, bool above = false,
                       bool readOnly = false) {
        auto* edit = Add(new TLabeledEdit(parent), name);
        edit->setGeometry(x, y, w, 22);
        edit->SetLabelPosition(above ? TLabeledEdit::TLabelPosition::Above
                                     : TLabeledEdit::TLabelPosition::Left);
        edit->SetLabelCaption(U(caption));
        edit->setAlignment(Qt::AlignRight);
        // A maxLength of 0 or less leaves Qt's own limit in place.
        if (maxLength > 0) {
            edit->setMaxLength(maxLength);
        }
        edit->setReadOnly(readOnly);
        // Without an input method the characters arrive as single key presses, which eventFilter
        // can check.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        if (unit) {
            // The unit becomes a control of its own under the edit's name plus \"Unit\", so that
            // FitTexts can move it along with the edit and the constructor can change or blank it.
            const std::string unitName = std::string(name) + "Unit";
            auto* label = new QLabel(U(unit), parent);
            label->setObjectName(QString::fromStdString(unitName));
            widgets[unitName] = label;
            label->setGeometry(x + w + 4, y + 2, 40, 18);
        }
        return edit;
    }
    QPushButton* Button(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
        auto* button = Add(new QPushButton(U(text), parent), name);
        button->setGeometry(x, y, w, 25);
        // In a dialog Qt makes push buttons auto-default, and Enter in an edit would then press
        // one of them.
        button->setAutoDefault(false);
        return button;
    }
    QCheckBox* Check(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
        auto* box = Add(new QCheckBox(U(text), parent), name);
        box->setGeometry(x, y, w, 20);
        return box;
    }
    QRadioButton* Radio(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
        auto* radio = Add(new QRadioButton(U(text), parent), name);
        radio->setGeometry(x, y, w, 20);
        // Which radio button is on is decided by the model, and Refresh sets each one separately.
        // With Qt's exclusivity, switching off the one that is on would be refused, and all radio
        // buttons under the same parent would form one group.
        radio->setAutoExclusive(false);
        return radio;
    }
    // The order of the items matters, because the model gets and sets the choice as an item index
    // counted from 0.
    TRadioGroup* Radios(QWidget* parent, const char* name, const char* title,
                        std::initializer_list<const char*> items, int x, int y, int w, int h,
                        int columns = 1) {
        auto* group = Add(new TRadioGroup(parent), name);
        group->setTitle(U(title));
        QStringList texts;
        for (const char* item : items) {
            texts << U(item);
        }
        group->SetItems(texts);
        group->SetColumns(columns);
        group->setGeometry(x, y, w, h);
        return group;
    }
    QFrame* Frame(QWidget* parent, const char* name, int x, int y, int w, int h) {
        auto* frame = Add(new QFrame(parent), name);
        frame->setGeometry(x, y, w, h);
        return frame;
    }
};

} // namespace

// Creates the tab pages and the button bar. Step 1 gets no controls here; the constructor puts the
// weather frame on it once the model exists.
void TCADwizard_frm::BuildPages() {
    CSM_PageControl = new QTabWidget(this);
    CSM_PageControl->setObjectName(QStringLiteral("CSM_PageControl"));
    CSM_PageControl->setGeometry(8, 8, 562, 492);
    // In the order of TWizardForm's page values, because pages_ is filled by position here and
    // read by those values below and in ArrangePages.
    static constexpr std::array<const char*, TWizardForm::kPageCount> names = {
        "Step1_TS", "Step2_TS", "Step3_TS", "Step4_a_TS", "Step4_b_TS", "Step5_TS"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        pages_[i] = new QWidget();
        pages_[i]->setObjectName(QString::fromLatin1(names[i]));
        widgets_[names[i]] = pages_[i];
        // On the page control from the start, so that translation reaches them.
        CSM_PageControl->addTab(pages_[i], QString::fromLatin1(names[i]).left(5));
    }
    BuildStep2(pages_[TWizardForm::Step2]);
    BuildStep3(pages_[TWizardForm::Step3]);
    BuildStep4a(pages_[TWizardForm::Step4a]);
    BuildStep4b(pages_[TWizardForm::Step4b]);
    BuildStep5(pages_[TWizardForm::Step5]);

    TBuilder b{widgets_};
    // The bar hangs on the dialog itself, below the tabs that end at y = 500, so the buttons stay
    // in sight on each page. They are in widgets_ too, which is why Connect has to skip them in
    // its general loop.
    QFrame* panel = b.Frame(this, "Btn_Pnl", 8, 504, 562, 40);
    Back_Btn = b.Button(panel, "Back_Btn", "<<　Back", 170, 8, 90);
    Next_Btn = b.Button(panel, "Next_Btn", "Next　>>", 264, 8, 90);
    OK_Btn = b.Button(panel, "OK_Btn", "OK", 370, 8, 86);
    Cancel_Btn = b.Button(panel, "Cancel_Btn", "Cancel", 462, 8, 86);
}

void TCADwizard_frm::BuildEditActions() {
    // changes marks the actions that alter the text, which must not run on a read-only edit;
    // copying and selecting are allowed there. act is a plain function pointer, so the lambdas
    // passed in cannot capture anything.
    auto make = [this](const char* name, const char* text, QKeySequence key, bool changes,
                       void (*act)(QLineEdit*)) {
        auto* action = new QAction(U(text), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A focused edit takes these keys itself; the action serves where the
        // keys do not reach it (a menu, a script).
        connect(action, &QAction::triggered, this, [this, act, changes] {
            // Anything but a line edit in focus gives null here, and the action does nothing.
            auto* edit = qobject_cast<QLineEdit*>(focusWidget());
            // QLineEdit's own cut, paste, undo and delete pass a read-only edit by.
            if (edit && edit->isEnabled() && !(changes && edit->isReadOnly())) {
                act(edit);
            }
        });
        addAction(action);
        return action;
    };
    EditCut = make("EditCut", "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X), true,
                   [](QLineEdit* e) { e->cut(); });
    EditCopy = make("EditCopy", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), false,
                    [](QLineEdit* e) { e->copy(); });
    EditPaste = make("EditPaste", "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V), true,
                     [](QLineEdit* e) { e->paste(); });
    EditSelectAll = make("EditSelectAll", "すべてを選択(&A)", QKeySequence(Qt::CTRL | Qt::Key_A), false,
                         [](QLineEdit* e) { e->selectAll(); });
    EditUndo = make("EditUndo", "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z), true,
                    [](QLineEdit* e) { e->undo(); });
    EditDelete = make("EditDelete", "削除(&D)", QKeySequence(Qt::Key_Delete), true,
                      [](QLineEdit* e) { e->del(); });
}

// Builds the page for choosing the module, its orientation and pitch, and for estimating the
// number of modules. The two combo boxes start empty; Refresh fills them from the model's lists.
void TCADwizard_frm::BuildStep2(QWidget* p) {
    TBuilder b{widgets_};
    QGroupBox* module = b.Group(p, "Module_GB", "使用する太陽電池を選んでください", 8, 4, 538, 84);
    b.Label(module, "Maker_Lbl", "【メーカー名】", 12, 24, 140);
    b.Add(new QComboBox(module), "Manufacturer_Cmb")->setGeometry(156, 22, 370, 24);
    b.Label(module, "Model_Lbl", "【モジュール型式】", 12, 54, 140);
    b.Add(new QComboBox(module), "Products_Cmb")->setGeometry(156, 52, 370, 24);

    b.Radios(p, "Panel_hoko_rbtn", "【設置方向】", {"横置き", "縦置き"}, 8, 94, 150, 76);
    QGroupBox* pitch = b.Group(p, "Pitch_GB", "モジュールピッチ", 166, 94, 170, 76);
    b.Edit(pitch, "Edt_pitch_LR", "左右", 52, 20, 70, 12, "mm");
    b.Edit(pitch, "Edt_pitch_UD", "上下", 52, 46, 70, 12, "mm");

    QGroupBox* info = b.Group(p, "Info_GB", "モジュール情報", 344, 94, 202, 150);
    // Disabling the group disables all fields in it. As long as the group is disabled, enabling a
    // single field in Refresh does not make it editable.
    info->setEnabled(false);
    b.Edit(info, "mdl_Pmax_edt", "定格容量", 84, 20, 70, 12, "W");
    b.Edit(info, "mdl_area_edt", "面積", 84, 46, 70, 12, "㎡");
    b.Label(info, "Size_Lbl", "モジュール寸法", 10, 72, 180);
    b.Edit(info, "mdl_xw_edt", "左右", 84, 92, 70, 12, "m");
    b.Edit(info, "mdl_yw_edt", "上下", 84, 118, 70, 12, "m");

    QGroupBox* estimate =
        b.Group(p, "Estimate_GB", "太陽電池モジュール枚数の概算", 8, 250, 538, 200);
    b.Radio(estimate, "Dst_Area_RB", "面積で計算", 12, 26, 130);
    b.Edit(estimate, "Dst_Area_Edt", "", 150, 24, 90, 12, "㎡");
    b.Radio(estimate, "Dst_kW_RB", "容量で計算", 12, 56, 130);
    b.Edit(estimate, "Dst_kW_Edt", "", 150, 54, 90, 12, "kW");
    b.Button(estimate, "Est_maisu_Btn", "計算", 300, 38, 80);
    auto* count = b.Add(new QSpinBox(estimate), "s1_Modules_CSedt");
    count->setGeometry(392, 40, 90, 24);
    // Qt cuts a value outside this range to the nearest limit, also when Refresh sets it from the
    // model.
    count->setRange(0, 160000);
    count->setAlignment(Qt::AlignRight);
    b.Label(estimate, "s1_Modules_Lbl", "枚", 488, 43, 40);
    QFrame* result = b.Frame(estimate, "Estimate_Pnl", 150, 96, 376, 92);
    result->setEnabled(false);
    b.Label(result, "ActualCapacity_lbl", "Actual Capacity", 0, 4, 300);
    b.Edit(result, "Modules_Unit_Ledt", "", 0, 28, 90, 12, "kW");
    b.Edit(result, "Modules_Area_Ledt", "", 0, 58, 90, 12, "㎡");
}

// Offers the ten mounting kinds as radio buttons. The position in captions is the mounting kind
// and must match the order of kWizardMountRadios.
void TCADwizard_frm::BuildStep3(QWidget* p) {
    TBuilder b{widgets_};
    b.Label(p, "line2_1_Lbl", "Select the building in which a solar module is installed", 12, 12,
            530);
    static constexpr std::array<const char*, 10> captions = {
        "Gabled roof",    "Hip roof",  "Rectangular roof", "Shed roof",    "入母屋",
        "伏図入力(家屋)", "Flat roof", "Facade",           "Ground based", "伏図入力(陸屋根)"};
    // Kinds 0 to 5 go into the left column and 6 to 9 into the right. Kind 7, for example, is in
    // column 1 and row 1, at x = 40 + 260 = 300 and y = 48 + 34 = 82.
    for (int k = 0; k < 10; ++k) {
        const int column = k < 6 ? 0 : 1;
        const int row = k < 6 ? k : k - 6;
        b.Radio(p, kWizardMountRadios[static_cast<std::size_t>(k)],
                captions[static_cast<std::size_t>(k)], 40 + column * 260, 48 + row * 34, 240);
    }
}

// Builds the input areas for the different mounting kinds on top of each other: the roof sides,
// both plan groups and the stand fields all begin at (96, 4). Refresh sets the visibility of each
// from the model, so only the fitting area should be visible at a time. The results below y = 300
// lie outside this stack.
void TCADwizard_frm::BuildStep4a(QWidget* p) {
    TBuilder b{widgets_};
    b.Add(new QLabel(p), "Premises_Img")->setGeometry(8, 8, 80, 60);

    // Roof sides (kinds 0-4).
    QFrame* house = b.Frame(p, "house_Modules_Pnl", 96, 4, 450, 290);
    b.Label(house, "Sides_Lbl", "設置する太陽電池のモジュール枚数を設定してください", 0, 0, 450);
    b.Radios(house, "cal_frm_RB", "枚数指定方法", {"縦枚数で指定", "合計枚数で指定"}, 0, 22, 220,
             48, 2);
    static constexpr std::array<const char*, 4> panels = {"Pnl_S", "Pnl_N", "Pnl_E", "Pnl_W"};
    for (std::size_t s = 0; s < 4; ++s) {
        // One row per side, 52 pixels apart: 78, 130, 182 and 234. The last ends at 284, inside
        // the 290 of the frame. The edits sit at y = 20 to leave room for the captions above them.
        QFrame* side = b.Frame(house, panels[s], 0, 78 + static_cast<int>(s) * 52, 350, 50);
        b.Check(side, kWizardSideChecks[s], std::to_string(s + 1).c_str(), 0, 22, 36);
        b.Edit(side, kWizardSideEdits[s][0], "horizontal", 44, 20, 70, 4, nullptr, true);
        b.Edit(side, kWizardSideEdits[s][1], "vertical", 140, 20, 70, 3, nullptr, true);
        b.Edit(side, kWizardSideEdits[s][2], "sum", 236, 20, 70, 4, nullptr, true);
    }
    QFrame* picture = b.Frame(house, "Panel4", 356, 78, 94, 200);
    b.Add(new QLabel(picture), "roof_Img")->setGeometry(4, 0, 84, 52);
    static constexpr std::array<const char*, 4> labels = {"Lbl_S", "Lbl_N", "Lbl_E", "Lbl_W"};
    static constexpr std::array<const char*, 4> marks = {"[1]", "[2]", "[3]", "[4]"};
    // Puts the marks in two columns and two rows under the picture. Mark [4] has s = 3 and lands
    // at x = 4 + 44 = 48, y = 60 + 22 = 82. The numbers match the check boxes 1 to 4 on the left.
    for (std::size_t s = 0; s < 4; ++s) {
        b.Label(picture, labels[s], marks[s], 4 + static_cast<int>(s % 2) * 44,
                60 + static_cast<int>(s / 2) * 22, 40);
    }

    // The house drawn as a roof plan (kind 5).
    QGroupBox* plan = b.Group(p, "Fusezu_Pnl", "伏図家屋情報", 96, 4, 450, 290);
    b.Edit(plan, "House_WHight_edt", "【軒高】", 150, 24, 80, 12, "m");
    b.Edit(plan, "House_Rof_w_edt", "【軒出1(平)】", 150, 52, 80, 12, "m");
    b.Edit(plan, "House_Rof_l_edt", "【軒出2(妻)】", 150, 80, 80, 12, "m");
    static constexpr std::array<const char*, 3> tilts = {"【傾斜角】", "【左傾斜角】",
                                                         "【右傾斜角】"};
    static constexpr std::array<const char*, 3> degs = {"House_Keisha_edt", "House_Keisha1_edt",
                                                        "House_Keisha2_edt"};
    static constexpr std::array<const char*, 3> suns = {
        "House_Keisha_sun_edt", "House_Keisha1_sun_edt", "House_Keisha2_sun_edt"};
    static constexpr std::array<const char*, 3> sunLabels = {"Lbl_sun0", "Lbl_sun1", "Lbl_sun2"};
    for (std::size_t t = 0; t < 3; ++t) {
        const int y = 120 + static_cast<int>(t) * 28;
        // The row has two edits for one slope, so its caption is a separate label and both edits
        // get an empty one, which FitTexts skips. The temporary string lives until the call ends,
        // and Label copies the text and the name.
        b.Label(plan, (std::string("Lbl_tilt") + std::to_string(t)).c_str(), tilts[t], 10, y + 2,
                130);
        b.Edit(plan, suns[t], "", 150, y, 60, 12, "寸   ");
        b.Label(plan, sunLabels[t], "寸勾配", 230, y + 2, 60);
        b.Edit(plan, degs[t], "", 300, y, 60, 12, "°");
    }
    b.Button(plan, "Fusezu_btn", "伏図入力", 150, 214, 110);

    // The building drawn as a flat-roof plan (kind 9).
    QGroupBox* building = b.Group(p, "Fusezu_Bil_Pnl", "伏図ビル情報", 96, 4, 450, 290);
    b.Edit(building, "LabeledEdit_Bil_height", "【ビル高さ】", 170, 28, 80, 12, "m");
    b.Check(building, "Bill_parapet_chk", "パラペット設置", 20, 60, 200);
    b.Edit(building, "LabeledEdit_parapet", "【パラペット高さ】", 170, 88, 80, 12, "m");
    b.Button(building, "Fusezu_Bil_btn", "伏図入力", 170, 130, 110);

    // Stand fields (kinds 6-8).
    QGroupBox* stands = b.Group(p, "bldg_Stand_GB", "アレイ数", 96, 4, 450, 130);
    b.Label(stands, "Stand_Lbl", "太陽電池のアレイ数を設定してください", 12, 22, 420);
    b.Edit(stands, "StandW_LblEdt", "横台数", 100, 48, 70, 4);
    b.Edit(stands, "StandL_LblEdt", "縦台数", 100, 76, 70, 4);
    b.Frame(stands, "StandT_Pnl", 260, 48, 180, 26)->setEnabled(false);
    // The frame is fetched from the map, so it has to be built before the edit. Otherwise
    // operator[] would yield a null parent and the edit would not be on the page.
    b.Edit(static_cast<QWidget*>(widgets_["StandT_Pnl"]), "StandT_LblEdt", "合計台数", 90, 2, 70, 8,
           nullptr, false, true);
    QGroupBox* arrays =
        b.Group(p, "bldg_Modules_GB", "アレイ１枚のモジュール枚数", 96, 140, 450, 130);
    b.Label(arrays, "Modules_Lbl", "アレイ1枚のモジュール枚数を設定してください", 12, 22, 420);
    b.Edit(arrays, "ModulesW_LblEdt", "横枚数", 100, 48, 70, 4);
    b.Edit(arrays, "ModulesL_LblEdt", "縦枚数", 100, 76, 70, 4);
    b.Frame(arrays, "ModulesT_Pnl", 260, 48, 180, 26)->setEnabled(false);
    b.Edit(static_cast<QWidget*>(widgets_["ModulesT_Pnl"]), "ModulesT_LblEdt", "合計枚数", 90, 2,
           70, 8, nullptr, false, true);

    // Results.
    QFrame* recalc = b.Frame(p, "Panel_recalc", 96, 300, 450, 70);
    recalc->setEnabled(false);
    b.Edit(recalc, "total_LblEdt", "inclusive sum", 130, 8, 90, 8, nullptr, false, true);
    b.Edit(recalc, "Calc_IC_Lbl", "Capacity(kW)", 130, 38, 90, 12, nullptr, false, true);
    QGroupBox* step2 = b.Group(p, "Step2_GB", "Step2での概算", 96, 372, 450, 84);
    step2->setEnabled(false);
    b.Edit(step2, "s2_Modules_LblEdt", "Number of modules", 180, 22, 90, 8, nullptr, false, true);
    b.Edit(step2, "s2_IC_lbl", "System Capacity [kW]", 180, 50, 90, 12, nullptr, false, true);
}

// Builds the page for the distances between the arrays, the support and parapet heights and the
// building size.
void TCADwizard_frm::BuildStep4b(QWidget* p) {
    TBuilder b{widgets_};
    QGroupBox* spacing = b.Group(p, "Interval_GB", "アレイ設置間隔", 8, 4, 538, 176);
    b.Edit(spacing, "FIntervalA_LblEdt", "A", 40, 24, 80, 12, "m");
    b.Edit(spacing, "FIntervalB_LblEdt", "B", 40, 52, 80, 12, "m");
    b.Edit(spacing, "FIntervalC_LblEdt", "C", 40, 80, 80, 12, "m");
    b.Label(spacing, "Jikan_Lbl", "南中時刻との差", 12, 114, 130);
    auto* hours = b.Add(new QSpinBox(spacing), "B_jikan");
    hours->setGeometry(146, 112, 56, 24);
    hours->setRange(0, 12);
    b.Label(spacing, "Jikan_Unit_Lbl", "時間", 208, 114, 50);
    b.Edit(spacing, "B_kankaku", "参考間隔 *B", 146, 142, 90, 12, "m", false, true);
    QGroupBox* size = b.Group(spacing, "ArraySize_GB", "アレイ1枚の大きさ", 270, 16, 258, 150);
    size->setEnabled(false);
    b.Edit(size, "PVWidth_LblEdt", "横の長さ", 120, 22, 80, 12, "m");
    b.Edit(size, "PVLong_LblEdt", "縦の長さ", 120, 50, 80, 12, "m");
    b.Edit(size, "PV_h_depth_edt", "水平方向奥行き", 120, 78, 80, 12, "m");
    // Starts without text and stays so until the model supplies one, because Refresh writes a
    // label only when the model's text is not empty.
    b.Label(size, "PV_angle_lbl", "", 10, 110, 240);

    QGroupBox* other = b.Group(p, "Other_GB", "その他入力項目", 8, 186, 538, 270);
    b.Label(other, "line3_2_Lbl", "Support structure height", 12, 26, 240);
    b.Edit(other, "StandZ_LblEdt", "Z", 290, 24, 80, 12, "m");
    b.Label(other, "line3_1_Lbl", "ビルのパラペットの高さ", 12, 56, 240);
    b.Edit(other, "StandH_LblEdt", "H", 290, 54, 80, 12, "m");
    b.Radio(other, "bil_size_auto_btn", "ビル寸法自動設定", 12, 92, 240);
    b.Radio(other, "bil_size_manu_btn", "ビル寸法入力", 12, 118, 240);
    QGroupBox* building = b.Group(other, "bil_size_pnl", "ビル寸法", 260, 86, 268, 120);
    b.Edit(building, "bil_width_edt", "幅", 110, 22, 80, 12, "m");
    b.Edit(building, "bil_depth_edt", "奥行き", 110, 50, 80, 12, "m");
    b.Edit(building, "bil_height_edt", "高さ", 110, 78, 80, 12, "m");
}

// Builds the last page: ground and reference point, slope and azimuth, and the electrical circuit.
void TCADwizard_frm::BuildStep5(QWidget* p) {
    TBuilder b{widgets_};
    QFrame* ground = b.Frame(p, "Ground_Pnl", 8, 4, 538, 26);
    b.Check(ground, "DrowGround_CB", "敷地を描画する", 4, 3, 300);
    QFrame* origin = b.Frame(p, "ORG_Pnl", 8, 32, 538, 56);
    b.Label(origin, "line4_2_Lbl", "設置基準位置座標を入力してください", 4, 2, 530);
    b.Label(origin, "ORG_pointX", "X", 20, 28, 20);
    b.Edit(origin, "ORG_pointX_LblEdt", "", 44, 26, 100, 12, "m");
    b.Label(origin, "ORG_pointY", "Y", 220, 28, 20);
    b.Edit(origin, "ORG_pointY_LblEdt", "", 244, 26, 100, 12, "m");

    QGroupBox* angle =
        b.Group(p, "angle_GB", "太陽電池(屋根)の傾斜角・方位角を入力してください", 8, 92, 538, 190);
    // The slope can be entered in either of two units, one edit each. When the model hides this
    // one, the constructor moves the degree edit into its place, so both need to stay in the same
    // group.
    b.Edit(angle, "edt_keisha_sun", "【傾斜角】寸勾配(寸)", 170, 28, 80, 10);
    b.Edit(angle, "edt_keisha_deg", "α(°)", 170, 58, 80, 10);
    b.Edit(angle, "Azimuth_LblEdt", "【方位角】β(°)", 170, 88, 80, 10);
    b.Add(new QLabel(angle), "Tiltangle_Img")->setGeometry(270, 50, 120, 100);
    b.Add(new QLabel(angle), "Azimuth_Img")->setGeometry(400, 50, 120, 100);

    QGroupBox* circuit = b.Group(p, "Connect_GB", "電気回路構成を設定する", 8, 288, 538, 150);
    b.Edit(circuit, "Inv_su_LblEdt", "インバータ台数", 130, 26, 80, 10);
    b.Edit(circuit, "Parallel_LblEdt", "(最大)並列数", 130, 56, 80, 10);
    b.Edit(circuit, "Serial_LblEdt", "(最大)直列数", 130, 86, 80, 10);
    b.Button(circuit, "String_kosei_btn", "詳細設定", 130, 120, 100);
    b.Radios(circuit, "Hoko_RG", "結線方向", {"左右", "上下"}, 260, 22, 130, 70);
    QFrame* total = b.Frame(circuit, "Panel3", 260, 100, 268, 30);
    total->setEnabled(false);
    b.Edit(total, "wiring_total_LblEdt", "モジュール総数", 130, 4, 80, 10, nullptr, false, true);
    // Why OK is greyed: the stands' rows laid into each other by the tilt.
    QLabel* fault = b.Label(p, "Step5Fault_Lbl", "", 8, 440, 538, 30);
    fault->setWordWrap(true);
    fault->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = fault->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    fault->setPalette(palette);
    fault->hide();
}

// The controls are placed by pixels; after translation they take the room
// their texts need: a caption left of its edit or spin box moves it (and its
// unit) right, the count-mode group widens to its buttons, and each slope row
// follows the text of its unit.
void TCADwizard_frm::FitTexts() {
    constexpr int kMargin = 4;
    // Covers the edits on all pages, not only the current one, since each page already hangs on
    // the tab control. Captions above the edit and empty ones need no room on the left.
    for (TLabeledEdit* edit : findChildren<TLabeledEdit*>()) {
        if (edit->LabelPosition() != TLabeledEdit::TLabelPosition::Left ||
            edit->EditLabel()->text().isEmpty()) {
            continue;
        }
        // A caption wider than the room to the left of its edit begins at a negative x. At x = -20
        // the shortfall is 4 - (-20) = 24, and edit and unit both move 24 pixels to the right.
        // With x = 4 or more nothing moves.
        const int shortfall = kMargin - edit->EditLabel()->x();
        if (shortfall <= 0) {
            continue;
        }
        edit->move(edit->x() + shortfall, edit->y());
        if (QWidget* unit = Widget(edit->objectName().toStdString() + "Unit")) {
            unit->move(unit->x() + shortfall, unit->y());
        }
    }
    if (QWidget* caption = Widget("Jikan_Lbl")) {
        // Worked out once before the loop, so that the spin box and its unit move by the same
        // amount. A caption 150 wide gives 12 + 150 + 4 - 146 = 20.
        const int shortfall =
            caption->x() + caption->sizeHint().width() + kMargin - Widget("B_jikan")->x();
        for (const char* name : {"B_jikan", "Jikan_Unit_Lbl"}) {
            if (QWidget* w = Widget(name); w && shortfall > 0) {
                w->move(w->x() + shortfall, w->y());
            }
        }
    }
    if (QWidget* group = Widget("cal_frm_RB")) {
        // Takes the larger of the two widths, so the group can grow but does not shrink when the
        // texts are short.
        group->resize(std::max(group->width(), group->sizeHint().width()), group->height());
    }
    static constexpr std::array<const char*, 3> suns = {
        "House_Keisha_sun_edt", "House_Keisha1_sun_edt", "House_Keisha2_sun_edt"};
    static constexpr std::array<const char*, 3> degs = {"House_Keisha_edt", "House_Keisha1_edt",
                                                        "House_Keisha2_edt"};
    static constexpr std::array<const char*, 3> sunLabels = {"Lbl_sun0", "Lbl_sun1", "Lbl_sun2"};
    for (std::size_t t = 0; t < suns.size(); ++t) {
        auto* unit = qobject_cast<QLabel*>(Widget(std::string(suns[t]) + "Unit"));
        auto* label = qobject_cast<QLabel*>(Widget(sunLabels[t]));
        QWidget* deg = Widget(degs[t]);
        QWidget* degUnit = Widget(std::string(degs[t]) + "Unit");
        // Works from left to right, because each position builds on the one before. A unit 40 wide
        // at x = 214 puts the label at max(230, 258) = 258. A label 60 wide then puts the degree
        // edit at max(300, 258 + 60 + 8) = 326, and its unit at 326 + 60 + 4 = 390.
        unit->resize(std::max(unit->width(), unit->sizeHint().width()), unit->height());
        label->setGeometry(std::max(label->x(), unit->x() + unit->width() + kMargin), label->y(),
                           std::max(label->width(), label->sizeHint().width()), label->height());
        deg->move(std::max(deg->x(), label->x() + label->width() + 2 * kMargin), deg->y());
        degUnit->move(deg->x() + deg->width() + kMargin, degUnit->y());
    }
}

// ---- showing the model ----

void TCADwizard_frm::ShowPicture(const std::string& name, const std::string& picture) {
    auto* label = qobject_cast<QLabel*>(Widget(name));
    if (!label) {
        return;
    }
    // With an unknown name or an unreadable file the label keeps the picture it has.
    const auto found = pictures_.find(picture);
    if (found == pictures_.end() || found->second.isNull()) {
        return;
    }
    label->setPixmap(found->second);
    // The label has a fixed size from the page building, so it must be fitted to each picture, or
    // a larger one would be cut off.
    label->resize(found->second.size());
}

// Brings the tabs into the order, captions and visibility that the model gives for each position.
void TCADwizard_frm::ArrangePages() {
    const int current = model_->ActivePosition();
    // Removing and inserting tabs changes the current index. Without the block this would be
    // reported as if the user had switched pages. The model's position was read before, and is set
    // again at the end.
    CSM_PageControl->blockSignals(true);
    for (int position = 0; position < TWizardForm::kPageCount; ++position) {
        QWidget* page = pages_[static_cast<std::size_t>(model_->PageAt(position))];
        // The positions to the left are already right, so a page found elsewhere is taken out and
        // put in here. removeTab does not delete the page, and its controls stay valid.
        if (CSM_PageControl->indexOf(page) != position) {
            if (CSM_PageControl->indexOf(page) >= 0) {
                CSM_PageControl->removeTab(CSM_PageControl->indexOf(page));
            }
            CSM_PageControl->insertTab(position, page, QString());
        }
        const TWizardForm::TPage kind = model_->PageAt(position);
        CSM_PageControl->setTabText(position, QString::fromStdString(model_->PageCaption(kind)));
        // A hidden tab keeps its index, so tab index and model position remain the same number.
        // Handlers pass the index to the model without converting it.
        CSM_PageControl->setTabVisible(position, model_->IsTabVisible(kind));
    }
    CSM_PageControl->setCurrentIndex(current);
    CSM_PageControl->blockSignals(false);
}

// Copies the model's state into the controls, one way only. It runs after each user action, since
// one input can change other fields, pages and buttons.
void TCADwizard_frm::Refresh() {
    if (refreshing_) {
        return;
    }
    // Blocks both a nested Refresh and the handlers that test the flag. A return added further
    // down would have to clear it first, or the form would stop reacting.
    refreshing_ = true;
    ArrangePages();
    TWizardForm& m = *model_;
    for (const auto& [name, control] : m.Controls()) {
        QWidget* widget = Widget(name);
        if (!widget) {
            continue;
        }
        // For these two the model's text is the name of a picture, not a caption, so they must be
        // caught before the general label branch.
        if (name == "Premises_Img" || name == "roof_Img") {
            ShowPicture(name, control.text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const QString text = QString::fromStdString(control.text);
            // Setting the text moves the cursor to the end and clears the undo history. After each
            // typed character the model's text is normally the same, so it is left alone.
            if (edit->text() != text) {
                edit->setText(text);
            }
            QPalette palette = edit->palette();
            // Yellow shows only on an enabled edit. Otherwise a read-only edit gets the button
            // colour and a normal one white, which also takes away an earlier yellow.
            palette.setColor(
                QPalette::Base,
                control.yellow && control.enabled
                    ? QColor(Qt::yellow)
                    : (edit->isReadOnly() ? palette.color(QPalette::Button) : QColor(Qt::white)));
            edit->setPalette(palette);
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // setChecked does not emit clicked, the signal Connect uses, so this does not come
            // back as a user action.
            box->setChecked(control.checked);
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            radio->setChecked(control.checked);
        } else if (auto* group = qobject_cast<TRadioGroup*>(widget)) {
            group->SetItemIndex(control.index);
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            // Unlike the edits, a spin box reports a value set by the program through the same
            // signal as one set by the user; the handler tests refreshing_ for that reason.
            if (spin->value() != control.index) {
                spin->setValue(control.index);
            }
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // An empty text means that the model has nothing to say about this label, and its
            // translated caption stays.
            if (!control.text.empty()) {
                label->setText(QString::fromStdString(control.text));
            }
        }
        widget->setEnabled(control.enabled);
        // isVisibleTo asks whether the control would show if its parent did. isVisible would be
        // false for everything on a page that is not in front, and could not be compared with the
        // model's value.
        if (widget->isVisibleTo(widget->parentWidget()) != control.visible) {
            widget->setVisible(control.visible);
        }
    }
    auto fillCombo = [&](const char* name, const std::vector<std::string>& items) {
        auto* combo = qobject_cast<QComboBox*>(Widget(name));
        QStringList texts;
        for (const std::string& item : items) {
            texts << QString::fromStdString(item);
        }
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) {
            shown << combo->itemText(i);
        }
        // The list is rebuilt only when it differs, for instance when the models change with the
        // maker. The index is set on every pass, because clear and addItems alter it.
        if (shown != texts) {
            combo->clear();
            combo->addItems(texts);
        }
        combo->setCurrentIndex(m.Control(name).index);
    };
    fillCombo("Manufacturer_Cmb", m.Makers());
    fillCombo("Products_Cmb", m.Models());
    Back_Btn->setEnabled(m.BackEnabled());
    Next_Btn->setEnabled(m.NextEnabled());
    OK_Btn->setEnabled(m.OkEnabled());
    refreshing_ = false;
}

// ---- the user's actions ----

void TCADwizard_frm::Connect() {
    // Connects the controls by type; all controls of one type share a handler that differs only in
    // the name passed to the model. Labels, frames and groups match no branch.
    for (const auto& [name, widget] : widgets_) {
        // The lambdas below capture this copy, so each carries its own name after the loop has
        // moved on.
        const std::string key = name;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->installEventFilter(this);
            // textEdited comes only from the user's changes, not from setText in Refresh, so this
            // handler needs no test of refreshing_.
            connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) {
                model_->TypeText(key, text.toStdString());
                Refresh();
            });
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // These four have handlers of their own below. Connected here as well, a single click
            // would reach the model twice.
            if (button == Back_Btn || button == Next_Btn || button == OK_Btn ||
                button == Cancel_Btn) {
                continue;
            }
            // Qt has already toggled a check box or radio button when clicked arrives. The Refresh
            // afterwards sets it to what the model decided, so a radio button clicked while on
            // does not stay off unless the model says so.
            connect(button, &QAbstractButton::clicked, this, [this, key] {
                if (!refreshing_) {
                    model_->Click(key);
                    Refresh();
                }
            });
        } else if (auto* group = qobject_cast<TRadioGroup*>(widget)) {
            group->OnClick = [this, key, group] {
                if (!refreshing_) {
                    model_->Select(key, group->ItemIndex());
                    Refresh();
                }
            };
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // activated is sent for a choice by the user, not for setCurrentIndex or the refilling
            // in Refresh.
            connect(combo, &QComboBox::activated, this, [this, key](int index) {
                model_->Select(key, index);
                Refresh();
            });
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            connect(spin, &QSpinBox::valueChanged, this, [this, key](int value) {
                if (!refreshing_) {
                    model_->Select(key, value);
                    Refresh();
                }
            });
        }
    }
    connect(Back_Btn, &QPushButton::clicked, this, [this] {
        model_->Back();
        Refresh();
    });
    connect(Next_Btn, &QPushButton::clicked, this, [this] {
        model_->Next();
        Refresh();
    });
    connect(OK_Btn, &QPushButton::clicked, this, [this] {
        // A button can be pressed without taking the focus, and the edit being typed in then gets
        // no FocusOut. Its Leave is therefore run here, before the model is asked to finish.
        if (QWidget* focus = focusWidget();
            focus && widgets_.count(focus->objectName().toStdString())) {
            model_->Leave(focus->objectName().toStdString());
        }
        // If the model refuses, the dialog stays open and Refresh shows the state the model is in
        // now.
        if (model_->Ok()) {
            accept();
        } else {
            Refresh();
        }
    });
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
    // Takes clicks on the tabs. The model may settle on another page than the one clicked; Refresh
    // then sets the tab back to the model's active position.
    connect(CSM_PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (!refreshing_) {
            model_->Activate(index);
            Refresh();
        }
    });
}

// Watches the line edits, the only controls on which Connect installs it. Losing the focus passes
// the edit to the model's Leave, and a key press is checked before the edit receives it. A
// FocusOut goes on to Qt in any case; only a rejected character is swallowed.
bool TCADwizard_frm::eventFilter(QObject* watched, QEvent* event) {
    const std::string name = watched->objectName().toStdString();
    if (event->type() == QEvent::FocusOut && widgets_.count(name) && !leaving_) {
        // A message shown while leaving takes the focus once more.
        leaving_ = true;
        model_->Leave(name);
        leaving_ = false;
        Refresh();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Ctrl combinations such as copy and paste pass unchecked, as do keys that produce no
        // text, like the arrows.
        if (!(key->modifiers() & Qt::ControlModifier) && text.size() == 1) {
            const QChar c = text.at(0);
            // Printable characters and backspace (8) are checked, while Tab (9) and Enter (13)
            // pass. A character from 0x80 on is rejected without asking the model, so the cast to
            // char is only reached by values that fit. Returning true keeps the key from the edit.
            if ((c.unicode() >= 0x20 || c.unicode() == 8) &&
                (c.unicode() >= 0x80 || !model_->FilterKey(name, static_cast<char>(c.unicode())))) {
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
