#pragma once
// The cost-item template dialog (費目テンプレート): shows the simple or the
// detailed running-cost template, one name a row, lets the user edit them,
// put the standard names back and save the template to the settings folder;
// OK returns the chosen kind after the user confirmed that the entered
// running costs will be cleared.

#include <QDialog>

#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TStringGrid;

namespace Economy::InitialCost {

class TFrmCostTemplate : public QDialog {
    Q_OBJECT
public:
    // kind: 1 simple, 2 detailed; mode: the running-cost mode of the caller
    // (the costs dialog passes 0), kept for it.
    TFrmCostTemplate(QWidget* owner, int kind, int mode = 0);

    void FormShow();
    void RBtnSimpleClick();
    void RBtnDetailClick();
    void Btn_set_templateClick();
    void Btn_saveClick();
    void BtnOKClick();

    int TemplateKind() const { return templateKind_; }
    const std::string& TemplatePath() const { return templatePath_; }

    QLabel* Label1;
    QFrame* Panel1;
    QRadioButton* RBtnSimple;
    QRadioButton* RBtnDetail;
    TStringGrid* SGrd_template;
    QPushButton* Btn_set_template;
    QPushButton* Btn_save;
    QFrame* Bevel;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadTemplate();
    void ClearRows();

    int templateKind_;
    int mode_;
    std::string templatePath_;
};

} // namespace Economy::InitialCost
