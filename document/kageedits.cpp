// Edit operations of the document that are not object edits: the dialog
// bracket, the module-cell snapshot, the two callbacks of the main window,
// and the loci's companion file.

#include "document/kage.h"

#include "model/panel.h"

#include <stdexcept>

int Tkage::RunObjectDialog(const std::function<int()>& showModal, const std::string& name) {
    constexpr int kModalOk = 1;
    // The name is known beforehand here, but RunProjectStep takes a callable because other dialogs
    // supply it only on closing.
    const int result = RunProjectStep(showModal, [&name] { return name; });
    if (result == kModalOk) {
        DeselectAllObjects();
    }
    return result;
}

void Tkage::EditDraftPicture(unsigned index) {
    const auto& pictures = GetDraftPictureList();
    // Checked before the editor, so a bad index throws even when no editor is set.
    if (index >= pictures.size()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    if (!PictureEditor) {
        return;
    }
    // The editor changes a copy; unless it returns 1, the document's picture stays as it was.
    TDraftPicture working(*pictures[index]);
    if (PictureEditor(working) == 1) {
        SetDraftPicture(static_cast<int>(index), working);
    }
}

void Tkage::SaveModuleCells(TModuleCellSnapshot& snapshot) const {
    const auto& panels = CadManager->Panels;
    snapshot.assign(panels.size(), {});
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Only the cells in use are saved, not the whole fixed array.
        const int count = panels[i]->GetModuleCount();
        snapshot[i].reserve(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) {
            snapshot[i].push_back(panels[i]->Cell(j));
        }
    }
}

// Arrays are matched by position, so their order must be unchanged since the snapshot. Ten saved
// cells put back on an array of twelve modules leave the last two as they are.
void Tkage::RestoreModuleCells(const TModuleCellSnapshot& snapshot) {
    const std::vector<Tpanel*> panels = WritablePanels();
    for (std::size_t i = 0; i < panels.size() && i < snapshot.size(); ++i) {
        const int count =
            std::min(panels[i]->GetModuleCount(), static_cast<int>(snapshot[i].size()));
        for (int j = 0; j < count; ++j) {
            panels[i]->Cell(j) = snapshot[i][static_cast<std::size_t>(j)];
        }
    }
}

void Tkage::SetModuleDatabaseProvider(const TModuleDatabaseCallback& provider) {
    // The document and the model manager each hold the provider, so both are set together.
    ModuleDatabaseProvider = provider;
    CadManager->ModuleDatabaseCallback = provider;
}

void Tkage::SetHistoryChangeHandler(const std::function<void()>& handler) {
    HistoryChangeHandler = handler;
}

// ---- loci ----

int32_t Tkage::WriteLocus(HBINFILE file) const {
    int32_t written = 0;
    for (const auto& locus : Loci) {
        written += Cad::Draw::Locus::WriteLocusRecord(file, locus);
    }
    return written;
}

// The former loci are dropped before reading, so a false result does not bring them back. Reading
// goes on until a record fails or fewer than 8 bytes remain.
bool Tkage::ReadLocus(HBINFILE file) {
    Loci.clear();
    bool sound = true;
    do {
        Cad::Draw::Locus::TKiseki_1day locus;
        sound = Cad::Draw::Locus::ReadLocusRecord(file, locus) && sound;
        Loci.push_back(std::move(locus));
    } while (sound && BinRemaining(file) >= 8);
    return sound;
}
