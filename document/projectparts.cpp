// The parts of the project beside the document in the document's undo steps:
// a dialog that writes them puts their sections, as a save writes them, into
// its step beside the commands it ran on the model. The step of every dialog
// that writes the project: what it holds outside the model's commands taken
// before the dialog, what differs after its OK joined to the step, put back
// after its Cancel.

#include "document/kage.h"

#include "core/binfile.h"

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
            Put(change.Part, change.After, change.Before);
        }
    }
    void Undo() override {
        for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
            Put(it->Part, it->Before, it->After);
        }
    }

private:
    static void Put(const Tkage::TProjectPart& part, const std::vector<char>& to,
                    const std::vector<char>& from) {
        if (part.ReadStep) {
            part.ReadStep(to, from);
        } else {
            part.Read(to);
        }
    }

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
        Put(after_);
    }
    void Undo() override { Put(before_); }

private:
    // The defaults of the settings file that the document's settings carry
    // are the program's, not the project's: they stay as they are now.
    void Put(const Tsetubi& settings) {
        const Tsetubi& now = model_.GetSetubi();
        Tsetubi put(settings);
        put.SetMetpvFolder(now.GetMetpvFolder());
        put.tmy3Folder = now.tmy3Folder;
        put.defaultAlbedo = now.defaultAlbedo;
        put.defaultUseSnowData = now.defaultUseSnowData;
        model_.SetSetubi(put);
    }

    TCadManager& model_;
    Tsetubi before_;
    Tsetubi after_;
    bool done_ = false;
};

// The bytes a writer puts into a memory file.
std::vector<char> MemoryImage(const std::function<void(HBINFILE)>& write) {
    HBINFILE file = BinOpenMemory();
    write(file);
    const std::string_view bytes = BinMemoryBytes(file);
    std::vector<char> image(bytes.begin(), bytes.end());
    BinClose(file);
    return image;
}

// The site and weather settings as the document's record saves them.
std::vector<char> SiteImage(const Tsetubi& setubi) {
    return MemoryImage([&setubi](HBINFILE file) {
        for (double v : {setubi.siteLatitude, setubi.siteLongitude, setubi.stationLatitude,
                         setubi.stationLongitude}) {
            BinWriteDouble(file, v);
        }
        for (const std::string* text :
             {&setubi.areaName, &setubi.placeName, &setubi.spareText1, &setubi.spareText2,
              &setubi.spareLongText, &setubi.mapAddress, &setubi.mapSearchText}) {
            BinWriteInt(file, static_cast<int32_t>(text->size()));
            BinWriteRaw(file, text->data(), static_cast<int32_t>(text->size()));
        }
        BinWriteInt(file, setubi.meteoDB);
        setubi.albedo.Write(file);
        BinWriteInt(file, setubi.GetMetpvYearKind());
        BinWriteInt(file, setubi.useSnowData ? 1 : 0);
    });
}

// The document's own settings that a save writes beside its objects and site:
// the locus period, the run periods, the shade judgement and the print texts.
void WriteDocumentSettings(HBINFILE file, const Tkage& document) {
    for (const Ttime* t : {&document.SimStart, &document.SimEnd}) {
        BinWriteInt(file, t->GetTotalSeconds());
    }
    for (int32_t v :
         {document.SimStep, int32_t{document.LociShown}, int32_t{document.ReflectionLoci},
          document.PeriodMode, document.PeriodAux, int32_t{document.PeriodFlag}, document.ShadeMode,
          document.ShadeOption, document.ShadeCurveKind}) {
        BinWriteInt(file, v);
    }
    for (int32_t v : document.ShadeCurve) {
        BinWriteInt(file, v);
    }
    for (const std::vector<Ttime>* times : {&document.PeriodStarts, &document.PeriodEnds}) {
        BinWriteInt(file, static_cast<int32_t>(times->size()));
        for (const Ttime& t : *times) {
            BinWriteInt(file, t.GetTotalSeconds());
        }
    }
    BinWriteInt(file, static_cast<int32_t>(document.PeriodSteps.size()));
    for (int32_t v : document.PeriodSteps) {
        BinWriteInt(file, v);
    }
    for (const std::string* text :
         {&document.PrintTitle, &document.PrintAddress, &document.FreeTitle, &document.FreeWords}) {
        BinWriteInt(file, static_cast<int32_t>(text->size()));
        BinWriteRaw(file, text->data(), static_cast<int32_t>(text->size()));
    }
}

// Reads back what WriteDocumentSettings wrote.
void ReadDocumentSettings(HBINFILE file, Tkage& document) {
    for (Ttime* t : {&document.SimStart, &document.SimEnd}) {
        *t = Ttime(BinReadInt(file));
    }
    document.SimStep = BinReadInt(file);
    document.LociShown = BinReadInt(file) != 0;
    document.ReflectionLoci = BinReadInt(file) != 0;
    document.PeriodMode = BinReadInt(file);
    document.PeriodAux = BinReadInt(file);
    document.PeriodFlag = BinReadInt(file) != 0;
    document.ShadeMode = BinReadInt(file);
    document.ShadeOption = BinReadInt(file);
    document.ShadeCurveKind = BinReadInt(file);
    for (int32_t& v : document.ShadeCurve) {
        v = BinReadInt(file);
    }
    for (std::vector<Ttime>* times : {&document.PeriodStarts, &document.PeriodEnds}) {
        times->resize(static_cast<std::size_t>(BinReadInt(file)));
        for (Ttime& t : *times) {
            t = Ttime(BinReadInt(file));
        }
    }
    document.PeriodSteps.resize(static_cast<std::size_t>(BinReadInt(file)));
    for (int32_t& v : document.PeriodSteps) {
        v = BinReadInt(file);
    }
    for (std::string* text :
         {&document.PrintTitle, &document.PrintAddress, &document.FreeTitle, &document.FreeWords}) {
        text->resize(static_cast<std::size_t>(BinReadInt(file)));
        BinReadRaw(file, text->data(), static_cast<int32_t>(text->size()));
    }
}

} // namespace projectparts_detail
} // namespace

Tkage::TProjectPartImages Tkage::TakeProjectParts() {
    const std::vector<TProjectPart> parts = StepParts();
    TProjectPartImages images;
    images.reserve(parts.size());
    for (const TProjectPart& part : parts) {
        images.push_back(part.Write ? part.Write() : std::vector<char>());
    }
    return images;
}

void Tkage::RecordProjectParts(const TProjectPartImages& before) {
    using projectparts_detail::TComSetProjectParts;
    std::vector<TComSetProjectParts::TChange> changes;
    const std::vector<TProjectPart> parts = StepParts();
    for (std::size_t i = 0; i < parts.size() && i < before.size(); ++i) {
        const TProjectPart& part = parts[i];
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

std::vector<Tkage::TProjectPart> Tkage::StepParts() {
    using projectparts_detail::MemoryImage;
    std::vector<TProjectPart> parts = ProjectParts;
    // The document's own settings beside its objects; the images are the
    // step's own, read back only from what they wrote.
    Tkage& document = *this;
    parts.push_back({[this] {
                         return MemoryImage([this](HBINFILE file) {
                             projectparts_detail::WriteDocumentSettings(file, *this);
                         });
                     },
                     [&document](const std::vector<char>& bytes) {
                         HBINFILE file = BinOpenBytes(std::string_view(bytes.data(), bytes.size()));
                         projectparts_detail::ReadDocumentSettings(file, document);
                         BinClose(file);
                     }});
    // The facility record, its section as a save writes it.
    parts.push_back(
        {[this] { return MemoryImage([this](HBINFILE file) { WriteFacilityInformation(file); }); },
         [&document](const std::vector<char>& bytes) {
             HBINFILE file = BinOpenBytes(std::string_view(bytes.data(), bytes.size()));
             *document.FacilityInformation = Report::TFacilityInformation();
             document.ReadFacilityInformation(file, static_cast<int32_t>(bytes.size()));
             BinClose(file);
         }});
    return parts;
}

Tkage::TProjectStepStart Tkage::BeginProjectStep() {
    TProjectStepStart start{
        TakeProjectParts(), GetSetubi(), projectparts_detail::SiteImage(GetSetubi()), {}};
    SaveModuleCells(start.Cells);
    BeginGroup();
    return start;
}

void Tkage::EndProjectStep(const TProjectStepStart& start, const std::string& name) {
    try {
        if (projectparts_detail::SiteImage(GetSetubi()) != start.SiteImage) {
            RecordSiteSettings(start.Site);
        }
        RecordProjectParts(start.Parts);
    } catch (...) {
        CancelProjectStep(start);
        throw;
    }
    EndGroup(name);
}

void Tkage::CancelProjectStep(const TProjectStepStart& start) {
    CancelGroup();
    RestoreModuleCells(start.Cells);
    const std::vector<TProjectPart> parts = StepParts();
    for (std::size_t i = parts.size(); i-- > 0;) {
        const TProjectPart& part = parts[i];
        if (i < start.Parts.size() && part.Write && part.Read && part.Write() != start.Parts[i]) {
            part.Read(start.Parts[i]);
        }
    }
    if (projectparts_detail::SiteImage(GetSetubi()) != start.SiteImage) {
        projectparts_detail::TComSetSiteSettings(*CadManager, start.Site).Undo();
    }
}

int Tkage::RunProjectStep(const std::function<int()>& show,
                          const std::function<std::string()>& name) {
    constexpr int kModalOk = 1;
    const TProjectStepStart start = BeginProjectStep();
    int result = 0;
    try {
        result = show ? show() : 0;
    } catch (...) {
        CancelProjectStep(start); // never leave a group open
        throw;
    }
    if (result == kModalOk) {
        EndProjectStep(start, name ? name() : std::string());
    } else {
        CancelProjectStep(start);
    }
    return result;
}
