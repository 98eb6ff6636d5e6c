// The settings file of a view: section GRAPH for the view as a whole, one
// section "<axis>JIKU" per axis with its series styles, one section
// "ITEM<index>" per overlay item. The titles are read but never written, so a
// file keeps the titles it was given.

#include "graphs/graphview.h"

#include "core/numformat.h"
#include "core/programstate.h"
#include "graphs/graphini.h"
#include "graphs/graphitemlegend.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kSettingsGraph = "GRAPH";

std::string SettingsAxisSection(int jiku) {
    return std::to_string(jiku) + "JIKU";
}

// The series share their axis's section, so the number keeps their keys apart: series 2 has
// "2KEI.style".
std::string SettingsSeriesKey(int kei, const char* field) {
    return std::to_string(kei) + "KEI." + field;
}

// A real: the default when the value is missing or does not start with a number.
double SettingsReadFloat(const Platform::Ini::TProfile& ini, std::string_view section,
                         std::string_view key, double fallback) {
    const std::optional<std::string> text = ini.Get(section, key);
    double value = 0.0;
    if (!text || ReadNumberPrefix(*text, value) == 0) {
        return fallback;
    }
    // An infinite value or NaN is also replaced, so the axis limits and steps read from a file are
    // finite whenever their fallbacks are.
    return std::isfinite(value) ? value : fallback;
}

void SettingsWriteFloat(Platform::Ini::TProfile& ini, std::string_view section,
                        std::string_view key, double value) {
    ini.Set(section, key, GraphIni::FloatText(value));
}

// Every label and a "," after it; a missing key gives the fallback.
std::vector<std::string> SettingsReadLabels(const Platform::Ini::TProfile& ini,
                                            std::string_view section, std::string_view key,
                                            const std::vector<std::string>& fallback) {
    const std::optional<std::string> text = ini.Get(section, key);
    if (!text) {
        return fallback;
    }
    // A label counts once its comma is found: "4,5," and "4,5,6" both give 4 and 5, and two commas
    // in a row give an empty label. A key whose text has no comma gives an empty list, not the
    // fallback.
    std::vector<std::string> labels;
    std::size_t from = 0;
    for (std::size_t comma = text->find(','); comma != std::string::npos;
         comma = text->find(',', from)) {
        labels.push_back(text->substr(from, comma - from));
        from = comma + 1;
    }
    return labels;
}

// The comma after the last label is needed, as SettingsReadLabels would drop that label without
// it. A label must not contain a comma itself, or it would be read back as two.
std::string SettingsLabelText(const std::vector<std::string>& labels) {
    std::string text;
    for (const std::string& label : labels) {
        text += label;
        text += ',';
    }
    return text;
}

std::vector<std::string> SettingsDefaultLabels() {
    std::vector<std::string> labels;
    for (int label = 4; label <= 20; ++label) {
        labels.push_back(std::to_string(label));
    }
    return labels;
}

} // namespace

// One file is held at a time. The same path returns the copy in memory without reading the disk
// again; another path replaces it, and a reference returned earlier must then no longer be used.
Platform::Ini::TProfile& Tgraph_view::OpenSettingsFile(const std::string& path) {
    if (!settings_ || path != settingsPath_) {
        settings_ = std::make_unique<Platform::Ini::TProfile>();
        settings_->Load(path); // a missing file reads as an empty one
        settingsPath_ = path;
    }
    return *settings_;
}

bool Tgraph_view::Load() {
    return LoadFile(file_name);
}

// True means that a path was given, not that a file was found: with a missing file the view takes
// the default settings.
bool Tgraph_view::LoadFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    LoadFrom(OpenSettingsFile(path));
    return true;
}

bool Tgraph_view::Save() {
    return SaveFile(file_name);
}

bool Tgraph_view::SaveFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    Platform::Ini::TProfile& ini = OpenSettingsFile(path);
    // The file is read again first: the model and other owners keep their
    // sections in it, and what they wrote since this copy was read must not be
    // written back over with older values.
    Platform::Ini::TProfile current;
    std::error_code error;
    // A file that is there but cannot be read stops the save. Going on would replace it with this
    // view's keys alone and lose the sections of the other owners.
    if (std::filesystem::exists(path, error) && !current.Load(path)) {
        return false;
    }
    // The fresh copy also becomes the one OpenSettingsFile holds, so a later load from this path
    // sees what was saved. Titles come along from the file as it stands; saving to a path without
    // a file therefore writes none.
    ini = std::move(current);
    SaveTo(ini);
    return ini.Save(path);
}

void Tgraph_view::LoadFrom(const Platform::Ini::TProfile& ini) {
    using namespace GraphIni;
    const TProgramState& state = ProgramState();
    const char* g = kSettingsGraph;
    // These bindings hold indexes into items, which is rebuilt at the end of this method. They are
    // dropped here, so unit titles and followers have to be bound again after a load.
    std::fill(unitItems_.begin(), unitItems_.end(), -1);
    followers_.clear();
    // A key that is missing sets its default instead of leaving the old value, so nothing from
    // settings loaded earlier shows through.
    auto_scale_flg = ReadBool(ini, g, "auto_scale_flg", true);
    sen_naka_flg = ReadBool(ini, g, "sen_naka_flg", false);
    back_file_flg = ReadBool(ini, g, "back_file_flg", false);
    back_color = ReadColor(ini, g, "back_color", 0xF0FBFF);
    back_file_path = ReadString(ini, g, "back_file_path", "");
    waku_rect = ReadRect(ini, g, "waku_rect", TRect(80, 30, 550, 350));
    waku_sen_color = ReadColor(ini, g, "waku_sen_color", 0);
    waku_sen_width = ReadInteger(ini, g, "waku_sen_width", 1);
    waku_sen_style = ReadInteger(ini, g, "waku_sen_style", 0);
    waku_haikei_color = ReadColor(ini, g, "waku_haikei_color", 0xF0CAA6);
    waku_haikei_style = ReadInteger(ini, g, "waku_haikei_style", 0);
    x_jiku.clear();
    x_jiku = SettingsReadLabels(ini, g, "x_jiku", SettingsDefaultLabels());
    memori_x_font_color = ReadColor(ini, g, "memori_x_font_color", 0xFF0000);
    memori_x_font_size = ReadInteger(ini, g, "memori_x_font_size", 14);
    memori_x_sen_color = ReadColor(ini, g, "memori_x_sen_color", 0xFFFFFF);
    memori_x_sen_width = ReadInteger(ini, g, "memori_x_sen_width", 1);
    memori_x_sen_style = ReadInteger(ini, g, "memori_x_sen_style", 2);
    x_title = ReadString(ini, g, "x_title", "");
    x_title_color = ReadColor(ini, g, "x_title_color", 0xFF0000);
    x_title_size = ReadInteger(ini, g, "x_title_size", 14);
    x_title_font_naem = ReadString(ini, g, "x_title_font_naem", state.FontName);

    for (int a = 0; a < kGraphJikuCount; ++a) {
        const std::string s = SettingsAxisSection(a);
        t_y_jiku& axis = y_jiku[a];
        // A place on the chart, held like its frame's sides.
        axis.x = std::clamp(ReadInteger(ini, s, "x", 0), -kGraphRectLimit, kGraphRectLimit);
        axis.min = SettingsReadFloat(ini, s, "min", 0.0);
        axis.max = SettingsReadFloat(ini, s, "max", 100.0);
        // With these defaults DrawYAxes labels 0, 20, 40, 60 and 80 in its loop, and 100
        // separately at the top.
        axis.haba = SettingsReadFloat(ini, s, "haba", 20.0);
        axis.font_color = ReadColor(ini, s, "font_color", 0xFF0000);
        axis.font_size = ReadInteger(ini, s, "font_size", 14);
        axis.style = ReadInteger(ini, s, "style", 2);
        axis.sen_color = ReadColor(ini, s, "sen_color", 0);
        axis.sen_width = ReadInteger(ini, s, "sen_width", 1);
        axis.sen_style = ReadInteger(ini, s, "sen_style", 0);
        axis.decimal = ReadInteger(ini, s, "decimal", 1);
        axis.title = ReadString(ini, s, "title", "");
        axis.title_color = ReadColor(ini, s, "title_color", 0xFF0000);
        axis.title_size = ReadInteger(ini, s, "title_size", 14);
        axis.title_font_name = ReadString(ini, s, "title_font_name", state.FontName);
        for (int k = 0; k < kGraphKeiCount; ++k) {
            t_keiretsu& kei = axis.keiretsu[k];
            // Style 1 draws a line and 2 draws bars; another number draws neither, apart from the
            // rate's step line, which does not look at the style.
            kei.style = ReadInteger(ini, s, SettingsSeriesKey(k, "style"), 1);
            kei.sen_pattern = ReadInteger(ini, s, SettingsSeriesKey(k, "sen_pattern"), 0);
            kei.sen_width = ReadInteger(ini, s, SettingsSeriesKey(k, "sen_width"), 1);
            kei.sen_color = ReadColor(ini, s, SettingsSeriesKey(k, "sen_color"), 0x0000FF);
            kei.bou_color = ReadColor(ini, s, SettingsSeriesKey(k, "bou_color"), 0xFF0000);
            kei.bou_pattern = ReadInteger(ini, s, SettingsSeriesKey(k, "bou_pattern"), 0);
        }
    }

    items.clear();
    // Reading ends at the first number without a section: with ITEM0, ITEM1 and ITEM3 in the file,
    // two items are loaded.
    for (int n = 0; ini.HasSection(GraphItemSection(n)); ++n) {
        const std::string kind = ReadString(ini, GraphItemSection(n), "item_kind", "");
        std::unique_ptr<Tgraph_item> item;
        if (kind == "ITEM") {
            item = std::make_unique<Tgraph_item>();
        } else if (kind == "TEXT") {
            item = std::make_unique<Tgraph_item_text>();
        } else if (kind == "LEGEND") {
            item = std::make_unique<Tgraph_item_legend>(this);
        } else {
            // From here on an item's place in the list and its section number differ: if section 1
            // is skipped, section 2 becomes items[1] and is saved as ITEM1. Bindings use the place
            // in the list.
            continue; // a kind of no item: the numbers go on
        }
        item->Read(ini, n);
        items.push_back(std::move(item));
    }
}

// Sets the view's own keys in the given profile and leaves the others as they are. The colour,
// size and font name of the titles are left out along with their text, so changing them in memory
// does not reach the file.
void Tgraph_view::SaveTo(Platform::Ini::TProfile& ini) {
    using namespace GraphIni;
    const char* g = kSettingsGraph;
    WriteBool(ini, g, "auto_scale_flg", auto_scale_flg);
    WriteBool(ini, g, "sen_naka_flg", sen_naka_flg);
    WriteBool(ini, g, "back_file_flg", back_file_flg);
    WriteColor(ini, g, "back_color", back_color);
    WriteString(ini, g, "back_file_path", back_file_path);
    WriteRect(ini, g, "waku_rect", waku_rect);
    WriteColor(ini, g, "waku_sen_color", waku_sen_color);
    WriteInteger(ini, g, "waku_sen_width", waku_sen_width);
    WriteInteger(ini, g, "waku_sen_style", waku_sen_style);
    WriteColor(ini, g, "waku_haikei_color", waku_haikei_color);
    WriteInteger(ini, g, "waku_haikei_style", waku_haikei_style);
    WriteString(ini, g, "x_jiku", SettingsLabelText(x_jiku));
    WriteColor(ini, g, "memori_x_font_color", memori_x_font_color);
    WriteInteger(ini, g, "memori_x_font_size", memori_x_font_size);
    WriteColor(ini, g, "memori_x_sen_color", memori_x_sen_color);
    WriteInteger(ini, g, "memori_x_sen_width", memori_x_sen_width);
    WriteInteger(ini, g, "memori_x_sen_style", memori_x_sen_style);

    for (int a = 0; a < kGraphJikuCount; ++a) {
        const std::string s = SettingsAxisSection(a);
        const t_y_jiku& axis = y_jiku[a];
        WriteInteger(ini, s, "x", axis.x);
        SettingsWriteFloat(ini, s, "min", axis.min);
        SettingsWriteFloat(ini, s, "max", axis.max);
        SettingsWriteFloat(ini, s, "haba", axis.haba);
        WriteColor(ini, s, "font_color", axis.font_color);
        WriteInteger(ini, s, "font_size", axis.font_size);
        WriteInteger(ini, s, "style", axis.style);
        WriteColor(ini, s, "sen_color", axis.sen_color);
        WriteInteger(ini, s, "sen_width", axis.sen_width);
        WriteInteger(ini, s, "sen_style", axis.sen_style);
        WriteInteger(ini, s, "decimal", axis.decimal);
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const t_keiretsu& kei = axis.keiretsu[k];
            WriteInteger(ini, s, SettingsSeriesKey(k, "style"), kei.style);
            WriteInteger(ini, s, SettingsSeriesKey(k, "sen_pattern"), kei.sen_pattern);
            WriteInteger(ini, s, SettingsSeriesKey(k, "sen_width"), kei.sen_width);
            WriteColor(ini, s, SettingsSeriesKey(k, "sen_color"), kei.sen_color);
            WriteInteger(ini, s, SettingsSeriesKey(k, "bou_pattern"), kei.bou_pattern);
            WriteColor(ini, s, SettingsSeriesKey(k, "bou_color"), kei.bou_color);
        }
    }

    // The old item sections up to the first gap; every copy of a section goes,
    // a second one left behind would be read next time.
    for (int n = 0; ini.HasSection(GraphItemSection(n)); ++n) {
        while (ini.RemoveSection(GraphItemSection(n))) {
        }
    }
    // Numbering from 0 without gaps lets the loop in LoadFrom reach all the items, and it keeps
    // their order.
    for (std::size_t j = 0; j < items.size(); ++j) {
        items[j]->Write(ini, static_cast<int>(j));
    }
}
