/*
 * Gives the quotation library two callbacks: one runs the quotation form modally and reports
 * whether it was accepted, the other renders a document's pages with the host current at that
 * moment.
 */
#include "economics/ui/qtquotationlibrary.h"

#include "economics/quotationfrontend.h"
#include "economics/ui/formquotation.h"
#include "economics/ui/quotationpages.h"

#include <QWidget>

namespace Quotation::Ui {

void InstallQtQuotationLibrary() {
    TFrontEnd frontEnd;
    frontEnd.OpenDialog = [](void* owner) {
        TQuotationForm form(static_cast<QWidget*>(owner));
        return form.exec() == QDialog::Accepted;
    };
    frontEnd.RenderPages = [](const TDocument& document) {
        return RenderQuotationPages(document, Host());
    };
    SetFrontEnd(std::move(frontEnd));
}

} // namespace Quotation::Ui
