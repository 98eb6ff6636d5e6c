#include "roofplan/ui/layoutdialogrows.h"

#include "core/ui/dialogcontrols.h"
#include "model/pvmodule.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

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
            if (makers->findText(name) < 0) {
                makers->addItem(name);
            }
        }
    }
    if (sorted_) {
        makers->model()->sort(0);
    }
    makers->setCurrentIndex(makers->findText(QString::fromStdString(Maker)));
    filling_ = false;
}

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
    Tpvmodule record;
    record.Maker = ShownMaker();
    record.Model = ShownModel();
    if (!db_->FindModule(record)) {
        return false;
    }
    longSide = record.LongSide * 0.001;
    shortSide = record.ShortSide * 0.001;
    return true;
}

void TModuleChoice::MakerChosen() {
    const std::string chosen = ShownMaker();
    if (chosen == Maker && lists_.Models->count() > 0) {
        return;
    }
    Maker = chosen;
    FillModels();
    filling_ = true;
    lists_.Models->setCurrentIndex(lists_.Models->count() > 0 ? 0 : -1);
    filling_ = false;
    if (OnChosen) {
        OnChosen();
    }
}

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
