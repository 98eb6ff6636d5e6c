#pragma once
// The CAD options of the main window: the record, read by the CAD frame on
// every mouse event and paint, its block in the settings file, and the options
// window that edits it live (created on first use, owned here). The record is
// the access's own, or one kept elsewhere (the settings of the application
// core) that must outlive the access.

#include "cadview/cadoption.h"
#include "core/binfile.h"
#include "core/sections.h"

#include <memory>

class TFormCadOption;

namespace Cad {

class TCadOptionAccess {
public:
    TCadOptionAccess();
    explicit TCadOptionAccess(TCadOption& record);
    ~TCadOptionAccess();
    TCadOptionAccess(const TCadOptionAccess&) = delete;
    TCadOptionAccess& operator=(const TCadOptionAccess&) = delete;

    TCadOption& GetOption() { return *option_; }
    const TCadOption& GetOption() const { return *option_; }

    // Shows the options window (made on first use, without an owner) and
    // enables its controls.
    void ShowForm();
    // When the window is shown: every control of it enabled or disabled, then
    // the interval edits follow their check box again.
    void SetControlsEnabled(bool enabled);
    // The whole window, when it exists.
    void SetFormEnabled(bool enabled);

    void Write(HBINFILE file) const { option_->Write(file); }
    TReadResult Read(HBINFILE file) { return option_->Read(file); }

    // The window, or null before the first ShowForm.
    TFormCadOption* Form() const { return form_.get(); }

private:
    TCadOption own_;
    TCadOption* option_ = &own_;
    std::unique_ptr<TFormCadOption> form_;
};

} // namespace Cad
