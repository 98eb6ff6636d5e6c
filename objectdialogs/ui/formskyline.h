#pragma once
// The skyline list window: the skyline list frame with OK and Cancel. It
// opens on a document with at least one skyline, or makes the first one under
// the initial name when shown; it closes with OK once the last is deleted.

#include <QDialog>

#include <string>

class QPushButton;
class TColorSetting;
class TFrameSkyline;
class Tkage;

class TFormSkyline : public QDialog {
    Q_OBJECT
public:
    TFormSkyline(QWidget* owner, const TColorSetting* colors, Tkage* document);
    ~TFormSkyline() override;

    TFrameSkyline* FrameSkyline1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    std::string AskName(const std::string& currentName);
    // The name of the skyline made when the window opens without any.
    void SetInitialName(const std::string& name) { initialName_ = name; }
    void Select(int index);
    // 1 for OK, 2 for Cancel.
    int ShowModal();

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string initialName_;
    int pendingSelect_ = 0;
};
