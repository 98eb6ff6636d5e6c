#pragma once
// The quotation library's dialog: the element selector with each element's
// visibility, text, table or options, its font style, a live view of the
// pages, templates, print, preview, save and cancel. It edits a copy of the
// library's current document and puts it back on save (and before a
// template is saved or a page printed). Every text comes from the host's
// text callback.

#include "economics/quotationdocument.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace Quotation::Ui {

class TQuotationForm : public QDialog {
    Q_OBJECT
public:
    explicit TQuotationForm(QWidget* owner);

    const TDocument& Document() const { return document_; }
    // The element whose settings the dialog shows.
    void SelectElement(int element);
    // The page view drawn again now (normally a moment after the last edit).
    void RefreshPages();
    double Zoom() const { return zoom_; }
    int PageViewCount() const;

    QComboBox* ComboBoxSelector = nullptr;
    QCheckBox* CheckBoxVisible = nullptr;
    QStackedWidget* PageOptions = nullptr;
    QLabel* LabelText = nullptr;
    QLineEdit* EditText = nullptr;
    QPushButton* ButtonFacility = nullptr;
    QLabel* LabelSubjectTableType = nullptr;
    QComboBox* ComboBoxSubjectTableType = nullptr;
    QCheckBox* CheckBoxAutoFill = nullptr;
    QTableWidget* GridSubject = nullptr;
    QTableWidget* GridQuotation = nullptr;
    QCheckBox* CheckBoxRemarksFrame = nullptr;
    QLabel* LabelRemarksHeader = nullptr;
    QLineEdit* EditRemarksHeader = nullptr;
    QLabel* LabelRemarksCell = nullptr;
    QPlainTextEdit* MemoRemarks = nullptr;
    QCheckBox* CheckBoxPageNumber = nullptr;
    QCheckBox* CheckBoxNo = nullptr;
    QCheckBox* CheckBoxDate = nullptr;
    QGroupBox* GroupBoxStyle = nullptr;
    QLabel* LabelFontName = nullptr;
    QComboBox* ComboBoxFontName = nullptr;
    QLabel* LabelFontSize = nullptr;
    QSpinBox* SpinFontSize = nullptr;
    QLabel* LabelFontStyle = nullptr;
    QCheckBox* CheckBoxBold = nullptr;
    QCheckBox* CheckBoxItalic = nullptr;
    QCheckBox* CheckBoxUnderline = nullptr;
    QCheckBox* CheckBoxStrikeOut = nullptr;
    QScrollArea* PageView = nullptr;
    QPushButton* ButtonZoomOut = nullptr;
    QPushButton* ButtonZoomIn = nullptr;
    QPushButton* ButtonZoomWholePage = nullptr;
    QPushButton* ButtonZoomPageWidth = nullptr;
    QPushButton* ButtonTemplateSave = nullptr;
    QPushButton* ButtonTemplateLoad = nullptr;
    QPushButton* ButtonPrint = nullptr;
    QPushButton* ButtonPreview = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void ButtonFacilityClick();
    void ButtonTemplateSaveClick();
    void ButtonTemplateLoadClick();
    void ButtonPrintClick();
    void ButtonPreviewClick();
    void ButtonSaveClick();
    void SetZoom(double zoom);
    void FitWholePage();
    void FitPageWidth();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildTextPage();
    QWidget* BuildSubjectPage();
    QWidget* BuildQuotationPage();
    QWidget* BuildRemarksPage();
    QWidget* BuildPageHeaderPage();
    QGroupBox* BuildStyleGroup();
    void ShowElement();
    void ShowTables();
    // The controls' values into the document, then the page view later.
    void Store();
    void Changed();
    void PutBack();

    TDocument document_;
    int element_ = ElementTitle;
    bool showing_ = false;
    bool fitted_ = false;
    double zoom_ = 0.3;
    QTimer* refresh_ = nullptr;
    QWidget* pagesHolder_ = nullptr;
    QVBoxLayout* pagesLayout_ = nullptr;
};

} // namespace Quotation::Ui
