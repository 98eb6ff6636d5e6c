#pragma once
// The auto-save settings dialog: switches the backups on and off and sets
// their interval in minutes, on a copy of the main window's service that the
// caller takes over on OK (TApplicationCore::AutoSaveSettingChosen).

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace App {

class TAutoSave;

class TAutoSaveSetting_frm : public QDialog {
    Q_OBJECT
public:
    TAutoSaveSetting_frm(QWidget* owner, const TAutoSave& service);
    // The copy's document name goes first, so that freeing it deletes no
    // real backup.
    ~TAutoSaveSetting_frm() override;

    void Valid_chkClick();
    void Interval_edtExit();
    // The edited copy.
    const TAutoSave& GetAutoSave() const { return *copy_; }

    QCheckBox* Valid_chk;
    QLabel* Interval_lbl;
    QSpinBox* Interval_edt;
    QLabel* Minute_lbl;
    QPushButton* OK_btn;
    QPushButton* Cancel_btn;

private:
    std::unique_ptr<TAutoSave> copy_;
};

} // namespace App
