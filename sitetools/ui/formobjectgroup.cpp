/*
 * Edits a working copy of the document's groups in a modal window and hands it to the document
 * only on OK. Changes go through editor_; the handler that made one then refills the affected
 * lists and sets the buttons from the editor's state. Signals of the drop-down and the check list
 * are blocked while code changes them, so a handler has to do the follow-up refills itself. The
 * name box and the add box are reached through AskName and AskObjects, which can be replaced.
 */
#include "sitetools/ui/formobjectgroup.h"

#include "cadview/ui/formgroupname.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/buttai.h"
#include "sitetools/ui/formaddobjectgroup.h"
#include "sitetools/ui/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The pointers are the document's own objects, in document order; a null document gives an empty
// list.
std::vector<Tbuttai*> DocumentObjects(const Tkage* document) {
    std::vector<Tbuttai*> objects;
    if (document) {
        for (unsigned i = 0; i < document->GetObjectCount(); ++i) {
            objects.push_back(document->GetObject(i));
        }
    }
    return objects;
}

TGroups DocumentGroups(const Tkage* document) {
    return document ? document->GetCadManager().GetGroups() : TGroups();
}

// Replaces only the first %s. A text without the mark comes back unchanged, so a translation may
// leave the name out.
std::string WithName(std::string text, const std::string& name) {
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, name);
    }
    return text;
}

// Has OK and Cancel as its buttons, so the answer is compared with mrOk, not with mrYes as in
// AskYes.
class TDropEmptyQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

bool AskYes(const std::string& text) {
    return Message::TConfirmDialog().Show(text) == Message::mrYes;
}

const auto& GroupTexts() {
    return Translation::TransString().GetVesmiraIni()->Group;
}

} // namespace

// The groups are copied once, here, so later changes to the document's groups do not show up in
// the window. The lists stay empty until the window is shown.
TFormObjectGroup::TFormObjectGroup(QWidget* owner, int initialIndex, Tkage* document)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      document_(document), editor_(DocumentGroups(document), DocumentObjects(document)),
      initialIndex_(initialIndex) {
    setObjectName(QStringLiteral("FormObjectGroup"));
    setWindowTitle(QString::fromUtf8("グループ"));
    setModal(true);
    using namespace DialogControls;
    ComboBoxGroup = new QComboBox(this);
    ComboBoxGroup->setObjectName(QStringLiteral("ComboBoxGroup"));
    LabelObjectList = MakeLabel(this, "LabelObjectList", "[物体リスト]", 12, 44, 200);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckBoxAllSelect = MakeCheckBox(this, "CheckBoxAllSelect", "全選択", 12, 0, 100);
    ButtonNewGroup = MakeButton(this, "ButtonNewGroup", "新規作成", 0, 0, 100);
    ButtonRenameGroup = MakeButton(this, "ButtonRenameGroup", "名称変更", 0, 0, 100);
    ButtonRelease = MakeButton(this, "ButtonRelease", "解除", 0, 0, 100);
    ButtonReleaseAll = MakeButton(this, "ButtonReleaseAll", "全解除", 0, 0, 100);
    ButtonAddObject = MakeButton(this, "ButtonAddObject", "物体を追加", 0, 0, 100);
    ButtonReleaseObject = MakeButton(this, "ButtonReleaseObject", "物体を除外", 0, 0, 100);
    ButtonOk = MakeButton(this, "ButtonOk", "OK", 0, 0, 75);
    ButtonOk->setDefault(true);
    ButtonCancel = MakeButton(this, "ButtonCancel", "キャンセル", 0, 0, 75);

    connect(ComboBoxGroup, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxGroupChange(); });
    connect(CheckListBox, &QListWidget::itemChanged, this, [this] { CheckListBoxClickCheck(); });
    // Uses clicked because setChecked does not emit it: FillObjects can clear the tick without
    // running the handler over the list.
    connect(CheckBoxAllSelect, &QCheckBox::clicked, this, [this] { CheckBoxAllSelectClick(); });
    connect(ButtonNewGroup, &QPushButton::clicked, this, [this] { ButtonNewGroupClick(); });
    connect(ButtonRenameGroup, &QPushButton::clicked, this, [this] { ButtonRenameGroupClick(); });
    connect(ButtonRelease, &QPushButton::clicked, this, [this] { ButtonReleaseClick(); });
    connect(ButtonReleaseAll, &QPushButton::clicked, this, [this] { ButtonReleaseAllClick(); });
    connect(ButtonAddObject, &QPushButton::clicked, this, [this] { ButtonAddObjectClick(); });
    connect(ButtonReleaseObject, &QPushButton::clicked, this,
            [this] { ButtonReleaseObjectClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });

    // The name goes in as the proposal and is assigned here only after acceptance; callers stop
    // when false comes back.
    AskName = [this](const TGroups& groups, std::string& name) {
        TFormGroupName form(this, groups, name);
        if (form.exec() != QDialog::Accepted) {
            return false;
        }
        name = form.EditGroupName->text().toStdString();
        return true;
    };
    // The result of exec is not looked at. The form is given chosen, and what it holds afterwards
    // is the answer.
    AskObjects = [this](const std::vector<Tbuttai*>& candidates, const std::string& groupName) {
        std::vector<Tbuttai*> chosen;
        TFormAddObjectGroup(this, chosen, candidates, groupName).exec();
        return chosen;
    };

    // Font and translation come before FitTexts, which measures the final texts.
    ApplyUiFont(this);
    Translation::Translate("TFormObjectGroup", this);
    FitTexts();
}

// Places the controls from the widest text in each column. With left at 200 and buttons at 100,
// the right column starts at 224 and the window is 224 + 100 + 12 = 336 wide.
void TFormObjectGroup::FitTexts() {
    const int left = TextFit::WidestOf({LabelObjectList, CheckBoxAllSelect}, 200);
    const int buttons = TextFit::WidestOf({ButtonNewGroup, ButtonRenameGroup, ButtonRelease,
                                           ButtonReleaseAll, ButtonAddObject, ButtonReleaseObject},
                                          100);
    const int right = 12 + left + 12;
    ComboBoxGroup->setGeometry(12, 12, left, 22);
    LabelObjectList->setGeometry(12, 44, left, 20);
    CheckListBox->setGeometry(12, 66, left, 196);
    CheckBoxAllSelect->setGeometry(12, 268, left, 20);
    int y = 11;
    for (QPushButton* button :
         {ButtonNewGroup, ButtonRenameGroup, ButtonRelease, ButtonReleaseAll}) {
        button->setGeometry(right, y, buttons, 25);
        y += 31;
    }
    ButtonAddObject->setGeometry(right, 166, buttons, 25);
    ButtonReleaseObject->setGeometry(right, 197, buttons, 25);
    const int width = right + buttons + 12;
    const int ok = TextFit::WidestOf({ButtonOk, ButtonCancel}, 75);
    // Both buttons are placed from the right edge. At width 336 and ok 75, Cancel starts at 249
    // and OK at 164, which leaves a gap of 10 between them.
    ButtonCancel->setGeometry(width - 12 - ok, 300, ok, 25);
    ButtonOk->setGeometry(width - 22 - 2 * ok, 300, ok, 25);
    setFixedSize(width, 337);
}

// Closing by Esc or the title bar makes exec give 0, so each result other than 1 is folded into 2.
int TFormObjectGroup::ShowModal() {
    const int result = exec();
    return result == 1 ? 1 : 2;
}

void TFormObjectGroup::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

int TFormObjectGroup::SelectedGroup() const {
    return editor_.IndexOfName(ComboBoxGroup->currentText().toStdString());
}

void TFormObjectGroup::FormShow() {
    UpdateReleaseObject();
    FillGroups();
    {
        const QSignalBlocker quiet(ComboBoxGroup);
        // With three groups, 2 picks the last one and 3 becomes -1. An initial index of -1 passes
        // the test and also selects nothing.
        ComboBoxGroup->setCurrentIndex(initialIndex_ < ComboBoxGroup->count() ? initialIndex_ : -1);
    }
    FillObjects();
    UpdateButtons();
}

// Keeps the chosen position, not the name, so a renamed group stays chosen. A position that no
// longer exists becomes -1.
void TFormObjectGroup::FillGroups() {
    const QSignalBlocker quiet(ComboBoxGroup);
    const int index = ComboBoxGroup->currentIndex();
    ComboBoxGroup->clear();
    for (const std::string& name : editor_.GetNames()) {
        ComboBoxGroup->addItem(QString::fromStdString(name));
    }
    // Needed even when the index was -1, because QComboBox makes the first entry added to an empty
    // list current by itself.
    ComboBoxGroup->setCurrentIndex(index < ComboBoxGroup->count() ? index : -1);
}

// Rows follow the order of the group's Objects, which ButtonReleaseObjectClick relies on.
// Refilling clears the ticks.
void TFormObjectGroup::FillObjects() {
    {
        // Setting flags and check states would otherwise emit itemChanged for rows still being
        // built.
        const QSignalBlocker quiet(CheckListBox);
        CheckListBox->clear();
        if (const int group = SelectedGroup(); group >= 0) {
            for (const Tbuttai* object :
                 editor_.GetGroups()[static_cast<std::size_t>(group)].Objects) {
                auto* item =
                    new QListWidgetItem(QString::fromStdString(object->Name), CheckListBox);
                // Without the selectable flag a row can be ticked but not highlighted, so the
                // ticks are the one kind of choice in this list.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
    }
    CheckBoxAllSelect->setEnabled(CheckListBox->count() > 0);
    CheckBoxAllSelect->setChecked(false);
    UpdateReleaseObject();
}

void TFormObjectGroup::UpdateReleaseObject() {
    bool any = false;
    for (int i = 0; i < CheckListBox->count(); ++i) {
        any = any || CheckListBox->item(i)->checkState() == Qt::Checked;
    }
    ButtonReleaseObject->setEnabled(any);
}

// Release all needs just one group to exist; the other three act on the chosen group.
// ButtonReleaseObject depends on ticks and is set in UpdateReleaseObject.
void TFormObjectGroup::UpdateButtons() {
    ButtonReleaseAll->setEnabled(editor_.GetCount() > 0);
    const bool selected = SelectedGroup() >= 0;
    ButtonRenameGroup->setEnabled(selected);
    ButtonRelease->setEnabled(selected);
    ButtonAddObject->setEnabled(selected);
}

void TFormObjectGroup::ComboBoxGroupChange() {
    FillObjects();
    UpdateButtons();
}

void TFormObjectGroup::CheckListBoxClickCheck() {
    UpdateReleaseObject();
}

void TFormObjectGroup::CheckBoxAllSelectClick() {
    const Qt::CheckState state = CheckBoxAllSelect->isChecked() ? Qt::Checked : Qt::Unchecked;
    {
        // Blocked so that the button state is worked out once after the loop, not again for each
        // row.
        const QSignalBlocker quiet(CheckListBox);
        for (int i = 0; i < CheckListBox->count(); ++i) {
            CheckListBox->item(i)->setCheckState(state);
        }
    }
    UpdateReleaseObject();
}

void TFormObjectGroup::ButtonNewGroupClick() {
    std::string name = editor_.DefaultName();
    if (!AskName(editor_.GetGroups(), name)) {
        return;
    }
    editor_.AppendGroup(name);
    FillGroups();
    {
        const QSignalBlocker quiet(ComboBoxGroup);
        // FillGroups kept the old position; the appended group is the last entry, so it is chosen
        // here.
        ComboBoxGroup->setCurrentIndex(ComboBoxGroup->count() - 1);
    }
    FillObjects();
    UpdateButtons();
}

// The object list is not refilled, so ticks already made stay in place.
void TFormObjectGroup::ButtonRenameGroupClick() {
    std::string name = ComboBoxGroup->currentText().toStdString();
    if (!AskName(editor_.GetGroups(), name)) {
        return;
    }
    editor_.Rename(ComboBoxGroup->currentIndex(), name);
    FillGroups();
    UpdateButtons();
}

void TFormObjectGroup::ButtonReleaseClick() {
    const std::string name = ComboBoxGroup->currentText().toStdString();
    if (!AskYes(WithName(GroupTexts().ReleaseGroupConfirm, name))) {
        return;
    }
    // Release gives the position to choose next. It is applied after FillGroups, which would keep
    // the old position: with the last of three groups released, 2 no longer exists and becomes -1
    // until next is set.
    const int next = editor_.Release(ComboBoxGroup->currentIndex());
    FillGroups();
    {
        const QSignalBlocker quiet(ComboBoxGroup);
        ComboBoxGroup->setCurrentIndex(next);
    }
    FillObjects();
    UpdateButtons();
}

void TFormObjectGroup::ButtonReleaseAllClick() {
    if (!AskYes(GroupTexts().ReleaseAllGroupConfirm)) {
        return;
    }
    editor_.ReleaseAll();
    // With no groups left the drop-down has no choice, so FillObjects empties the list and
    // UpdateButtons disables the group buttons.
    FillGroups();
    FillObjects();
    UpdateButtons();
}

void TFormObjectGroup::ButtonAddObjectClick() {
    // Checked before the box opens, so the user gets a message and not an empty list to choose
    // from.
    const std::vector<Tbuttai*> candidates = editor_.Candidates();
    if (candidates.empty()) {
        Message::TErrorDialog().Show(GroupTexts().NoObjectToAdd);
        return;
    }
    const int group = SelectedGroup();
    if (group < 0) {
        return;
    }
    const std::string name = editor_.GetGroups()[static_cast<std::size_t>(group)].Name;
    // A cancelled box gives an empty list, which is passed on like any other choice. The group
    // names do not change, so only the objects are refilled.
    editor_.AddObjects(ComboBoxGroup->currentIndex(), AskObjects(candidates, name));
    FillObjects();
}

void TFormObjectGroup::ButtonReleaseObjectClick() {
    const std::string name = ComboBoxGroup->currentText().toStdString();
    if (!AskYes(WithName(GroupTexts().ReleaseObjectConfirm, name))) {
        return;
    }
    // One entry per row in list order: rows A, B, C with B ticked give false, true, false.
    // RemoveChecked matches them to the group's objects by position, so the list must not be
    // refilled before this.
    std::vector<bool> checked;
    for (int i = 0; i < CheckListBox->count(); ++i) {
        checked.push_back(CheckListBox->item(i)->checkState() == Qt::Checked);
    }
    editor_.RemoveChecked(SelectedGroup(), checked);
    FillGroups();
    FillObjects();
    UpdateReleaseObject();
}

void TFormObjectGroup::ButtonOkClick() {
    const std::vector<std::string> empty = editor_.EmptyGroupNames();
    if (!empty.empty()) {
        // Anything but OK returns to the window with the empty groups still in the working copy.
        if (TDropEmptyQuestion().Show(TGroupEditor::EmptyGroupQuestion(empty)) != Message::mrOk) {
            return;
        }
        editor_.DropGroupsNamed(empty);
    }
    // The result of Commit becomes the dialog result that ShowModal reads; without a document
    // there is nothing to write and the result is 2.
    done(document_ ? editor_.Commit(*document_) : 2);
}
