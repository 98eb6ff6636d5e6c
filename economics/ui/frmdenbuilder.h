/*
 * Provides the cell editor for the dialog's grids and a helper that lays out a plan page row by
 * row. TPageBuilder keeps a grid layout and a row counter for each of two columns; each call takes
 * the next rows of the column chosen with Column, so the order of calls is the order on screen.
 * Edits, labels, grids and strips are created through the form's own factories, which register
 * them by name and connect them to the model. TCellDelegate remembers the open editor, so that its
 * text can be committed on demand.
 */
#pragma once
// The pieces the tariff dialog builds its pages from (frmden.cpp and
// frmdenpages.cpp only): the pages' grid layouts of rows, whose labels and
// edits the form makes with the control builders of core/ui/dialogcontrols.h.

#include "core/numformat.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "economics/ui/frmden.h"
#include "economics/ui/hourstrip.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <array>
#include <deque>
#include <string>

namespace frmden_detail {

// The cell editor of the tier and course grids: its keys filtered by column,
// and a commit that OK can ask for while it is open.
class TCellDelegate : public QStyledItemDelegate {
public:
    // The flag courses selects the key rules: true for the grid of basic charges by course, false
    // for a tier grid.
    TCellDelegate(QObject* parent, bool courses) : QStyledItemDelegate(parent), courses_(courses) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const int col = index.column();
        // In a tier grid the bounds in columns 1 and 3 take digits and the price in column 5 takes
        // decimals, while other columns are not filtered. A course grid takes decimals in every
        // column. A filter refuses a key by setting it to zero.
        FilterEditKeys(editor, [col, this](char c) {
            char key = c;
            if (courses_) {
                FilterDecimalKey(key);
            } else if (col == 1 || col == 3) {
                FilterDigitKey(key);
            } else if (col == 5) {
                FilterDecimalKey(key);
            }
            return key != 0;
        });
        editor_ = editor;
        // Qt may destroy an old editor after the next one has been opened. The comparison keeps
        // that late signal from clearing the pointer to the new editor.
        QObject::connect(editor, &QObject::destroyed, this, [this, editor] {
            if (editor_ == editor) {
                editor_ = nullptr;
            }
        });
        return editor;
    }
    // Hands the open editor's text to the grid.
    void Commit() {
        if (editor_) {
            // The view listening to this signal writes the editor's text into the cell; the editor
            // itself stays open.
            emit const_cast<TCellDelegate*>(this)->commitData(editor_);
        }
    }

private:
    bool courses_;
    // Mutable because Qt declares createEditor const. It is null while no editor exists, which
    // makes Commit do nothing.
    mutable QWidget* editor_ = nullptr;
};

// Places the controls of one plan page: two columns of rows (caption, edit,
// unit, a second caption, edit and unit), then the hour strip.
class TPageBuilder {
public:
    TPageBuilder(Tfrm_den* form, QWidget* page) : form_(form), page_(page) {
        auto* outer = new QVBoxLayout(page);
        auto* columns = new QHBoxLayout();
        outer->addLayout(columns);
        // Each grid sits in a box with a stretch below it, so the shorter column keeps its rows at
        // the top instead of spreading them.
        for (QGridLayout*& c : columns_) {
            c = new QGridLayout();
            c->setHorizontalSpacing(4);
            c->setVerticalSpacing(4);
            auto* holder = new QVBoxLayout();
            holder->addLayout(c);
            holder->addStretch(1);
            columns->addLayout(holder);
        }
        columns->addStretch(1);
        // Lies below both columns, so an hour strip can use the full width of the page.
        bottom_ = new QVBoxLayout();
        outer->addLayout(bottom_);
        outer->addStretch(1);
    }
    // Takes 0 or 1, an index into the two columns. Each has its own row counter, so going back to
    // a column continues below its last row.
    void Column(int c) { column_ = c; }
    void Title(const char* label, const char* text) {
        Grid()->addWidget(Label(label, text), Row(), 0, 1, 6);
    }
    void Field(const char* label, const char* caption, const char* edit, const char* unit,
               const char* unitName = nullptr) {
        // Row advances the counter, so it is called once and its result is used for all three
        // cells.
        const int r = Row();
        Grid()->addWidget(Label(label, caption), r, 0);
        Grid()->addWidget(form_->MakeEdit(page_, edit), r, 1);
        Grid()->addWidget(Label(unitName, unit), r, 2);
    }
    // Summer and other-season prices side by side.
    void Header2(const char* first = "夏季", const char* second = "その他季",
                 const char* firstName = nullptr, const char* secondName = nullptr) {
        const int r = Row();
        // Columns 1 and 4 are those where Field2 puts its edits, so each heading stands above its
        // prices.
        Grid()->addWidget(Label(firstName, first), r, 1);
        Grid()->addWidget(Label(secondName, second), r, 4);
    }
    void Field2(const char* label, const char* caption, const char* first, const char* second,
                const char* firstUnit = nullptr, const char* secondUnit = nullptr) {
        const int r = Row();
        Grid()->addWidget(Label(label, caption), r, 0);
        // A null name leaves that half of the row empty; the other price keeps its column and
        // stays under its heading.
        if (first) {
            Grid()->addWidget(form_->MakeEdit(page_, first), r, 1);
            Grid()->addWidget(Label(firstUnit, "円/kWh"), r, 2);
        }
        if (second) {
            Grid()->addWidget(form_->MakeEdit(page_, second), r, 4);
            Grid()->addWidget(Label(secondUnit, "円/kWh"), r, 5);
        }
    }
    // The contract borders with their basic charges and the charge per unit
    // above the second border.
    void Basic(const char* border1, const char* border2, const char* price1, const char* price2,
               const char* unitPrice, const char* const units[4] = nullptr,
               const char* unit = "kVA") {
        const std::string u = unit;
        const std::string perUnit = "円/" + u;
        // Both strings are stored before pointers into them are taken. With the default unit they
        // are "kVA" and "円/kVA".
        units_.push_back(u);
        units_.push_back(perUnit);
        const char* unitText = units_[units_.size() - 2].c_str();
        const char* perUnitText = units_.back().c_str();
        Title(nullptr, "基本料金");
        int r = Row();
        Grid()->addWidget(Label(nullptr, "契約容量"), r, 0);
        Grid()->addWidget(form_->MakeEdit(page_, border1), r, 1);
        // The optional array names four unit labels in this order: first border, second border,
        // excess amount, price per unit. Without it they get generated names.
        Grid()->addWidget(Label(units ? units[0] : nullptr, unitText), r, 2);
        Grid()->addWidget(Label(nullptr, "まで"), r, 3);
        Grid()->addWidget(form_->MakeEdit(page_, price1), r, 4);
        Grid()->addWidget(Label(nullptr, "円"), r, 5);
        r = Row();
        Grid()->addWidget(form_->MakeEdit(page_, border2), r, 1);
        Grid()->addWidget(Label(units ? units[1] : nullptr, unitText), r, 2);
        Grid()->addWidget(Label(nullptr, "まで"), r, 3);
        Grid()->addWidget(form_->MakeEdit(page_, price2), r, 4);
        Grid()->addWidget(Label(nullptr, "円"), r, 5);
        r = Row();
        Grid()->addWidget(Label(nullptr, "超過分"), r, 0);
        Grid()->addWidget(Label(units ? units[2] : nullptr, unitText), r, 2);
        Grid()->addWidget(Label(nullptr, "あたり"), r, 3);
        Grid()->addWidget(form_->MakeEdit(page_, unitPrice), r, 4);
        Grid()->addWidget(Label(units ? units[3] : nullptr, perUnitText), r, 5);
    }
    void TierGrid(const char* label, const char* caption, const char* grid) {
        Title(label, caption);
        Grid()->addWidget(form_->MakeTierGrid(page_, grid), Row(), 0, 1, 6);
    }
    void Courses() {
        Title(nullptr, "基本料金");
        Grid()->addWidget(form_->MakeCourseGrid(page_), Row(), 0, 1, 6);
    }
    void Season(const char* group, const char* caption, const char* start, const char* end) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), page_);
        box->setObjectName(QString::fromLatin1(group));
        // Registered so that SetupCompanyPages can hide the whole group, with its captions and
        // edits, if the model lists it among the summer items.
        form_->named_[group] = box;
        auto* row = new QHBoxLayout(box);
        // The box is passed as parent, so the generated label names are formed from the name of
        // the group instead of the page.
        row->addWidget(Label(nullptr, "開始月：", box));
        row->addWidget(form_->MakeEdit(box, start));
        row->addWidget(Label(nullptr, "終了月：", box));
        row->addWidget(form_->MakeEdit(box, end));
        row->addStretch(1);
        Grid()->addWidget(box, Row(), 0, 1, 6);
    }
    void Strip(const char* strip) {
        auto* box = new QGroupBox(QStringLiteral("時間帯の定義"), page_);
        box->setObjectName(QStringLiteral("GB_") + QString::fromLatin1(strip));
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(form_->MakeStrip(box, strip));
        bottom_->addWidget(box);
    }

private:
    QGridLayout* Grid() const { return columns_[static_cast<std::size_t>(column_)]; }
    // Returns the next free row and moves on: 0, then 1, then 2. Each call uses up a row, even if
    // nothing is placed in it.
    int Row() { return rows_[static_cast<std::size_t>(column_)]++; }
    // A null name becomes an empty string, for which MakeLabel generates a name.
    QLabel* Label(const char* name, const char* text, QWidget* parent = nullptr) {
        return form_->MakeLabel(parent ? parent : page_, name ? name : std::string(), text);
    }

    Tfrm_den* form_;
    QWidget* page_;
    std::array<QGridLayout*, 2> columns_{};
    std::array<int, 2> rows_{};
    int column_ = 0;
    QVBoxLayout* bottom_ = nullptr;
    // A deque, because push_back leaves its existing strings in place; in a vector, growth could
    // invalidate pointers taken from earlier ones.
    std::deque<std::string> units_;
};

} // namespace frmden_detail
