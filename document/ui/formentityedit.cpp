/*
 * Lays out the three buttons and turns their clicks into the dialog's result. OK and Delete both
 * accept, so a caller learns of a deletion only from the flag or from GetEntity.
 */
#include "document/ui/formentityedit.h"

#include <QPushButton>

namespace {

constexpr int kEntityEditWidth = 508;
constexpr int kEntityEditHeight = 253;
constexpr int kEntityButtonWidth = 75;
constexpr int kEntityButtonHeight = 25;

QPushButton* NewEntityButton(const char* name, const QString& text, int right, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(right - kEntityButtonWidth, kEntityEditHeight - 8 - kEntityButtonHeight,
                        kEntityButtonWidth, kEntityButtonHeight);
    return button;
}

} // namespace

TFormEntityEdit::TFormEntityEdit(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormEntityEdit"));
    setFixedSize(kEntityEditWidth, kEntityEditHeight);
    const int gap = 6;
    // Right edge of the next button, counted from the right: 500 for Delete, then 500 - 75 - 6 =
    // 419 for Cancel and 338 for OK.
    int right = kEntityEditWidth - 8;
    ButtonDelete = NewEntityButton("ButtonDelete", QStringLiteral("Delete"), right, this);
    right -= kEntityButtonWidth + gap;
    ButtonCancel = NewEntityButton("ButtonCancel", QStringLiteral("キャンセル"), right, this);
    right -= kEntityButtonWidth + gap;
    ButtonOk = NewEntityButton("ButtonOk", QStringLiteral("OK"), right, this);
    ButtonOk->setDefault(true);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
}

TFormEntityEdit::~TFormEntityEdit() = default;

void TFormEntityEdit::ButtonDeleteClick() {
    // Set before accept, so the flag already holds when the dialog closes and its result is asked
    // for.
    deleteRequested_ = true;
    accept();
}
