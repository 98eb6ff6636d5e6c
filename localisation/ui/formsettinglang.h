#pragma once
// The language dialog: chooses the language file among the *.ini files of the
// language folder and stores the choice in setting.ini; the new language takes
// effect at the next start. WriteIni writes the whole program string table as
// the program holds it into a language file, which gives a complete file to
// translate.

#include <QDialog>

#include <string>

class QComboBox;
class QPushButton;

class TCustomFormSettingLang : public QDialog {
    Q_OBJECT
public:
    explicit TCustomFormSettingLang(QWidget* owner = nullptr);

    // Lists the language folder's *.ini files (relative to the current folder)
    // and selects the language file; a language file not among them is added
    // as the last entry.
    void FormCreate();
    // LanguageFile := the combo box's text; setting.ini is written.
    void ButtonApplyClick();
    void ButtonOKClick();

    QComboBox* ComboBoxLang;
    QPushButton* ButtonApply;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

protected:
    // For derived forms, which run FormCreate once they are translated.
    struct TDeferCreate {};
    TCustomFormSettingLang(QWidget* owner, TDeferCreate);

    // Shows the error of a file that could not be written.
    void ShowWriteError(const std::string& fileName);
    bool ApplyChoice();
};

class TFormSettingLang : public TCustomFormSettingLang {
    Q_OBJECT
public:
    explicit TFormSettingLang(QWidget* owner = nullptr);

    // Writes the settings, then the program string table into the language
    // file now named, unless that is another language's existing file: the
    // texts in memory are those of the language in effect, so they then go
    // back into the file they came from.
    void WriteIniClick();
    // The file WriteIniClick writes the table into.
    std::string WriteIniTarget() const;

    QPushButton* WriteIni;
};
