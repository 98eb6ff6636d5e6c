/*
 * Keeps the chart values in a grid of lists with a parallel table of used flags, and moves them to
 * and from an INI profile. Loading empties the grid and then feeds each stored number through
 * AddValue, which also raises the flag. Saving replaces each series' section from its list and
 * ignores the flags. The maximum and minimum skip series whose flag is off, so a series can be
 * hidden without losing its values. Callers may also reach the lists through raw pointers, which
 * the model keeps owning.
 */
#include "graphs/graphmodel.h"

#include "graphs/graphini.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace {

bool GraphModelJikuOk(int jiku) {
    return jiku >= 0 && jiku < kGraphJikuCount;
}

bool GraphModelKeiOk(int jiku, int kei) {
    return GraphModelJikuOk(jiku) && kei >= 0 && kei < kGraphKeiCount;
}

} // namespace

std::string GraphModelSection(int jiku, int kei) {
    return std::to_string(jiku) + "JIKU\\" + std::to_string(kei) + "KEI";
}

// Every list is allocated here and later emptied in place rather than freed, so an index that
// passed the range check can be dereferenced without a null test.
Tgraph_model::Tgraph_model()
    : jiku_(std::make_unique<Type_model_jiku>()),
      used_(kGraphJikuCount, std::vector<bool>(kGraphKeiCount, false)) {
    for (int j = 0; j < kGraphJikuCount; ++j) {
        auto keiretsu = std::make_unique<Type_model_keiretsu>();
        for (int k = 0; k < kGraphKeiCount; ++k) {
            keiretsu->push_back(std::make_unique<std::vector<double>>());
        }
        jiku_->push_back(std::move(keiretsu));
    }
}

bool Tgraph_model::Load() {
    return LoadFile(file_name);
}

bool Tgraph_model::LoadFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // LoadFrom clears again because it can also be called alone with a profile parsed elsewhere.
    ClearAll();
    Platform::Ini::TProfile ini;
    ini.Load(path); // a missing file reads as an empty one
    LoadFrom(ini);
    return true;
}

void Tgraph_model::LoadFrom(const Platform::Ini::TProfile& ini) {
    ClearAll();
    for (int j = 0; j < kGraphJikuCount; ++j) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            // The first line of each key counts, as a lookup of the key finds it.
            std::unordered_map<std::string, std::string> values;
            for (auto& [key, value] : ini.Entries(GraphModelSection(j, k))) {
                values.try_emplace(std::move(key), std::move(value));
            }
            // Keys run 0, 1, 2, ...; the first missing one ends the series.
            for (std::size_t i = 0;; ++i) {
                // Keys must match the plain decimal text: with keys 0, 1 and 3 the series gets two
                // values and 3 is not read.
                const auto it = values.find(std::to_string(i));
                if (it == values.end()) {
                    break;
                }
                // AddValue raises the used flag, so a series without a key 0 stays unused.
                AddValue(j, k, GraphIni::FloatFromText(it->second));
            }
        }
    }
}

// Replaces the whole list and marks the series used, even when the new list is empty. GetKei does
// the range check that the flag's index relies on.
bool Tgraph_model::SetValues(int jiku, int kei, const std::vector<double>& values) {
    std::vector<double>* list = GetKei(jiku, kei);
    if (!list) {
        return false;
    }
    *list = values;
    used_[jiku][kei] = true;
    return true;
}

bool Tgraph_model::Save() {
    return SaveFile(file_name);
}

bool Tgraph_model::SaveFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    Platform::Ini::TProfile ini;
    std::error_code error;
    // A file that does not exist yet is no failure: the profile simply starts empty. The
    // error_code overload gives false instead of throwing.
    if (std::filesystem::exists(path, error) && !ini.Load(path)) {
        return false;
    }
    SaveTo(ini);
    return ini.Save(path);
}

void Tgraph_model::SaveTo(Platform::Ini::TProfile& ini) {
    for (int j = 0; j < kGraphJikuCount; ++j) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const std::string section = GraphModelSection(j, k);
            // Every copy goes: a second one left behind would be read next time.
            while (ini.RemoveSection(section)) {
            }
            const std::vector<double>* list = GetKei(j, k);
            // An empty series leaves no section, and its used flag is not stored, so it comes back
            // unused after a load.
            if (!list || list->empty()) {
                continue;
            }
            std::vector<std::pair<std::string, std::string>> entries;
            entries.reserve(list->size());
            for (std::size_t i = 0; i < list->size(); ++i) {
                entries.emplace_back(std::to_string(i), GraphIni::FloatText((*list)[i]));
            }
            ini.AppendSection(section, entries);
        }
    }
}

bool Tgraph_model::AddValue(int jiku, int kei, double value) {
    if (!GraphModelKeiOk(jiku, kei)) {
        return false;
    }
    (*jiku_)[jiku]->at(kei)->push_back(value);
    used_[jiku][kei] = true;
    return true;
}

// The lists are cleared, not replaced, so pointers handed out by GetKei stay valid.
bool Tgraph_model::ClearAll() {
    for (int j = 0; j < kGraphJikuCount; ++j) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            (*jiku_)[j]->at(k)->clear();
            used_[j][k] = false;
        }
    }
    return true;
}

// The result never falls below 0.0: used values of -5 and -2 still give 0.0.
double Tgraph_model::GetMaxValue(int jiku) {
    if (!GraphModelJikuOk(jiku)) {
        return 0.0;
    }
    double result = 0.0;
    for (int k = 0; k < kGraphKeiCount; ++k) {
        if (!used_[jiku][k]) {
            continue;
        }
        for (double v : *(*jiku_)[jiku]->at(k)) {
            if (v > result) {
                result = v;
            }
        }
    }
    return result;
}

// An axis without used values gives the start value 9999999.9, which is above the 0.0 that
// GetMaxValue gives for it.
double Tgraph_model::GetMinValue(int jiku) {
    if (!GraphModelJikuOk(jiku)) {
        return 0.0;
    }
    double result = 9999999.9;
    for (int k = 0; k < kGraphKeiCount; ++k) {
        if (!used_[jiku][k]) {
            continue;
        }
        for (double v : *(*jiku_)[jiku]->at(k)) {
            if (result > v) {
                result = v;
            }
        }
    }
    return result;
}

// Goes by the flags, not by the contents: a series set to an empty list counts as used.
bool Tgraph_model::IsJikuUsed(int jiku) {
    if (!GraphModelJikuOk(jiku)) {
        return false;
    }
    for (int k = 0; k < kGraphKeiCount; ++k) {
        if (used_[jiku][k]) {
            return true;
        }
    }
    return false;
}

bool Tgraph_model::IsKeiUsed(int jiku, int kei) {
    return GraphModelKeiOk(jiku, kei) && used_[jiku][kei];
}

bool Tgraph_model::SetKeiUsed(int jiku, int kei, bool used) {
    if (!GraphModelKeiOk(jiku, kei)) {
        return false;
    }
    used_[jiku][kei] = used;
    return true;
}

// Writing through the pointer leaves the used flag alone; AddValue and SetValues keep the two in
// step.
std::vector<double>* Tgraph_model::GetKei(int jiku, int kei) {
    return GraphModelKeiOk(jiku, kei) ? (*jiku_)[jiku]->at(kei).get() : nullptr;
}

Type_model_keiretsu* Tgraph_model::GetJiku(int jiku) {
    return GraphModelJikuOk(jiku) ? (*jiku_)[jiku].get() : nullptr;
}

Type_model_jiku* Tgraph_model::GetJikuList() {
    return jiku_.get();
}

std::vector<double>* Tgraph_model::GetXValues() {
    return &xValues_;
}

bool Tgraph_model::SetXValues(const std::vector<double>& values) {
    xValues_ = values;
    return true;
}

bool Tgraph_model::ClearXValues() {
    xValues_.clear();
    return true;
}
