#pragma once
// The working state of a dialog over the hosts of roof plans (houses,
// buildings) without its controls: copies of every host of the kind and every
// PV array of the document, index for index, the object id the next host or
// PV array made here takes (from the document's next id, so that copy and
// document object carry the same id), and the wired-module total of the
// arrays when the dialog opened. Every add, copy, delete and store goes to the
// document at once (one undoable command each, inside the dialog's group);
// the roof-plan arrays of the hosts in roof-plan input become PV arrays
// through ApplyPlanArrays (objectdialogs/planarrays.h).
//
// It is the dialog frame's entry list: a new host and a copy take the next
// object id, a copy gets PV arrays of its own, and removing a host takes the
// PV arrays mounted on it along.

#include "model/panel.h"
#include "objectdialogs/entrylist.h"

#include <memory>
#include <string>
#include <vector>

class TColorSetting;
class Tkage;
class Tpv;

namespace ObjectDialogs {

template <class T> class TPlanHostEntries : public IEntryList {
public:
    using THost = T;

    TEntryList<T>& Hosts() { return hosts_; }
    const TEntryList<T>& Hosts() const { return hosts_; }
    // The PV-array copies; std::out_of_range outside them.
    Tpanel& PanelAt(int index) { return *panels_.at(static_cast<std::size_t>(index)); }
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int NextObjectId() const { return nextId_; }
    int InitialWiredModules() const { return initialWired_; }
    int WiredModules() const;

    int Count() const override { return hosts_.Count(); }
    int Index() const override { return hosts_.Index(); }
    void SetIndex(int index) override { hosts_.SetIndex(index); }
    std::vector<std::string> Names() const override { return hosts_.Names(); }
    std::string NameAt(int index) const override { return hosts_.NameAt(index); }
    void Rename(const std::string& name) override { hosts_.Rename(name); }
    void Store() override { hosts_.Store(); }

    // A copy of the source named name, prepared as the kind wants an added
    // host, in no group, with the next object id; appended to the copies and
    // the document and made current. Returns its index.
    int Append(const std::string& name, const T& source);
    // A new host as the kind starts one, named name.
    int AppendNew(const std::string& name) override;
    // A full copy of the current host (plan included) whose plan arrays
    // become new PV arrays named after the copy, without wiring; the source
    // keeps its own. A new host without a current one.
    int AppendCopy(const std::string& name) override;
    // The host and the PV arrays mounted on it, from the copies and the
    // document. Returns the number of hosts left.
    int Remove(int index) override;

    // The plan arrays of the hosts in roof-plan input to PV arrays, as
    // document edits on the copies; those hosts are written back with their
    // plan cells linked to the modules they became.
    void ApplyPlanArrays();

protected:
    // Copies the document's hosts and PV arrays (DocumentEntries) and links the plan arrays of
    // the hosts in roof-plan input to their PV arrays
    // (SyncPlanArraysFromPanels).
    TPlanHostEntries(Tkage& document, const Tpv* modules, const TColorSetting* colours);

    // A new host's values.
    virtual void ResetNew(T& host) const = 0;
    // What an added copy needs before it takes its group and id.
    virtual void PrepareAppended(T& host) const = 0;

    // Every host in simple input loses its plan's module arrays and is
    // written to the document.
    void DropSimplePlanArrays();

    Tkage& document_;
    const Tpv* modules_;
    const TColorSetting* colours_;
    TDocumentEntrySink<T> sink_;
    TEntryList<T> hosts_;
    int hostKind_;
    // Owned pointers: the plan arrays link to them.
    std::vector<std::unique_ptr<Tpanel>> panels_;
    int nextId_ = 0;
    int initialWired_ = 0;
};

} // namespace ObjectDialogs
