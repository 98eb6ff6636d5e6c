#include "equipment/inverterdatabase.h"

#include "core/csv.h"
#include "core/damagedfile.h"
#include "core/formatprintf.h"
#include "core/message.h"
#include "core/numutil.h"
#include "core/recordread.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <algorithm>

namespace {

constexpr int kMakerColumn = 0;
constexpr int kModelColumn = 1;
constexpr int kFrequencyColumn = 10;
constexpr int kInputTypeColumn = 42;
constexpr int32_t kPhotonHeaderTag = 0;
constexpr int32_t kPhotonRecordsTag = 2;
constexpr int32_t kSmallestRecord = 8; // an end section alone

// Whether a line holds a whole inverter as the table's writer writes it:
// every column, up to the input type that ends it. A line cut short lacks
// columns or ends inside the last one.
bool HoldsAWholeInverter(const std::string& line) {
    std::vector<std::string> fields;
    SplitDoubleQuotedCsvLine(line, fields);
    return fields.size() == static_cast<std::size_t>(Tinv_DataBase::kColumnCount) &&
           (fields.back() == "m" || fields.back() == "s");
}

} // namespace

double* Tinv_DataBase::NumberField(Tinv& v, int column) {
    switch (column) {
    case 2:
        return &v.Price;
    case 3:
        return &v.NominalDcVoltage;
    case 4:
        return &v.DcVoltageMin;
    case 5:
        return &v.DcVoltageMax;
    case 6:
        return &v.NominalAcPower;
    case 7:
        return &v.NominalAcVoltage;
    case 8:
        return &v.AcVoltageMin;
    case 9:
        return &v.AcVoltageMax;
    case 11:
        return &v.Efficiency;
    case 12:
        return &v.Width;
    case 13:
        return &v.Height;
    case 14:
        return &v.Length;
    case 33:
        return &v.StageEfficiency[9];
    case 34:
        return &v.MaxAcPower;
    case 35:
        return &v.StartVoltage;
    case 36:
        return &v.StartCurrent;
    case 37:
        return &v.StopVoltage;
    case 38:
        return &v.StopCurrent;
    case 39:
        return &v.MaxDcCurrent;
    case 40:
        return &v.MpptVoltageMin;
    case 41:
        return &v.MpptVoltageMax;
    default:
        if (column >= 15 && column <= 32) {
            const auto k = static_cast<std::size_t>((column - 15) / 2);
            return (column - 15) % 2 == 0 ? &v.StagePower[k] : &v.StageEfficiency[k];
        }
        return nullptr;
    }
}

namespace {

// A text field the reader's splitter gets back: quoted, with doubled quotes,
// when it holds a comma or a double quote.
std::string TextField(const std::string& text) {
    return TCsv::QuoteField(text);
}

void ShowError(const std::string& text) {
    Message::TErrorDialog().Show(UnescapeNewlines(text));
}

} // namespace

std::vector<std::string> Tinv_DataBase::Titles() {
    const auto& t = Translation::TransString().GetVesmiraIni()->InverterDB;
    return {t.Manufacturer,
            t.Model,
            t.Price,
            t.Nominal_DC_voltage,
            t.MPP_range_DC_min,
            t.MPP_range_DC_max,
            t.Nominal_AC_power,
            t.Nominal_AC_voltage,
            t.Voltage_range_AC_min,
            t.Voltage_range_AC_max,
            t.Frequency,
            t.max_efficiency,
            t.Width_mm,
            t.Height_mm,
            t.Length_mm,
            t.Stage_value_of_KW1,
            t.Efficiency1,
            t.Stage_value_of_KW2,
            t.Efficiency2,
            t.Stage_value_of_KW3,
            t.Efficiency3,
            t.Stage_value_of_KW4,
            t.Efficiency4,
            t.Stage_value_of_KW5,
            t.Efficiency5,
            t.Stage_value_of_KW6,
            t.Efficiency6,
            t.Stage_value_of_KW7,
            t.Efficiency7,
            t.Stage_value_of_KW8,
            t.Efficiency8,
            t.Stage_value_of_KW9,
            t.Efficiency9,
            t.Efficiency10,
            t.Maximum_AC_power,
            t.Start_DC_Voltage,
            t.Start_DC_Current,
            t.Stop_DC_Voltage,
            t.Stop_DC_Current,
            t.MaxDcCurrent,
            t.MinDcMppt,
            t.MaxDcMppt,
            t.InputType};
}

Tinv Tinv_DataBase::ParseLine(const std::string& line) {
    Tinv v(0.945, -1.0);
    std::vector<std::string> fields;
    SplitDoubleQuotedCsvLine(line, fields); // as TextField writes them
    const int count = std::min(kColumnCount, static_cast<int>(fields.size()));
    for (int column = 0; column < count; ++column) {
        const std::string& field = fields[static_cast<std::size_t>(column)];
        if (field.empty()) {
            continue; // keeps the default
        }
        switch (column) {
        case kMakerColumn:
            v.Maker = field;
            break;
        case kModelColumn:
            v.Model = field;
            break;
        case kFrequencyColumn:
            v.Frequency = field;
            break;
        case kInputTypeColumn:
            v.InputType = field[0] == 'm' ? 1 : 0;
            break;
        default:
            *NumberField(v, column) = StrToDouble(field);
            break;
        }
    }
    return v;
}

std::string Tinv_DataBase::FormatLine(const Tinv& record) {
    Tinv v = record;
    std::string line = TextField(v.Maker);
    for (int column = 1; column < kInputTypeColumn; ++column) {
        line += ',';
        if (column == kModelColumn) {
            line += TextField(v.Model);
        } else if (column == kFrequencyColumn) {
            line += TextField(v.Frequency);
        } else {
            line += FormatPrintf("%.3f", *NumberField(v, column));
        }
    }
    line += v.InputType != 0 ? ",m" : ",s";
    return line;
}

bool Tinv_DataBase::LoadFile(const std::string& path) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        return false;
    }
    std::vector<Tinv> records;
    int dropped = 0;
    bool lastTaken = false;
    // Every line the file holds, as the one reader reads it whatever its form
    // and line ends: one that is no inverter is dropped, and counted.
    const std::vector<std::string> lines = Platform::TextFile::Read(bytes).Lines;
    // The first line holds the titles.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        Tinv v = ParseLine(line);
        if (v.Validate()) {
            records.push_back(std::move(v));
            lastTaken = i + 1 == lines.size();
        } else if (!line.empty()) {
            ++dropped;
        }
    }
    // A last line without its line end that holds no whole inverter was cut
    // short: its inverter is read as far as it goes, and the line counts as
    // one not read whole. One that holds a whole inverter is whole (a table
    // saved by hand without its last line end).
    if (lastTaken && TextEndsInsideALine(bytes) && !HoldsAWholeInverter(lines.back())) {
        ++dropped;
    }
    // A first line that holds a whole inverter as the table's lines do (its
    // last field the input type) is no title line (a table written without
    // one): its inverter is not taken, and the line counts as one not read.
    if (!lines.empty() && HoldsAWholeInverter(lines.front()) &&
        ParseLine(lines.front()).Validate()) {
        ++dropped;
    }
    Inverters = std::move(records);
    DroppedLines = dropped;
    return true;
}

void Tinv_DataBase::Load(const TEquipmentFolders& folders) {
    ColumnTitles = Titles();
    Inverters.clear();
    DroppedLines = 0;
    DamagedFile.clear();
    LoadedRecords.clear();
    const std::string user = EquipmentFilePath(folders.User, kFileName);
    if (!Platform::Files::FileExists(user)) {
        LoadFile(EquipmentFilePath(folders.Program, kFileName));
        return;
    }
    // A table that stands there and could not be read is not written anew
    // without its copy, as one of which lines were dropped.
    if (!LoadFile(user) || DroppedLines > 0) {
        DamagedFile = user;
    } else {
        LoadedRecords = RecordsText();
    }
}

std::string Tinv_DataBase::RecordsText() const {
    std::string text;
    for (const Tinv& v : Inverters) {
        if (v.Active) {
            text += FormatLine(v) + '\n';
        }
    }
    return text;
}

bool Tinv_DataBase::SaveFile(const std::string& path) const {
    std::string text;
    const std::vector<std::string> titles = ColumnTitles.empty() ? Titles() : ColumnTitles;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        text += (i == 0 ? "" : ",") + titles[i];
    }
    text += '\n';
    text += RecordsText();
    const std::string bytes = Platform::Codec::FromUtf8(text);
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        return false;
    }
    if (!BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()))) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

bool Tinv_DataBase::Save(const TEquipmentFolders& folders) {
    const std::string path = EquipmentFilePath(folders.User, kFileName);
    // Nothing changed since the user's table was read: it stays as it stands
    // (its line ends, its titles in the edition they were written in, its
    // numbers as typed), which a write in this edition's form would change.
    if (DamagedFile.empty() && !LoadedRecords.empty() && RecordsText() == LoadedRecords &&
        Platform::Files::FileExists(path)) {
        return true;
    }
    if (!DamagedFile.empty() && DamagedFile == path) {
        // The lines dropped on reading are not written again: their bytes are
        // kept first, and without the copy the table stays as it is.
        if (!KeepBeforeWritingAnew(path, true)) {
            return false;
        }
    }
    DamagedFile.clear();
    if (!SaveFile(path)) {
        ShowError(Translation::TransString().GetVesmiraIni()->Message.CantSave);
        return false;
    }
    LoadedRecords = RecordsText();
    return true;
}

bool Tinv_DataBase::ReadPhoton(HBINFILE file, std::vector<Tinv>& records) {
    std::vector<Tinv> read;
    const TReadResult result =
        ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t length) {
            if (tag == kPhotonHeaderTag) {
                return length >= 4;
            }
            if (tag != kPhotonRecordsTag) {
                return true;
            }
            const int32_t count = BinReadLong(in);
            // Every record takes at least its end section.
            if (length < 4 || count < 0 || count > (length - 4) / kSmallestRecord) {
                return false;
            }
            for (int32_t i = 0; i < count; ++i) {
                Tinv v;
                if (v.Read(in) == TReadResult::BadLength) {
                    return false;
                }
                read.push_back(std::move(v));
            }
            return true;
        });
    if (result == TReadResult::BadLength) {
        return false;
    }
    records.insert(records.end(), read.begin(), read.end());
    return true;
}

bool Tinv_DataBase::LoadPhoton(const TEquipmentFolders& folders) {
    HBINFILE file = BinOpen(EquipmentFilePath(folders.Program, kPhotonFileName), "rb");
    if (!file) {
        return true;
    }
    TBinFileCloser closer(file);
    if (!ReadPhoton(file, Inverters)) {
        ShowError(Translation::TransString().GetVesmiraIni()->Message.FailureRead);
        return false;
    }
    return true;
}

void Tinv_DataBase::AppendMissing(const Tinv_DataBase& other) {
    for (const Tinv& v : other.Inverters) {
        if (std::none_of(Inverters.begin(), Inverters.end(),
                         [&](const Tinv& w) { return w.Maker == v.Maker && w.Model == v.Model; })) {
            Inverters.push_back(v);
        }
    }
}

bool Tinv_DataBase::Find(Tinv& record) const {
    for (const Tinv& v : Inverters) {
        if (v.Active && v.Maker == record.Maker && v.Model == record.Model) {
            record = v;
            return true;
        }
    }
    return false;
}

int Tinv_DataBase::GetGridColumn(int fileColumn) {
    if (fileColumn >= 1 && fileColumn <= 6) {
        return fileColumn;
    }
    if (fileColumn >= 7 && fileColumn <= 38) {
        return fileColumn + 4;
    }
    if (fileColumn >= 39 && fileColumn <= 42) {
        return fileColumn - 32;
    }
    return 0;
}

int Tinv_DataBase::GetFieldColumn(int gridColumn) {
    if (gridColumn >= 1 && gridColumn <= 6) {
        return gridColumn;
    }
    if (gridColumn >= 11 && gridColumn <= 42) {
        return gridColumn - 4;
    }
    if (gridColumn >= 7 && gridColumn <= 10) {
        return gridColumn + 32;
    }
    return 0;
}
