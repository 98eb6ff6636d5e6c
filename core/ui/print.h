#pragma once
// Page printing. A content draws the whole document onto the pages of a print
// engine (starting each page after the first with TPage::NewPage); the printer
// then previews the pages or sends them to the printer. Pages are in the
// engine's page unit, tenths of a millimetre (printengine.h).

#include "core/dvkcanvas.h"
#include "core/rect.h"

#include <cstdint>
#include <memory>
#include <string>

class QPainter;
class QWidget;

namespace Common::Print {

class TplPrev;

// The page access handed to a content during one layout pass.
class TPage {
public:
    explicit TPage(TplPrev& engine) : engine_(&engine) {}

    // The canvas and painter of the page being drawn.
    TDvkCanvas* GetCanvas();
    QPainter* GetPainter();
    // The page less one margin on all four sides: the largest of 150 units and
    // the four unprintable borders of the printer.
    TRect GetPrintRect();
    int GetPageWidth();
    int GetPageHeight();
    void NewPage();
    void SetFontSize(double points);

private:
    TplPrev* engine_;
};

class IContent {
public:
    virtual ~IContent() = default;
    // Draws the whole document, calling NewPage between pages.
    virtual void Draw(TPage& page) = 0;
};

template <class T> class TContent : public IContent {
public:
    using TMethod = void (T::*)(TPage&);
    TContent(T* object, TMethod method) : object_(object), method_(method) {}
    void Draw(TPage& page) override { (object_->*method_)(page); }

private:
    T* object_;
    TMethod method_;
};

template <class T> class TContentWithData : public IContent {
public:
    using TMethod = void (T::*)(TPage&, int32_t);
    TContentWithData(T* object, TMethod method, int32_t data)
        : object_(object), method_(method), data_(data) {}
    void Draw(TPage& page) override { (object_->*method_)(page, data_); }

private:
    T* object_;
    TMethod method_;
    int32_t data_;
};

// The margin rule of GetPrintRect, for a page of width and height with its
// printable rectangle.
TRect PrintRectFromClip(int pageWidth, int pageHeight, const TRect& printable);

// Renders all pages of the content into the engine; the document is ended even
// when drawing throws, and the exception passes on. True when pages came out.
bool LayoutContent(IContent* content, TplPrev& engine);

// The print dialog (pages 1 to the page count, starting at the current page)
// as a modal child of the parent, then the chosen pages to the chosen printer.
// A changed orientation lays the pages out again first. True when printed.
bool PrintContent(TplPrev& engine, IContent* content, QWidget* parent);

// The printer settings that the report library asks for.
struct TPrinterSetting {
    int32_t paperNumber = 0;
    uint8_t orientation = 0; // 0 portrait, 1 landscape
    int32_t paperBin = 0;
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    void SetContent(IContent* content) { content_ = content; }
    // Returns the previous parent window; null for none.
    QWidget* SetParentWindow(QWidget* parent);
    void SetTitle(const std::string& title);
    void SetOrientation(bool landscape);
    bool Print();
    // The preview form's modal result.
    int Preview();
    void ShowPrinterSetup();
    TPrinterSetting GetPrinterSetting() const;

    TplPrev& Engine() { return *engine_; }

private:
    IContent* content_ = nullptr;
    std::unique_ptr<TplPrev> engine_;
    QWidget* parent_ = nullptr;
};

// Asks for the paper orientation; false when the user cancelled.
bool AskPaperOrientation(bool& landscape);
// Tells the user that printing finished.
void ShowPrintedNotice();
// Print, then the notice when it printed.
bool PrintWithNotice(TPrinter& printer);

} // namespace Common::Print
