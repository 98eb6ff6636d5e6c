#pragma once
// The add-object dialog: shows TAddDialogModel's lists, labels, text box and
// picture preview at their design places (438 x 213), forwards the user's
// picks to the model's handlers, and runs "追加" / "変更", "閉じる" and the
// picture choice.

#include "reportlib/adddialogmodel.h"

#include <QDialog>

#include <map>
#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Report::Ui {

class TAddDialog : public QDialog {
public:
    TAddDialog(QWidget* owner, Custom::TReportEditorForm& editor,
               Custom::TAddDialogForm form = Custom::TAddDialogForm::Add,
               Engine::TReportObject* object = nullptr);

    Custom::TAddDialogModel& Model() { return model_; }
    QComboBox* List(const std::string& name) const;
    QLabel* Label(const std::string& name) const;
    QPlainTextEdit* TextBox() const { return text_; }
    QPushButton* GetObjectButton() const { return getObject_; }
    // Picks a list entry as the user does, running the list's handler.
    void Pick(const std::string& list, int index);
    // The picture choice with a chosen file (empty: cancelled).
    void ChoosePicture(const std::string& path);
    // Shows the model's state.
    void Sync();
    void GetObjectButtonClick();

private:
    void UserPictureSelectClick();
    Custom::TAddDialogModel model_;
    std::map<std::string, QComboBox*> lists_;
    std::map<std::string, Custom::TDialogList*> listModels_;
    std::map<std::string, QLabel*> labels_;
    std::map<std::string, Custom::TDialogLabel*> labelModels_;
    QPlainTextEdit* text_ = nullptr;
    QLabel* image_ = nullptr;
    QPushButton* pictureSelect_ = nullptr;
    QPushButton* getObject_ = nullptr;
    QPushButton* close_ = nullptr;
    bool syncing_ = false;
};

// Opens the dialog for the editor as the editor's double-click and add
// commands do; an object whose binding cannot be read gets an error box.
void RunAddDialog(Custom::TReportEditorForm& editor, QWidget* owner, Custom::TAddDialogForm form,
                  Engine::TReportObject* object);

} // namespace Report::Ui
