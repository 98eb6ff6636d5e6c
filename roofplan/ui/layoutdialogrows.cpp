/*
 * Builds the dialogs' shared groups of controls under fixed object names and hands them back as
 * plain pointers; the widgets belong to their Qt parents, so the returned structs own nothing.
 * TModuleChoice then runs the two lists: a maker picked by the user goes through MakerChosen,
 * which refills the models and reports once through OnChosen, while a picked model is reported
 * directly. Fills from code emit the same Qt signals, and the filling_ flag, raised around them,
 * keeps them from being taken for the user's choice. Maker and Model have to be set before the
 * lists are filled, since the fills filter and select by them.
 */
#include "roofplan/ui/layoutdialogrows.h"

#include "core/ui/dialogcontrols.h"
#include "localisation/ui/stdcontrols.h"
#include "model/pvmodule.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Takes three neighbouring cells: caption at column, edit at column + 1, unit at column + 2. A
// second group in the same row therefore starts at column + 3 or later.
TLengthRow AddLengthRow(QWidget* parent, QGridLayout* grid, int row, int column, const char* label,
                        const char* caption, const char* edit, int maxLength,
                        const char* unitSample, std::vector<QLabel*>* units) {
    using namespace DialogControls;
    TLengthRow made;
    grid->addWidget(MakeLabel(parent, label, caption, 0, 0, 0), row, column);
    made.Edit = MakeEdit(parent, edit, 0, 0, 90, maxLength);
    grid->addWidget(made.Edit, row, column + 1);
    // The name is built from the edit's, so "Edt_pitch_LR" gives "lbl_Edt_pitch_LR_unit". The
    // temporary string lives until the call returns, which keeps the pointer valid during it.
    made.Unit = MakeLabel(parent, (std::string("lbl_") + edit + "_unit").c_str(), "", 0, 0, 0);
    // The label starts empty, so its width is measured from the sample text in the label's own
    // font; the column then keeps its place when the unit text is filled in or cleared.
    if (unitSample) {
        made.Unit->setMinimumWidth(
            made.Unit->fontMetrics().horizontalAdvance(QString::fromUtf8(unitSample)) + 4);
    }
    grid->addWidget(made.Unit, row, column + 2);
    if (units) {
        units->push_back(made.Unit);
    }
    return made;
}

TRadioGroup* MakeDirectionRow(QWidget* parent, QBoxLayout* into) {
    into->addWidget(DialogControls::MakeLabel(parent, "Label16", "【設置方向】", 0, 0, 0));
    auto* direction = new TRadioGroup(parent);
    direction->setObjectName(QStringLiteral("mdl_hoko_RB"));
    direction->SetColumns(2);
    // The order carries meaning: the layout settings read item 0 as mdl_hoko 1 and the other item
    // as 0.
    direction->SetItems({QStringLiteral("横置き"), QStringLiteral("縦置き")});
    into->addWidget(direction);
    return direction;
}

TPairRows MakeGapRows(QWidget* parent, QBoxLayout* into, int maxLength, const char* unitSample,
                      std::vector<QLabel*>* units) {
    into->addWidget(DialogControls::MakeLabel(parent, "Label17", "【モジュールピッチ】", 0, 0, 0));
    TPairRows rows;
    // The grid is handed back with rows 0 and 1 taken, so a dialog that adds rows of its own
    // starts at row 2.
    rows.Grid = new QGridLayout();
    into->addLayout(rows.Grid);
    rows.Across = AddLengthRow(parent, rows.Grid, 0, 0, "Label19", "左右", "Edt_pitch_LR",
                               maxLength, unitSample, units);
    rows.Up = AddLengthRow(parent, rows.Grid, 1, 0, "Label18", "上下", "Edt_pitch_UD", maxLength,
                           unitSample, units);
    return rows;
}

TModuleSizePanel MakeModuleSizePanel(QWidget* parent, const char* unitSample,
                                     std::vector<QLabel*>* units) {
    TModuleSizePanel made;
    made.Panel = new QWidget(parent);
    made.Panel->setObjectName(QStringLiteral("Panel2"));
    // Disabling the panel disables the edits inside it too: the sizes can be shown but not typed.
    made.Panel->setEnabled(false);
    auto* grid = new QGridLayout(made.Panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // The caption spans all three columns of row 0, which is why the length rows start at row 1.
    grid->addWidget(
        DialogControls::MakeLabel(made.Panel, "Label22", "【モジュールサイズ】", 0, 0, 0), 0, 0, 1,
        3);
    made.Rows.Grid = grid;
    made.Rows.Across = AddLengthRow(made.Panel, grid, 1, 0, "Label23", "左右", "edt_mdl_xw", 12,
                                    unitSample, units);
    made.Rows.Up = AddLengthRow(made.Panel, grid, 2, 0, "Label26", "上下", "edt_mdl_yw", 12,
                                unitSample, units);
    return made;
}

TAlignmentGroup MakeAlignmentGroup(QWidget* parent, bool withPattern) {
    TAlignmentGroup made;
    made.Box = new QGroupBox(QStringLiteral("【自動配置時設定】"), parent);
    made.Box->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(made.Box);
    // Each entry points at the member of the result that receives its group, so one loop can build
    // all the groups. The pointers refer to the local struct and are used only before it is
    // returned.
    const struct {
        const char* label;
        const char* text;
        const char* group;
        QStringList items;
        TRadioGroup** made;
    } groups[] = {{"Label1",
                   "【横位置】",
                   "RB_yoko",
                   {QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ")},
                   &made.Horizontal},
                  {"Label2",
                   "【縦位置】",
                   "RB_tate",
                   {QStringLiteral("下寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("上寄せ")},
                   &made.Vertical},
                  {"Label4",
                   "【配置形式】",
                   "RB_kosi_chdr",
                   {QStringLiteral("格子"), QStringLiteral("千鳥")},
                   &made.Pattern}};
    int row = 0;
    for (const auto& g : groups) {
        // Leaving the loop here works only while the pattern is the last entry; an entry placed
        // after it would be dropped as well. Without the pattern, made.Pattern stays null.
        if (g.made == &made.Pattern && !withPattern) {
            break;
        }
        grid->addWidget(DialogControls::MakeLabel(made.Box, g.label, g.text, 0, 0, 0), row, 0);
        auto* group = new TRadioGroup(made.Box);
        group->setObjectName(QString::fromUtf8(g.group));
        // One column for each item puts the choices side by side.
        group->SetColumns(static_cast<int>(g.items.size()));
        group->SetItems(g.items);
        grid->addWidget(group, row, 1);
        *g.made = group;
        ++row;
    }
    return made;
}

TModuleLists MakeModuleLists(QWidget* parent, QBoxLayout* into, int makerWidth, int modelWidth) {
    using namespace DialogControls;
    TModuleLists lists;
    const auto list = [parent, into](const char* label, const char* caption, const char* name,
                                     int width) {
        into->addWidget(MakeLabel(parent, label, caption, 0, 0, 0));
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QString::fromUtf8(name));
        if (width > 0) {
            combo->setMinimumWidth(width);
        }
        into->addWidget(combo);
        return combo;
    };
    lists.Makers = list("Label24", "【メーカー名】", "Panel_Maker_cmb", makerWidth);
    lists.Models = list("Label25", "【モジュール型式】", "Panel_Kata_cmb", modelWidth);
    return lists;
}

TModuleChoice::TModuleChoice(TModuleLists lists, const Tpv* db, bool sortedMakers)
    : lists_(lists), db_(db), sorted_(sortedMakers) {
    // The list is the connection's context, so the connection ends with the list, but the handler
    // holds this: the choice must stay at one address, neither copied nor moved, while the lists
    // can still signal.
    QObject::connect(lists_.Makers, &QComboBox::currentIndexChanged, lists_.Makers, [this] {
        if (!filling_) {
            MakerChosen();
        }
    });
    QObject::connect(lists_.Models, &QComboBox::currentIndexChanged, lists_.Models, [this] {
        if (!filling_ && OnChosen) {
            OnChosen();
        }
    });
}

void TModuleChoice::FillMakers() {
    filling_ = true;
    QComboBox* makers = lists_.Makers;
    makers->clear();
    if (db_) {
        for (const std::string& maker : db_->Makers) {
            const QString name = QString::fromStdString(maker);
            // findText compares the whole text and its case by default, so makers spelt with
            // different case count as two.
            if (makers->findText(name) < 0) {
                makers->addItem(name);
            }
        }
    }
    if (sorted_) {
        makers->model()->sort(0);
    }
    // Set after sorting, because sorting moves the items. It is also needed when Maker is missing:
    // a combo box selects the first item added to it, and the -1 from findText clears that
    // selection.
    makers->setCurrentIndex(makers->findText(QString::fromStdString(Maker)));
    filling_ = false;
}

// Relies on Maker being set already and compares it exactly. Unlike the makers, models with equal
// names are not merged. The flag is a plain bool, so it is false on return even if a caller had
// raised it.
void TModuleChoice::FillModels() {
    filling_ = true;
    QComboBox* models = lists_.Models;
    models->clear();
    if (db_) {
        for (const Tpvmodule& module : db_->Modules) {
            if (module.Valid && module.Maker == Maker) {
                models->addItem(QString::fromStdString(module.Model));
            }
        }
    }
    models->setCurrentIndex(models->findText(QString::fromStdString(Model)));
    filling_ = false;
}

void TModuleChoice::ShowOnly() {
    filling_ = true;
    // The first item added to an empty combo box becomes the current one, so no index has to be
    // set.
    for (auto [list, text] : {std::pair{lists_.Makers, &Maker}, std::pair{lists_.Models, &Model}}) {
        list->clear();
        list->addItem(QString::fromStdString(*text));
    }
    filling_ = false;
}

std::string TModuleChoice::ShownMaker() const {
    return lists_.Makers->currentText().toStdString();
}

std::string TModuleChoice::ShownModel() const {
    return lists_.Models->currentText().toStdString();
}

bool TModuleChoice::FindShownSides(double& longSide, double& shortSide) const {
    if (!db_) {
        return false;
    }
    // The record is both key and result: maker and model go in, and the sides are read from it
    // after a successful search. On failure the two outputs are left untouched, so a caller keeps
    // the sides it had.
    Tpvmodule record;
    record.Maker = ShownMaker();
    record.Model = ShownModel();
    if (!db_->FindModule(record)) {
        return false;
    }
    // The record's sides are in millimetres: 1722 becomes 1.722.
    longSide = record.LongSide * 0.001;
    shortSide = record.ShortSide * 0.001;
    return true;
}

void TModuleChoice::MakerChosen() {
    const std::string chosen = ShownMaker();
    // Picking the same maker again keeps the chosen model instead of falling back to the first
    // one. With an empty model list the refill goes ahead even for the same maker.
    if (chosen == Maker && lists_.Models->count() > 0) {
        return;
    }
    // Set before the refill, which filters by it.
    Maker = chosen;
    FillModels();
    // FillModels has lowered the flag, so it is raised again for this selection; otherwise
    // OnChosen would run here and once more below.
    filling_ = true;
    lists_.Models->setCurrentIndex(lists_.Models->count() > 0 ? 0 : -1);
    filling_ = false;
    if (OnChosen) {
        OnChosen();
    }
}

// Only Cancel is connected here; the dialog connects the other three buttons itself.
TLayoutButtons MakeLayoutButtonRow(QDialog* dialog, QBoxLayout* into) {
    using namespace DialogControls;
    auto* buttons = new QHBoxLayout();
    into->addLayout(buttons);
    TLayoutButtons made;
    made.Default = MakeButton(dialog, "Default_Btn", "Default", 0, 0, 75);
    made.Standard = MakeButton(dialog, "Standard_Btn", "Standard", 0, 0, 75);
    made.Ok = MakeButton(dialog, "OK_Button", "OK", 0, 0, 75);
    made.Cancel = MakeButton(dialog, "Cancel_Button", "キャンセル", 0, 0, 75);
    buttons->addWidget(made.Default);
    buttons->addWidget(made.Standard);
    buttons->addStretch(1);
    buttons->addWidget(made.Ok);
    buttons->addWidget(made.Cancel);
    for (QPushButton* button : {made.Default, made.Standard, made.Ok, made.Cancel}) {
        button->setMinimumWidth(75);
    }
    QObject::connect(made.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return made;
}
