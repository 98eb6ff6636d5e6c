#pragma once
// The two small boxes of the group commands: TFormAddObjectGroup ticks the
// objects to add to a group (OK only while one is ticked); TFormSelectGroup
// picks the group that the selected objects join.

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class Tbuttai;

class TFormAddObjectGroup : public QDialog {
    Q_OBJECT
public:
    // OK writes the ticked candidates, in list order, into output.
    TFormAddObjectGroup(QWidget* owner, std::vector<Tbuttai*>& output,
                        std::vector<Tbuttai*> candidates, const std::string& groupName);

    QLabel* LabelSelectObject;
    QListWidget* CheckListBox;
    QCheckBox* CheckBoxAllSelect;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void CheckListBoxClickCheck();
    void CheckBoxAllSelectClick();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitTexts();

    std::vector<Tbuttai*>& output_;
    std::vector<Tbuttai*> candidates_;
    std::string groupName_;
};

class TFormSelectGroup : public QDialog {
    Q_OBJECT
public:
    TFormSelectGroup(QWidget* owner, std::vector<std::string> names);

    QLabel* LabelSelectGroup;
    QComboBox* ComboBoxGroupName;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // 1 on OK, 2 otherwise; then ComboBoxGroupName's index is the group.
    int ShowModal();
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<std::string> names_;
};
