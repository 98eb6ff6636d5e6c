/*
 * Runs the facility information dialog as a layer over TFacilityFormModel, which holds the state
 * of the controls. BuildForm creates the widgets and files them in controls_ by their
 * TFacilityControl value. From then on a change by the user goes through the handlers made in
 * Connect into model_, and Refresh copies the model's state back to the widgets, with refreshing_
 * stopping the echo. OK, print and preview save the model to FFacilityInformation. The address and
 * location buttons call the map service while the dialog waits and put the outcome in the model or
 * in FSetubi.
 */
#include "facility/ui/formfacilityinformation.h"

#include "core/message.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "core/ui/optionaldateedit.h"
#include "facility/ui/facilitysearch.h"
#include "platform/http.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Facility::TFacilityControl;
using Facility::TFacilityControlKind;
using C = Facility::TFacilityControl;

namespace {

QString FacilityQ(const std::string& text) { return QString::fromStdString(text); }

// A memo's lines are joined with CR LF in the record.
std::string MemoToRecord(const QString& text) {
    QString joined = text;
    // Existing pairs are reduced to LF first; otherwise "a\r\nb" would come out with CR CR LF. So
    // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    joined.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return joined.toStdString();
}

QString RecordToMemo(const std::string& text) {
    QString lines = FacilityQ(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

QString ControlName(C control) { return QString::fromLatin1(Facility::FacilityControlName(control)); }

// The colour has red in the low byte, then green, then blue: 0x00C0FF gives red 255, green 192 and
// blue 0. Base is the palette role behind typed text. An unchanged colour returns early, since
// Refresh calls this for each text control after every keystroke.
void SetBackground(QWidget* widget, TColor colour) {
    const QColor wanted(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Base) == wanted) return;
    palette.setColor(QPalette::Base, wanted);
    widget->setPalette(palette);
}

enum class TKeyRule { None, Capacity, Phone, Zip };

// Controls not listed take any key. A new phone or postal code field has to be added here, or its
// typing is not filtered.
TKeyRule KeyRuleOf(C control) {
    switch (control) {
    case C::EditSiteCapacity: return TKeyRule::Capacity;
    case C::EditClientPhone1: case C::EditClientPhone2: case C::EditClientFax: case C::EditOMPhone:
        return TKeyRule::Phone;
    case C::EditClientZipCode: case C::EditSiteZipCode: case C::EditOMZipCode: return TKeyRule::Zip;
    default: return TKeyRule::None;
    }
}

} // namespace

// Both const arguments are copied into members, so the caller's objects stay as they are while the
// dialog works on FSetubi and FFacilityInformation. The steps depend on their order: the widgets
// must exist before they are translated, Refresh needs the model, and Connect comes last so that
// filling the form does not count as input.
TFormFacilityInformation::TFormFacilityInformation(QWidget* owner, const Tsetubi& setubi,
                                                   const Report::TFacilityInformation& information,
                                                   const std::string& capacityText)
    : QDialog(owner), FFacilityInformation(information), FSetubi(setubi) {
    BuildForm();
    Translation::Translate("TFormFacilityInformation", this);
    ApplyUiFont(this);
    // The map window's last address and search text are offered as site
    // addresses, address first; the record's own text is shown all the same.
    auto* siteAddress = static_cast<QComboBox*>(Control(C::ComboBoxSiteAddress));
    // Adding the first item to an empty editable combo box also puts its text in the edit field;
    // Refresh below replaces it with the model's text. Two equal texts are both listed.
    for (const std::string* text : {&FSetubi.mapAddress, &FSetubi.mapSearchText}) {
        if (!text->empty()) siteAddress->addItem(FacilityQ(*text));
    }
    model_ = std::make_unique<Facility::TFacilityFormModel>(FFacilityInformation, capacityText);
    Refresh();
    Connect();
    PageControlFacilityInformation->setCurrentWidget(TabSheetClient);
}

TFormFacilityInformation::~TFormFacilityInformation() = default;

// The enum value is the slot number. Users of the pointer cast it to the class that BuildForm
// created for the control, so the two must change together.
QWidget* TFormFacilityInformation::Control(C control) const {
    return controls_[static_cast<std::size_t>(control)];
}

void TFormFacilityInformation::BuildForm() {
    setObjectName(QStringLiteral("FormFacilityInformation"));
    setWindowTitle(QStringLiteral("物件情報登録"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const auto& texts = Translation::Texts().FormFacilityInformation;

    // Every TFacilityControl value has to pass through make: Connect and Refresh walk all slots up
    // to FacilityControlCount and use each pointer as it is.
    const auto make = [this](C control, QWidget* widget) {
        widget->setObjectName(ControlName(control));
        controls_[static_cast<std::size_t>(control)] = widget;
        return widget;
    };
    const auto edit = [&](C control, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        make(control, e);
        // Only the line edits get the filter, so the focus and key handling in eventFilter reaches
        // neither memos nor combo boxes.
        e->installEventFilter(this);
        return e;
    };
    const auto memo = [&](C control, QWidget* parent) {
        auto* m = new QPlainTextEdit(parent);
        make(control, m);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setTabChangesFocus(true);
        return m;
    };
    const auto combo = [&](C control, QWidget* parent, bool editable) {
        auto* c = new QComboBox(parent);
        make(control, c);
        c->setEditable(editable);
        // An editable combo box completes typed text by itself; that is switched off for all but
        // the buying company's list. The edit field has to exist first, so this follows
        // setEditable.
        if (editable && control != C::ComboBoxBuyEPCo) c->setCompleter(nullptr);
        return c;
    };
    const auto label = [](const char* name, const char* text, QWidget* parent) {
        auto* l = new QLabel(QString::fromUtf8(text), parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto button = [](QPushButton*& target, const char* name, const char* text, QWidget* parent) {
        target = new QPushButton(QString::fromUtf8(text), parent);
        target->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog answer Enter by default. Without this, Enter in a field could
        // press one of them.
        target->setAutoDefault(false);
        return target;
    };
    // The list is not editable, and its item position is the index handed to SetIndex, so the two
    // items must keep their order.
    const auto phoneList = [&](C control, QWidget* parent) {
        auto* c = combo(control, parent, false);
        c->addItem(FacilityQ(texts.PhoneType0));
        c->addItem(FacilityQ(texts.PhoneType1));
        return c;
    };
    // A row without an extra widget lets its field span columns 1 and 2, so that it ends level
    // with the rows that have a button or list beside the field.
    const auto row = [](QGridLayout* grid, int r, QLabel* l, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(l, r, 0);
        if (extra) {
            grid->addWidget(field, r, 1);
            grid->addWidget(extra, r, 2);
        } else {
            grid->addWidget(field, r, 1, 1, 2);
        }
    };

    PanelFacility = new QWidget(this);
    PanelFacility->setObjectName(QStringLiteral("PanelFacility"));
    PanelFacility->setAutoFillBackground(true);
    PanelFacility->setBackgroundRole(QPalette::Light);
    auto* header = new QGridLayout;
    header->addWidget(label("LabelFacilityName", "物件名", PanelFacility), 0, 0);
    header->addWidget(edit(C::EditFacilityName, PanelFacility), 0, 1);
    header->addWidget(label("LabeFacilitylID", "物件ID", PanelFacility), 1, 0);
    header->addWidget(edit(C::EditFacilityID, PanelFacility), 1, 1);
    RadioGroupType = new QGroupBox(QStringLiteral("設備タイプ"), PanelFacility);
    // The group box stands for the control in controls_, so Refresh enables or disables both radio
    // buttons through it. The buttons themselves are reached through typeItems_.
    make(C::RadioGroupType, RadioGroupType);
    auto* typeRow = new QHBoxLayout(RadioGroupType);
    typeItems_[0] = new QRadioButton(QStringLiteral("家庭用"), RadioGroupType);
    typeItems_[0]->setObjectName(QStringLiteral("RadioGroupTypeItem0"));
    typeItems_[1] = new QRadioButton(QStringLiteral("産業用"), RadioGroupType);
    typeItems_[1]->setObjectName(QStringLiteral("RadioGroupTypeItem1"));
    typeRow->addWidget(typeItems_[0]);
    typeRow->addWidget(typeItems_[1]);
    header->addWidget(RadioGroupType, 0, 2, 2, 1);
    header->setColumnStretch(1, 1);

    PageControlFacilityInformation = new QTabWidget(PanelFacility);
    PageControlFacilityInformation->setObjectName(QStringLiteral("PageControlFacilityInformation"));
    const auto page = [this](QWidget*& target, const char* name, const char* caption) {
        target = new QWidget;
        target->setObjectName(QString::fromLatin1(name));
        PageControlFacilityInformation->addTab(target, QString::fromUtf8(caption));
        auto* grid = new QGridLayout(target);
        grid->setColumnStretch(1, 1);
        return grid;
    };

    // Client page.
    QGridLayout* g = page(TabSheetClient, "TabSheetClient", "顧客情報");
    QWidget* p = TabSheetClient;
    row(g, 0, label("LabelClient", "取引先名称", p), edit(C::EditClient, p));
    row(g, 1, label("LabelClientFurigana", "(ふりがな)", p), edit(C::EditClientFurigana, p));
    row(g, 2, label("LabelContact", "取引先担当", p), edit(C::EditContact, p));
    row(g, 3, label("LabelContactFurigana", "(ふりがな)", p), edit(C::EditContactFurigana, p));
    row(g, 4, label("LabelClientPhone1", "電話番号1", p), edit(C::EditClientPhone1, p),
        phoneList(C::ComboBoxClientPhone1, p));
    row(g, 5, label("LabelClientPhone2", "電話番号2", p), edit(C::EditClientPhone2, p),
        phoneList(C::ComboBoxClientPhone2, p));
    row(g, 6, label("LabelClientFax", "FAX番号", p), edit(C::EditClientFax, p));
    row(g, 7, label("LabelClientEMail", "メールアドレス", p), edit(C::EditClientEMail, p));
    row(g, 8, label("LabelClientZipCode", "郵便番号", p), edit(C::EditClientZipCode, p),
        button(ButtonZipAddress1, "ButtonZipAddress1", "住所検索", p));
    row(g, 9, label("LabelClientAddress", "住所", p), edit(C::EditClientAddress, p));
    row(g, 10, label("LabelClientUrl", "URL", p), edit(C::EditClientUrl, p));
    row(g, 11, label("LabelClientNotes", "備考", p), memo(C::MemoClientNotes, p));
    g->setRowStretch(11, 1);

    // Site page.
    g = page(TabSheetSite, "TabSheetSite", "サイト情報");
    p = TabSheetSite;
    row(g, 0, label("LabelSiteName", "サイト名", p), edit(C::EditSiteName, p));
    GroupBoxSync = new QGroupBox(p);
    GroupBoxSync->setObjectName(QStringLiteral("GroupBoxSync"));
    auto* sync = new QGridLayout(GroupBoxSync);
    sync->setColumnStretch(1, 1);
    auto* copy = new QCheckBox(QStringLiteral("顧客情報と同じ"), GroupBoxSync);
    make(C::CheckBoxCopy, copy);
    sync->addWidget(copy, 0, 0, 1, 3);
    QWidget* s = GroupBoxSync;
    row(sync, 1, label("LabelFacilityZipCode", "郵便番号", s), edit(C::EditSiteZipCode, s),
        button(ButtonZipAddress2, "ButtonZipAddress2", "住所検索", s));
    row(sync, 2, label("LabelFacilityAddress", "住所", s), combo(C::ComboBoxSiteAddress, s, true),
        button(ButtonMeteo, "ButtonMeteo", "設置場所に反映", s));
    g->addWidget(GroupBoxSync, 1, 0, 1, 3);
    auto* epco = new QCheckBox(QStringLiteral("売電と買電が同じ"), p);
    make(C::CheckBoxEPCo, epco);
    QComboBox* sell = combo(C::ComboBoxSellEPCo, p, true);
    QComboBox* buy = combo(C::ComboBoxBuyEPCo, p, true);
    row(g, 2, label("LabelSellEPCo", "(売)電力会社", p), sell, epco);
    row(g, 3, label("LabelBuyEPCo", "(買)電力会社", p), buy);
    // The edit and its unit share one cell through this panel. Without margins it lines up with
    // the fields above and below.
    auto* capacityRow = new QWidget(p);
    capacityRow->setObjectName(QStringLiteral("PanelCapacity"));
    auto* capacityLayout = new QHBoxLayout(capacityRow);
    capacityLayout->setContentsMargins(0, 0, 0, 0);
    capacityLayout->addWidget(edit(C::EditSiteCapacity, capacityRow), 1);
    capacityLayout->addWidget(label("LabelKW", "kW", capacityRow));
    auto* syncCapacity = new QCheckBox(QStringLiteral("シミュレーションと同期"), p);
    make(C::CheckBoxCapacity, syncCapacity);
    row(g, 4, label("LabelCapacity", "設備容量", p), capacityRow, syncCapacity);
    QComboBox* grid = combo(C::ComboBoxGridType, p, true);
    row(g, 5, label("LabelGridType", "連系区分", p), grid);
    QComboBox* installation = combo(C::ComboBoxInstallationType, p, true);
    row(g, 6, label("LabelInstallationType", "設置形式", p), installation);
    row(g, 7, label("LabelSiteNotes", "備考", p), memo(C::MemoSiteNotes, p));
    g->setRowStretch(7, 1);

    // O&M page.
    g = page(TabSheetOM, "TabSheetOM", "O&&M情報  ");
    p = TabSheetOM;
    row(g, 0, label("LabelOMName", "O&&M事業者名称", p), edit(C::EditOMName, p));
    row(g, 1, label("LabelOMFurigana", "(ふりがな)", p), edit(C::EditOMFurigana, p));
    row(g, 2, label("LabelOMContact", "O&&M取引先担当", p), edit(C::EditOMContact, p));
    row(g, 3, label("LabelOMContactFurigana", "(ふりがな)", p), edit(C::EditOMContactFurigana, p));
    row(g, 4, label("LabelOMPhone", "電話番号", p), edit(C::EditOMPhone, p),
        phoneList(C::ComboBoxOMPhone, p));
    row(g, 5, label("LabelOMEMail", "メールアドレス", p), edit(C::EditOMEMail, p));
    row(g, 6, label("LabelOMZipCode", "郵便番号", p), edit(C::EditOMZipCode, p),
        button(ButtonZipAddress3, "ButtonZipAddress3", "住所検索", p));
    row(g, 7, label("LabelOMAddress", "住所", p), edit(C::EditOMAddress, p));
    row(g, 8, label("LabelOMNotes", "備考", p), memo(C::MemoOMNotes, p));
    g->setRowStretch(8, 1);

    // Management page.
    g = page(TabSheetManagement, "TabSheetManagement", "管理情報");
    p = TabSheetManagement;
    QComboBox* status = combo(C::ComboBoxStatus, p, true);
    row(g, 0, label("LabelStatus", "状態", p), status);
    struct TDateRow {
        C control;
        const char* label;
        const char* text;
    };
    const TDateRow dates[] = {
        {C::JvDateEditDesign1, "LabelDesign1", "設計日①"},
        {C::JvDateEditDesign2, "LabelDesign2", "設計日②"},
        {C::JvDateEditDesign3, "LabelDesign3", "設計日③"},
        {C::JvDateEditContract, "LabelContract", "契約日"},
        {C::JvDateEditGroundbreaking, "LabelGroundbreaking", "着工日"},
        {C::JvDateEditHandover, "LabelHandover", "引き渡し日"},
        {C::JvDateEditInterconnection, "LabelInterconnection", "連系日"},
    };
    // Status has row 0, the seven dates take rows 1 to 7, and the notes follow with r at 8.
    int r = 1;
    for (const TDateRow& d : dates) {
        auto* date = new TOptionalDateEdit(p);
        make(d.control, date);
        date->setFixedWidth(120);
        g->addWidget(label(d.label, d.text, p), r, 0);
        g->addWidget(date, r, 1, Qt::AlignLeft);
        ++r;
    }
    row(g, r, label("LabelManagementNotes", "備考", p), memo(C::MemoManagementNotes, p));
    g->setRowStretch(r, 1);

    // String-table lists, in the order the form has always filled them.
    for (QComboBox* list : {sell, buy}) {
        for (const std::string* text : {&texts.EPCo0, &texts.EPCo1, &texts.EPCo2, &texts.EPCo3,
                                        &texts.EPCo4, &texts.EPCo5, &texts.EPCo6, &texts.EPCo7,
                                        &texts.EPCo8, &texts.EPCo9})
            list->addItem(FacilityQ(*text));
    }
    // Unlike the phone lists, these editable combo boxes pass their text to the model and not an
    // index, so an entry need not be one of the items.
    for (const std::string* text : {&texts.GridType0, &texts.GridType1, &texts.GridType2})
        grid->addItem(FacilityQ(*text));
    for (const std::string* text : {&texts.InstallationType0, &texts.InstallationType1})
        installation->addItem(FacilityQ(*text));
    for (const std::string* text : {&texts.Status0, &texts.Status1, &texts.Status2})
        status->addItem(FacilityQ(*text));

    auto* panelLayout = new QVBoxLayout(PanelFacility);
    panelLayout->addLayout(header);
    panelLayout->addWidget(PageControlFacilityInformation, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(ButtonPrint, "ButtonPrint", "印刷", this));
    buttons->addWidget(button(ButtonPreview, "ButtonPreview", "プレビュー", this));
    buttons->addStretch(1);
    buttons->addWidget(button(ButtonOk, "ButtonOk", "OK", this));
    buttons->addWidget(button(ButtonCancel, "ButtonCancel", "キャンセル", this));
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 8, 8);
    form->addWidget(PanelFacility, 1);
    form->addLayout(buttons);
    setFixedSize(671, 575);

    setTabOrder(ButtonOk, ButtonCancel);
}

// Wires each control by its kind. Handlers for signals that a setter also raises must test
// refreshing_, or Refresh would feed its own updates back into the model.
void TFormFacilityInformation::Connect() {
    for (std::size_t i = 0; i < Facility::FacilityControlCount; ++i) {
        const auto control = static_cast<C>(i);
        QWidget* widget = controls_[i];
        switch (Facility::FacilityControlKind(control)) {
        case TFacilityControlKind::Edit:
            connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this,
                    [this, control](const QString& text) { SetModelText(control, text); });
            break;
        case TFacilityControlKind::Memo:
            connect(static_cast<QPlainTextEdit*>(widget), &QPlainTextEdit::textChanged, this,
                    [this, control, widget] {
                        SetModelText(control, static_cast<QPlainTextEdit*>(widget)->toPlainText());
                    });
            break;
        case TFacilityControlKind::Combo:
            connect(static_cast<QComboBox*>(widget), &QComboBox::editTextChanged, this,
                    [this, control](const QString& text) { SetModelText(control, text); });
            break;
        case TFacilityControlKind::List:
            connect(static_cast<QComboBox*>(widget), &QComboBox::currentIndexChanged, this,
                    [this, control](int index) {
                        if (refreshing_) return;
                        model_->SetIndex(control, index);
                        Refresh();
                    });
            break;
        case TFacilityControlKind::Check:
            // clicked is raised by the user and not by setChecked, so Refresh cannot trigger it
            // and no refreshing_ test is needed.
            connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, this,
                    [this, control](bool checked) {
                        model_->SetChecked(control, checked);
                        Refresh();
                    });
            break;
        case TFacilityControlKind::Date: {
            auto* date = static_cast<TOptionalDateEdit*>(widget);
            // An invalid QDate is passed on as no date; 2016/08/03 becomes {2016, 8, 3}. There is
            // no Refresh here, so the field is not rewritten while a date is being entered.
            connect(date, &TOptionalDateEdit::DateChanged, this, [this, control, date] {
                if (refreshing_) return;
                const QDate d = date->Date();
                model_->SetDate(control, d.isValid() ? std::optional<Facility::TFacilityDate>(
                                                           {d.year(), d.month(), d.day()})
                                                     : std::nullopt);
            });
            // Takes the date once more on Enter or when the field loses the focus. Setting the
            // text from code does not raise editingFinished, so refreshing_ is not tested.
            connect(date->Edit(), &QLineEdit::editingFinished, this, [this, control, date] {
                const QDate d = date->Date();
                model_->SetDate(control, d.isValid() ? std::optional<Facility::TFacilityDate>(
                                                           {d.year(), d.month(), d.day()})
                                                     : std::nullopt);
            });
            break;
        }
        case TFacilityControlKind::Radio:
            for (int item = 0; item < 2; ++item) {
                // A change of choice toggles two buttons, one off and one on. Only the one
                // switched on reports its index, so the model is set once.
                connect(typeItems_[item], &QRadioButton::toggled, this, [this, item](bool on) {
                    if (on && !refreshing_) model_->SetIndex(C::RadioGroupType, item);
                });
            }
            break;
        }
    }
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ButtonPrint, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
    connect(ButtonPreview, &QPushButton::clicked, this, [this] { ButtonPreviewClick(); });
    // The number tells ButtonZipAddressClick which postal code to read and which address to fill:
    // 1 client, 2 site, 3 O&M.
    connect(ButtonZipAddress1, &QPushButton::clicked, this, [this] { ButtonZipAddressClick(1); });
    connect(ButtonZipAddress2, &QPushButton::clicked, this, [this] { ButtonZipAddressClick(2); });
    connect(ButtonZipAddress3, &QPushButton::clicked, this, [this] { ButtonZipAddressClick(3); });
    connect(ButtonMeteo, &QPushButton::clicked, this, [this] { ApplyLocation(); });
}

// The way into the model for line edits, memos and editable combo boxes. All controls are
// refreshed afterwards, not just this one, because the model holds the state of them all and a
// change to one may alter another.
void TFormFacilityInformation::SetModelText(C control, const QString& text) {
    if (refreshing_) return;
    model_->SetText(control, Facility::FacilityControlKind(control) == TFacilityControlKind::Memo
                                 ? MemoToRecord(text)
                                 : text.toStdString());
    Refresh();
}

// Shows the model's whole state. Between the two assignments to refreshing_ the setters raise
// change signals, and the handlers that receive them return at once. Leaving this method early
// would keep the flag set and make the form ignore later input.
void TFormFacilityInformation::Refresh() {
    refreshing_ = true;
    for (std::size_t i = 0; i < Facility::FacilityControlCount; ++i) {
        const auto control = static_cast<C>(i);
        const Facility::TFacilityControlState& state = model_->State(control);
        QWidget* widget = controls_[i];
        switch (Facility::FacilityControlKind(control)) {
        case TFacilityControlKind::Edit: {
            auto* e = static_cast<QLineEdit*>(widget);
            // setText puts the cursor at the end, so the text is set only when it differs; someone
            // typing in the middle of a field keeps the place.
            if (e->text().toStdString() != state.text) e->setText(FacilityQ(state.text));
            SetBackground(e, state.colour);
            e->setToolTip(FacilityQ(state.hint));
            break;
        }
        case TFacilityControlKind::Memo: {
            auto* m = static_cast<QPlainTextEdit*>(widget);
            // Compared in the record's form, with CR LF, because the memo itself uses LF. Setting
            // the text each time would also reset the cursor and the undo history on every key.
            if (MemoToRecord(m->toPlainText()) != state.text) m->setPlainText(RecordToMemo(state.text));
            SetBackground(m, state.colour);
            m->setToolTip(FacilityQ(state.hint));
            break;
        }
        case TFacilityControlKind::Combo: {
            auto* c = static_cast<QComboBox*>(widget);
            if (c->currentText().toStdString() != state.text) c->setEditText(FacilityQ(state.text));
            SetBackground(c, state.colour);
            c->setToolTip(FacilityQ(state.hint));
            break;
        }
        case TFacilityControlKind::List:
            static_cast<QComboBox*>(widget)->setCurrentIndex(state.index);
            break;
        case TFacilityControlKind::Check:
            static_cast<QCheckBox*>(widget)->setChecked(state.checked);
            break;
        case TFacilityControlKind::Radio:
            for (int item = 0; item < 2; ++item) {
                // The checked button of an exclusive group cannot be unchecked by code. With
                // exclusivity off, an index of -1 clears both buttons; it is turned on again for
                // the user's clicks.
                typeItems_[item]->setAutoExclusive(false);
                typeItems_[item]->setChecked(state.index == item);
                typeItems_[item]->setAutoExclusive(true);
            }
            break;
        case TFacilityControlKind::Date: {
            auto* date = static_cast<TOptionalDateEdit*>(widget);
            const auto parsed = Facility::ParseFacilityDate(state.text);
            date->SetDate(parsed ? QDate(parsed->year, parsed->month, parsed->day) : QDate());
            break;
        }
        }
        widget->setEnabled(state.enabled);
    }
    // The search buttons have no TFacilityControl value, so the loop does not reach them; this is
    // the one whose state depends on the model.
    ButtonZipAddress2->setEnabled(model_->SiteZipSearchEnabled());
    refreshing_ = false;
}

void TFormFacilityInformation::keyPressEvent(QKeyEvent* event) {
    // No button answers Escape: a stray key must not drop what was typed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Tells the model when a line edit gains or loses the focus, and keeps unwanted characters out of
// it. Returning true drops the event; the call of the base class at the end lets it go on to the
// widget.
bool TFormFacilityInformation::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto found = std::find(controls_.begin(), controls_.end(), widget);
    if (found == controls_.end()) return QDialog::eventFilter(watched, event);
    const auto control = static_cast<C>(found - controls_.begin());
    switch (event->type()) {
    case QEvent::FocusIn:
        model_->Enter(control);
        break;
    case QEvent::FocusOut:
        // The prefixes are read from the program folder at each exit. Refresh then shows what Exit
        // made of the text.
        model_->Exit(control, Facility::ReadCellPhonePrefixes(ProgramFolder()));
        Refresh();
        break;
    case QEvent::KeyPress: {
        const TKeyRule rule = KeyRuleOf(control);
        if (rule == TKeyRule::None) break;
        auto* key = static_cast<QKeyEvent*>(event);
        // Pasting by key is dropped for phone fields, since the check below sees the character of
        // the key and not the pasted text.
        if (rule == TKeyRule::Phone && key->matches(QKeySequence::Paste)) return true;
        const QString text = key->text();
        if (text.isEmpty()) break;  // moves and other keys without a character
        // Backspace gets one fixed value for the rules to compare with. toUcs4 yields a whole code
        // point even where QString needs two units.
        const char32_t c = key->key() == Qt::Key_Backspace ? Facility::BackspaceKey
                                                            : text.toUcs4().value(0);
        bool accept = true;
        if (rule == TKeyRule::Capacity) accept = Facility::AcceptCapacityKey(c);
        if (rule == TKeyRule::Phone) accept = Facility::IsPhoneKey(c);
        if (rule == TKeyRule::Zip)
            accept = Facility::AcceptZipKey(static_cast<QLineEdit*>(widget)->text().toStdString(), c);
        if (!accept) return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The only step from the model to FFacilityInformation. Print and preview take it too, so after
// them the member holds the new entries even if the dialog is then cancelled.
void TFormFacilityInformation::SaveToFacilityInformation() { model_->SaveTo(FFacilityInformation); }

void TFormFacilityInformation::ButtonOkClick() {
    // OK closes the dialog only when no control is over its limit. Otherwise the first one found
    // decides the message, nothing is saved and the dialog stays open.
    if (const auto over = model_->FirstOverLimit()) {
        // A character the save cannot keep is named; a long text asks for
        // shortening.
        const std::string& hint = model_->State(*over).hint;
        Message::TErrorDialog().Show(
            !hint.empty() ? hint
                          : UnescapeNewlines(Translation::Texts().FormFacilityInformation.LimitMessage));
        return;
    }
    SaveToFacilityInformation();
    accept();
}

void TFormFacilityInformation::ButtonPrintClick() {
    SaveToFacilityInformation();
    // The record is saved first, so that the current entries are in FFacilityInformation when the
    // handler runs. The handler is optional and gets the button that was pressed.
    if (FOnPrint) FOnPrint(ButtonPrint);
}

void TFormFacilityInformation::ButtonPreviewClick() {
    SaveToFacilityInformation();
    if (FOnPreview) FOnPreview(ButtonPreview);
}

namespace {

// The requests run while the dialog waits.
class TFacilityWaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs its restore; the destructor sees to
    // that on every way out of the block.
    TFacilityWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TFacilityWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Reports a failure itself and returns an empty string then, so the caller need only test for
// that.
std::string TFormFacilityInformation::SearchAddress(const std::string& zipCode) {
    const auto& texts = Translation::Texts();
    std::string address;
    int code = 0;
    {
        // The inner block ends before the messages, so the normal cursor is back when one is
        // shown.
        TFacilityWaitCursor wait;
        const auto http = Platform::Http::MakeHttpGet();
        code = Facility::SearchAddress(zipCode, texts.MapBrowser.Culture, address,
                                       Cad::DraftPicture::TMapServiceSettings::Load(), *http);
    }
    if (code == 1) {
        Message::GetMessageSink().ShowMessage(
            Cad::DraftPicture::MapServiceFailure(Cad::DraftPicture::TMapServiceSettings::Load(), false),
            Message::mtWarning, {Message::mbOK});
    } else if (code == 2) {
        // Code 2 covers a well-formed postal code without an address as well as one of hyphens
        // only; this check picks the message.
        Message::TErrorDialog().Show(Facility::IsValidZipCode(zipCode)
                                         ? texts.FormFacilityInformation.NoAddressMessage
                                         : UnescapeNewlines(texts.FormFacilityInformation.ZipCodeErrorMessage));
    }
    return address;
}

void TFormFacilityInformation::ButtonZipAddressClick(int which) {
    const C zip = which == 1 ? C::EditClientZipCode : which == 2 ? C::EditSiteZipCode : C::EditOMZipCode;
    const C target = which == 1 ? C::EditClientAddress
                     : which == 2 ? C::ComboBoxSiteAddress
                                  : C::EditOMAddress;
    const std::string address = SearchAddress(model_->State(zip).text);
    // A failed search leaves the target's old text alone.
    if (address.empty()) return;
    model_->LoadText(target, address);
    // Only search 1 fills a client field, so only then is this applied again; it must follow
    // LoadText to see the new address.
    if (which == 1) model_->ApplySameAsClient();
    Refresh();
}

int TFormFacilityInformation::AskLocationChoice(const std::string& first, const std::string& second) {
    const auto& texts = Translation::Texts().MapBrowser;
    QMessageBox box(QMessageBox::Question, FacilityQ(texts.DialogLocationCaption),
                    FacilityQ(texts.ConfirmChangeLocation), QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("TaskDialogLocation"));
    QPushButton* coordinates = box.addButton(FacilityQ(first), QMessageBox::AcceptRole);
    QPushButton* station = box.addButton(FacilityQ(second), QMessageBox::AcceptRole);
    box.exec();
    // Both buttons have the same role, so they are told apart by pointer and not by the result of
    // exec.
    if (box.clickedButton() == coordinates) return Facility::LocationChoiceCoordinates;
    if (box.clickedButton() == station) return Facility::LocationChoiceStation;
    // Cancel, or closing the box. ApplyLocationChoice acts on 100 and 101 alone, so 2 changes
    // nothing.
    return 2;
}

// Looks up the site address as the model holds it, then lets the user choose what to take over.
// FindSiteLocation works on a copy, so FSetubi stays as it is until the choice is made.
void TFormFacilityInformation::ApplyLocation() {
    const auto& texts = Translation::Texts();
    Facility::TSiteLocation location;
    int code = 0;
    {
        TFacilityWaitCursor wait;
        const auto http = Platform::Http::MakeHttpGet();
        code = Facility::FindSiteLocation(model_->State(C::ComboBoxSiteAddress).text,
                                          texts.MapBrowser.Culture, FSetubi, location,
                                          Cad::DraftPicture::TMapServiceSettings::Load(), *http);
    }
    if (code == 1) {
        Message::GetMessageSink().ShowMessage(
            Cad::DraftPicture::MapServiceFailure(Cad::DraftPicture::TMapServiceSettings::Load(), false),
            Message::mtWarning, {Message::mbOK});
        return;
    }
    if (code == 2) {
        Message::TErrorDialog().Show(texts.FormFacilityInformation.NoResultMessage);
        return;
    }
    const int choice = AskLocationChoice(Facility::CoordinatesCaption(location),
                                         Facility::StationCaption(location, FSetubi));
    // 100 moves only the site, 101 the station as well. The change goes to the dialog's own
    // FSetubi at once, without waiting for OK.
    Facility::ApplyLocationChoice(FSetubi, location, choice);
}
