/*
 * Wraps a TMonthlyGridBinding, which makes the grid, buttons and menu, and forwards the host's
 * calls to it and its model. Setup has to run before the values are used, and edits are committed
 * before they are checked or written.
 */
#include "yield/ui/framemonthlyinput.h"

#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/monthlygrid.h"

#include <QPushButton>

TFrameMonthlyInput::TFrameMonthlyInput(QWidget* owner) : QWidget(owner) {
    setObjectName("FrameMonthlyInput");
    resize(205, 333);
    // The public widget pointers below are the binding's own, copied so that hosts can reach them
    // directly.
    binding_ = new TMonthlyGridBinding(this, 105, true);
    StringGrid1 = binding_->StringGrid1;
    OKBtn = binding_->OKBtn;
    CancelBtn = binding_->CancelBtn;
    PopupMenu = binding_->PopupMenu;
    PasteItem = binding_->PasteItem;
    connect(OKBtn, &QPushButton::clicked, this, &TFrameMonthlyInput::OKBtnClick);
}

void TFrameMonthlyInput::Setup(std::vector<double*> targets, std::vector<double*> defaults,
                               std::vector<double> minima, std::vector<double> maxima,
                               std::vector<std::string> titles, std::vector<int> keyKinds,
                               int decimals, bool blankStart) {
    ApplyUiFont(this);
    Translation::Translate("TFrameMonthlyInput", this);
    binding_->Model().Setup(std::move(targets), std::move(defaults), std::move(minima),
                            std::move(maxima), std::move(titles), std::move(keyKinds), decimals,
                            blankStart);
    // The grid is filled from the model, so this follows the model's Setup.
    binding_->Fill(this);
}

void TFrameMonthlyInput::OKBtnClick() {
    // Without this, text still being typed would be missing from the values written.
    binding_->CommitPending();
    binding_->Model().OK();
}

bool TFrameMonthlyInput::AllCellsFilled() const {
    // The text of an open cell editor counts.
    binding_->CommitPending();
    return binding_->Model().AllCellsFilled();
}

void TFrameMonthlyInput::MarkEmptyCells() { binding_->MarkEmptyCells(); }

void TFrameMonthlyInput::PasteItemClick() { binding_->PasteItemClick(); }

const TMonthlyInput& TFrameMonthlyInput::Model() const { return binding_->Model(); }
