// The quotation library's entry points and its state: the host's callbacks,
// the table size and the current document.

#include "core/message.h"
#include "core/textutil.h"
#include "economics/quotationfrontend.h"
#include "economics/quotationlib.h"
#include "economics/utf16text.h"

#include <algorithm>
#include <optional>

namespace Quotation {

namespace {
namespace quotationlibrary_detail {

// A text longer than this from a callback is taken as nonsense.
constexpr int32_t kLongestText = 1 << 20;

// One instance serves the whole process. The callbacks are bare function pointers that must stay
// valid while registered, and nothing locks, so calls must not overlap from several threads.
struct TLibraryState {
    QuotationGetTransStringFunc GetTransString = nullptr;
    QuotationTemplateFunc SaveTemplate = nullptr;
    QuotationTemplateFunc LoadTemplate = nullptr;
    QuotationGetRowTypeFunc GetRowType = nullptr;
    QuotationGetItemFunc GetItem = nullptr;
    QuotationPrintPrintFunc PrintPrint = nullptr;
    QuotationPrintPreviewFunc PrintPreview = nullptr;
    QuotationGetPartyStringFunc GetClientName = nullptr;
    QuotationGetPartyStringFunc GetContactPersonel = nullptr;
    int32_t Rows = 0;
    int32_t Columns = 0;
    TDocument Document;
    // Being set is what counts, not being non-empty: zero bytes loaded are foreign too, as are
    // bytes with the right magic that are damaged or of a newer version. Document keeps its
    // earlier value meanwhile but is neither saved nor laid out.
    std::optional<std::string> Foreign; // bytes of another program, kept as they came
    TFrontEnd FrontEnd;
};

TLibraryState& State() {
    // Created on first use, so a callback can be registered even during static initialisation.
    static TLibraryState state;
    return state;
}

// Length first, then a buffer of that length and its zero.
template <class F> std::string AskText(F&& call) {
    // Both calls must see the same text: if it grows in between, it no longer fits, the second
    // call returns 0 and the result is empty.
    const int32_t length = call(nullptr, 0);
    if (length <= 0 || length > kLongestText) {
        return {};
    }
    // The extra unit holds the zero: a length of 5 makes a buffer of 6, and 6 is the size passed
    // on.
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    if (call(buffer.data(), length + 1) != 1) {
        return {};
    }
    return Utf16ToUtf8(TerminatedUtf16(buffer.data()));
}

void SetWithoutForeign(TDocument document) {
    // Foreign bytes and a document of our own are never both current; replacing the document here
    // drops the bytes in the same step.
    State().Foreign.reset();
    State().Document = std::move(document);
}

} // namespace quotationlibrary_detail
} // namespace

using namespace quotationlibrary_detail;

std::string THost::Text(const char* key) const {
    const auto f = State().GetTransString;
    if (!f || !key) {
        return {};
    }
    const std::u16string k = Utf8ToUtf16(key);
    return AskText([&](char16_t* b, int32_t n) { return f(k.c_str(), b, n); });
}

int THost::RowCount() const {
    return State().Rows;
}

int THost::ColCount() const {
    return State().Columns;
}

int THost::RowType(int row) const {
    // Without a callback the answer is -1, since 0 would mean a header row.
    return State().GetRowType ? State().GetRowType(row) : -1;
}

std::string THost::Item(int row, int column) const {
    const auto f = State().GetItem;
    if (!f) {
        return {};
    }
    return AskText([&](char16_t* b, int32_t n) { return f(row, column, b, n); });
}

std::string THost::ClientName() const {
    const auto f = State().GetClientName;
    return f ? AskText(f) : std::string();
}

std::string THost::ContactPerson() const {
    const auto f = State().GetContactPersonel;
    return f ? AskText(f) : std::string();
}

bool THost::SaveTemplate(void* owner) const {
    // The callback gets the address of this copy, so a handle it writes there does not reach the
    // caller.
    void* handle = owner;
    return State().SaveTemplate && State().SaveTemplate(&handle) == 1;
}

bool THost::LoadTemplate(void* owner) const {
    void* handle = owner;
    return State().LoadTemplate && State().LoadTemplate(&handle) == 1;
}

// The block belongs to the caller and need not outlive the call (_ExecPrint passes a temporary),
// so a callback must copy what it wants to keep.
int THost::Print(const std::string& pageBlock, void* owner) const {
    void* handle = owner;
    return State().PrintPrint ? State().PrintPrint(pageBlock.data(),
                                                   static_cast<int32_t>(pageBlock.size()), &handle)
                              : 0;
}

int THost::Preview(const std::string& pageBlock) const {
    return State().PrintPreview
               ? State().PrintPreview(pageBlock.data(), static_cast<int32_t>(pageBlock.size()))
               : 0;
}

const THost& Host() {
    static const THost host;
    return host;
}

TDocument& CurrentDocument() {
    return State().Document;
}

bool CurrentIsForeign() {
    return State().Foreign.has_value();
}

void StartNewDocument() {
    // The texts come through GetTransString, so it must be registered first; without it all
    // initial texts and the font name are empty.
    SetWithoutForeign(NewDocument([](const char* key) { return Host().Text(key); }));
}

void SetCurrentDocument(TDocument document) {
    SetWithoutForeign(std::move(document));
}

void SetFrontEnd(TFrontEnd frontEnd) {
    State().FrontEnd = std::move(frontEnd);
}

// Pages of 10 and 20 bytes give a table of 4 + 2 * 8 = 20 bytes, offsets 20 and 30, and a block of
// 50 bytes. No pages give just the count, four zero bytes.
std::string MakePageBlock(const std::vector<std::string>& pages) {
    std::string block;
    auto put = [&block](std::size_t value) {
        const auto u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            block.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        }
    };
    put(pages.size());
    std::size_t offset = 4 + 8 * pages.size();
    for (const std::string& page : pages) {
        put(offset);
        put(page.size());
        offset += page.size();
    }
    // The images must follow in the order of the offsets above.
    for (const std::string& page : pages) {
        block += page;
    }
    return block;
}

std::string CurrentPageBlock() {
    if (CurrentIsForeign() || !State().FrontEnd.RenderPages) {
        // A block with count 0, not an empty string, so a callback can still read the count.
        return MakePageBlock({});
    }
    return MakePageBlock(State().FrontEnd.RenderPages(State().Document));
}

} // namespace Quotation

using namespace Quotation;

extern "C" {

// This and the other register functions replace the earlier callback; null removes it, as each use
// tests for null first.
void _RegisterGetTransString(QuotationGetTransStringFunc callback) {
    State().GetTransString = callback;
}
void _RegisterSaveTemplate(QuotationTemplateFunc callback) {
    State().SaveTemplate = callback;
}
void _RegisterLoadTemplate(QuotationTemplateFunc callback) {
    State().LoadTemplate = callback;
}
void _RegisterGetQuotationRowType(QuotationGetRowTypeFunc callback) {
    State().GetRowType = callback;
}
void _RegisterGetQuotationItem(QuotationGetItemFunc callback) {
    State().GetItem = callback;
}
void _RegisterPrintPrint(QuotationPrintPrintFunc callback) {
    State().PrintPrint = callback;
}
void _RegisterPrintPreview(QuotationPrintPreviewFunc callback) {
    State().PrintPreview = callback;
}
void _RegisterGetClientNameString(QuotationGetPartyStringFunc callback) {
    State().GetClientName = callback;
}
void _RegisterGetContactPersonelString(QuotationGetPartyStringFunc callback) {
    State().GetContactPersonel = callback;
}

void _SetQuotationGridSize(int32_t rows, int32_t columns) {
    State().Rows = std::max(rows, 0);
    State().Columns = std::max(columns, 0);
}

void _CreateDocument() {
    StartNewDocument();
}

void _LoadDocument(const void* bytes, const int32_t* size) {
    // A null size or a negative count is taken as 0; null bytes also give an empty view, which
    // ends up as empty foreign bytes.
    const int32_t n = size ? std::max(*size, 0) : 0;
    const std::string_view view(bytes ? static_cast<const char*>(bytes) : "",
                                bytes ? static_cast<std::size_t>(n) : 0);
    TDocument document;
    if (LoadDocumentBytes(view, document)) {
        SetWithoutForeign(std::move(document));
    } else {
        State().Foreign = std::string(view);
    }
}

void _SaveDocument(void* buffer, int32_t* size) {
    if (!size) {
        return;
    }
    // Built anew on each call, so the document must not change between asking for the size and
    // fetching the bytes.
    const std::string bytes =
        State().Foreign ? *State().Foreign : SaveDocumentBytes(State().Document);
    const auto needed = static_cast<int32_t>(bytes.size());
    // The size is overwritten either way, so the caller sees a shortage by comparing: with room
    // for 100 and 140 needed, nothing is copied and *size becomes 140.
    if (buffer && *size >= needed) {
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(buffer));
    }
    *size = needed;
}

bool _OpenDialog(void* owner) {
    const TFrontEnd& frontEnd = State().FrontEnd;
    // Tested before the question below, so the user is not asked to give up foreign bytes when no
    // dialog can open.
    if (!frontEnd.OpenDialog) {
        return false;
    }
    if (CurrentIsForeign()) {
        Message::TConfirmDialog question;
        if (question.Show(UnescapeNewlines(Host().Text("Msg_ForeignDocument"))) != Message::mrYes) {
            return false;
        }
        // The foreign bytes are gone before the dialog opens; cancelling it afterwards does not
        // bring them back into the library.
        StartNewDocument();
    }
    return frontEnd.OpenDialog(owner);
}

void _ExecPrint(void** owner) {
    // CurrentPageBlock would give a block without pages here; stopping first lets the user read
    // why nothing is printed.
    if (CurrentIsForeign()) {
        Message::TInfoDialog().Show(UnescapeNewlines(Host().Text("Msg_ForeignNoPages")));
        return;
    }
    // The callback's result is dropped, so the host learns of a failed print only inside its own
    // callback.
    Host().Print(CurrentPageBlock(), owner ? *owner : nullptr);
}

void _ExecPreview(void** owner) {
    (void)owner;
    if (CurrentIsForeign()) {
        Message::TInfoDialog().Show(UnescapeNewlines(Host().Text("Msg_ForeignNoPages")));
        return;
    }
    // The preview callback takes no owner, which is why the argument goes unused.
    Host().Preview(CurrentPageBlock());
}

} // extern "C"
