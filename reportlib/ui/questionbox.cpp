/*
 * Asks the editor's questions in modal message boxes and turns the clicked button into a modal
 * result, and checks picture bytes by replaying them. UseQtServices hands both to an editor.
 */
#include "reportlib/ui/questionbox.h"

#include "reportlib/ui/hostinfo.h"

#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPushButton>

namespace Report::Ui {

// Without a parent of its own the box goes over the host's window. The result comes from comparing
// the clicked button, so anything but Yes or No ends as mrCancel.
int TQtQuestionBox::Ask(const std::string& text) {
    QWidget* parent = parent_ ? parent_ : Report::Custom::HostWindow();
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    // A hidden escape button, so that closing the box or Esc gives no answer.
    QPushButton* closed = box.addButton(QMessageBox::Cancel);
    closed->hide();
    box.setEscapeButton(closed);
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes) {
        return Report::Custom::mrYes;
    }
    if (box.clickedButton() == no) {
        return Report::Custom::mrNo;
    }
    return Report::Custom::mrCancel;
}

// Like Ask without the No button: the hidden Cancel takes Esc and the close button, so neither
// counts as Yes.
int TQtQuestionBox::Confirm(const std::string& text) {
    QWidget* parent = parent_ ? parent_ : Report::Custom::HostWindow();
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* closed = box.addButton(QMessageBox::Cancel);
    closed->hide();
    box.setEscapeButton(closed);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes ? Report::Custom::mrYes : Report::Custom::mrCancel;
}

void TQtQuestionBox::ShowError(const std::string& text) {
    QWidget* parent = parent_ ? parent_ : Report::Custom::HostWindow();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"), QString::fromStdString(text),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

// Empty data is refused at once, as is data above 0x7FFFFFFF bytes, which keeps the cast to uint
// from cutting the size short.
bool RecordingLoads(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) {
        return false;
    }
    QPicture picture;
    picture.setData(bytes.data(), static_cast<uint>(bytes.size()));
    // Replaying checks the format; a tiny target keeps it cheap.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    const bool ok = picture.play(&painter);
    painter.end();
    return ok;
}

// The editor keeps a pointer, so questions must live as long as the editor may ask.
void UseQtServices(Report::Custom::TReportEditor& editor, TQtQuestionBox& questions) {
    editor.Questions = &questions;
    editor.PictureLoads = RecordingLoads;
}

} // namespace Report::Ui
