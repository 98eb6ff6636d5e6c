#pragma once
// The print preview window: the pages of a print engine, one at a time, with
// page and zoom buttons, printing and printer set-up. The page follows the
// mouse while the right button is held; a right click without moving opens the
// page menu; the wheel zooms about the point under the mouse.

#include <QDialog>
#include <QPoint>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;

namespace Common::Print {
class IContent;
class TplPrev;
} // namespace Common::Print

class TPlPrevPageImage;
class TPlPrevPaper;

class TdkPlPrevForm : public QDialog {
    Q_OBJECT
public:
    TdkPlPrevForm(Common::Print::TplPrev& engine, Common::Print::IContent* content,
                  QWidget* owner = nullptr);
    ~TdkPlPrevForm() override;

    // Page 1..page count of the engine.
    void ShowPage(int page);
    int CurrentPage() const;
    // The page image fitted into the window, whole or by its width.
    void FitWholePage();
    void FitPageWidth();
    QSize PageImageSize() const;
    // The page image in pixels (the paper shadow follows it).
    void SetPageImageSize(QSize size);
    // Zooms as a wheel turn of the delta does with the mouse at pos (viewport).
    void WheelZoom(int delta, QPoint pos);
    // "Print Preview - <title>".
    void UpdateCaption();
    // After the engine was laid out again: the pages, the page label, the image.
    void PagesChanged();

    QMenu* PageMenu() const { return pageMenu_; }
    QScrollArea* ScrollBox() const { return scrollBox_; }
    QWidget* PageImage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Localise();
    void PrintClick();
    void SetupClick();
    void CopyPageClick();
    void UpdateButtons();

    Common::Print::TplPrev* engine_;
    QPoint downPoint_;
    bool rightClickPending_ = false;
    Common::Print::IContent* content_;

    QToolButton* printBtn_ = nullptr;
    QToolButton* setupBtn_ = nullptr;
    QToolButton* firstBtn_ = nullptr;
    QToolButton* priorBtn_ = nullptr;
    QToolButton* nextBtn_ = nullptr;
    QToolButton* lastBtn_ = nullptr;
    QToolButton* wholeBtn_ = nullptr;
    QToolButton* widthBtn_ = nullptr;
    QToolButton* closeBtn_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    TPlPrevPaper* paper_ = nullptr;
    QMenu* pageMenu_ = nullptr;
    int page_ = 1;
    bool fitted_ = false;
};
