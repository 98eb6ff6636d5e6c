/*
 * Wraps the grid binding in a modal dialog of fixed size. The constructor lets the binding build
 * the components, hands the caller's arrays to the model and then has Fill show the values and
 * widen the dialog. OK commits the pending edit before the model writes its values, while Cancel
 * just rejects.
 */
#include "yield/ui/monthlyinputfrm.h"

#include "core/ui/stringgrid.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/monthlygrid.h"

#include <QPushButton>

TMonthlyInput_frm::TMonthlyInput_frm(QWidget* owner, std::vector<double*> targets,
                                     std::vector<double*> defaults, std::vector<double> minima,
                                     std::vector<double> maxima, std::vector<std::string> titles,
                                     std::vector<int> keyKinds, int decimals)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("MonthlyInput_frm");
    setWindowTitle(QStringLiteral("MonthlyInput_frm"));
    setModal(true);
    resize(201, 329);
    // Cancel at 107 leaves 6 pixels after OK, which starts at 26 and is 75 wide.
    binding_ = new TMonthlyGridBinding(this, 107, false);
    StringGrid1 = binding_->StringGrid1;
    OKBtn = binding_->OKBtn;
    CancelBtn = binding_->CancelBtn;
    PopupMenu = binding_->PopupMenu;
    PasteItem = binding_->PasteItem;
    connect(OKBtn, &QPushButton::clicked, this, &TMonthlyInput_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TMonthlyInput_frm", this);
    Translation::TranslateControl("TMonthlyInput_frm", this);
    // The dialog is always filled: its cells show the values from the start,
    // and the current cell is (1, 1) once shown.
    binding_->Model().Setup(std::move(targets), std::move(defaults), std::move(minima),
                            std::move(maxima), std::move(titles), std::move(keyKinds), decimals,
                            false);
    binding_->Fill(this);
    // Comes after Fill, which still has to widen the dialog.
    setFixedSize(size());
}

void TMonthlyInput_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // If another cell was current, this runs the binding's CellChanged, so the model moves to (1,
    // 1) as well.
    StringGrid1->setCurrentCell(1, 1);
}

// The text of an open editor must reach the model before OK writes the values.
void TMonthlyInput_frm::OKBtnClick() {
    binding_->CommitPending();
    binding_->Model().OK();
    accept();
}

void TMonthlyInput_frm::PasteItemClick() {
    binding_->PasteItemClick();
}

const TMonthlyInput& TMonthlyInput_frm::Model() const {
    return binding_->Model();
}
