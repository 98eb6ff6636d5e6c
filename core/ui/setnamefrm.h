#pragma once
// The modal box that asks for an object's name. With a name maker it proposes
// base + "-%03d" (the first number not in use), accepts the caller's current
// name typed back unchanged and refuses an empty, too long or used name with
// an error box, staying open until the name passes or the user cancels. A
// typed name holding a character the edition's code page cannot hold (the
// saves write the names in it) is refused the same way, with or without a
// name maker; the edit is yellow and its tool tip names the character.

#include "model/objectnamerule.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class Tbuttai;

class TZuzi_Set_Name_frm : public QDialog {
    Q_OBJECT
public:
    // Any text is accepted.
    explicit TZuzi_Set_Name_frm(QWidget* owner);
    // Checks against the names (copied); currentName empty when the object has
    // none yet. The caption is the base name.
    TZuzi_Set_Name_frm(QWidget* owner, const std::string& currentName, int start,
                       const std::string& base, const std::vector<std::string>& names);
    // The same over the objects' names.
    TZuzi_Set_Name_frm(QWidget* owner, const std::string& currentName, int start,
                       const std::string& base, const std::vector<Tbuttai*>& objects);

    QLabel* name_lbl;
    QLineEdit* name_edt;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    const std::string& EntryName() const { return rule_.GetEntryName(); }
    std::string Text() const;

    // Closes with OK when the text passes, else stays open after the error box.
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void ShowInitialText(const std::string& base);

    TObjectNameRule rule_;
    // The text the dialog showed when it opened.
    std::string shownText_;
};

// Shows the form until it closes with OK (the edit's text) or Cancel (empty).
std::string RunNameDialog(TZuzi_Set_Name_frm& form);
