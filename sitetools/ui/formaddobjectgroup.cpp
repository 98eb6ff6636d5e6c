#include "sitetools/ui/formaddobjectgroup.h"

#include "core/ui/dialogcontrols.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/buttai.h"
#include "sitetools/ui/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace {

constexpr Qt::WindowFlags kGroupBoxFlags = Qt::Dialog | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                           Qt::MSWindowsFixedSizeDialogHint;

// The first "%s" of the text replaced by the value.
std::string FillName(std::string text, const std::string& value) {
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

// OK and Cancel at the bottom right of a box width wide, each as wide as the
// wider text needs; returns the height below them.
int PlaceOkCancel(QPushButton* ok, QPushButton* cancel, int width, int y) {
    const int w = TextFit::WidestOf({ok, cancel}, 75);
    cancel->setGeometry(width - 12 - w, y, w, 25);
    ok->setGeometry(width - 22 - 2 * w, y, w, 25);
    return y + 25 + 12;
}

} // namespace

TFormAddObjectGroup::TFormAddObjectGroup(QWidget* owner, std::vector<Tbuttai*>& output,
                                         std::vector<Tbuttai*> candidates,
                                         const std::string& groupName)
    : QDialog(owner, kGroupBoxFlags), output_(output), candidates_(std::move(candidates)),
      groupName_(groupName) {
    setObjectName(QStringLiteral("FormAddObjectGroup"));
    setWindowTitle(QString::fromUtf8("物体を追加"));
    setModal(true);
    using namespace DialogControls;
    LabelSelectObject = MakeLabel(this, "LabelSelectObject", "", 12, 10, 260);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckBoxAllSelect = MakeCheckBox(this, "CheckBoxAllSelect", "全選択", 12, 0, 120);
    ButtonOk = MakeButton(this, "ButtonOk", "OK", 0, 0, 75);
    ButtonOk->setDefault(true);
    ButtonCancel = MakeButton(this, "ButtonCancel", "キャンセル", 0, 0, 75);
    for (const Tbuttai* object : candidates_) {
        auto* item = new QListWidgetItem(QString::fromStdString(object->Name), CheckListBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(CheckListBox, &QListWidget::itemChanged, this, [this] { CheckListBoxClickCheck(); });
    connect(CheckBoxAllSelect, &QCheckBox::clicked, this, [this] { CheckBoxAllSelectClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });

    ApplyUiFont(this);
    Translation::Translate("TFormAddObjectGroup", this);
    FitTexts();
    CheckListBoxClickCheck();
}

void TFormAddObjectGroup::showEvent(QShowEvent* event) {
    // The prompt names the group; it is filled here so that the form's own
    // texts stay the translatable ones.
    LabelSelectObject->setText(QString::fromStdString(
        FillName(Translation::TransString().GetVesmiraIni()->Group.SelectObject, groupName_)));
    FitTexts();
    QDialog::showEvent(event);
}

void TFormAddObjectGroup::FitTexts() {
    const int width = std::max(TextFit::WidthOf(LabelSelectObject, 260) + 24, 284);
    LabelSelectObject->setGeometry(12, 10, width - 24, 20);
    CheckListBox->setGeometry(12, 34, width - 24, 200);
    CheckBoxAllSelect->setGeometry(12, 240, TextFit::WidthOf(CheckBoxAllSelect, 80), 20);
    setFixedSize(width, PlaceOkCancel(ButtonOk, ButtonCancel, width, 268));
}

void TFormAddObjectGroup::CheckListBoxClickCheck() {
    bool any = false;
    for (int i = 0; i < CheckListBox->count(); ++i) {
        any = any || CheckListBox->item(i)->checkState() == Qt::Checked;
    }
    ButtonOk->setEnabled(any);
}

void TFormAddObjectGroup::CheckBoxAllSelectClick() {
    const Qt::CheckState state = CheckBoxAllSelect->isChecked() ? Qt::Checked : Qt::Unchecked;
    {
        const QSignalBlocker quiet(CheckListBox);
        for (int i = 0; i < CheckListBox->count(); ++i) {
            CheckListBox->item(i)->setCheckState(state);
        }
    }
    CheckListBoxClickCheck();
}

void TFormAddObjectGroup::ButtonOkClick() {
    output_.clear();
    for (int i = 0; i < CheckListBox->count(); ++i) {
        if (CheckListBox->item(i)->checkState() == Qt::Checked) {
            output_.push_back(candidates_[static_cast<std::size_t>(i)]);
        }
    }
    done(1);
}

TFormSelectGroup::TFormSelectGroup(QWidget* owner, std::vector<std::string> names)
    : QDialog(owner, kGroupBoxFlags), names_(std::move(names)) {
    setObjectName(QStringLiteral("FormSelectGroup"));
    setWindowTitle(QString::fromUtf8("グループの選択"));
    setModal(true);
    using namespace DialogControls;
    LabelSelectGroup = MakeLabel(this, "LabelSelectGroup",
                                 "物体を追加するグループを選択してください。", 12, 10, 260);
    ComboBoxGroupName = new QComboBox(this);
    ComboBoxGroupName->setObjectName(QStringLiteral("ComboBoxGroupName"));
    ButtonOk = MakeButton(this, "ButtonOk", "OK", 0, 0, 75);
    ButtonOk->setDefault(true);
    ButtonCancel = MakeButton(this, "ButtonCancel", "キャンセル", 0, 0, 75);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });

    ApplyUiFont(this);
    Translation::Translate("TFormSelectGroup", this);
    const int width = std::max(TextFit::WidthOf(LabelSelectGroup, 260) + 24, 284);
    LabelSelectGroup->setGeometry(12, 10, width - 24, 20);
    ComboBoxGroupName->setGeometry(12, 34, width - 24, 22);
    setFixedSize(width, PlaceOkCancel(ButtonOk, ButtonCancel, width, 68));
}

int TFormSelectGroup::ShowModal() {
    return exec() == 1 ? 1 : 2;
}

void TFormSelectGroup::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFormSelectGroup::FormShow() {
    ComboBoxGroupName->clear();
    for (const std::string& name : names_) {
        ComboBoxGroupName->addItem(QString::fromStdString(name));
    }
    ComboBoxGroupName->setCurrentIndex(names_.empty() ? -1 : 0);
}
