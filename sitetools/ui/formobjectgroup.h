#pragma once
// The group window: makes, renames and releases the document's groups and
// adds objects to or removes them from the chosen group, on a working copy
// (TGroupEditor) that OK writes back as one undo step when it changed.
// ShowModal gives 1 when the document's groups were replaced, else 2.

#include "sitetools/groupeditor.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class Tkage;

class TFormObjectGroup : public QDialog {
    Q_OBJECT
public:
    // initialIndex selects a working group when shown; -1 none.
    TFormObjectGroup(QWidget* owner, int initialIndex, Tkage* document);

    QComboBox* ComboBoxGroup;
    QLabel* LabelObjectList;
    QListWidget* CheckListBox;
    QCheckBox* CheckBoxAllSelect;
    QPushButton* ButtonNewGroup;
    QPushButton* ButtonRenameGroup;
    QPushButton* ButtonRelease;
    QPushButton* ButtonReleaseAll;
    QPushButton* ButtonAddObject;
    QPushButton* ButtonReleaseObject;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    int ShowModal();
    const TGroupEditor& Editor() const { return editor_; }
    // The first working group named as the drop-down's text; -1 when none.
    int SelectedGroup() const;

    void FormShow();
    void ComboBoxGroupChange();
    void CheckListBoxClickCheck();
    void CheckBoxAllSelectClick();
    void ButtonNewGroupClick();
    void ButtonRenameGroupClick();
    void ButtonReleaseClick();
    void ButtonReleaseAllClick();
    void ButtonAddObjectClick();
    void ButtonReleaseObjectClick();
    void ButtonOkClick();

    // The group-name box; tests answer it without a window. Returns false when
    // cancelled.
    std::function<bool(const TGroups& groups, std::string& name)> AskName;
    // The add box: the chosen candidates, empty when cancelled.
    std::function<std::vector<Tbuttai*>(const std::vector<Tbuttai*>& candidates,
                                        const std::string& groupName)>
        AskObjects;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillGroups();
    void FillObjects();
    void UpdateReleaseObject();
    void UpdateButtons();
    void FitTexts();

    Tkage* document_;
    TGroupEditor editor_;
    int initialIndex_;
};
