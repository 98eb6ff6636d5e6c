/*
 * Asks the user to pick one skyline from a list by name and hands back the matching object.
 * SelectSkyline passes the pointers to AskSkylineName, which turns them into names and runs the
 * modal dialog over those. The chosen text comes back as a string, and TEqualName then finds the
 * pointer that carries it. An empty string stands for no choice throughout.
 */
#include "shading/ui/formselectskyline.h"

#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "model/skyline.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace Skyline {

TFormSelectSkyline::TFormSelectSkyline(QWidget* owner, const std::vector<std::string>& names)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("FormSelectSkyline");
    setWindowTitle(QString::fromUtf8("高さ計算"));
    setModal(true);
    LabelDescription = new QLabel(QString::fromUtf8("スカイラインを選択してください。"), this);
    LabelDescription->setObjectName("LabelDescription");
    LabelDescription->setGeometry(12, 10, 260, 20);
    ListBoxSelect = new QListWidget(this);
    ListBoxSelect->setObjectName("ListBoxSelect");
    ListBoxSelect->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxSelect->setGeometry(12, 34, 260, 160);
    ButtonOK = new QPushButton(QString::fromUtf8("高さ計算"), this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setGeometry(104, 204, 80, 25);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonCancel->setGeometry(192, 204, 80, 25);
    setFixedSize(284, 240);

    // Font and translation come before the widening, since the width a caption needs depends on
    // both.
    ApplyUiFont(this);
    Translation::Translate("TFormSelectSkyline", this);
    WidenButtonToText(ButtonOK, true);
    for (const std::string& name : names) {
        ListBoxSelect->addItem(QString::fromStdString(name));
    }
    // Preselecting the first row lets OK, the default button, work at once without a click in the
    // list.
    if (ListBoxSelect->count() > 0) {
        ListBoxSelect->setCurrentRow(0);
    }
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelectSkyline::ButtonOKClick() {
    // An empty list has no line to take: OK then chooses nothing.
    const QListWidgetItem* item = ListBoxSelect->currentItem();
    if (item == nullptr) {
        selected_.clear();
        reject();
        return;
    }
    selected_ = item->text().toStdString();
    accept();
}

// Null entries never match, so the search can run over a list that contains them.
bool TEqualName::operator()(const TSkyline* skyline) const {
    return skyline != nullptr && skyline->Name == name_;
}

std::string AskSkylineName(const std::vector<TSkyline*>& skylines) {
    std::vector<std::string> names;
    names.reserve(skylines.size());
    for (const TSkyline* skyline : skylines) {
        // A null entry still gets a row, with blank text; choosing it ends as no choice.
        names.push_back(skyline != nullptr ? skyline->Name : std::string());
    }
    TFormSelectSkyline form(nullptr, names);
    form.exec();
    return form.GetSelectedName();
}

TSkyline* SelectSkyline(const std::vector<TSkyline*>& skylines) {
    const std::string name = AskSkylineName(skylines);
    if (name.empty()) {
        return nullptr;
    }
    // The first match wins: with skylines named A, B, A, picking the third row returns the first
    // pointer.
    const auto it = std::find_if(skylines.begin(), skylines.end(), TEqualName(name));
    return it != skylines.end() ? *it : nullptr;
}

} // namespace Skyline
