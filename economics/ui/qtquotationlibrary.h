#pragma once
// The quotation library's dialog and page renderer, installed into the
// library by the program at start-up (economics/quotationfrontend.h).

namespace Quotation::Ui {

void InstallQtQuotationLibrary();

} // namespace Quotation::Ui
