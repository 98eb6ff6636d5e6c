/*
 * Shows a small window with a message and a cancel button, run either modally or beside a running
 * calculation. The button, the Escape key and the window system's close request all end in Cancel,
 * which asks Progress to abort and closes the window only when it is modal. Show and hide events
 * keep scope_ informed of whether the window is visible. The cancel button's place is kept as a
 * bottom gap and a relative centre, from which resizeEvent works it out again.
 */
#include "core/ui/calabortfrm.h"

#include "core/programstate.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr double kCalAbortAlpha = 230.0 / 255.0;

// A child widget's own geometry is relative to its parent, so it is mapped to the screen; a window
// is measured with its frame.
QRect CalAbortOwnerRect(const QWidget* owner) {
    if (owner->isWindow()) {
        return owner->frameGeometry();
    }
    return QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
}

} // namespace

TCalAbort_frm::TCalAbort_frm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), scope_(false),
      owner_(owner) {
    setObjectName(QStringLiteral("CalAbort_frm"));
    setWindowTitle(QStringLiteral("電力計算"));
    resize(171, 86);

    Cal_lbl = new QLabel(QStringLiteral("00月00日を計算中..."), this);
    Cal_lbl->setObjectName(QStringLiteral("Cal_lbl"));
    // Spans the window so that any text the caller sets shows centred.
    Cal_lbl->setAlignment(Qt::AlignCenter);
    Cal_lbl->setGeometry(0, 16, width(), Cal_lbl->sizeHint().height());

    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(48, 52, 75, 25);
    // These two values drive resizeEvent: a gap of 86 - 52 = 34 and a centre of 85.5 / 171 = 0.5.
    cancelBottomGap_ = height() - CancelBtn->y();
    cancelCentre_ = (CancelBtn->x() + CancelBtn->width() / 2.0) / width();

    OkBtn = new QPushButton(QStringLiteral("次へ"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(8, 52, 75, 25);
    OkBtn->hide();

    RadioGroup = new TRadioGroup(this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    RadioGroup->setGeometry(8, 8, 153, 33);
    RadioGroup->SetColumns(2);

    connect(CancelBtn, &QPushButton::clicked, this, [this] { Cancel(); });
    // The button starts hidden and acts only in a modal run, where accept() ends the loop.
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        if (isModal()) {
            accept();
        }
    });

    ApplyUiFont(this);
    Translation::Translate("TCalAbort_frm", this);
    // Measured again, since font and translation may have changed the height the text needs.
    Cal_lbl->setGeometry(0, 16, width(), Cal_lbl->sizeHint().height());
    SetAlphaBlend(true);

    if (DemoPlaying) {
        // 25 to the left and 50 wider leaves the centre where it was, so cancelCentre_ stays
        // right. The caption is set after Translate, which could otherwise replace it.
        CancelBtn->setGeometry(CancelBtn->x() - 25, CancelBtn->y(), CancelBtn->width() + 50,
                               CancelBtn->height());
        CancelBtn->setText(QString::fromStdString(Progress::StopDemoLink().Caption));
    }
}

void TCalAbort_frm::cancel_btn_clkExecute() {
    Progress::RequestAbort();
    if (DemoPlaying) {
        if (const auto& stop = Progress::StopDemoLink().StopDemo) {
            stop();
        }
    }
}

void TCalAbort_frm::Cancel() {
    cancel_btn_clkExecute();
    // The button's modal result closes the window only when shown modally.
    if (isModal()) {
        // Calls the base class by name: this class's reject() leads back to Cancel and would
        // recurse without end.
        QDialog::reject();
    }
}

void TCalAbort_frm::ShowCompact() {
    SetAlphaBlend(false);
    resize(width(), 75);
    setWindowTitle(
        QString::fromStdString(Translation::TransString().GetVesmiraIni()->CalAbort_frm.tyudan));
    Cal_lbl->setText(QString());
    // Must follow the resize, as the gap is taken from the new height: 75 - 10 = 65.
    SetCancelTop(10);
    RadioGroup->hide();
    // Shown before it is placed, because the frame's size cannot be known earlier.
    show();
    if (owner_) {
        // The bar's outer edge sits on the owner's; before the window manager
        // has framed the bar, its frame is taken to be the owner's.
        const QRect owner = CalAbortOwnerRect(owner_);
        int frame = frameGeometry().height() - height();
        if (frame == 0 && owner_->isWindow()) {
            frame = owner_->frameGeometry().height() - owner_->height();
        }
        // Bottom edges meet: an owner at top 100 with height 600 and a bar of 75 plus a frame of
        // 30 give top 595.
        move(owner.left(), owner.top() + owner.height() - (height() + frame));
    }
    // By now showEvent has run inside show() and marked the scope as shown.
    scope_.Restart();
}

void TCalAbort_frm::SetAlphaBlend(bool on) {
    alphaBlend_ = on;
    setWindowOpacity(on ? kCalAbortAlpha : 1.0);
}

// QDialog calls this for the Escape key, so that key requests the abort too.
void TCalAbort_frm::reject() {
    Cancel();
}

void TCalAbort_frm::closeEvent(QCloseEvent* event) {
    // Spontaneous means that the window system sent the event. A modeless window takes it as a
    // cancel request and stays open; a modal one goes on to QDialog::closeEvent, which calls
    // reject().
    if (event->spontaneous() && !isModal()) {
        Cancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TCalAbort_frm::showEvent(QShowEvent* event) {
    scope_.SetShown(true);
    QDialog::showEvent(event);
}

void TCalAbort_frm::hideEvent(QHideEvent* event) {
    scope_.SetShown(false);
    QDialog::hideEvent(event);
}

void TCalAbort_frm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Cal_lbl->setGeometry(0, Cal_lbl->y(), width(), Cal_lbl->height());
    // Anchored to the bottom only: the button keeps its distance to the bottom
    // edge and its relative horizontal position.
    const int centre = static_cast<int>(cancelCentre_ * width() + 0.5);
    // At width 300 the centre is 150 and a button 75 wide starts at 113.
    CancelBtn->move(centre - CancelBtn->width() / 2, height() - cancelBottomGap_);
}

void TCalAbort_frm::SetCancelTop(int top) {
    CancelBtn->move(CancelBtn->x(), top);
    // Without the new gap the next resizeEvent would move the button back to its old distance from
    // the bottom.
    cancelBottomGap_ = height() - top;
}

void InstallQtProcessEventsHook() {
    // Pending clicks and repaints are handled inside this call, so a cancel may run in the middle
    // of whatever code invoked the hook.
    Progress::SetProcessEventsHook([] { QCoreApplication::processEvents(); });
}
