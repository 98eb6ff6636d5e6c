#pragma once
// The modal group-name dialog of the group window: a new or renamed group's
// name, refused when empty or used by another group (TGroupNameRule). The
// caller reads the accepted name from EditGroupName.

#include "cadview/groupnamerule.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormGroupName : public QDialog {
    Q_OBJECT
public:
    // The groups are copied.
    TFormGroupName(QWidget* owner, const TGroups& groups, const std::string& initialName);

    QLabel* LabelGroupName;
    QLineEdit* EditGroupName;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void FormShow();
    void ButtonOkClick();
    bool CheckName(const std::string& name) const { return rule_.CheckName(name); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TGroupNameRule rule_;
};
