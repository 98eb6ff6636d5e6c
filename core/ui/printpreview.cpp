/*
 * Shows a print engine's recorded pages in a dialog, one page at a time, and prints, zooms, pans
 * and copies them. The form keeps its current page and view size in step with the engine: ShowPage
 * writes the page back and SetPageImageSize the size, so both survive a new layout. Page changes
 * go through ShowPage to the image widget, which drops its bitmap and renders the metafile again
 * at the next paint. After each new layout PagesChanged must run before the fit methods, since
 * page count and page size may both differ. Mouse and wheel input reaches the form through event
 * filters on the image, the paper and the viewport.
 */
#include "core/ui/printpreview.h"

#include "core/ui/metafile.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Space around the page and the offset of its shadow, in pixels.
constexpr int kPlPrevMargin = 12;
constexpr int kPlPrevShadow = 5;
// Zooming out stops at this page width in pixels.
constexpr int kPlPrevSmallestWidth = 100;

} // namespace

// The page as the engine recorded it, scaled to the widget. The page is
// rendered once into a back bitmap of the widget's size, so panning only copies
// pixels.
class TPlPrevPageImage : public QWidget {
public:
    TPlPrevPageImage(Common::Print::TplPrev& engine, QWidget* parent)
        : QWidget(parent), engine_(&engine) {
        setObjectName(QStringLiteral("PageImage"));
        // Qt then skips erasing the background, so paintEvent must cover the whole widget; the
        // back bitmap does, as it has the widget's size.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Drops the bitmap even when the number is unchanged, because after a new layout the same page
    // number can hold other content.
    void SetPage(int page) {
        page_ = page;
        Invalidate();
    }
    // The engine's pages were laid out again.
    void Invalidate() {
        // A null image has size 0 by 0, which differs from the widget's size and so makes the next
        // paintEvent render.
        back_ = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // One size test covers both a dropped bitmap and a zoom, so resizing needs no call to
        // Invalidate.
        if (back_.size() != size()) {
            Render();
        }
        QPainter painter(this);
        painter.drawImage(0, 0, back_);
    }

private:
    void Render() {
        back_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        back_.fill(Qt::white);
        QPainter painter(&back_);
        // At least 1, so that an engine without a page size does not cause a division by zero in
        // the scale.
        const int w = std::max(1, engine_->PageWidth());
        const int h = std::max(1, engine_->PageHeight());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // Maps page units to widget pixels: a page of 2100 by 2970 units in a widget of 700 by 990
        // is scaled by 1/3. Each axis has its own factor, so the page still fills the bitmap when
        // the widget's sides were cut to whole pixels.
        painter.scale(static_cast<double>(width()) / w, static_cast<double>(height()) / h);
        painter.drawPicture(0, 0, engine_->PageMetafile(page_));
    }

    // Borrowed, never deleted here; it is read again at every render, so it must outlive the
    // widget.
    Common::Print::TplPrev* engine_;
    int page_ = 1;
    QImage back_;
};

// The paper: the page image with its shadow and the space around it.
class TPlPrevPaper : public QWidget {
public:
    TPlPrevPaper(Common::Print::TplPrev& engine, QWidget* parent)
        : QWidget(parent), image(new TPlPrevPageImage(engine, this)) {
        setObjectName(QStringLiteral("PaperShadow"));
        image->move(kPlPrevMargin, kPlPrevMargin);
    }
    // The paper is the image plus a margin on both sides and the shadow: an image of 700 by 990
    // gives a paper of 729 by 1019. The scroll area takes its scroll range from this size.
    void SetImageSize(QSize size) {
        image->resize(size);
        resize(size.width() + 2 * kPlPrevMargin + kPlPrevShadow,
               size.height() + 2 * kPlPrevMargin + kPlPrevShadow);
        update();
    }
    TPlPrevPageImage* image;

protected:
    // The image is a child widget and paints over its parent, so of the dark rectangle only a
    // strip of 5 pixels at the right and bottom stays visible.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        painter.fillRect(image->geometry().translated(kPlPrevShadow, kPlPrevShadow),
                         QColor(64, 64, 64));
    }
};

// The engine and the content are borrowed and must outlive the form, as the buttons and the
// destructor still use them. The order matters: the widgets come first, then the filters and the
// callback, and last UpdateButtons and PagesChanged, which touch nearly every widget.
TdkPlPrevForm::TdkPlPrevForm(Common::Print::TplPrev& engine, Common::Print::IContent* content,
                             QWidget* owner)
    : QDialog(owner), engine_(&engine), content_(content) {
    setObjectName(QStringLiteral("dkPlPrevForm"));
    resize(820, 900);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    const auto button = [this, bar](const char* name, const char* text,
                                    QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(text));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b);
        return b;
    };
    printBtn_ = button("PrintBtn", "印刷", QStyle::SP_DialogSaveButton);
    setupBtn_ = button("SetupBtn", "プリンタ設定", QStyle::SP_FileDialogDetailedView);
    firstBtn_ = button("FirstBtn", "先頭頁", QStyle::SP_MediaSkipBackward);
    priorBtn_ = button("PriorBtn", "前頁", QStyle::SP_MediaSeekBackward);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    pageLabel_->setMinimumWidth(64);
    pageLabel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(pageLabel_);
    nextBtn_ = button("NextBtn", "次頁", QStyle::SP_MediaSeekForward);
    lastBtn_ = button("LastBtn", "最終頁", QStyle::SP_MediaSkipForward);
    wholeBtn_ = button("WholeBtn", "頁全体", QStyle::SP_TitleBarNormalButton);
    widthBtn_ = button("WidthBtn", "頁幅", QStyle::SP_TitleBarMaxButton);
    bar->addStretch(1);
    closeBtn_ = button("CloseBtn", "閉じる", QStyle::SP_DialogCloseButton);

    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
    scrollBox_->setAlignment(Qt::AlignCenter);
    // The paper sets its own size in SetImageSize; a resizable scroll area would stretch it to the
    // viewport and undo the zoom.
    scrollBox_->setWidgetResizable(false);
    scrollBox_->setBackgroundRole(QPalette::Dark);
    paper_ = new TPlPrevPaper(engine, scrollBox_);
    scrollBox_->setWidget(paper_);
    layout->addWidget(scrollBox_, 1);

    pageMenu_ = new QMenu(this);
    pageMenu_->setObjectName(QStringLiteral("PopupMenu"));
    QAction* copyPage = pageMenu_->addAction(QString::fromUtf8("現在の頁をコピー"));
    copyPage->setObjectName(QStringLiteral("N1"));
    copyPage->setIcon(QIcon());
    const char* hidden[3][2] = {
        {"N2", "画面をコピー"}, {"N3", "画面ハードコピー"}, {"N4", "キャンセル"}};
    for (const auto& item : hidden) {
        QAction* a = pageMenu_->addAction(QString::fromUtf8(item[1]));
        a->setObjectName(QString::fromLatin1(item[0]));
        a->setVisible(false);
    }

    connect(printBtn_, &QToolButton::clicked, this, [this] { PrintClick(); });
    connect(setupBtn_, &QToolButton::clicked, this, [this] { SetupClick(); });
    connect(firstBtn_, &QToolButton::clicked, this, [this] { ShowPage(1); });
    connect(priorBtn_, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(nextBtn_, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(lastBtn_, &QToolButton::clicked, this, [this] { ShowPage(engine_->PageCount()); });
    connect(wholeBtn_, &QToolButton::clicked, this, [this] { FitWholePage(); });
    connect(widthBtn_, &QToolButton::clicked, this, [this] { FitPageWidth(); });
    connect(closeBtn_, &QToolButton::clicked, this, [this] { accept(); });
    connect(copyPage, &QAction::triggered, this, [this] { CopyPageClick(); });

    // The image covers most of the paper, so both need the filter for the mouse. Neither handles
    // the wheel, so Qt passes that event up to the viewport, where its position arrives in
    // viewport coordinates as WheelZoom expects.
    paper_->image->installEventFilter(this);
    paper_->installEventFilter(this);
    scrollBox_->viewport()->installEventFilter(this);

    Localise();
    // A paper change in the set-up dialog lays the pages out again.
    engine_->OnPrinterSetupDialog = [this] {
        Common::Print::LayoutContent(content_, *engine_);
        PagesChanged();
        FitWholePage();
    };
    rightClickPending_ = false;
    engine_->FormName = objectName().toStdString();
    UpdateButtons();
    PagesChanged();
}

TdkPlPrevForm::~TdkPlPrevForm() {
    engine_->OnPrinterSetupDialog = nullptr;
    // Cleared only if it still points here, so another form registered in the meantime keeps its
    // place.
    if (engine_->PreviewForm == this) {
        engine_->PreviewForm = nullptr;
    }
}

void TdkPlPrevForm::Localise() {
    ApplyUiFont(this);
    Translation::Translate("TdkPlPrevForm", this);
}

QWidget* TdkPlPrevForm::PageImage() const {
    return paper_->image;
}

// BtnOptions is a bit mask read when the form is constructed, so it must be set before that. The
// page label shares its bit with the four page buttons, and the two zoom buttons share another.
void TdkPlPrevForm::UpdateButtons() {
    const int options = engine_->BtnOptions;
    using Common::Print::TplPrev;
    printBtn_->setVisible(options & TplPrev::boPrintBtn);
    setupBtn_->setVisible(options & TplPrev::boSetupBtn);
    closeBtn_->setVisible(options & TplPrev::boCloseBtn);
    for (QWidget* w : {static_cast<QWidget*>(firstBtn_), static_cast<QWidget*>(priorBtn_),
                       static_cast<QWidget*>(pageLabel_), static_cast<QWidget*>(nextBtn_),
                       static_cast<QWidget*>(lastBtn_)}) {
        w->setVisible(options & TplPrev::boPageBtns);
    }
    wholeBtn_->setVisible(options & TplPrev::boZoomBtns);
    widthBtn_->setVisible(options & TplPrev::boZoomBtns);
}

void TdkPlPrevForm::UpdateCaption() {
    const auto* ini = Translation::TransString().GetVesmiraIni();
    setWindowTitle(
        QString::fromStdString(ini->PrintPreview.PrintPreviewTitle + " - " + engine_->Title));
}

// The first fit waits for the show, because the viewport has its laid-out size only then. A form
// shown again keeps its zoom, unless the engine's view size was reset to 0.
void TdkPlPrevForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    UpdateCaption();
    if (!fitted_ || engine_->ViewWidth <= 0 || engine_->ViewHeight <= 0) {
        FitWholePage();
    }
}

void TdkPlPrevForm::PagesChanged() {
    const int count = engine_->PageCount();
    // A new layout can have fewer pages: page 5 of a layout that now has 3 becomes page 3. Without
    // pages both bounds are 0, and ShowPage is then called with 1.
    page_ = std::clamp(engine_->CurrentPage, count > 0 ? 1 : 0, std::max(count, 0));
    ShowPage(std::max(1, page_));
}

void TdkPlPrevForm::ShowPage(int page) {
    const int count = engine_->PageCount();
    // Clamping here lets the prior and next buttons pass page_ - 1 and page_ + 1 unchecked. With
    // no pages page_ stays 1, while the engine gets 0, the label reads "0 / 0" and all four page
    // buttons are off.
    page_ = std::clamp(page, 1, std::max(1, count));
    engine_->CurrentPage = count > 0 ? page_ : 0;
    paper_->image->SetPage(page_);
    pageLabel_->setText(QStringLiteral("%1 / %2").arg(count > 0 ? page_ : 0).arg(count));
    firstBtn_->setEnabled(page_ > 1);
    priorBtn_->setEnabled(page_ > 1);
    nextBtn_->setEnabled(page_ < count);
    lastBtn_->setEnabled(page_ < count);
    // Applies the size kept in the engine, so the zoom holds from page to page. Zero means that no
    // fit has been made yet, and the image keeps its size until one is.
    if (engine_->ViewWidth > 0 && engine_->ViewHeight > 0) {
        paper_->SetImageSize(QSize(engine_->ViewWidth, engine_->ViewHeight));
    }
}

int TdkPlPrevForm::CurrentPage() const {
    return page_;
}

QSize TdkPlPrevForm::PageImageSize() const {
    return paper_->image->size();
}

// Stores the size in the engine as well; otherwise the next ShowPage would put the old size back.
// Sides below 1 are raised to 1.
void TdkPlPrevForm::SetPageImageSize(QSize size) {
    size = size.expandedTo(QSize(1, 1));
    paper_->SetImageSize(size);
    engine_->ViewWidth = size.width();
    engine_->ViewHeight = size.height();
    fitted_ = true;
}

void TdkPlPrevForm::FitWholePage() {
    const QSize area = scrollBox_->viewport()->size() -
                       QSize(2 * kPlPrevMargin + kPlPrevShadow, 2 * kPlPrevMargin + kPlPrevShadow);
    const double w = std::max(1, engine_->PageWidth());
    const double h = std::max(1, engine_->PageHeight());
    // The smaller ratio wins, so that both sides fit. A viewport of 829 by 1029 leaves 800 by
    // 1000; a page of 2000 by 4000 units has ratios 0.4 and 0.25 and becomes 500 by 1000 pixels.
    const double s = std::min(std::max(1, area.width()) / w, std::max(1, area.height()) / h);
    SetPageImageSize(QSize(static_cast<int>(w * s), static_cast<int>(h * s)));
}

void TdkPlPrevForm::FitPageWidth() {
    // Leaves room for the vertical scroll bar, which a tall page usually needs; without it that
    // bar would narrow the viewport and bring up a horizontal one. The height follows the width's
    // scale and may run past the viewport.
    const int available = scrollBox_->viewport()->width() - 2 * kPlPrevMargin - kPlPrevShadow -
                          scrollBox_->verticalScrollBar()->sizeHint().width();
    const double w = std::max(1, engine_->PageWidth());
    const double h = std::max(1, engine_->PageHeight());
    const double s = std::max(1, available) / w;
    SetPageImageSize(QSize(static_cast<int>(w * s), static_cast<int>(h * s)));
}

void TdkPlPrevForm::WheelZoom(int delta, QPoint pos) {
    if (delta == 0) {
        return;
    }
    const QSize size = PageImageSize();
    // A delta of 120 gives 1.12: a width of 1000 grows to 1120 or shrinks to 892. Zooming out
    // divides by the same factor, so a step in and a step out cancel, apart from the fractions cut
    // off.
    const double factor = 1.0 + 0.001 * std::abs(delta);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1920, 1080);
    QSize next = size;
    if (delta < 0) {
        // The limits are tested before the step, not after it, so one step may pass them: a width
        // of 101 still shrinks to 90, and the next step is refused.
        if (size.width() <= kPlPrevSmallestWidth) {
            return;
        }
        next = QSize(static_cast<int>(size.width() / factor),
                     static_cast<int>(size.height() / factor));
    } else {
        if (size.width() >= 2 * screenSize.width() || size.height() >= 3 * screenSize.height()) {
            return;
        }
        next = QSize(static_cast<int>(size.width() * factor),
                     static_cast<int>(size.height() * factor));
    }
    // The page point under the mouse stays under the mouse.
    QWidget* viewport = scrollBox_->viewport();
    // The mouse position is kept as a fraction of the image and has to be taken before the resize.
    // It may lie outside 0 to 1 when the mouse is over the margin.
    const QPoint before = paper_->image->mapFrom(viewport, pos);
    const double fx = static_cast<double>(before.x()) / std::max(1, size.width());
    const double fy = static_cast<double>(before.y()) / std::max(1, size.height());
    SetPageImageSize(next);
    const QPoint after(static_cast<int>(fx * next.width()), static_cast<int>(fy * next.height()));
    const QPoint now = paper_->image->mapTo(viewport, after);
    // Scrolls by the distance the point has moved: at the middle of an image 1000 wide, growing to
    // 1120 moves it from 500 to 560, so the bar advances by 60 if the image itself stayed in
    // place. The bars limit the value to their range, so near an edge the point can drift.
    scrollBox_->horizontalScrollBar()->setValue(scrollBox_->horizontalScrollBar()->value() +
                                                now.x() - pos.x());
    scrollBox_->verticalScrollBar()->setValue(scrollBox_->verticalScrollBar()->value() + now.y() -
                                              pos.y());
    paper_->update();
}

// Returning true consumes the event. For the wheel this keeps the scroll area from scrolling as
// well as zooming.
bool TdkPlPrevForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollBox_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        WheelZoom(wheel->angleDelta().y(), wheel->position().toPoint());
        return true;
    }
    if (watched != paper_->image && watched != paper_) {
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Global coordinates, because panning moves the paper under the mouse and local ones would
        // shift with it.
        downPoint_ = mouse->globalPosition().toPoint();
        if (mouse->button() == Qt::RightButton) {
            rightClickPending_ = true;
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Any move cancels the click, so releasing the button after a drag does not open the menu.
        rightClickPending_ = false;
        if (mouse->buttons() & Qt::RightButton) {
            scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            scrollBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            const QPoint at = mouse->globalPosition().toPoint();
            // Old point minus new: dragging 10 pixels to the right gives -10, which lowers the
            // scroll value and moves the page right with the mouse.
            const QPoint d = downPoint_ - at;
            scrollBox_->horizontalScrollBar()->setValue(scrollBox_->horizontalScrollBar()->value() +
                                                        d.x());
            scrollBox_->verticalScrollBar()->setValue(scrollBox_->verticalScrollBar()->value() +
                                                      d.y());
            // Each move then scrolls by its own step rather than by the whole way since the press.
            downPoint_ = at;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The menu waits for the release, since a press may still turn into a drag.
        if (mouse->button() == Qt::RightButton && rightClickPending_) {
            rightClickPending_ = false;
            pageMenu_->popup(mouse->globalPosition().toPoint());
        }
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// The current page is saved and put back after printing and after the new layout, so the user
// stays on it whatever those calls leave in the engine. If nothing was printed, only the display
// is brought back in step.
void TdkPlPrevForm::PrintClick() {
    const int page = engine_->CurrentPage;
    const bool printed = Common::Print::PrintContent(*engine_, content_, nullptr);
    engine_->CurrentPage = page;
    if (!printed) {
        PagesChanged();
        return;
    }
    engine_->SetPrinter().GetCurrentPrinter(engine_->Title);
    // A zero view size keeps PagesChanged from applying the old zoom to the new layout;
    // FitWholePage then sets a fresh one.
    engine_->ViewWidth = 0;
    engine_->ViewHeight = 0;
    Common::Print::LayoutContent(content_, *engine_);
    engine_->CurrentPage = page;
    PagesChanged();
    FitWholePage();
    update();
    Common::Print::ShowPrintedNotice();
}

// Lays out again only when the dialog reports success, and tests the callback first because an
// empty one must not be called.
void TdkPlPrevForm::SetupClick() {
    if (engine_->SetPrinter().ShowSetupDialog(this) && engine_->OnPrinterSetupDialog) {
        engine_->OnPrinterSetupDialog();
    }
}

void TdkPlPrevForm::CopyPageClick() {
    // The page at screen resolution: 96 pixels per inch.
    const int w = engine_->PageWidth() * 96 / Common::Print::kPageUnitsPerInch;
    const int h = engine_->PageHeight() * 96 / Common::Print::kPageUnitsPerInch;
    QPicture scaled;
    {
        // The inner block ends the painter before the picture is used, as a QPicture is complete
        // only once its painter has finished.
        QPainter painter(&scaled);
        painter.scale(96.0 / Common::Print::kPageUnitsPerInch,
                      96.0 / Common::Print::kPageUnitsPerInch);
        painter.drawPicture(0, 0, engine_->PageMetafile(page_));
    }
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(PictureMimeData(scaled, w, h));
}
