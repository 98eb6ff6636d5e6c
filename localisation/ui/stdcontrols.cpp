/*
 * Builds four form controls on top of Qt widgets. The labelled edit manages a sibling label: its
 * event overrides and an event filter on the label lead to FitLabel, which sizes the caption, and
 * PlaceLabel, which moves it beside the edit. The radio group keeps its texts, its buttons and the
 * button ids in step, so that one index serves for all three; Rebuild makes the buttons anew and
 * Arrange only lays them out. The panel paints its caption over its frame, and the status bar
 * switches between its label panels and a message.
 */
#include "localisation/ui/stdcontrols.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>

TBoundLabel::TBoundLabel(QWidget* parent) : QLabel(parent) {}

TLabeledEdit::TLabeledEdit(QWidget* parent) : QLineEdit(parent) {
    label_ = new TBoundLabel(parent);
    label_->setObjectName(QStringLiteral("SubEditLabel"));
    // The label's font can change without the edit hearing of it; the filter brings that event to
    // eventFilter below.
    label_->installEventFilter(this);
    if (!parent) {
        label_->hide(); // no parent yet: never a window of its own
    }
    PlaceLabel();
}

TLabeledEdit::~TLabeledEdit() {
    // The common parent may have destroyed the label first, and the QPointer is null then.
    // Otherwise the filter comes off before the delete, so that the label's last events do not
    // reach an edit that is itself being destroyed.
    if (label_) {
        label_->removeEventFilter(this);
        delete label_.data();
    }
}

void TLabeledEdit::SetLabelCaption(const QString& caption) {
    if (!label_) {
        return;
    }
    label_->setText(caption);
    FitLabel();
    PlaceLabel();
}

// Callers must have checked label_. A wrapped caption only ever grows in height: one 17 pixels
// high that needs 34 becomes 34 and stays so when a shorter text follows.
void TLabeledEdit::FitLabel() {
    if (label_->wordWrap()) {
        const int width = label_->width();
        label_->resize(width, std::max(label_->heightForWidth(width), label_->height()));
    } else {
        label_->adjustSize();
    }
}

void TLabeledEdit::SetLabelSpacing(int spacing) {
    labelSpacing_ = spacing;
    PlaceLabel();
}

void TLabeledEdit::SetLabelPosition(TLabelPosition position) {
    labelPosition_ = position;
    PlaceLabel();
}

void TLabeledEdit::setVisible(bool visible) {
    QLineEdit::setVisible(visible);
    // While the edit is changing parents the label may still sit under the old one; it is left
    // alone until changeEvent has moved it. Without a parent, showing it would open a window.
    if (label_ && label_->parentWidget() == parentWidget() && parentWidget()) {
        label_->setVisible(visible);
    }
}

void TLabeledEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    PlaceLabel();
}

void TLabeledEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceLabel();
}

void TLabeledEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (!label_) {
        return;
    }
    if (event->type() == QEvent::ParentChange) {
        label_->setParent(parentWidget());
        // setParent hides a widget, so the label's visibility has to be set again. isHidden is
        // asked rather than isVisible because an edit in a parent not yet shown is not visible,
        // though its caption must appear together with it.
        label_->setVisible(parentWidget() != nullptr && !isHidden());
        PlaceLabel();
    } else if (event->type() == QEvent::EnabledChange) {
        label_->setEnabled(isEnabled());
    }
}

bool TLabeledEdit::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a caption being destroyed still sends events, and
    // comparing it with label_ would take it for a TBoundLabel it no longer is.
    if (event->type() == QEvent::FontChange && watched == label_) {
        // The label measures its text anew only once it has seen the change.
        const bool handled = static_cast<QObject*>(label_.data())->event(event);
        FitLabel();
        PlaceLabel();
        // The label has already had the event through the direct call; returning true keeps Qt
        // from delivering it a second time.
        return handled;
    }
    return QLineEdit::eventFilter(watched, event);
}

void TLabeledEdit::PlaceLabel() {
    if (!label_) {
        return;
    }
    // Edit and label share a parent, so their coordinates compare directly. With the edit at y 50
    // and 25 high and a label 17 high, middle is 50 + 8 / 2 = 54; Above with spacing 3 gives 50 -
    // 17 - 3 = 30.
    const int middle = y() + (height() - label_->height()) / 2;
    switch (labelPosition_) {
    case TLabelPosition::Above:
        label_->move(x(), y() - label_->height() - labelSpacing_);
        break;
    case TLabelPosition::Left:
        label_->move(x() - labelSpacing_ - label_->width(), middle);
        break;
    case TLabelPosition::Right:
        label_->move(x() + width() + labelSpacing_, middle);
        break;
    }
}

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(8, 4, 8, 4);
    grid_->setSpacing(2);
    // idClicked comes from clicks, not from setChecked, so SetItemIndex does not call OnClick. The
    // handler is looked up at each click and may be set or replaced at any time.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) {
        if (OnClick) {
            OnClick();
        }
    });
}

void TRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    Rebuild();
}

QString TRadioGroup::Item(int index) const {
    return index >= 0 && index < ItemCount() ? items_[index] : QString();
}

// Changes the text in place, so the checked item and the layout stay as they are, unlike with
// SetItems.
void TRadioGroup::SetItem(int index, const QString& text) {
    if (index < 0 || index >= ItemCount()) {
        return;
    }
    items_[index] = text;
    buttons_[static_cast<std::size_t>(index)]->setText(text);
}

int TRadioGroup::ItemIndex() const {
    // Rebuild gives each button its item index as id, and Qt returns -1 when no button is checked.
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // No item checked: an exclusive group never unchecks its last button.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_) {
        b->setChecked(false);
    }
    group_->setExclusive(true);
}

void TRadioGroup::SetColumns(int columns) {
    // Arrange divides by columns_, so it must not fall below 1.
    columns_ = std::max(1, columns);
    Arrange();
}

QRadioButton* TRadioGroup::Button(int index) const {
    return index >= 0 && index < ItemCount() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

void TRadioGroup::Rebuild() {
    // Read before the buttons go, since the group forgets the checked id with them. items_ already
    // holds the new list here, while buttons_ still holds the old buttons.
    const int checked = ItemIndex();
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    for (int i = 0; i < ItemCount(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        group_->addButton(b, i);
        buttons_.push_back(b);
    }
    Arrange();
    // The choice is kept by position, not by text: with item 2 checked, a new list of three items
    // keeps item 2 checked, and a list of two leaves none checked.
    SetItemIndex(checked < ItemCount() ? checked : -1);
}

void TRadioGroup::Arrange() {
    for (QRadioButton* b : buttons_) {
        grid_->removeWidget(b);
    }
    const int count = ItemCount();
    // Rounded up: 5 items in 2 columns give 3 rows, items 0 to 2 in the first column and 3 and 4
    // in the second. Without items rows is 0, but the loop that divides by it does not run.
    const int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        grid_->addWidget(buttons_[static_cast<std::size_t>(i)], i % rows, i / rows);
    }
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TPanel::SetCaption(const QString& caption) {
    if (caption_ != caption) {
        caption_ = caption;
        update();
    }
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    // Drawn after the frame so that it lies on top; an "&" in the caption underlines the next
    // letter instead of being shown.
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
}

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
}

// Panels are only ever appended, so an index returned here stays valid for the life of the bar.
int TStatusBar::AddPanel(int width) {
    auto* panel = new QLabel(this);
    panel->setFixedWidth(width);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    addWidget(panel);
    panels_.push_back(panel);
    return PanelCount() - 1;
}

QString TStatusBar::PanelText(int index) const {
    return index >= 0 && index < PanelCount() ? panels_[static_cast<std::size_t>(index)]->text()
                                              : QString();
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    if (index >= 0 && index < PanelCount()) {
        panels_[static_cast<std::size_t>(index)]->setText(text);
    }
}

void TStatusBar::SetSimpleText(const QString& text) {
    // Kept even while the panels show, so that SetSimplePanel(true) can bring it up later.
    simpleText_ = text;
    ShowSimpleText();
}

void TStatusBar::SetSimplePanel(bool simple) {
    simplePanel_ = simple;
    ShowSimpleText();
}

// A status message covers the panels, as the simple panel does.
void TStatusBar::ShowSimpleText() {
    if (simplePanel_) {
        // Given no timeout, the message stays until it is replaced or cleared.
        showMessage(simpleText_);
    } else {
        clearMessage();
    }
}
