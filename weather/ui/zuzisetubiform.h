#pragma once
// The site dialog: the weather database selection frame with OK and Cancel.
// OK stays open when the frame refuses its inputs; the opener copies the
// frame's settings back only after OK.

#include <QDialog>

#include <string>

class QPushButton;
class TMeteoDBSelectFrame;
class Tsetubi;
class Twatt;

class TZuzi_Setubi_Form : public QDialog {
    Q_OBJECT
public:
    TZuzi_Setubi_Form(QWidget* owner, Twatt& watt, const Tsetubi& source);

    void OKBtnClick();

    TMeteoDBSelectFrame* Frame;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// Shows the site dialog for the document's settings; on OK the settings take
// the dialog's and the result is true. The yield engine's weather-file
// settings are written by the dialog's OK. title, when given, takes the
// dialog's title as it was shown.
bool EditSiteAndWeather(QWidget* owner, Twatt& watt, Tsetubi& setubi, std::string* title = nullptr);
