// The tree templates of the tree dialog: the list of the templates folder,
// Load (a template applied to the current tree) and Save (the current tree
// kept under a name).

#include "objectdialogs/ui/zuzitreefrm.h"

#include "core/folders.h"
#include "core/message.h"
#include "localisation/transstring.h"
#include "objectdialogs/treetemplate.h"
#include "platform/files.h"
#include "sitetools/ui/formtreesavename.h"

#include <QComboBox>

namespace {
namespace zuzitreetemplates_detail {

// The overwrite question: an error box with Yes and No.
class TTemplateOverwriteQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtError; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbYes, Message::mbNo}; }
};

class TTemplateSavedNote : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

} // namespace zuzitreetemplates_detail
} // namespace

using namespace zuzitreetemplates_detail;

std::string TZuzi_Tree_frm::TemplatesDir() const {
    return TemplatesFolder.empty() ? GetTreeTemplatesDir() : TemplatesFolder;
}

void TZuzi_Tree_frm::UpdateTemplateList() {
    CBoxTreeFile->clear();
    for (const std::string& name : ObjectDialogs::ListTreeTemplates(TemplatesDir())) {
        CBoxTreeFile->addItem(QString::fromStdString(name));
    }
    CBoxTreeFile->setCurrentIndex(-1);
}

void TZuzi_Tree_frm::Btn_LoadClick() {
    const auto& message = Translation::TransString().GetVesmiraIni()->Message;
    const std::string name = CBoxTreeFile->currentText().toStdString();
    if (name.empty()) {
        Message::TErrorDialog().Show(message.SelectTreeTemplate);
        UpdateTemplateList();
        return;
    }
    if (!Platform::Files::FileExists(ObjectDialogs::TreeTemplatePath(TemplatesDir(), name))) {
        Message::TErrorDialog().Show(message.NoTemplateExist);
        UpdateTemplateList();
        return;
    }
    if (Message::TConfirmDialog().Show(message.ConfirmationLoadTreeTemplate) != Message::mrYes) {
        UpdateTemplateList();
        return;
    }
    if (!LoadTreeTemplate()) {
        return;
    }
    UpdateGridRowCount();
    ShowCurrentObject();
    UpdateHeightFromOutline();
    PreviewBox->update();
    FitFrameToOutline();
    OutlineToFrame();
    CopyOutlineToClickedPoints();
    RepaintFrame();
    UpdateTemplateList();
}

bool TZuzi_Tree_frm::LoadTreeTemplate() {
    TTree* t = Current();
    if (!t) {
        return false;
    }
    const std::string path =
        ObjectDialogs::TreeTemplatePath(TemplatesDir(), CBoxTreeFile->currentText().toStdString());
    const ObjectDialogs::TTreeTemplateError error = ObjectDialogs::ReadTreeTemplate(path, *t);
    if (error) {
        Message::TErrorDialog().Show(error.Text());
        return false;
    }
    return true;
}

void TZuzi_Tree_frm::ButtonSaveClick() {
    if (!CommitCurrentObject()) {
        return;
    }
    if (SaveTreeTemplate()) {
        UpdateTemplateList();
    }
}

bool TZuzi_Tree_frm::SaveTreeTemplate() {
    const TTree* t = Current();
    if (!t) {
        return false;
    }
    const auto& message = Translation::TransString().GetVesmiraIni()->Message;
    std::string name;
    {
        TFormTreeSaveName form(this);
        form.setWindowTitle(windowTitle());
        // A name must stay a file name inside the templates folder.
        form.IsNameAllowed = [](const std::string& typed) {
            return ObjectDialogs::IsValidTreeTemplateName(typed);
        };
        name = RunTemplateNamePrompt(form);
    }
    if (name.empty() || !ObjectDialogs::IsValidTreeTemplateName(name)) {
        return false;
    }
    const std::string folder = TemplatesDir();
    const std::string path = ObjectDialogs::TreeTemplatePath(folder, name);
    if (Platform::Files::FileExists(path) &&
        TTemplateOverwriteQuestion().Show(message.OverWriteTemplate) != Message::mrYes) {
        return false;
    }
    if (!ObjectDialogs::WriteTreeTemplate(path, *t)) {
        Message::TErrorDialog().Show(message.CantSave);
        return false;
    }
    TTemplateSavedNote().Show(message.CompleteSave);
    return true;
}
