/*
 * Wraps the skyline list frame in a modal dialog with OK and Cancel. OK first commits the entry
 * shown in the controls, and the frame can also accept the dialog itself through OnFinish. The
 * initial name has to be set before the window is shown, because showing it may create the first
 * skyline.
 */
#include "objectdialogs/ui/formskyline.h"

#include "document/kage.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/skyline.h"
#include "objectdialogs/ui/frameskyline.h"

#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

TFormSkyline::TFormSkyline(QWidget* owner, const TColorSetting* colors, Tkage* document)
    : QDialog(owner) {
    setObjectName(QStringLiteral("FormSkyline"));
    setWindowTitle(QString::fromUtf8("スカイライン"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    FrameSkyline1 = new TFrameSkyline(this, colors, document);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setAutoDefault(false);
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    FrameSkyline1->OnFinish = [this] { accept(); };
    if (owner) {
        const QRect r = owner->window()->frameGeometry();
        FrameSkyline1->SetOwnerRect(
            TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
    }

    ApplyUiFont(this);
    Translation::Translate("TFormSkyline", this);

    // The frame first, then the buttons at their texts' widths on its right.
    FrameSkyline1->LayoutControls();
    FrameSkyline1->move(0, 0);
    const auto width = [](QPushButton* b) {
        // A text 40 wide gives 56 and keeps the minimum of 75; one 90 wide gives 106.
        return std::max(75, b->fontMetrics().horizontalAdvance(b->text()) + 16);
    };
    const int w = std::max(width(ButtonOk), width(ButtonCancel));
    const int x = FrameSkyline1->width() + 4;
    ButtonOk->setGeometry(x, 10, w, 25);
    ButtonCancel->setGeometry(x, 42, w, 25);
    setFixedSize(x + w + 10, FrameSkyline1->height());
}

TFormSkyline::~TFormSkyline() = default;

std::string TFormSkyline::AskName(const std::string& currentName) {
    return FrameSkyline1->AskName(currentName);
}

void TFormSkyline::Select(int index) {
    pendingSelect_ = index;
    // An empty list would give std::clamp an upper bound of -1 below its lower bound of 0, which
    // is not allowed. With three skylines, 7 selects 2 and -1 selects 0.
    if (FrameSkyline1->Count() > 0) {
        FrameSkyline1->Select(std::clamp(index, 0, FrameSkyline1->Count() - 1));
    }
}

int TFormSkyline::ShowModal() {
    return exec() == QDialog::Accepted ? 1 : 2;
}

void TFormSkyline::FormShow() {
    // This runs at each showing; the count check keeps a later one from adding another skyline.
    if (FrameSkyline1->Count() == 0) {
        FrameSkyline1->Append(initialName_, TSkyline());
        FrameSkyline1->Select(0);
    }
    FrameSkyline1->ShowUnits();
}

void TFormSkyline::ButtonOkClick() {
    // Edits still in the controls reach the document only through this commit, so it comes before
    // accept.
    FrameSkyline1->CommitSelected();
    accept();
}

void TFormSkyline::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}
