/*
 * Shows underlay pictures in a list window where they can be loaded, hidden, faded, edited and
 * deleted. The base form turns the copies held by list_ into items, passes clicks, opacity changes
 * and deletions to list_, then rebuilds the rows and reports through OnChanged. Two forms build on
 * it: the site's form adds pictures to the document itself, from a file, the clipboard or a map,
 * while the roof plan's form hands loading, editing, undo and redo to commands it was given. Rows
 * are positions in Items, and an item's Index is what list_ and EditItem expect.
 */
#include "sitetools/ui/draftpicturelistform.h"

#include "cadview/ui/draftpicturedraw.h"
#include "core/message.h"
#include "core/ui/filefilters.h"
#include "core/ui/gdipbitmap.h"
#include "core/ui/qtcanvas.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/setubi.h"
#include "roofplan/fusezu.h"
#include "sitetools/ui/formdraftpictureeditor.h"
#include "sitetools/ui/mapbrowserentry.h"
#include "weather/meteodbselection.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

namespace {

// The visible column: a circle for a shown underlay, a cross for a hidden one.
class TVisibleDelegate : public QStyledItemDelegate {
public:
    // The callback answers 1 for shown, 0 for hidden and a negative number for a row without a
    // picture. It is asked at every paint, so the delegate holds no state that could go stale.
    TVisibleDelegate(QObject* parent, std::function<int(int row)> visible)
        : QStyledItemDelegate(parent), visible_(std::move(visible)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base paints the cell's background and selection first. In the other order it would
        // cover the mark.
        QStyledItemDelegate::paint(painter, option, index);
        const int shown = visible_(index.row());
        if (shown < 0) {
            return;
        }
        // The mark is a square as high as the row, centred in the cell and drawn in by one pixel
        // on each side, so it stays round and clear of the neighbouring rows whatever the column's
        // width.
        const int side = option.rect.height();
        QRect square(0, 0, side, side);
        square.moveCenter(option.rect.center());
        square.adjust(1, 1, -1, -1);
        // The painter goes on to other cells, so the pen and brush set here have to be undone.
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(option.palette.color(QPalette::Text));
        if (shown) {
            painter->drawEllipse(square);
        } else {
            painter->drawLine(square.topLeft(), square.bottomRight());
            painter->drawLine(square.topRight(), square.bottomLeft());
        }
        painter->restore();
    }

private:
    std::function<int(int)> visible_;
};

bool AskDeleteConfirmation() {
    return Message::GetMessageSink().ShowMessage(Translation::Texts().Fusezu.Msg1,
                                                 Message::mtConfirmation,
                                                 {Message::mbYes, Message::mbNo}) == Message::mrYes;
}

bool EditInDialog(QWidget* owner, TDraftPicture& picture) {
    TFormDraftPictureEditor dialog(owner);
    dialog.SetPicture(&picture);
    // Any way of closing other than accepting returns before the Assign, and callers take false as
    // a cancelled edit.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    picture.Assign(*dialog.GetPicture());
    return true;
}

// A decoded picture as the underlay keeps it (PNG bytes).
bool PictureFromBitmap(const Dvk::Gdip::TdkGdipBitmap& bitmap, TDraftPicture& picture) {
    std::vector<char> png;
    // An empty bitmap or a failed encoding returns before SetImage, so the picture keeps what it
    // had.
    if (bitmap.IsEmpty() || !bitmap.SaveToStream(png)) {
        return false;
    }
    picture.SetImage(bitmap.GetWidth(), bitmap.GetHeight(), png);
    return !picture.IsEmpty();
}

} // namespace

bool DraftPictureFromFile(const std::string& path, TDraftPicture& picture) {
    Dvk::Gdip::TdkGdipBitmap bitmap;
    // Decoding goes into a local picture, and the caller's is assigned once everything has
    // succeeded. On false the caller's picture is unchanged.
    TDraftPicture loaded;
    if (!bitmap.LoadFromFile(path) || !PictureFromBitmap(bitmap, loaded)) {
        return false;
    }
    picture.Assign(loaded);
    return true;
}

bool DraftPictureFromClipboard(TDraftPicture& picture) {
    Dvk::Gdip::TdkGdipBitmap bitmap;
    TDraftPicture loaded;
    // Needs a running QApplication, which provides the clipboard. As with a file, a failure leaves
    // the caller's picture alone.
    if (!bitmap.LoadFromClipboard(QApplication::clipboard()) || !PictureFromBitmap(bitmap, loaded)) {
        return false;
    }
    picture.Assign(loaded);
    return true;
}

bool EditDraftPictureInDialog(QWidget* owner, TDraftPicture& picture) {
    return EditInDialog(owner, picture);
}

bool TDraftPictureListForm::TPictureItem::Less(const TListFormItem* other, int column,
                                               bool descending) const {
    const auto* o = dynamic_cast<const TPictureItem*>(other);
    if (!o) {
        return false;
    }
    // Descending order swaps the two pictures instead of negating the result. Negation would make
    // two equal rows each less than the other, which a sort must not be given.
    return descending ? TDraftPictureList::Less(o->picture, picture, column)
                      : TDraftPictureList::Less(picture, o->picture, column);
}

TDraftPictureListForm::TDraftPictureListForm(QWidget* owner,
                                             std::unique_ptr<IDraftPictureOwner> pictures)
    : TdkCustomListForm(owner), pictures_(std::move(pictures)), list_(*pictures_) {
    // list_ works on the object that pictures_ owns, so pictures_ has to be initialised first and
    // stay alive as long as list_. The bar is a child of the list view, hidden until ItemClicked
    // places it over an opacity cell.
    ScrollBarAlpha = new QScrollBar(Qt::Horizontal, ListView);
    ScrollBarAlpha->setObjectName("ScrollBarAlpha");
    ScrollBarAlpha->setRange(0, 100);
    ScrollBarAlpha->hide();
    // The filter lets the form notice when the pointer or the focus leaves the bar, which commits
    // the value just as releasing the slider does.
    ScrollBarAlpha->installEventFilter(this);
    connect(ScrollBarAlpha, &QScrollBar::valueChanged, this,
            [this](int position) { ScrollBarAlphaChange(position); });
    connect(ScrollBarAlpha, &QScrollBar::sliderReleased, this, [this] { ScrollBarAlphaCommit(); });
    ActionLoadFile = new QAction(QString::fromUtf8("ファイル(&F)"), this);
    ActionLoadFile->setObjectName("ActionLoadFile");
    ActionLoadClip = new QAction(QString::fromUtf8("クリップボード(&C)"), this);
    ActionLoadClip->setObjectName("ActionLoadClip");
    // Kept in a member and passed to list_ on deletion, so the question can be exchanged without
    // touching the deletion itself.
    ConfirmDelete = AskDeleteConfirmation;
    SetMultiSelect(true);
    // The lambda looks up Items at paint time, so it follows each rebuild of the list. The bounds
    // check covers a paint for a row that Items does not hold, and -1 then leaves the cell without
    // a mark.
    ListView->setItemDelegateForColumn(
        TDraftPictureList::kVisible,
        new TVisibleDelegate(this, [this](int row) {
            if (row < 0 || static_cast<size_t>(row) >= Items.size()) {
                return -1;
            }
            const auto* item = dynamic_cast<const TPictureItem*>(Items[static_cast<size_t>(row)].get());
            return item ? (item->picture.IsVisible() ? 1 : 0) : -1;
        }));
    connect(ListView, &QTreeView::doubleClicked, this, [this] { ListViewDblClick(); });
    // The lower panel keeps its height.
    for (int i = 0; i < SplitterH->count(); ++i) {
        if (QSplitterHandle* handle = SplitterH->handle(i)) {
            handle->setEnabled(false);
        }
    }
}

TDraftPictureListForm::~TDraftPictureListForm() = default;

// Called by the derived constructors, each with its own load actions, once those actions exist.
void TDraftPictureListForm::BuildMenu(const std::vector<QAction*>& actions) {
    // The menu bar holds the load actions alone; refresh, delete and select
    // all keep their keys.
    auto* bar = new QMenuBar(this);
    for (QAction* action : actions) {
        bar->addAction(action);
    }
    setMenuBar(bar);
    // A QAction's shortcut works only while the action is attached to a widget. These three are in
    // no menu here, so the form itself takes them.
    for (QAction* kept : {ActionViewRefresh, ActionEditDeleteItem, ActionEditSelectAll}) {
        addAction(kept);
    }
}

// Both constructors call this after InitializeListForm, because Qt needs the header section to
// exist before its resize mode can be set.
void TDraftPictureListForm::FitNameColumn() {
    // The names, behind their marks and icons, show whole.
    ListView->header()->setSectionResizeMode(TDraftPictureList::kName,
                                             QHeaderView::ResizeToContents);
}

void TDraftPictureListForm::BuildItems() {
    // Fill comes first, since the items are made from the copies it renews. Item i gets i as its
    // place in the copies. Later code goes from a row to a picture through Items[row]->Index, so
    // the rows may be sorted without breaking the link.
    list_.Fill();
    Items.clear();
    const std::vector<TDraftPicture>& copies = list_.Copies();
    for (size_t i = 0; i < copies.size(); ++i) {
        Items.push_back(std::make_unique<TPictureItem>(static_cast<int>(i), copies[i]));
    }
}

std::string TDraftPictureListForm::GetColumnCaption(int column) {
    return TDraftPictureList::ColumnCaption(column);
}

std::string TDraftPictureListForm::GetItemText(int column, TListFormItem* item) {
    const auto* row = dynamic_cast<const TPictureItem*>(item);
    return row ? TDraftPictureList::CellText(row->picture, column) : std::string();
}

TdkCustomListForm::TAlignment TDraftPictureListForm::GetColumnAlignment(int column) {
    return TDraftPictureList::RightAligned(column) ? taRightJustify : taLeftJustify;
}

void TDraftPictureListForm::DrawItem(TCanvas* canvas, TRect rect, int position) {
    if (position < 0 || static_cast<size_t>(position) >= Items.size() || !canvas) {
        return;
    }
    const auto* item = dynamic_cast<const TPictureItem*>(Items[static_cast<size_t>(position)].get());
    // The empty check also guards the divisions below, which need a width and height above zero.
    if (!item || item->picture.IsEmpty()) {
        return;
    }
    // Unrotated and opaque, as large as the rectangle takes it, centred.
    const double w = item->picture.GetPixelWidth(), h = item->picture.GetPixelHeight();
    // The smaller ratio wins so that both sides fit. A 400 by 200 picture in a 100 by 100
    // rectangle has the ratios 0.25 and 0.5, is drawn 100 by 50, and starts 25 below the top edge.
    const double scale = std::min((rect.right - rect.left) / w, (rect.bottom - rect.top) / h);
    const int dw = static_cast<int>(w * scale), dh = static_cast<int>(h * scale);
    const int x = rect.left + (rect.right - rect.left - dw) / 2;
    const int y = rect.top + (rect.bottom - rect.top - dh) / 2;
    // One painter serves every call and lives until the program ends. It is given three corners,
    // top left, top right and bottom left, which here describe an upright rectangle.
    static TQtDraftPicturePainter painter;
    painter.Paint(*canvas, item->picture, TPoint{x, y}, TPoint{x + dw, y}, TPoint{x, y + dh}, 1.0);
}

// subItem counts the columns as displayed, and ListColumns turns it into the column id that list_
// understands. False means the click was outside the items and columns or that list_ had no use
// for it.
bool TDraftPictureListForm::ItemClicked(int row, int subItem) {
    if (row < 0 || static_cast<size_t>(row) >= Items.size() || subItem < 0 ||
        static_cast<size_t>(subItem) >= ListColumns().size()) {
        return false;
    }
    const int index = Items[static_cast<size_t>(row)]->Index;
    const int column = ListColumns()[static_cast<size_t>(subItem)];
    if (!list_.CellClick(index, column)) {
        return false;
    }
    if (column == TDraftPictureList::kAlpha) {
        const QRect cell = ListView->visualRect(ListView->model()->index(row, subItem));
        const QPoint cursor = ListView->viewport()->mapFromGlobal(QCursor::pos());
        // Twice the cell's width but at least 120: a cell 50 wide gets a bar of 120, one 80 wide a
        // bar of 160.
        const int width = std::max(120, cell.width() * 2);
        // Without the block, setValue would reach ScrollBarAlphaChange and count as a change by
        // the user as soon as the bar opens.
        ScrollBarAlpha->blockSignals(true);
        ScrollBarAlpha->setValue(list_.BarPosition());
        ScrollBarAlpha->blockSignals(false);
        // Centred on the pointer, then held inside the view: with a view 300 wide, a bar of 120
        // and the pointer at 290, 230 is cut to 180. std::clamp needs an upper bound not below the
        // lower one, hence the inner max for a narrow view. The cell's top is measured in the
        // viewport, so the header's height is added for a child of the whole list view.
        ScrollBarAlpha->setGeometry(std::clamp(cursor.x() - width / 2, 0, std::max(0, ListView->width() - width)),
                                    cell.top() + ListView->header()->height(), width,
                                    std::max(16, cell.height()));
        ScrollBarAlpha->show();
        // The bar needs the focus for a later FocusOut to arrive and commit the value. Nothing is
        // refreshed or reported yet, as no value has changed.
        ScrollBarAlpha->setFocus();
    } else {
        RefreshItems();
        Changed();
    }
    return true;
}

void TDraftPictureListForm::ScrollBarAlphaChange(int position) {
    // Ignores value changes that come while no opacity edit is open. During the edit each step is
    // reported at once, but the rows are rebuilt only on commit.
    if (!list_.BarShown()) {
        return;
    }
    list_.BarChange(position);
    Changed();
}

void TDraftPictureListForm::ScrollBarAlphaCommit() {
    // Releasing the slider, leaving the bar and losing the focus all lead here, so several calls
    // can follow one edit. The check lets through those that find an edit open.
    if (!list_.BarShown()) {
        return;
    }
    // The commit comes before hide, because hiding a bar that has the focus can raise FocusOut and
    // enter this method again through eventFilter.
    list_.BarCommit();
    ScrollBarAlpha->hide();
    RefreshItems();
    Changed();
}

bool TDraftPictureListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrollBarAlpha && (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut)) {
        ScrollBarAlphaCommit();
    }
    // The event is not consumed after the commit, so the bar still handles its own leave and focus
    // change.
    return TdkCustomListForm::eventFilter(watched, event);
}

// Translates selected rows into picture indices, in the order SelectedPositions gives them.
// Positions outside Items are left out, and an empty result means nothing usable is selected.
std::vector<int> TDraftPictureListForm::SelectedIndices() const {
    std::vector<int> indices;
    for (const int position : SelectedPositions()) {
        if (position >= 0 && static_cast<size_t>(position) < Items.size()) {
            indices.push_back(Items[static_cast<size_t>(position)]->Index);
        }
    }
    return indices;
}

void TDraftPictureListForm::DeleteSelectedItems() {
    // list_ gets the question as a callback and puts it itself. When it answers false, the rows
    // stay as they are and no change is reported.
    if (list_.DeleteSelected(SelectedIndices(), ConfirmDelete)) {
        RefreshItems();
        Changed();
    }
}

void TDraftPictureListForm::ListViewDblClick() {
    const QModelIndex at = ListView->currentIndex();
    const std::vector<int> selected = SelectedIndices();
    if (selected.empty() || !at.isValid()) {
        return;
    }
    const size_t column = static_cast<size_t>(at.column());
    // A column outside ListColumns gets -1, which matches none of the ids below, so it is treated
    // like a plain cell and opens the editor.
    const int id = column < ListColumns().size() ? ListColumns()[column] : -1;
    // These cells react to a click by themselves, so a double click there counts as one more click
    // and does not open the editor.
    if (id == TDraftPictureList::kVisible || id == TDraftPictureList::kDrawOrder ||
        id == TDraftPictureList::kAlpha) {
        ItemClicked(at.row(), at.column());
        return;
    }
    // With several rows selected, the first of the selected indices is edited. The refresh and the
    // report follow whether or not the editor changed anything, since EditItem returns no result.
    EditItem(selected.front());
    RefreshItems();
    Changed();
}

void TDraftPictureListForm::Changed() {
    // A form without a listener is allowed.
    if (OnChanged) {
        OnChanged();
    }
}

// ---- The site's list -----------------------------------------------------

TCad_DraftPictureListForm::TCad_DraftPictureListForm(QWidget* mainWindow,
                                                     std::function<Tkage*()> document)
    : TDraftPictureListForm(mainWindow, MakeDocumentPictureOwner(document)),
      document_(std::move(document)) {
    // The base class is initialised before document_, so MakeDocumentPictureOwner still sees a
    // filled function. The move into document_ comes after it and must stay there.
    setObjectName("Cad_DraftPictureListForm");
    setWindowTitle(QString::fromUtf8("地図画像"));
    ActionLoadFromWeb = new QAction(QString::fromUtf8("地図サービス(&M)"), this);
    ActionLoadFromWeb->setObjectName("ActionLoadFromWeb");
    BuildMenu({ActionLoadFile, ActionLoadClip, ActionLoadFromWeb});
    connect(ActionLoadFile, &QAction::triggered, this, [this] { ActionLoadFileExecute(); });
    connect(ActionLoadClip, &QAction::triggered, this, [this] { ActionLoadClipExecute(); });
    connect(ActionLoadFromWeb, &QAction::triggered, this, [this] { ActionLoadFromWebExecute(); });
    // Passed to AddPicture with each new picture, which lets list_ open the editor without knowing
    // about any window.
    EditNewPicture = [this](TDraftPicture& picture) { return EditInDialog(this, picture); };
    ApplyUiFont(this);
    Translation::Translate("TCad_DraftPictureListForm", this);
    // Runs after the actions, font and translation are in place. FitNameColumn has to follow it.
    InitializeListForm();
    FitNameColumn();
    // Resizable, never below the size it opens with.
    resize(760, 320);
    setMinimumSize(size());
}

void TCad_DraftPictureListForm::ActionLoadFileExecute() {
    // Both the function and the document it returns may be missing. The overload that takes a path
    // asks again, because the file dialog runs its own event loop and the document may have
    // changed meanwhile.
    if (!document_ || !document_()) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QtNameFilters(Translation::Texts().FileType.MapImage).join(";;"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    ActionLoadFileExecute(path.toStdString());
}

void TCad_DraftPictureListForm::ActionLoadFileExecute(const std::string& path) {
    if (!document_ || !document_()) {
        return;
    }
    Dvk::Gdip::TdkGdipBitmap bitmap;
    TDraftPicture picture;
    // A file that does not decode adds nothing, silently.
    if (!bitmap.LoadFromFile(path) || !PictureFromBitmap(bitmap, picture)) {
        return;
    }
    // AddPicture's result is not looked at, so the list is refreshed and a change reported even if
    // the new picture was turned down in the editor.
    list_.AddPicture(picture, TDraftPictureList::TSource::kFile, path, EditNewPicture);
    RefreshItems();
    Changed();
}

void TCad_DraftPictureListForm::ActionLoadClipExecute() {
    if (!document_ || !document_()) {
        return;
    }
    Dvk::Gdip::TdkGdipBitmap bitmap;
    TDraftPicture picture;
    // A clipboard without a usable image ends here without a message, as a file that does not
    // decode does.
    if (!bitmap.LoadFromClipboard(QApplication::clipboard()) || !PictureFromBitmap(bitmap, picture)) {
        return;
    }
    list_.AddPicture(picture, TDraftPictureList::TSource::kClipboard, "", EditNewPicture);
    RefreshItems();
    Changed();
}

void TCad_DraftPictureListForm::ActionLoadFromWebExecute() {
    if (!document_ || !document_()) {
        return;
    }
    // The map may move the site's position and keeps its search texts: it
    // works on a copy that becomes the document's when the map closes.
    Tkage& document = *document_();
    Tsetubi site(document.GetSetubi());
    TDraftPicture captured;
    bool accepted = false;
    // The return value and accepted are two different answers: the first says whether the map was
    // shown, the second whether a picture was taken. Closing the map without a picture can still
    // move the site.
    const bool shown = Cad::DraftPicture::CaptureMapPicture(
        &site, document.GetAzimuth(), Meteo::GetRegionMapSettings(false, -1), captured, accepted);
    // The map can stay open for a long time, so the site is written back only if the current
    // document is still the one it was copied from.
    if (shown && document_() == &document) {
        document.SetSetubi(site);
    }
    if (accepted) {
        list_.AddPicture(captured, TDraftPictureList::TSource::kMap, "", EditNewPicture);
        RefreshItems();
    }
    // Reported even without a new picture, because the site's data may have been replaced.
    Changed();
}

void TCad_DraftPictureListForm::EditItem(int index) {
    Tkage* document = document_ ? document_() : nullptr;
    // The lower bound is tested before the casts, as a negative index would turn into a huge
    // unsigned number and slip past the size check.
    if (document && index >= 0 &&
        static_cast<size_t>(index) < document->GetDraftPictureList().size()) {
        document->EditDraftPicture(static_cast<unsigned>(index));
    }
}

// ---- The roof plan's list --------------------------------------------------

TFsz_DraftPictureListForm::TFsz_DraftPictureListForm(QWidget* editor, TFusezu& plan,
                                                     TPlanPictureCommands commands)
    : TDraftPictureListForm(editor, MakePlanPictureOwner(plan)), commands_(std::move(commands)) {
    setObjectName("Fsz_DraftPictureListForm");
    setWindowTitle(QString::fromUtf8("下絵画像リスト"));
    ActionUndo = new QAction(this);
    ActionUndo->setObjectName("ActionUndo");
    ActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ActionRedo = new QAction(this);
    ActionRedo->setObjectName("ActionRedo");
    ActionRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // In no menu: the keys alone reach the editor's history.
    addAction(ActionUndo);
    addAction(ActionRedo);
    BuildMenu({ActionLoadFile, ActionLoadClip});
    // Shared by the four actions: it runs a command if one is set, then rebuilds the rows, since
    // the command changes the plan outside this form. Each connection keeps its own copy of run,
    // because the local one ends with the constructor, and commands_ is read when the action
    // fires.
    auto run = [this](const std::function<void()>& command) {
        if (command) {
            command();
        }
        RefreshItems();
    };
    connect(ActionLoadFile, &QAction::triggered, this, [this, run] { run(commands_.loadImage); });
    connect(ActionLoadClip, &QAction::triggered, this, [this, run] { run(commands_.loadClip); });
    connect(ActionUndo, &QAction::triggered, this, [this, run] { run(commands_.undo); });
    connect(ActionRedo, &QAction::triggered, this, [this, run] { run(commands_.redo); });
    ApplyUiFont(this);
    Translation::Translate("TFsz_DraftPictureListForm", this);
    InitializeListForm();
    FitNameColumn();
    resize(760, 320);
}

void TFsz_DraftPictureListForm::EditItem(int index) {
    // Without an edit command this does nothing. The rows need no refresh here, as
    // ListViewDblClick does it after the call.
    if (commands_.editPicture) {
        commands_.editPicture(index);
    }
}
