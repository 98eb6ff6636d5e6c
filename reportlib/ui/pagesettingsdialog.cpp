/*
 * Lets the user pick paper, orientation and margins for one report page. The constructor copies
 * the page's values into the widgets and keeps no link to the page; Apply reads the widgets back
 * and writes them through SetPagePaper, so nothing changes until the caller invokes it. Paper
 * sizes are held in portrait form throughout, and the sides are swapped only when they are written
 * to a page. A page with a paper code outside the table has its size kept in the custom fields.
 */
#include "reportlib/ui/pagesettingsdialog.h"

#include "reportlib/engine/reportmodel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Report::Ui {

// The pointer leads into the static table, so it stays valid and is not to be freed. Null marks a
// paper of another program, which the dialog treats as custom.
const TPaperSize* FindPaperSize(int code) {
    for (const TPaperSize& p : PaperSizes) {
        if (p.Code == code) {
            return &p;
        }
    }
    return nullptr;
}

// The paper must come in portrait form, since landscape swaps its sides: A4, 210 x 297, gives a
// page 297 wide and 210 high, still with code 9. Margins are left alone.
void SetPagePaper(Engine::TReportPage& page, const TPaperSize& paper, bool landscape) {
    page.PaperSize = paper.Code;
    page.Orientation =
        landscape ? Engine::TPageOrientation::Landscape : Engine::TPageOrientation::Portrait;
    page.PaperWidth = landscape ? paper.Height : paper.Width;
    page.PaperHeight = landscape ? paper.Width : paper.Height;
}

TPageSettingsDialog::TPageSettingsDialog(const Engine::TReportPage& page, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TPageSettingsDialog"));
    setWindowTitle(QStringLiteral("ページ設定"));
    auto* layout = new QVBoxLayout(this);

    auto* paperBox = new QGroupBox(QStringLiteral("用紙"), this);
    paperBox->setObjectName(QStringLiteral("PaperGroup"));
    auto* paperLayout = new QHBoxLayout(paperBox);
    paper_ = new QComboBox(paperBox);
    paper_->setObjectName(QStringLiteral("PaperCB"));
    for (const TPaperSize& p : PaperSizes) {
        paper_->addItem(QStringLiteral("%1 (%2 x %3 mm)")
                            .arg(QString::fromLatin1(p.Name))
                            .arg(p.Width)
                            .arg(p.Height),
                        p.Code);
    }
    const TPaperSize* known = FindPaperSize(page.PaperSize);
    if (known) {
        paper_->setCurrentIndex(paper_->findData(known->Code));
    } else {
        // A size of another program keeps its own entry.
        customCode_ = page.PaperSize;
        // Brings the size into portrait form whatever the page's orientation: a landscape page of
        // 300 x 200 is kept as 200 x 300, and SetPagePaper swaps it back.
        customWidth_ = std::min(page.PaperWidth, page.PaperHeight);
        customHeight_ = std::max(page.PaperWidth, page.PaperHeight);
        paper_->addItem(QStringLiteral("%1 x %2 mm").arg(customWidth_).arg(customHeight_),
                        customCode_);
        paper_->setCurrentIndex(paper_->count() - 1);
    }
    paperLayout->addWidget(paper_);
    layout->addWidget(paperBox);

    auto* orientationBox = new QGroupBox(QStringLiteral("向き"), this);
    orientationBox->setObjectName(QStringLiteral("OrientationGroup"));
    auto* orientationLayout = new QHBoxLayout(orientationBox);
    portrait_ = new QRadioButton(QStringLiteral("縦"), orientationBox);
    portrait_->setObjectName(QStringLiteral("PortraitRB"));
    landscape_ = new QRadioButton(QStringLiteral("横"), orientationBox);
    landscape_->setObjectName(QStringLiteral("LandscapeRB"));
    (page.Orientation == Engine::TPageOrientation::Landscape ? landscape_ : portrait_)
        ->setChecked(true);
    orientationLayout->addWidget(portrait_);
    orientationLayout->addWidget(landscape_);
    layout->addWidget(orientationBox);

    auto* marginBox = new QGroupBox(QStringLiteral("余白 (mm)"), this);
    marginBox->setObjectName(QStringLiteral("MarginGroup"));
    auto* marginLayout = new QFormLayout(marginBox);
    // Left, top, right, bottom: Margin and Apply count on this order.
    const char* names[4] = {"MarginLeftE", "MarginTopE", "MarginRightE", "MarginBottomE"};
    const char* labels[4] = {"左", "上", "右", "下"};
    const double values[4] = {page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = new QDoubleSpinBox(marginBox);
        margins_[i]->setObjectName(QString::fromLatin1(names[i]));
        margins_[i]->setRange(0, 100);
        margins_[i]->setDecimals(1);
        // Set after range and decimals, because the box fits the value to both: 12.34 becomes
        // 12.3, and 120 becomes 100. Apply writes the fitted value.
        margins_[i]->setValue(values[i]);
        marginLayout->addRow(QString::fromUtf8(labels[i]), margins_[i]);
    }
    layout->addWidget(marginBox);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKB"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelB"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Buttons do not call this; the caller does so once the dialog is accepted, and may pass a copy of
// the page. Reading one radio button is enough, as the two share a parent and exclude each other.
void TPageSettingsDialog::Apply(Engine::TReportPage& page) const {
    const int code = paper_->currentData().toInt();
    const bool landscape = landscape_->isChecked();
    if (const TPaperSize* p = FindPaperSize(code)) {
        SetPagePaper(page, *p, landscape);
    } else {
        // The one entry whose code is not in the table is the custom one.
        const TPaperSize custom{"", customCode_, customWidth_, customHeight_};
        SetPagePaper(page, custom, landscape);
    }
    page.LeftMargin = margins_[0]->value();
    page.TopMargin = margins_[1]->value();
    page.RightMargin = margins_[2]->value();
    page.BottomMargin = margins_[3]->value();
}

} // namespace Report::Ui
