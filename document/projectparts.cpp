// The parts of the project beside the document in the document's undo steps:
// a dialog that writes them puts their sections, as a save writes them, into
// its step beside the commands it ran on the model.

#include "document/kage.h"

#include <memory>
#include <utility>

namespace {
namespace projectparts_detail {

// The sections of the parts that an edit changed, before and after it; the
// first Execute finds the edit done already.
class TComSetProjectParts : public Dvk::Command::TCommand {
public:
    struct TChange {
        Tkage::TProjectPart Part;
        std::vector<char> Before;
        std::vector<char> After;
    };
    explicit TComSetProjectParts(std::vector<TChange> changes) : changes_(std::move(changes)) {}

    void Execute() override {
        if (!done_) {
            done_ = true;
            return;
        }
        for (const TChange& change : changes_) {
            change.Part.Read(change.After);
        }
    }
    void Undo() override {
        for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
            it->Part.Read(it->Before);
        }
    }

private:
    std::vector<TChange> changes_;
    bool done_ = false;
};

// The site and weather settings before and after an edit that wrote them
// beside its commands; the first Execute finds the edit done already.
class TComSetSiteSettings : public Dvk::Command::TCommand {
public:
    TComSetSiteSettings(TCadManager& model, const Tsetubi& before)
        : model_(model), before_(before), after_(model.GetSetubi()) {}
    void Execute() override {
        if (!done_) {
            done_ = true;
            return;
        }
        model_.SetSetubi(after_);
    }
    void Undo() override { model_.SetSetubi(before_); }

private:
    TCadManager& model_;
    Tsetubi before_;
    Tsetubi after_;
    bool done_ = false;
};

} // namespace projectparts_detail
} // namespace

Tkage::TProjectPartImages Tkage::TakeProjectParts() const {
    TProjectPartImages images;
    images.reserve(ProjectParts.size());
    for (const TProjectPart& part : ProjectParts) {
        images.push_back(part.Write ? part.Write() : std::vector<char>());
    }
    return images;
}

void Tkage::RecordProjectParts(const TProjectPartImages& before) {
    using projectparts_detail::TComSetProjectParts;
    std::vector<TComSetProjectParts::TChange> changes;
    for (std::size_t i = 0; i < ProjectParts.size() && i < before.size(); ++i) {
        const TProjectPart& part = ProjectParts[i];
        if (!part.Write || !part.Read) {
            continue;
        }
        std::vector<char> now = part.Write();
        if (now != before[i]) {
            changes.push_back({part, before[i], std::move(now)});
        }
    }
    if (!changes.empty()) {
        ComManager->Execute(new TComSetProjectParts(std::move(changes)));
    }
}

void Tkage::RecordSiteSettings(const Tsetubi& before) {
    ComManager->Execute(new projectparts_detail::TComSetSiteSettings(*CadManager, before));
}
