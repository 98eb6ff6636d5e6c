/*
 * Shows the dialog for adding a report object as a thin Qt view over a model that holds the lists,
 * labels, texts and visibility. A user's choice goes to the model, whose change handlers may alter
 * other fields, and Sync then copies the whole model back into the widgets. While it does so,
 * syncing_ is set so that the widgets' own signals do not write into the model again. RunAddDialog
 * builds the dialog, checks that the model is valid and only then runs it.
 */
#include "reportlib/ui/adddialog.h"

#include <QComboBox>

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace Report::Ui {

using Custom::TDialogLabel;
using Custom::TDialogList;

namespace {

QString AddDialogText(const std::string& text) {
    return QString::fromStdString(text);
}

// Blocks until the user has closed the message, so the caller goes on with the dialog's state only
// after that.
void AddDialogError(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"), AddDialogText(text),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

} // namespace

TAddDialog::TAddDialog(QWidget* owner, Custom::TReportEditorForm& editor,
                       Custom::TAddDialogForm form, Engine::TReportObject* object)
    : QDialog(owner), model_(&editor, form, object) {
    setObjectName(QStringLiteral("AddDialog"));
    setFixedSize(438, 213);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont dialogFont(QStringLiteral("Tahoma"));
    // Sized in pixels because the dialog's fixed size and the positions of its widgets are in
    // pixels too.
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    Custom::TAddDialogModel& m = model_;
    // Registers a widget and its model field under the same name, which is how Sync pairs them.
    // The stored pointers lead into model_, a member of this dialog, and so stay valid as long as
    // the dialog exists.
    const auto label = [this](const char* name, TDialogLabel& l) {
        auto* w = new QLabel(this);
        w->setObjectName(QString::fromLatin1(name));
        labels_[name] = w;
        labelModels_[name] = &l;
    };
    const auto list = [this](const char* name, TDialogList& l) {
        auto* w = new QComboBox(this);
        w->setObjectName(QString::fromLatin1(name));
        w->setMaxVisibleItems(20);
        lists_[name] = w;
        listModels_[name] = &l;
        // The activated signal comes from a user's choice and not from setCurrentIndex, so Sync
        // does not set it off. The name is captured as a string of its own, independent of the
        // helper's parameter.
        connect(w, &QComboBox::activated, this,
                [this, n = std::string(name)](int index) { Pick(n, index); });
    };
    label("AddObjectTypeLabel", m.AddObjectTypeLabel);
    list("ObjectType", m.ObjectType);
    label("AddTypeTermLabel", m.AddTypeTermLabel);
    list("ObjectTerm", m.ObjectTerm);
    list("ReferenceText1", m.ReferenceText1);
    label("AddDateLabel", m.AddDateLabel);
    list("ObjectMonth", m.ObjectMonth);
    list("ObjectDay", m.ObjectDay);
    list("ReferenceText2", m.ReferenceText2);
    label("ResultINVLabel", m.ResultINVLabel);
    label("UpperINVLabel", m.UpperINVLabel);
    label("LowerINVLabel", m.LowerINVLabel);
    list("UpperINV", m.UpperINV);
    list("LowerINV", m.LowerINV);
    label("AddInverterLabel", m.AddInverterLabel);
    list("InverterNumber", m.InverterNumber);
    label("WattGraphBackLabel", m.WattGraphBackLabel);
    list("WattGraphBack", m.WattGraphBack);
    label("AddTextLabel", m.AddTextLabel);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("UserTextBox"));
    text_->setGeometry(21, 45, 226, 133);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Typed text goes straight to the model without a Sync, as no other field has to follow it.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!syncing_) {
            model_.UserText = text_->toPlainText().toStdString();
        }
    });
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setGeometry(8, 27, 265, 174);
    image_->setAlignment(Qt::AlignCenter);
    pictureSelect_ = new QPushButton(QStringLiteral("画像選択"), this);
    pictureSelect_->setObjectName(QStringLiteral("UserPictureSelect"));
    pictureSelect_->setGeometry(306, 8, 113, 33);
    connect(pictureSelect_, &QPushButton::clicked, this, [this] { UserPictureSelectClick(); });
    getObject_ = new QPushButton(this);
    getObject_->setObjectName(QStringLiteral("GetObjectButton"));
    getObject_->setGeometry(306, 59, 113, 33);
    connect(getObject_, &QPushButton::clicked, this, [this] { GetObjectButtonClick(); });
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    close_->setObjectName(QStringLiteral("CloseDialog"));
    close_->setGeometry(306, 110, 113, 33);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the lists and labels their first contents, places and visibility, and the
    // GetObjectButton its text; until here they have none.
    Sync();
}

// Null for a name the constructor did not register; Label does the same.
QComboBox* TAddDialog::List(const std::string& name) const {
    auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : it->second;
}

QLabel* TAddDialog::Label(const std::string& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

void TAddDialog::Sync() {
    syncing_ = true;
    setWindowTitle(AddDialogText(model_.Caption));
    getObject_->setText(AddDialogText(model_.GetObjectButtonCaption));
    for (auto& [name, w] : lists_) {
        const TDialogList& l = *listModels_[name];
        // A list is refilled only when its count or one of its items differs, which spares an
        // unchanged list from being cleared and built again.
        bool same = w->count() == static_cast<int>(l.Items.size());
        for (int i = 0; same && i < w->count(); ++i) {
            same = w->itemText(i).toStdString() == l.Items[static_cast<std::size_t>(i)];
        }
        if (!same) {
            w->clear();
            for (const std::string& item : l.Items) {
                w->addItem(AddDialogText(item));
            }
        }
        // Set after the refill, because clearing a list drops its selection. An index of -1 shows
        // no choice.
        w->setCurrentIndex(l.Index);
        w->setEnabled(l.Enabled);
        w->setGeometry(l.Left, l.Top, l.Width, 21);
        w->setHidden(!l.Visible);
    }
    for (auto& [name, w] : labels_) {
        const TDialogLabel& l = *labelModels_[name];
        w->setText(AddDialogText(l.Text));
        // The width is needed just below, so the label is fitted to its new text first.
        w->adjustSize();
        // A label of the first column ends before the lists at 102.
        int left = l.Left;
        // A label at 60 with a width of 50 would end at 110 and is moved to 49, so that it ends at
        // 99. One 120 wide would start at -21 and is held at 2 instead.
        if (left < 100 && left + w->width() > 99) {
            left = std::max(2, 99 - w->width());
        }
        // Labels move down by 3 except those at 8, 27 and 55: a top of 90 becomes 93, while 27
        // stays.
        w->move(left, l.Top + 3 * (l.Top != 8 && l.Top != 27 && l.Top != 55));
        w->setHidden(!l.Visible);
    }
    // Setting the same text again would put the cursor back to the start and drop the undo
    // history, so it is done only when the texts differ.
    if (text_->toPlainText().toStdString() != model_.UserText) {
        text_->setPlainText(AddDialogText(model_.UserText));
    }
    text_->setHidden(!model_.UserTextBoxVisible);
    pictureSelect_->setHidden(!model_.UserPictureSelectVisible);
    image_->setHidden(!model_.Image1Visible);
    syncing_ = false;
}

void TAddDialog::Pick(const std::string& list, int index) {
    if (syncing_) {
        return;
    }
    auto it = listModels_.find(list);
    if (it == listModels_.end()) {
        return;
    }
    // The index is stored first, as the change handlers below work on the model and not on the
    // widget.
    it->second->Select(index);
    // These four lists have a handler in the model. For the others storing the index is enough.
    if (list == "ObjectType") {
        model_.ObjectTypeChange();
    } else if (list == "ObjectTerm") {
        model_.ObjectTermChange();
    } else if (list == "ObjectMonth") {
        model_.ObjectMonthChange();
    } else if (list == "ReferenceText1") {
        model_.ReferenceText1Change();
    }
    // A handler may have changed other lists, labels or their visibility, so everything is copied
    // back.
    Sync();
}

void TAddDialog::ChoosePicture(const std::string& path) {
    // The former choice is dropped first, so a cancelled or failed selection leaves the model
    // without a file.
    model_.PictureFileName.clear();
    if (path.empty()) {
        return;
    }
    // False for a folder as well as for a missing path.
    if (!QFileInfo(AddDialogText(path)).isFile()) {
        AddDialogError(this, "File does not exist.");
        return;
    }
    QImageReader reader(AddDialogText(path));
    const QImage image = reader.read();
    if (image.isNull()) {
        // A file that is no picture is not kept as the choice.
        AddDialogError(this, reader.errorString().toStdString());
        return;
    }
    // Stored only once the image has been decoded. The model keeps the path; the scaled copy below
    // is just for display.
    model_.PictureFileName = path;
    // Fitted into 265 by 174 with its proportions kept: an image of 1060 by 348 is shown as 265 by
    // 87.
    image_->setPixmap(QPixmap::fromImage(
        image.scaled(image_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TAddDialog::UserPictureSelectClick() {
    QStringList patterns;
    // Builds the filter from the formats the installed image plugins can read, as patterns such as
    // *.png separated by spaces.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    }
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("画像選択"), QString(),
        QStringLiteral("画像 (%1)").arg(patterns.join(QLatin1Char(' '))));
    // A cancelled file dialog gives an empty path, which clears the choice without a message.
    ChoosePicture(path.toStdString());
}

void TAddDialog::GetObjectButtonClick() {
    // True means the model has done its work and the dialog closes. Otherwise it stays open, with
    // a message if the model set one, and the widgets are brought up to date with the model.
    if (model_.GetObjectButtonClick()) {
        accept();
        return;
    }
    if (!model_.Error.empty()) {
        AddDialogError(this, model_.Error);
    }
    Sync();
}

void RunAddDialog(Custom::TReportEditorForm& editor, QWidget* owner, Custom::TAddDialogForm form,
                  Engine::TReportObject* object) {
    TAddDialog dialog(owner, editor, form, object);
    // The model loads in the dialog's constructor, so a failure is known before anything is shown.
    // The message then belongs to the owner, since the dialog itself does not appear.
    if (!dialog.Model().Valid) {
        AddDialogError(owner, dialog.Model().LoadError);
        return;
    }
    dialog.exec();
    // Runs after the dialog however it was closed, so the editor takes up the selection as it now
    // stands.
    editor.WorkspaceSelectionChanged();
}

} // namespace Report::Ui
