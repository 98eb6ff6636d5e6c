/*
 * Builds the detail window around the count grid inherited from TStringCountGridDialog: system
 * figures, a tab per inverter and a diagram of the selected inverter's strings. The base class
 * does the editing and committing and calls back through ShowSum, TableChanged and CornerText,
 * which show the sum, repaint the diagram and name the grid's corner. The current tab index is
 * shared state: UpdatePcsModel and PaintDiagram both read it, so a tab change refreshes both. The
 * constructor creates the widgets first, then measures the headers and places the grids, panel and
 * buttons by pixel arithmetic.
 */
#include "electrical/ui/stringdetailfrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "platform/locale.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Must equal kCountRowHeight in stringgridfrm.cpp: NewCountGrid gives the rows that height, while
// the grid heights below are computed from this one.
constexpr int kDetailCountRowHeight = 24;
constexpr int kVisibleInverters = 6;
constexpr int kVisibleStrings = 10;

// Forwards painting to the form. The plain pointer holds because the box sits below the form in
// the widget tree and is destroyed with it.
class TCountDiagramBox : public QWidget {
public:
    TCountDiagramBox(QWidget* parent, const TFormStringDetail* view)
        : QWidget(parent), view_(view) {
        setObjectName("PaintBox");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The canvas draws through the backend and the backend through the painter, so they are
        // declared in this order and go out of scope in reverse.
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        canvas.Font.SetHeight(-12);
        view_->PaintDiagram(canvas);
    }

private:
    const TFormStringDetail* view_;
};

QLabel* ValueLabel(QWidget* parent, const char* name, int value) {
    QLabel* label =
        DialogControls::MakeLabel(parent, name, QString::fromStdString(FormatNumber(value, 0)));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(60);
    return label;
}

} // namespace

// Passes the Restore rule for emptied cells and grouped figures to the base; the wizard's dialog
// passes Zero and false. The colors pointer is read here and not kept.
TFormStringDetail::TFormStringDetail(QWidget* owner, int stringCount, int maxSeries, int modules,
                                     int dummies, TStringCounts& table,
                                     std::vector<std::string> modelNames,
                                     const TColorSetting* colors)
    : TStringCountGridDialog(owner, stringCount, maxSeries, modules, dummies, table,
                             TStringCountTable::TEmptyRule::Restore, true),
      modelNames_(std::move(modelNames)), layout_(stringCount, maxSeries) {
    setObjectName("FormStringDetail");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // scheme may refer to this local object, so the colours are taken over into colors_ instead of
    // keeping the reference.
    const TColorSetting defaults;
    const TColorSetting& scheme = colors ? *colors : defaults;
    colors_.ModuleFrame = scheme.PanelFrame;
    colors_.Module = scheme.Panel;
    colors_.Back = FromQColor(palette().color(QPalette::Button));

    Label2->setText(QString::fromUtf8("[各ストリング最大直列数設定]"));
    PanelSystemInfo = new QWidget(this);
    PanelSystemInfo->setObjectName("PanelSystemInfo");
    auto* system = new QGroupBox(QString::fromUtf8("システム構成"), PanelSystemInfo);
    system->setObjectName("GroupBoxSystem");
    auto* values = new QGridLayout(system);
    LabelModuleCount = ValueLabel(system, "LabelModuleCount", modules);
    LabelDummyCount = ValueLabel(system, "LabelDummyCount", dummies);
    LabelPcsCount = ValueLabel(system, "LabelPcsCount", table_.InverterCount());
    LabelMaxParallel = ValueLabel(system, "LabelMaxParallel", stringCount);
    LabelMaxSerial = ValueLabel(system, "LabelMaxSerial", maxSeries);
    const char* captions[5] = {"設置モジュール枚数：", "ダミーモジュール枚数：", "PCS 台数：",
                               "最大並列数：", "最大直列数："};
    QLabel* labels[5] = {LabelModuleCount, LabelDummyCount, LabelPcsCount, LabelMaxParallel,
                         LabelMaxSerial};
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), system);
        caption->setObjectName(labels[i]->objectName() + "Caption");
        values->addWidget(caption, i, 0);
        values->addWidget(labels[i], i, 1);
    }
    LabelSumModule = new QLabel(PanelSystemInfo);
    LabelSumModule->setObjectName("LabelSumModule");
    LabelSumModule->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* sum = new QHBoxLayout;
    auto* sumCaption = new QLabel(QString::fromUtf8("合計："), PanelSystemInfo);
    sumCaption->setObjectName("LabelSumModuleCaption");
    sum->addWidget(sumCaption);
    sum->addWidget(LabelSumModule);
    sum->addStretch(1);

    auto* image = new QGroupBox(QString::fromUtf8("ストリング構成図"), PanelSystemInfo);
    image->setObjectName("GroupBoxStringImage");
    TabControl = new QTabBar(image);
    TabControl->setObjectName("TabControl");
    TabControl->setExpanding(false);
    auto* title = new QLabel(QString::fromUtf8("型式 : "), image);
    title->setObjectName("LabelPcsTitle");
    LabelPcsModel = new QLabel(image);
    LabelPcsModel->setObjectName("LabelPcsModel");
    ScrollBox = new QScrollArea(image);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // holder has no parent yet; setWidget hands it to the scroll area, which then owns it. It
    // exceeds the diagram by the box's offset, so that scrolling reaches the far edges: a 400 by
    // 200 layout gives a 409 by 211 holder.
    auto* holder = new QWidget;
    PaintBox = new TCountDiagramBox(holder, this);
    PaintBox->move(9, 11);
    PaintBox->setFixedSize(layout_.Width(), layout_.Height());
    holder->setFixedSize(layout_.Width() + 9, layout_.Height() + 11);
    ScrollBox->setWidget(holder);
    auto* model = new QHBoxLayout;
    model->addWidget(title);
    model->addWidget(LabelPcsModel, 1);
    auto* imageLayout = new QVBoxLayout(image);
    imageLayout->addWidget(TabControl);
    imageLayout->addLayout(model);
    imageLayout->addWidget(ScrollBox, 1);

    auto* panel = new QVBoxLayout(PanelSystemInfo);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(system);
    panel->addLayout(sum);
    // The base dialog created the caution as its own child; adding it to this layout moves it
    // under PanelSystemInfo.
    panel->addWidget(Caution_lbl);
    panel->addWidget(image, 1);

    for (int i = 0; i < table_.InverterCount(); ++i) {
        TabControl->addTab(QString::fromStdString(
            Translation::TransString().GetVesmiraIni()->Common.Pcs + std::to_string(i + 1)));
    }
    // Connected after the tabs are in, because adding the first tab makes it current and would
    // emit currentChanged during the setup. The direct call below fills in the model of that first
    // tab.
    connect(TabControl, &QTabBar::currentChanged, this, &TFormStringDetail::TabControlChange);
    UpdatePcsModel();

    // The header column and up to 6 inverters and 10 strings show; all
    // inverter columns as wide as the last header.
    const QFontMetrics fm(StringGrid1->font());
    const int line = StringGrid1->GridLineWidth();
    const int frame = 2 * StringGrid1->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int inverters = table_.InverterCount();
    const int first = fm.horizontalAdvance(QString::fromStdString(CornerText())) + 14;
    const int col =
        fm.horizontalAdvance(QString::fromStdString(
            Translation::TransString().GetVesmiraIni()->Common.Pcs + std::to_string(inverters))) +
        14;
    StringGrid1->setColumnWidth(0, first);
    StringGrid2->setColumnWidth(0, first);
    for (int c = 1; c <= inverters; ++c) {
        StringGrid1->setColumnWidth(c, col);
        StringGrid2->setColumnWidth(c, col);
    }
    const int gridWidth =
        frame + first + line + std::min(inverters, kVisibleInverters) * (col + line) + 2 * line;
    const int gridHeight =
        frame + (std::min(stringCount, kVisibleStrings) + 1) * (kDetailCountRowHeight + line) +
        2 * line;
    int totalsHeight = frame + 3 * (kDetailCountRowHeight + line) + 2 * line;
    // From the seventh inverter on, the totals carry the horizontal bar for both grids, whose
    // positions the base class links. Its height is added so that it does not cover the sum row.
    if (inverters > kVisibleInverters) {
        StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        totalsHeight += bar;
    }
    int tableWidth = gridWidth;
    // The vertical bar widens the count grid alone. The totals keep gridWidth, so both viewports
    // stay equally wide and scroll over the same range.
    if (stringCount > kVisibleStrings) {
        StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        tableWidth += bar;
    }
    Label2->setGeometry(8, 8, 300, 16);
    StringGrid1->setGeometry(8, 28, tableWidth, gridHeight);
    StringGrid2->setGeometry(8, 28 + gridHeight + 1, gridWidth, totalsHeight);
    const int panelLeft = 8 + tableWidth + 25;
    const int panelWidth = std::max(Platform::IsJapaneseEdition() ? 300 : 350,
                                    WidestCaution(stringCount, maxSeries));
    // The 50 pixels below the totals hold the buttons, which are 25 high and start 35 above the
    // bottom edge.
    const int height = std::max(500, StringGrid2->geometry().bottom() + 50);
    PanelSystemInfo->setGeometry(panelLeft, 8, panelWidth, height - 8 - 45);
    const int width = panelLeft + panelWidth + 25;
    Reset_btn->setGeometry(8, height - 35, 110, 25);
    Cancel_btn->setGeometry(width - 8 - 75, height - 35, 75, 25);
    OK_btn->setGeometry(width - 8 - 75 - 6 - 75, height - 35, 75, 25);
    Translation::Translate("TFormStringDetail", this);
    resize(width, height);
    // The grids and buttons have fixed positions, so a window smaller than computed would cut
    // them.
    setMinimumSize(size());
}

// The constructor measures this text for column 0 and FormShow writes it there, so the width fits
// what is shown.
std::string TFormStringDetail::CornerText() const {
    return Translation::TransString().GetVesmiraIni()->IV_string_kosei.StringNo;
}

void TFormStringDetail::ShowSum(const std::string& text) {
    LabelSumModule->setText(QString::fromStdString(text));
}

// Reached from commit, paste and reset but not from typing, so the diagram waits until an entry is
// committed.
void TFormStringDetail::TableChanged() {
    PaintBox->update();
}

void TFormStringDetail::TabControlChange() {
    UpdatePcsModel();
    PaintBox->update();
}

// Shows "---" when no tab is current (index -1), when modelNames_ is shorter than the row of tabs,
// or when the name is empty. With 3 inverters and 2 names the third tab shows "---".
void TFormStringDetail::UpdatePcsModel() {
    const int i = TabControl->currentIndex();
    QString text = QStringLiteral("---");
    if (i >= 0 && i < static_cast<int>(modelNames_.size()) &&
        !modelNames_[static_cast<std::size_t>(i)].empty()) {
        text = QString::fromStdString(modelNames_[static_cast<std::size_t>(i)]);
    }
    LabelPcsModel->setText(text);
}

// Index -1 counts as 0, and an index past the counts gives an empty list, so the diagram is
// painted without entries. A value being typed does not show up here, since StringGrid1SetEditText
// puts the previous entry back before it returns.
void TFormStringDetail::PaintDiagram(TCanvas& canvas) const {
    const int i = std::max(TabControl->currentIndex(), 0);
    const TStringCounts& counts = table_.Counts();
    const std::vector<int> entries = i < static_cast<int>(counts.size())
                                         ? counts[static_cast<std::size_t>(i)]
                                         : std::vector<int>{};
    StringDiagram::PaintCounts(canvas, layout_, entries, colors_, PaintBox->width(),
                               PaintBox->height());
}
