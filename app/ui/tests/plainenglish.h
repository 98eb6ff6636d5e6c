#pragma once
// The English words that the Japanese edition shows: every run of Latin letters
// in a text that is not a unit, a code or a product name of the short list
// below. The walks of the forms, the report windows, the printed pages and the
// graphs collect them; a word that a Japanese user would read as English text
// and that the list lacks is a text the language file leaves untranslated.

#include "app/applicationcore.h"
#include "app/demodirector.h"
#include "app/documentplots.h"
#include "core/message.h"
#include "document/kage.h"
#include "localisation/dovuvaz_vesmira_ini.h"
#include "reports/econochohyo.h"
#include "iv/tests/ivoutput.h"
#include "reports/powerchohyo.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace PlainEnglish {

// Units, codes, file kinds and product names, which stay as they are in the
// Japanese edition. Reviewed: add a word here only when a Japanese user reads
// it as such a name, never to let an English caption through. A word is looked
// up without its trailing digits ("PCS1", "TMY3", "Step2").
inline const std::set<std::string>& AllowedWords() {
    static const std::set<std::string> words = {
        // Units.
        "kW", "kWh", "kWp", "Wh", "MWh", "kVA", "kV", "Pa", "mm", "cm", "km", "deg", "kg", "CO", "Hz", "hPa",
        "ft", "inch", "px", "pix", "AM",
        // Codes of the trade, of the program's data and of keys.
        "PV", "PCS", "INV", "AC", "DC", "MPPT", "CAD", "OK", "No", "ID", "GL", "NOCT", "STC", "Pmax",
        "Vpm", "Ipm", "Voc", "Isc", "Vpmax", "Ipmax", "pm", "sc", "Rs", "Rsh", "NEDO", "METPV", "MONSOLA", "TMY", "JIS", "IEC",
        "URL", "FAX", "OCP", "KSK", "VSM", "PS", "Ver", "Step", "Albedo", "Sandia", "Photon",
        "Meteo_data", "ctrl", "ON", "OFF", "UTC", "GMT", "JST",
        // Kinds of cells of the module database, by their trade names.
        "HIT", "CIS", "CIGS",
        // Weather databases, by the names their publishers give them.
        "HASP", "JWA",
        // File kinds.
        "CSV", "PDF", "BMP", "DXF", "JPEG", "JPG", "PNG", "XML", "XLS", "XLSX", "INI",
        // Products and programs.
        "Vesmira", "Folioset", "Excel", "Windows",
    };
    return words;
}

// Whole texts that are the data of the walks' projects, not the program's:
// the samples' object, module and station names and the names the catalogue
// gives what it makes.
inline const std::set<std::string>& DataNames() {
    static const std::set<std::string> names = {
        "Roof array east", "Roof array west", "Tower", "House", "Tree", "Wall-001", "Photowatt",
        "PW6-230-12V", "PVI-6000-OUTD-S-US-Z", "GREENSBORO", "Vesmira Solar", "VS-300",
        "New object 1", "skyline", "albedo",
    };
    return names;
}

// Every text the English edition gives a key of the program string table (its
// language file over the built-in texts): what a document holds of these is
// the program's words as the English edition saved them, not the designer's.
inline const std::set<std::string>& EnglishProgramTexts() {
    static const std::set<std::string> texts = [] {
        std::set<std::string> all;
        const Dovuvaz_VesmiraIni english(std::string(VSM_DATA_DIR) + "/Lang/default.ini");
        english.VisitTexts(
            [&](const Localisation::TStringEntry&, const std::string& text) { all.insert(text); });
        return all;
    }();
    return texts;
}

// A text the open document holds as it stands (a name, a report column's
// title the designer typed) is its data; a text of the English edition that
// it holds is not (a title it kept as that edition gave it).
inline bool IsDocumentData(const std::string& text, const std::string& documentBytes) {
    return text.size() >= 4 && documentBytes.find(text) != std::string::npos &&
           !EnglishProgramTexts().contains(text);
}

// The words of a text that the list does not hold: runs of letters, digits
// and underscores with two or more Latin letters (a single letter such as the
// "V" of "I-V" is no word), outside file paths, file names and web addresses.
inline std::vector<std::string> UnlistedWords(std::string text,
                                              const std::string& documentBytes = "") {
    std::vector<std::string> found;
    if (DataNames().contains(text) || IsDocumentData(text, documentBytes)) {
        return found;
    }
    for (const std::string& name : DataNames()) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
            text.replace(at, name.size(), " ");
        }
    }
    // "&&" draws one "&"; a single "&" marks the mnemonic inside a word.
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at)) {
        text.erase(at, 1);
        if (at < text.size() && text[at] == '&') {
            text[at] = ' ';
        }
    }
    const auto isWordChar = [](unsigned char c) {
        return c < 0x80 && (std::isalnum(c) || c == '_');
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // A path, a file name or an address runs to the next blank.
        const std::size_t end = text.find_first_of(" \t\n()", i);
        const std::string piece = text.substr(i, end == std::string::npos ? std::string::npos
                                                                          : end - i);
        if (piece.find('/') != std::string::npos || piece.find("://") != std::string::npos ||
            (piece.find('.') != std::string::npos && piece.find('.') > 0 &&
             std::isalpha(static_cast<unsigned char>(piece.back())))) {
            i = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        std::string word;
        const auto flush = [&] {
            std::string key = word;
            while (!key.empty() && std::isdigit(static_cast<unsigned char>(key.front()))) {
                key.erase(0, 1);
            }
            while (!key.empty() && std::isdigit(static_cast<unsigned char>(key.back()))) {
                key.pop_back();
            }
            int letters = 0;
            for (const char c : key) {
                letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
            }
            if (letters >= 2 && !AllowedWords().contains(key)) {
                found.push_back(word);
            }
            word.clear();
        };
        for (; i < stop; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (isWordChar(c)) {
                word.push_back(static_cast<char>(c));
            } else {
                flush();
            }
        }
        flush();
        ++i;
    }
    return found;
}

// Every text a widget and its children show: window title, labels, buttons,
// group titles, tab captions, combo items, edits, grid headers and cells, tree
// lines and the actions of its menus. `add` takes the control's name and the
// text.
inline void ShownTexts(QWidget* form,
                       const std::function<void(const std::string&, const QString&)>& add) {
    const auto name = [](const QObject* o) {
        return o->objectName().isEmpty()
                   ? std::string("(unnamed ") + o->metaObject()->className() + ")"
                   : o->objectName().toStdString();
    };
    add(name(form), form->windowTitle());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form)) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            add(name(w), label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            add(name(w), button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            add(name(w), group->title());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(w->parentWidget())) {
                add(name(w), edit->text());
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A list of the machine's fonts holds their names.
            const QStringList families = QFontDatabase::families();
            bool fonts = combo->count() > 0 || qobject_cast<QFontComboBox*>(w);
            for (int i = 0; i < combo->count() && fonts; ++i) {
                fonts = families.contains(combo->itemText(i));
            }
            for (int i = 0; i < combo->count() && !fonts; ++i) {
                add(name(w), combo->itemText(i));
            }
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(name(w), tabs->tabText(i));
            }
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QAbstractItemModel* model = view->model();
            if (!model) {
                continue;
            }
            auto* table = qobject_cast<QTableView*>(w);
            if (table && table->horizontalHeader()->isVisibleTo(form)) {
                for (int col = 0; col < model->columnCount(); ++col) {
                    add(name(w), model->headerData(col, Qt::Horizontal).toString());
                }
            }
            const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
                for (int row = 0; row < model->rowCount(parent); ++row) {
                    for (int col = 0; col < model->columnCount(parent); ++col) {
                        const QModelIndex index = model->index(row, col, parent);
                        if (table && (table->isColumnHidden(col) || table->isRowHidden(row))) {
                            continue;
                        }
                        add(name(w), index.data(Qt::DisplayRole).toString());
                        if (col == 0 && model->hasChildren(index)) {
                            walk(index);
                        }
                    }
                }
            };
            walk(QModelIndex());
        }
    }
    // The actions a menu or a tool bar shows.
    for (QAction* action : form->findChildren<QAction*>()) {
        if (!action->isSeparator() && !action->associatedObjects().isEmpty()) {
            add(name(action), action->text());
        }
    }
}

// "where: word (in "text")" for each unlisted word of the texts a form shows.
inline void CollectFormWords(QWidget* form, const std::string& where, std::set<std::string>& out,
                             const std::string& documentBytes = "") {
    ShownTexts(form, [&](const std::string& control, const QString& text) {
        const std::string t = text.toStdString();
        for (const std::string& word : UnlistedWords(t, documentBytes)) {
            out.insert(where + " " + control + ": " + word + " (in \"" + t + "\")");
        }
    });
}

inline void CollectTextWords(const std::string& text, const std::string& where,
                             std::set<std::string>& out, const std::string& documentBytes = "") {
    for (const std::string& word : UnlistedWords(text, documentBytes)) {
        out.insert(where + ": " + word + " (in \"" + text + "\")");
    }
}

// The titles, text items and channel names and units (the legends) of every
// graph of the project.
inline void CollectPlotWords(const App::TDocumentPlots& plots, std::set<std::string>& out,
                             const std::string& documentBytes = "") {
    const struct {
        const char* name;
        const Tgraph_plot* plot;
    } graphs[] = {
        {"IVPlot", &plots.IVPlot},
        {"PowerDayPlot", &plots.PowerDayPlot},
        {"PowerMonthPlot", &plots.PowerMonthPlot},
        {"PowerYearPlot", &plots.PowerYearPlot},
        {"EcoYearlyPlot", &plots.EcoYearlyPlot},
        {"EcoRecoveryPlot", &plots.EcoRecoveryPlot},
        {"EcoChargePlot", &plots.EcoChargePlot},
    };
    for (const auto& g : graphs) {
        const std::string where = std::string("graph ") + g.name;
        for (const auto& title : g.plot->titles) {
            if (title->visible) {
                CollectTextWords(title->labelText, where + " title", out, documentBytes);
            }
        }
        for (const auto& text : g.plot->texts) {
            if (text->visible) {
                CollectTextWords(text->labelText, where + " text", out, documentBytes);
            }
        }
        for (const std::string& name : g.plot->dataRow.names) {
            CollectTextWords(name, where + " legend", out, documentBytes);
        }
        for (const std::string& unit : g.plot->dataRow.units) {
            CollectTextWords(unit, where + " unit", out, documentBytes);
        }
    }
}

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A message box: its text, its caption and its buttons' texts.
inline void CollectMessageWords(const std::string& text, Message::TMsgDlgType type,
                                Message::TMsgDlgButtons buttons, std::set<std::string>& out) {
    CollectTextWords(text, "message", out);
    CollectTextWords(Message::DialogCaption(type), "message caption", out);
    for (int b = 0; b <= static_cast<int>(Message::mbIgnore); ++b) {
        const auto button = static_cast<Message::TMsgDlgBtn>(b);
        if (buttons.Contains(button)) {
            CollectTextWords(Message::ButtonText(button), "message button", out);
        }
    }
}

// What the edition writes and draws of the project besides its forms: the
// I-V CSV file and the I-V picture (of an answer over the project's arrays),
// the demonstration's captions and the progress window's button while it
// plays.
inline void CollectOutputWords(App::TApplicationCore& core, std::set<std::string>& out,
                               const std::string& documentBytes = "") {
    TIV iv;
    iv.InverterCount = 1;
    iv.StringCount = 2;
    iv.SeriesCount = 8;
    iv.VoltMax = 400.0;
    iv.CurrentMax = 10.0;
    iv.PowerMax = 2000.0;
    iv.Answers = {IvTest::Answer({IvTest::Point(1.0, 5.0), IvTest::Point(40.0, 300.0)}, 1500.0)};
    const std::string csv =
        (std::filesystem::temp_directory_path() / ("vsm_walk_iv_" + std::to_string(::getpid()) +
                                                   ".csv"))
            .string();
    if (iv.SaveCsv(csv, 0)) {
        std::istringstream lines(FileBytes(csv));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // The CSV's fields, each a text of its own.
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');) {
                CollectTextWords(field, "I-V CSV", out, documentBytes);
            }
        }
    } else {
        out.insert("I-V CSV: not written");
    }
    std::filesystem::remove(csv);
    IvTest::TOutputCanvas picture;
    if (iv.DrawGraphImage(picture.canvas, {0, 0, 640, 400}, *core.GetDocument(), nullptr, 0)) {
        for (const std::string& text : picture.Texts()) {
            CollectTextWords(text, "I-V picture", out, documentBytes);
        }
    } else {
        out.insert("I-V picture: not drawn");
    }
    for (const App::TDemoAction& action : App::DefaultDemoScript()) {
        for (int i = 0; i < 2; ++i) {
            CollectTextWords(action.GetCaption(i), "demonstration caption", out, documentBytes);
        }
    }
}

// The titles the open document keeps as it was saved: the headings of the
// power and economy reports' columns (title, unit, per-step name) and the
// summary print's title, address, free title and free text.
inline void CollectStoredTitleWords(App::TApplicationCore& core, std::set<std::string>& out,
                                    const std::string& documentBytes = "") {
    const struct {
        const char* name;
        const Tchohyo* report;
    } reports[] = {{"power report", &core.GetPowerReport()},
                   {"economy report", &core.GetEconomyReport()}};
    for (const auto& r : reports) {
        for (const TFieldConfig& column : r.report->columns) {
            const std::string where =
                std::string(r.name) + " column " + std::to_string(column.GetItemNo());
            CollectTextWords(column.GetTitle(), where + " title", out, documentBytes);
            CollectTextWords(column.GetUnit(), where + " unit", out, documentBytes);
            CollectTextWords(column.GetInstName(), where + " per-step name", out, documentBytes);
        }
    }
    if (const Tkage* document = core.GetDocument()) {
        for (const std::string* text : {&document->PrintTitle, &document->PrintAddress,
                                        &document->FreeTitle, &document->FreeWords}) {
            CollectTextWords(*text, "summary print text", out, documentBytes);
        }
    }
}

// Keys of the Japanese language file whose text is all Latin letters and
// stays so: each a code, a unit or a name, with the reason.
struct TAllowedKey {
    const char* section;
    std::vector<std::string> keys;
    const char* reason;
};

inline const std::vector<TAllowedKey>& AllowedKeys() {
    static const std::vector<TAllowedKey> allowed = {
        {"TMainForm", {"MainForm"}, "the window's design name; its caption is set before it shows"},
        {"TFormSettingLang", {"ComboBoxLang"},
         "the list's design name; the list is filled with the language files before it shows"},
        {"TFsz_Panel_Bil_frm", {"Panel_Maker_cmb", "Panel_Kata_cmb"},
         "a module's maker and model, product names"},
        {"Common", {"new_file"}, "the file name a new project is saved under"},
        {"TotalPrint", {"FontName"}, "the name of the print's font"},
        {"MapBrowser", {"Language", "Region", "Market", "Culture"},
         "language and region codes the map service is asked with"},
        {"FormFacilityInformation", {"MeteoDB7"}, "the code of the additional points database"},
        {"Consts",
         {"SmkcBkSp", "SmkcTab", "SmkcEsc", "SmkcEnter", "SmkcSpace", "SmkcPgUp", "SmkcPgDn",
          "SmkcEnd", "SmkcHome", "SmkcLeft", "SmkcUp", "SmkcRight", "SmkcDown", "SmkcIns",
          "SmkcDel", "SmkcShift", "SmkcCtrl", "SmkcAlt"},
         "names of keys as the keyboard prints them, in shortcut texts"},
        {"Consts",
         {"SMCIAVIVideo", "SMCICDAudio", "SMCIDAT", "SMCIDigitalVideo", "SMCIMMMovie",
          "SMCIOverlay", "SMCIScanner", "SMCISequencer", "SMCIVCR", "SMCIVideodisc",
          "SMCIWaveAudio"},
         "device type names of the media control interface"},
        {"Consts",
         {"SANSIEncoding", "SASCIIEncoding", "SUnicodeEncoding", "SBigEndianEncoding",
          "SUTF8Encoding", "SUTF7Encoding"},
         "names of text encodings"},
        {"Consts", {"SFB", "SFG", "SBG", "SColorPrefix", "SColorTags"},
         "codes of the colour names (foreground, background, prefix and tag letters)"},
    };
    return allowed;
}

inline bool IsAllowedKey(const std::string& section, const std::string& key) {
    for (const TAllowedKey& allowed : AllowedKeys()) {
        if (section == allowed.section &&
            std::find(allowed.keys.begin(), allowed.keys.end(), key) != allowed.keys.end()) {
            return true;
        }
    }
    return false;
}

// A text in Japanese script (kana, ideographs, full-width forms, CJK
// punctuation) somewhere.
inline bool HasJapanese(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xF0u) == 0xE0u) {
            const unsigned code = ((c & 0x0Fu) << 12) |
                                  ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                  (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x3400 && code <= 0x9FFF) ||
                (code >= 0xFF00 && code <= 0xFFEF)) {
                return true;
            }
        }
    }
    return false;
}

// A text without Japanese script that holds a word of English, its
// placeholders ("%s", "%2d", "%.2f") aside.
inline bool IsEnglishText(const std::string& text) {
    if (HasJapanese(text)) {
        return false;
    }
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            std::size_t k = i + 1;
            while (k < text.size() && std::strchr("-+ #0123456789.l", text[k])) {
                ++k;
            }
            if (k < text.size() && std::strchr("dsfxXuc%", text[k])) {
                plain += ' ';
                i = k;
                continue;
            }
        }
        plain += text[i];
    }
    // "\n" in a text stands for a line break.
    for (std::size_t at = plain.find("\\n"); at != std::string::npos; at = plain.find("\\n")) {
        plain.replace(at, 2, " ");
    }
    return !UnlistedWords(plain).empty();
}

// "[section] key=text" for each key of a language file (UTF-8, with or
// without its byte order mark) whose text is English and not allowed.
inline std::vector<std::string> EnglishKeys(const std::string& path) {
    std::vector<std::string> found;
    std::ifstream in(path, std::ios::binary);
    std::string line, section;
    bool first = true;
    while (std::getline(in, line)) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        first = false;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || line.front() == ';') {
            continue;
        }
        const std::string key = line.substr(0, equals);
        std::string text = line.substr(equals + 1);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            text = text.substr(1, text.size() - 2);
        }
        if (IsEnglishText(text) && !IsAllowedKey(section, key)) {
            found.push_back("[" + section + "] " + key + "=" + text);
        }
    }
    return found;
}

inline std::string Listed(const std::set<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "  " + line + "\n";
    }
    return out;
}

} // namespace PlainEnglish
