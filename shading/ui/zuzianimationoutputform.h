#pragma once
// The window that shows the results of a locus run: one tab per calculated
// day with the picture of its loci, its date, times and step and, for
// reflected-light loci, the impact table of the objects under check. Printing
// and saving go through the main window's writer. It owns the time legend.

#include "shading/locusresult.h"

#include <QDialog>
#include <QImage>

#include <string>
#include <vector>

class QCloseEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class QTabWidget;
class TKiseki_Hanrei_dlg;
class TLocusPictureBox;
class TStringGrid;

class TZuziAnimationOutputForm : public QDialog {
    Q_OBJECT
public:
    using TLocusResult = Shadow::TLocusResult;
    using IZuziAnimationWriter = Shadow::IZuziAnimationWriter;

    // pictures: one per day run, in the order of the recorder's days.
    TZuziAnimationOutputForm(QWidget* owner, IZuziAnimationWriter& writer,
                             const TLocusResult& result, const std::vector<QImage>& pictures);
    ~TZuziAnimationOutputForm() override;

    static std::string TabCaption(int periodMode, int index, const Shadow::TCalcTime& day) {
        return Shadow::LocusTabCaption(periodMode, index, day);
    }
    static std::string FormatHourMinute(int hour, int minute) {
        return Shadow::FormatHourMinute(hour, minute);
    }

    void FormShow();
    void FormClose();
    void PageControl1Change();
    void ButtonPrintClick();
    void ButtonCsvClick();
    void ButtonLegendClick();
    void ButtonCloseGridClick();
    void ButtonOpenGridClick();

    TKiseki_Hanrei_dlg* Legend() const { return legend_; }

    QPushButton* ButtonPrint;
    QPushButton* ButtonCsv;
    QPushButton* ButtonLegend;
    QPushButton* ButtonCancel;
    QTabWidget* PageControl1;
    QWidget* PanelContent;
    QWidget* PanelLeft;
    TLocusPictureBox* ImageCapture;
    QPushButton* ButtonOpenGrid;
    QWidget* PanelRight;
    QWidget* PanelInformation;
    QLabel* LabelDateLabel;
    QLabel* LabelDate;
    QLabel* LabelStartLabel;
    QLabel* LabelStart;
    QLabel* LabelStopLabel;
    QLabel* LabelStop;
    QLabel* LabelIntervalLabel;
    QLabel* LabelInterval;
    QPushButton* ButtonCloseGrid;
    TStringGrid* StringGrid;
    QWidget* PanelNone;
    QLabel* LabelNone;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The day's legend data: its drawn-step count and step times.
    void LegendOf(int index, int& count, std::vector<int32_t>& times) const;

    IZuziAnimationWriter& writer_;
    TLocusResult result_;
    std::vector<QImage> pictures_;
    TKiseki_Hanrei_dlg* legend_ = nullptr;
};
