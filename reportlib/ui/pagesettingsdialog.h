#pragma once
// The page settings of a report page: paper (with its paper code),
// orientation and the four margins in millimetres.

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace Report::Engine {
struct TReportPage;
}

namespace Report::Ui {

struct TPaperSize {
    const char* Name;
    int Code;      // the platform's paper number
    double Width;  // mm, portrait
    double Height; // mm, portrait
};

inline constexpr TPaperSize PaperSizes[] = {
    {"A3", 8, 297, 420},        {"A4", 9, 210, 297},  {"A5", 11, 148, 210},
    {"B4", 12, 250, 354},       {"B5", 13, 182, 257}, {"Letter", 1, 215.9, 279.4},
    {"Legal", 5, 215.9, 355.6},
};

// The paper of a code; null for a code not in the list.
const TPaperSize* FindPaperSize(int code);
// Gives the page the paper in the orientation (1 landscape), sizes swapped for landscape.
void SetPagePaper(Engine::TReportPage& page, const TPaperSize& paper, bool landscape);

class TPageSettingsDialog : public QDialog {
public:
    TPageSettingsDialog(const Engine::TReportPage& page, QWidget* parent);
    // Writes the choices into the page.
    void Apply(Engine::TReportPage& page) const;

    QComboBox* Paper() const { return paper_; }
    QRadioButton* Portrait() const { return portrait_; }
    QRadioButton* Landscape() const { return landscape_; }
    QDoubleSpinBox* Margin(int side) const { return margins_[side]; } // left, top, right, bottom

private:
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QDoubleSpinBox* margins_[4] = {};
    int customCode_ = 0;
    double customWidth_ = 0;
    double customHeight_ = 0;
};

} // namespace Report::Ui
