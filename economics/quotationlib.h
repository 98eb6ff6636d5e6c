#pragma once
// The quotation library: sixteen plain-C entry points through which a host
// binds its callbacks, sizes the quotation table, creates, loads and saves
// the quotation document, and runs the library's dialog, print and preview.
// The library keeps one current document; the callbacks arrive synchronously
// from inside _OpenDialog, _ExecPrint and _ExecPreview. Its dialog and page
// rendering come with the user interface (economics/ui/qtquotationlibrary.h);
// without them the dialog returns false and print and preview render nothing.
//
// Texts cross as zero-terminated UTF-16. A text callback called with a null
// buffer returns the text's length in code units; called with a buffer of
// size code units it copies the text with its zero and returns 1, or, when the
// text and its zero do not fit, writes an empty text (size > 0) and returns 0.
//
// Page block of the print and preview callbacks (little-endian): int32 page
// count P, then P pairs of int32 offset and int32 length of a page's image
// from the start of the block, then the images (QPicture recordings).

#include <cstdint>

extern "C" {

// Owners are window handles of the host (a QWidget*), or null.
typedef int32_t (*QuotationGetTransStringFunc)(const char16_t* key, char16_t* buffer, int32_t size);
typedef int32_t (*QuotationTemplateFunc)(void** owner);
typedef int32_t (*QuotationGetRowTypeFunc)(int32_t row);
typedef int32_t (*QuotationGetItemFunc)(int32_t row, int32_t column, char16_t* buffer,
                                        int32_t size);
typedef int32_t (*QuotationPrintPrintFunc)(const void* pages, int32_t size, void** owner);
typedef int32_t (*QuotationPrintPreviewFunc)(const void* pages, int32_t size);
typedef int32_t (*QuotationGetPartyStringFunc)(char16_t* buffer, int32_t size);

void _RegisterGetTransString(QuotationGetTransStringFunc callback);
void _RegisterSaveTemplate(QuotationTemplateFunc callback);
void _RegisterLoadTemplate(QuotationTemplateFunc callback);
void _RegisterGetQuotationRowType(QuotationGetRowTypeFunc callback);
void _RegisterGetQuotationItem(QuotationGetItemFunc callback);
void _RegisterPrintPrint(QuotationPrintPrintFunc callback);
void _RegisterPrintPreview(QuotationPrintPreviewFunc callback);
void _RegisterGetClientNameString(QuotationGetPartyStringFunc callback);
void _RegisterGetContactPersonelString(QuotationGetPartyStringFunc callback);

// The quotation table has that many rows and columns (negative counts as 0).
void _SetQuotationGridSize(int32_t rows, int32_t columns);
// A new document with the initial texts the text callback gives.
void _CreateDocument();
// The bytes become the current document. Bytes that are not a document of
// this library are kept as they are: saved back unchanged, and the dialog
// asks before it replaces them with a new document.
void _LoadDocument(const void* bytes, const int32_t* size);
// With a null buffer: the current document's byte count into *size. With a
// buffer of *size bytes: the bytes, when they fit; else nothing is written
// and *size says how many are needed.
void _SaveDocument(void* buffer, int32_t* size);
// The dialog, modal to the owner: true when the user kept the edits.
bool _OpenDialog(void* owner);
// Lays the document out and hands the pages to the print or preview callback.
void _ExecPrint(void** owner);
void _ExecPreview(void** owner);

} // extern "C"
