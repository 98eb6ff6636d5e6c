/*
 * Shows the state of a tariff model in Qt widgets and passes the user's actions back to it. The
 * constructor builds the widgets under fixed names, and those names are also the keys by which
 * model_ is asked and told about edits, grids, strips and combos. An action usually changes model_
 * first, then Refresh copies the model's state into the widgets, so the model and not the widget
 * decides what is shown. focused_ remembers the edit or grid being worked on, so its exit handler
 * can run before another utility is chosen or the tariffs are applied.
 */
#include "economics/ui/frmden.h"

#include "economics/ui/frmdenbuilder.h"

#include "core/numformat.h"
#include "core/ui/aftershown.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "economics/econo.h"
#include "economics/ui/hourstrip.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {
namespace frmden_file {

// Std and ToQ convert between Qt's UTF-16 strings and the UTF-8 std::string the model works with,
// so Japanese captions pass through both unchanged.
std::string Std(const QString& text) { return text.toStdString(); }
QString ToQ(const std::string& text) { return QString::fromStdString(text); }

} // namespace frmden_file
} // namespace

// Builds all widgets first, then applies font and translation, then records the captions, and
// connects the remaining signals last. FormShow and Refresh use PageControl2 and the four plan and
// voltage combos without a null check, so the build functions called here have to set them.
Tfrm_den::Tfrm_den(QWidget* owner, const TEcono& econo)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      model_([&econo] {
          // A fresh tariff model loads the catalogues from the program folder;
          // the project's own settings are not needed here.
          (void)econo;
          TEnergyPrice fresh;
          // The lambda has no written return type, so it returns by value: a reference result
          // would be copied before fresh is destroyed at the closing brace.
          return fresh.GetIndustryPlans();
      }()) {
    setObjectName(QStringLiteral("frm_den"));
    setWindowTitle(QStringLiteral("電気料金契約プラン"));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    outer->addLayout(top);
    RdBtnKatei = DialogControls::MakeRadio(this, "RdBtnKatei", QStringLiteral("家庭用"));
    RdBtnSangyo = DialogControls::MakeRadio(this, "RdBtnSangyo", QStringLiteral("産業用"));
    top->addWidget(MakeLabel(this, "Lbl_company", "電力会社："));
    cmb_company = new QComboBox(this);
    cmb_company->setObjectName(QStringLiteral("cmb_company"));
    // The order is part of the contract with the model: the item index goes to ChangeCompany and
    // comes back from CurrentCompany. Index 0 is 北海道電力 and index 2 is 東京電力, so inserting or
    // sorting names would select the wrong tariffs.
    for (const char* name : {"北海道電力", "東北電力", "東京電力", "中部電力", "北陸電力",
                             "関西電力", "中国電力", "四国電力", "九州電力", "沖縄電力"}) {
        cmb_company->addItem(QString::fromUtf8(name));
    }
    top->addWidget(cmb_company);
    top->addSpacing(24);
    top->addWidget(RdBtnKatei);
    top->addWidget(RdBtnSangyo);
    top->addStretch(1);

    PnlKatei = new QWidget(this);
    PnlKatei->setObjectName(QStringLiteral("PnlKatei"));
    auto* katei = new QVBoxLayout(PnlKatei);
    katei->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(PnlKatei);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    katei->addWidget(PageControl1);
    BuildResidentialPages();
    BuildCommonPrices(PnlKatei, "");
    outer->addWidget(PnlKatei);

    PnlSangyo = new QWidget(this);
    PnlSangyo->setObjectName(QStringLiteral("PnlSangyo"));
    auto* sangyo = new QVBoxLayout(PnlSangyo);
    sangyo->setContentsMargins(0, 0, 0, 0);
    BuildIndustryPanel(PnlSangyo);
    // The suffix keeps the names of the second set of common fields apart from the first, since
    // edits_ holds one widget per name.
    BuildCommonPrices(PnlSangyo, "_s");
    outer->addWidget(PnlSangyo);
    PnlSangyo->hide();

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    Btn_OK = DialogControls::MakeButton(this, "Btn_OK", QStringLiteral("OK"));
    Btn_Cancel = DialogControls::MakeButton(this, "Btn_Cancel", QStringLiteral("キャンセル"));
    Btn_Apply = DialogControls::MakeButton(this, "Btn_Apply", QStringLiteral("適用"));
    for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_Apply}) {
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    ApplyUiFont(this);
    Translation::Translate("Tfrm_den", this);
    // Read after Translate, so the stored captions are in the language of the edition. Names
    // without a label on the form are left out, which lets SetupCompanyPages use LabelOf on each
    // stored name without a null check.
    for (const std::string& name : TariffDialog::RetitledLabels()) {
        if (QLabel* label = LabelOf(name)) {
            designed_[name] = label->text();
        }
    }
    // Keyed by the page's object name rather than by its caption, because the caption is what
    // changes from utility to utility.
    for (int i = 0; i < PageControl1->count(); ++i) {
        designedTabs_[frmden_file::Std(PageControl1->widget(i)->objectName())] = PageControl1->tabText(i);
    }

    connect(RdBtnKatei, &QRadioButton::clicked, this, [this] {
        PnlSangyo->hide();
        PnlKatei->show();
    });
    connect(RdBtnSangyo, &QRadioButton::clicked, this, [this] {
        PnlKatei->hide();
        PnlSangyo->show();
    });
    // The activated signal comes only from a choice by the user, so setting the index in Refresh
    // does not get here. The pending edit is committed first, while the model still stands at the
    // old utility; after ChangeCompany it would be applied to the new one.
    connect(cmb_company, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        CommitFocused();
        model_.ChangeCompany(index);
        SetupCompanyPages();
        Refresh();
    });
    connect(Btn_Apply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Only the newly focused widget is passed on. The control being left is known from focused_,
    // by name, so no pointer to the old widget is needed.
    connect(qApp, &QApplication::focusChanged, &focusWatch_,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

Tfrm_den::~Tfrm_den() {
    // Closing hands the focus elsewhere: no handler runs on a form going away.
    disconnect(qApp, nullptr, this, nullptr);
}

// Creates an edit, registers it under its name in edits_ and named_, picks its key filter from the
// model's binding table and sends typed text to the model. Refresh asks the model about each
// registered name, so the name has to be one the model knows.
QLineEdit* Tfrm_den::MakeEdit(QWidget* parent, const std::string& name) {
    QLineEdit* edit = DialogControls::MakeEdit(parent, name.c_str(), 0);
    edit->setFixedWidth(72);
    SetEditRightAligned(edit);
    edits_[name] = edit;
    named_[name] = edit;
    // The keys each kind of edit takes.
    const TariffDialog::TBinding* b = TariffDialog::FindBinding(name);
    // Decimal keys are the default, also for a name that has no binding.
    void (*filter)(char&) = FilterDecimalKey;
    if (b && (b->Kind == TariffDialog::TBindingKind::Whole ||
              b->Kind == TariffDialog::TBindingKind::EndMonth)) {
        filter = FilterDigitKey;
    } else if (b && b->Exit == TariffDialog::TExit::CommonPrice && b->Tag == 1) {
        filter = [](char& key) { FilterNumericKey(key); };
    }
    // These three edits get no key filter and take every character.
    if (name != "Edt_kihon_s" && name != "Edt_kaki_tanka_s" && name != "Edt_sonotaki_tanka_s") {
        // The filter functions refuse a key by setting it to zero, so a nonzero result means that
        // the key is accepted.
        FilterEditKeys(edit, [filter](char c) {
            char key = c;
            filter(key);
            return key != 0;
        });
    }
    // The textEdited signal is sent for typing but not for setText, so the Refresh called here can
    // write into the edit without starting this handler again.
    connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
        model_.SetEditText(name, frmden_file::Std(text));
        Refresh();
    });
    return edit;
}

QLabel* Tfrm_den::MakeLabel(QWidget* parent, const std::string& name, const char* text) {
    // An unnamed label gets a name from its parent and a counter. If the form's fifth unnamed
    // label sits on a page named Sht_JuryoA, it becomes Lbl_Sht_JuryoA_5. The counter is shared by
    // the whole form, so two such labels never get the same name, whatever their parents are
    // called.
    const std::string n =
        name.empty() ? "Lbl_" + frmden_file::Std(parent->objectName()) + "_" +
                           std::to_string(++labelCount_)
                     : name;
    QLabel* label = DialogControls::MakeLabel(parent, n.c_str(), QString::fromUtf8(text));
    labels_[n] = label;
    named_[n] = label;
    return label;
}

// Builds a grid of one header row and three tier rows, with the tier in column 0, the bounds in
// columns 1 and 3, words in columns 2 and 4 and the price in column 5. Cell edits go to the model
// at once; moving to another cell also lets the model rework the texts.
TStringGrid* Tfrm_den::MakeTierGrid(QWidget* parent, const std::string& name) {
    auto* grid = new TStringGrid(parent);
    grid->setObjectName(frmden_file::ToQ(name));
    grid->SetColCount(6);
    grid->SetRowCount(4);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    const int widths[6] = {44, 70, 40, 70, 40, 96};
    // The 2 allows for the frame. The widths add up to 360, so the grid is fixed at 362 by 90
    // pixels and needs no scroll bars; a wider column is counted automatically, but a further row
    // has to be added to the height below.
    int total = 2;
    for (int c = 0; c < 6; ++c) {
        grid->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    for (int r = 0; r < 4; ++r) {
        grid->setRowHeight(r, 22);
    }
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setFixedSize(total, 4 * 22 + 2);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        if (row == 0 || col == 0 || col == 2 || col == 4) {
            return Qt::AlignCenter;
        }
        return Qt::AlignRight | Qt::AlignVCenter;
    };
    // The words between the bounds and the last tier's missing upper bound
    // are never typed: Tab goes from bound to bound to price.
    grid->SetTypingCells(
        [](int col, int row) { return col != 2 && col != 4 && !(col == 3 && row == 3); });
    auto* delegate = new frmden_detail::TCellDelegate(grid, false);
    grid->setItemDelegate(delegate);
    delegates_[name] = delegate;
    grids_[name] = grid;
    named_[name] = grid;
    // The fixed words stay as they are: only bounds and prices are edited.
    connect(grid, &QTableWidget::itemChanged, this, [this, grid, name](QTableWidgetItem* item) {
        // Refresh writes cells too and thereby raises itemChanged. Without this check the model's
        // own texts would come back to it as if the user had typed them.
        if (refreshing_) {
            return;
        }
        model_.SetGridCell(name, item->row(), item->column(), frmden_file::Std(item->text()));
        (void)grid;
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this, name](int row, int col) {
        // Row and column are -1 when the grid has no current cell, and such indexes must not reach
        // the model.
        if (refreshing_ || row < 0 || col < 0) {
            return;
        }
        model_.GridSelectCell(name, row, col);
        model_.GridGetEditText(name, row, col);
        Refresh();
    });
    return grid;
}

// Builds the single grid of basic charges by course: a header row and ten rows, with two price
// columns. It follows the pattern of MakeTierGrid, but its cells report to CourseGridEnter, and
// Exit recognises it by this fixed name.
TStringGrid* Tfrm_den::MakeCourseGrid(QWidget* parent) {
    const std::string name = "SGrdJuryoBBasePrices";
    auto* grid = new TStringGrid(parent);
    grid->setObjectName(frmden_file::ToQ(name));
    grid->SetColCount(3);
    grid->SetRowCount(11);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    const int widths[3] = {72, 96, 96};
    for (int c = 0; c < 3; ++c) {
        grid->setColumnWidth(c, widths[c]);
    }
    for (int r = 0; r < 11; ++r) {
        grid->setRowHeight(r, 20);
    }
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Comes to 266 by 222 pixels. The widths and the row height are repeated here as numbers, so a
    // change to either above has to be made here as well.
    grid->setFixedSize(72 + 96 + 96 + 2, 11 * 20 + 2);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return row == 0 || col == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    auto* delegate = new frmden_detail::TCellDelegate(grid, true);
    grid->setItemDelegate(delegate);
    delegates_[name] = delegate;
    grids_[name] = grid;
    named_[name] = grid;
    connect(grid, &QTableWidget::itemChanged, this, [this, name](QTableWidgetItem* item) {
        if (!refreshing_) {
            model_.SetGridCell(name, item->row(), item->column(), frmden_file::Std(item->text()));
        }
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (refreshing_ || row < 0 || col < 0) {
            return;
        }
        model_.CourseGridEnter(row, col);
        Refresh();
    });
    return grid;
}

// Creates an hour strip and links its selectors and hours to the model. The name has to be one
// that FindStrip knows, because the description it returns is used straight away.
THourStripWidget* Tfrm_den::MakeStrip(QWidget* parent, const std::string& name) {
    const TariffDialog::TStripInfo* info = TariffDialog::FindStrip(name);
    auto* strip = new THourStripWidget(parent, *info);
    strips_[name] = strip;
    named_[name] = strip;
    // The selector labels and panels are created by the strip, not by MakeLabel, so they are
    // registered here. That lets LabelOf find them and lets SetupCompanyPages retitle or hide them
    // like the form's other labels.
    for (std::size_t i = 0; i < info->Selectors.size(); ++i) {
        QLabel* label = strip->SelectorLabel(static_cast<int>(i));
        labels_[info->Selectors[i].Label] = label;
        named_[info->Selectors[i].Label] = label;
        named_[info->Selectors[i].Panel] = strip->Selector(static_cast<int>(i));
    }
    strip->OnSelector = [this, name](int selector) {
        model_.PressSelector(name, selector);
        Refresh();
    };
    strip->OnHour = [this, name](int hour) {
        model_.ClickHour(name, hour);
        Refresh();
    };
    return strip;
}

// The flag voltage decides whether a choice is reported as a voltage or as a plan, and kind tells
// the model which of its combos is meant. Refresh looks up the contents by object name, so the
// name has to match one in the model.
QComboBox* Tfrm_den::MakeCombo(QWidget* parent, const char* name, int kind, bool voltage) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMinimumWidth(200);
    named_[name] = combo;
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, kind, voltage](int index) {
        if (voltage) {
            model_.SelectVoltage(kind, index);
        } else {
            model_.SelectPlan(kind, index);
        }
        Refresh();
    });
    return combo;
}

// Adds the energy prices and the selling ratios to the bottom of a panel. It is called once for
// each panel, with an empty suffix and with "_s", giving for example Edt_KWTanka and
// Edt_KWTanka_s. The panel must already have a QVBoxLayout, as the cast at the end relies on it.
void Tfrm_den::BuildCommonPrices(QWidget* panel, const char* suffix) {
    const std::string s = suffix;
    auto* row = new QHBoxLayout();
    auto* prices = new QGridLayout();
    const auto field = [&](int r, const char* caption, const std::string& edit, const char* unit) {
        prices->addWidget(MakeLabel(panel, "Lbl_" + edit, caption), r, 0);
        prices->addWidget(MakeEdit(panel, edit), r, 1);
        prices->addWidget(MakeLabel(panel, "Unit_" + edit, unit), r, 2);
    };
    field(0, "買電 kWh単価", "Edt_KWTanka" + s, "円/kWh");
    field(1, "売電 kWh単価", "Edt_UridenTanka" + s, "円/kWh");
    // The two names differ in the case of their first letter, so this one cannot be formed by
    // adding the suffix.
    field(2, "燃料費調整単価", s.empty() ? "edt_nenryo" : "Edt_nenryo_s", "円/kWh");
    auto* holder = new QVBoxLayout();
    holder->addLayout(prices);
    holder->addStretch(1);
    row->addLayout(holder);

    auto* group = new QGroupBox(QStringLiteral("売電率 (％)　(デフォルト)"), panel);
    group->setObjectName(frmden_file::ToQ("Uriden_r_GB" + s));
    auto* ratios = new QGridLayout(group);
    ratios->addWidget(MakeLabel(group, "Lbl_U_Year_edt" + s, "年間"), 0, 0);
    ratios->addWidget(MakeEdit(group, "U_Year_edt" + s), 1, 0);
    const char* seasons[4] = {"春季(3,4,5月)", "夏季(6,7,8月)", "秋季(9,10,11月)",
                              "冬季(12,1,2月)"};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        ratios->addWidget(MakeLabel(group, "Lbl_U_Season_edt" + s + n, seasons[i]), 2, i);
        ratios->addWidget(MakeEdit(group, "U_Season_edt" + s + n), 3, i);
    }
    // Six months to a line, captions above edits. August has k = 7, so its caption lies in row 4 +
    // 2 * 1 = 6 and its edit in row 7, both in column 1. The name counts from zero: U_Month_edt7
    // is August, or U_Month_edt_s7 on the industrial panel.
    for (int k = 0; k < 12; ++k) {
        const std::string n = std::to_string(k);
        const std::string month = std::to_string(k + 1) + "月";
        // The month text is made at run time, so MakeLabel is bypassed. These labels are entered
        // in labels_ only; a lookup in named_ does not find them.
        QLabel* label = DialogControls::MakeLabel(group, ("Lbl_U_Month_edt" + s + n).c_str(),
                                                  frmden_file::ToQ(month));
        labels_["Lbl_U_Month_edt" + s + n] = label;
        ratios->addWidget(label, 4 + 2 * (k / 6), k % 6);
        ratios->addWidget(MakeEdit(group, "U_Month_edt" + s + n), 5 + 2 * (k / 6), k % 6);
    }
    row->addWidget(group);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(panel->layout())->addLayout(row);
}

void Tfrm_den::FormShow() {
    // Checking the button from code does not send clicked, so the panels have to be switched by
    // hand below.
    RdBtnKatei->setChecked(true);
    PnlSangyo->hide();
    PnlKatei->show();
    PageControl2->setCurrentIndex(0);
    // The model is reset before anything is read from it: the current utility, its pages and the
    // texts all depend on this call.
    model_.FormShow();
    cmb_company->setCurrentIndex(model_.CurrentCompany());
    SetupCompanyPages();
    Refresh();
}

void Tfrm_den::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog becomes visible. The flag lets only the first one
    // initialise the model, so showing the dialog again does not discard what was entered.
    if (!shown_) {
        shown_ = true;
        FormShow();
        AfterShown(this, [this] { model_.WarnOfDamagedFiles(); });
    }
}

// This lookup and the three after it return null for an unknown name. They use find because
// operator[] would add an empty entry, which Refresh would later dereference.
QLineEdit* Tfrm_den::EditOf(const std::string& name) const {
    const auto it = edits_.find(name);
    return it == edits_.end() ? nullptr : it->second;
}
TStringGrid* Tfrm_den::GridOf(const std::string& name) const {
    const auto it = grids_.find(name);
    return it == grids_.end() ? nullptr : it->second;
}
THourStripWidget* Tfrm_den::StripOf(const std::string& name) const {
    const auto it = strips_.find(name);
    return it == strips_.end() ? nullptr : it->second;
}
QLabel* Tfrm_den::LabelOf(const std::string& name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}
// Searches the pages of both tab controls. Pages whose tab is hidden keep their place in the
// QTabWidget and are found as well.
QWidget* Tfrm_den::TabOf(const std::string& name) const {
    for (QTabWidget* tabs : {PageControl1, PageControl2}) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (frmden_file::Std(tabs->widget(i)->objectName()) == name) {
                return tabs->widget(i);
            }
        }
    }
    return nullptr;
}

// Copies the complete model state into the widgets. It is called after nearly every user action,
// so it writes texts and combo items only where they differ, which keeps the cursor and selection
// of an edit in use.
void Tfrm_den::Refresh() {
    using namespace frmden_file;
    // Tells the grid handlers that the changes that follow come from the model.
    refreshing_ = true;
    for (const auto& [name, edit] : edits_) {
        const QString text = ToQ(model_.Edit(name));
        // QLineEdit::setText moves the cursor to the end and clears the selection, so an unchanged
        // text is left alone. A changed one gets its cursor back, limited to the new length:
        // cursor 5 in a text shortened to 3 characters goes to 3.
        if (edit->text() != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(text);
            edit->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
        }
        const bool enabled = model_.EditEnabled(name);
        if (edit->isEnabled() != enabled) {
            edit->setEnabled(enabled);
        }
    }
    // The summer months can be read here but not typed, whatever the enabled state set above.
    if (QLineEdit* e = EditOf("Edt_summer_start")) {
        e->setReadOnly(true);
    }
    if (QLineEdit* e = EditOf("Edt_summer_end")) {
        e->setReadOnly(true);
    }
    for (const auto& [name, grid] : grids_) {
        // The model's table is indexed by row and then column, while Cells and SetCells take the
        // column first.
        const TariffDialog::TGridTexts& cells = model_.Grid(name);
        for (std::size_t r = 0; r < cells.size(); ++r) {
            for (std::size_t c = 0; c < cells[r].size(); ++c) {
                if (grid->Cells(static_cast<int>(c), static_cast<int>(r)) != cells[r][c]) {
                    grid->SetCells(static_cast<int>(c), static_cast<int>(r), cells[r][c]);
                }
            }
        }
    }
    for (const auto& [name, strip] : strips_) {
        strip->SetStrip(model_.Strip(name));
    }
    for (QComboBox* combo : {cmb_plan, cmb_plan2, cmb_denatsu, cmb_denatsu2}) {
        const TariffDialog::TCombo& c = model_.Combo(Std(combo->objectName()));
        QStringList items;
        for (const std::string& item : c.Items) {
            items << ToQ(item);
        }
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) {
            shown << combo->itemText(i);
        }
        combo->blockSignals(true);
        // The list is rebuilt only if an item differs. Clearing resets the current index, so the
        // index is set after the items in either case.
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        combo->setCurrentIndex(c.Index);
        combo->setEnabled(c.Enabled);
        combo->blockSignals(false);
    }
    cmb_company->blockSignals(true);
    cmb_company->setCurrentIndex(model_.CurrentCompany());
    cmb_company->blockSignals(false);
    Btn_Apply->setEnabled(model_.ApplyEnabled());
    refreshing_ = false;
}

// Fits the pages to the current utility: hides all tabs, restores the designed captions, then
// shows the utility's own tabs and puts its names on them. Starting from the designed state keeps
// a caption of the previous utility from staying on a control that the new one does not retitle.
void Tfrm_den::SetupCompanyPages() {
    using namespace frmden_file;
    const TariffDialog::TPageState& pages = model_.Pages();
    PageControl1->setCurrentWidget(TabOf("Sht_JuryoA"));
    for (int i = 0; i < PageControl1->count(); ++i) {
        PageControl1->setTabVisible(i, false);
        PageControl1->setTabText(i, designedTabs_[frmden_file::Std(PageControl1->widget(i)->objectName())]);
    }
    for (const auto& [name, text] : designed_) {
        LabelOf(name)->setText(text);
    }
    // The utilities' own plan and band names are Japanese: the other editions
    // keep the pages' translated designed captions.
    const bool ownNames = Platform::IsJapaneseEdition();
    for (const TariffDialog::TText& tab : pages.Tabs) {
        // Each entry pairs a page's object name with its caption. If the name belongs to no page
        // of PageControl1, indexOf gives -1 and the entry is passed over.
        const int index = PageControl1->indexOf(TabOf(tab.first));
        if (index >= 0) {
            PageControl1->setTabVisible(index, true);
            if (ownNames) {
                PageControl1->setTabText(index, ToQ(tab.second));
            }
        }
    }
    if (ownNames) {
        for (const auto& [name, text] : pages.Labels) {
            if (QLabel* label = LabelOf(name)) {
                label->setText(ToQ(text));
            }
        }
        // These two captions are not stored for restoring. In the Japanese edition both are
        // written on each call, and in other editions they are not touched here.
        PageControl2->setTabText(0, ToQ(pages.SeasonTab));
        PageControl2->setTabText(1, ToQ(pages.SeasonTimeTab));
    }
    // The items can be edits, labels or group boxes, so they are looked up in named_, which holds
    // them all as plain widgets.
    for (const std::string& item : TariffDialog::SummerItems()) {
        const auto it = named_.find(item);
        if (it != named_.end()) {
            it->second->setVisible(pages.SummerItems);
        }
    }
    // Selected again because QTabWidget moves to another page when the current tab is hidden in
    // the loop above.
    PageControl1->setCurrentWidget(TabOf("Sht_JuryoA"));
}

// Finds the registered edit or grid that a widget belongs to by walking up its parents. Focus
// inside a grid may lie on the open cell editor, and this maps it to the grid. The pointer is
// compared as well as the name, so another widget with an equal object name does not match.
// Buttons and combos give an empty string.
std::string Tfrm_den::ControlOf(QWidget* widget) const {
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        const std::string name = frmden_file::Std(w->objectName());
        if (edits_.count(name) != 0 && edits_.at(name) == w) {
            return name;
        }
        if (grids_.count(name) != 0 && grids_.at(name) == w) {
            return name;
        }
    }
    return std::string();
}

// Turns the application's focus changes into Exit and Enter calls. A null widget, or one outside
// this form, counts as no control, so switching to another window also runs Exit for the control
// being edited.
void Tfrm_den::FocusChanged(QWidget* now) {
    const std::string name = now && isAncestorOf(now) ? ControlOf(now) : std::string();
    // Moving from a grid to its own cell editor gives the same name and is not an exit.
    if (name == focused_) {
        return;
    }
    const std::string left = focused_;
    // Set before the handlers run: Exit calls Refresh, which may disable a widget and move the
    // focus, and that nested change must not see the old control and leave it twice.
    focused_ = name;
    if (!left.empty()) {
        Exit(left);
    }
    if (!name.empty()) {
        Enter(name);
    }
}

void Tfrm_den::Enter(const std::string& control) {
    // Grids have no step here, since their currentCellChanged handlers tell the model which cell
    // is entered.
    if (edits_.count(control) != 0) {
        model_.EditEnter(control);
    }
}

// Runs the model's exit rule for the control and then shows its result, as the rule may alter the
// entered text or other fields. The course grid has a rule of its own, chosen by name.
void Tfrm_den::Exit(const std::string& control) {
    if (grids_.count(control) != 0) {
        if (control == "SGrdJuryoBBasePrices") {
            model_.CourseGridExit();
        } else {
            model_.GridExit(control);
        }
    } else {
        model_.EditExit(control);
    }
    Refresh();
}

// Finishes the current edit without waiting for a focus change; with nothing being edited it does
// nothing. Edits have already sent each keystroke, but a grid's text may still be in its open cell
// editor.
void Tfrm_den::CommitFocused() {
    if (focused_.empty()) {
        return;
    }
    const auto delegate = delegates_.find(focused_);
    if (delegate != delegates_.end()) {
        // Has to come before Exit. With 300 typed into row 1, column 3 of a tier grid, Commit
        // makes the grid store it, itemChanged passes it to SetGridCell, and only then does
        // GridExit see the new bound.
        delegate->second->Commit();
    }
    const std::string left = focused_;
    // Cleared first, so that a focus change during Exit, or a second call, does not run the same
    // exit rule again.
    focused_.clear();
    Exit(left);
}

void Tfrm_den::ApplyClick() {
    // The entry in progress must be in the model before Apply reads it. The final Refresh also
    // updates the enabled state of the Apply button.
    CommitFocused();
    model_.Apply();
    Refresh();
}

void Tfrm_den::OkClick() {
    CommitFocused();
    // Takes the focus out of any open editor. focused_ is already empty and a button has no
    // control name, so FocusChanged sees no difference and runs no second exit.
    Btn_OK->setFocus();
    focused_.clear();
    // A false result keeps the dialog open. Refresh runs in both cases, so the user sees the state
    // the model was left in.
    const bool closes = model_.Ok();
    Refresh();
    if (closes) {
        accept();
    }
}
