#pragma once
// The inverter table: the user's inverters.inv (comma-separated, a title line
// and 43 columns a line; read from the user data folder, or the program
// folder's without one; written to the user data folder) and the read-only
// inverters.invp of an outside publisher (tagged sections of inverter
// records, in the program folder).

#include "equipment/inverter.h"
#include "equipment/moduledatabase.h"

#include <string>
#include <vector>

class Tinv_DataBase {
public:
    static constexpr int kColumnCount = 43;
    static constexpr const char* kFileName = "inverters.inv";
    static constexpr const char* kPhotonFileName = "inverters.invp";

    std::vector<std::string> ColumnTitles;
    std::vector<Tinv> Inverters; // records with Active clear are deleted
    // Lines of the last file read that did not pass Tinv::Validate (empty
    // lines aside): they are not among the records.
    int DroppedLines = 0;
    // The user's table when the last Load dropped lines of it: Save keeps it
    // beside itself before it writes it anew. Empty otherwise (the program
    // folder's table is never written over).
    std::string DamagedFile;
    // The records of the user's table as the last Load read them (RecordsText):
    // Save leaves the table as it stands while they are unchanged.
    std::string LoadedRecords;

    // The titles in the current language, then the records of the user's table
    // that pass Tinv::Validate; an unreadable table gives none. Says nothing:
    // the economy reads the table at every extraction.
    void Load(const TEquipmentFolders& folders = DefaultEquipmentFolders());
    // As Load, from the file; false when it cannot be read.
    bool LoadFile(const std::string& path);
    // The active records to the user's table; a failed save shows CantSave and
    // keeps the previous file: false. A damaged table (DamagedFile) is kept as
    // <name>.damaged first, once, and a message says where.
    bool Save(const TEquipmentFolders& folders = DefaultEquipmentFolders());
    // As Save, to the file, without a message.
    bool SaveFile(const std::string& path) const;
    // The active records as the table's lines write them.
    std::string RecordsText() const;
    // Appends the records of the program folder's inverters.invp. A damaged
    // table shows FailureRead and appends nothing: false. Without the file
    // nothing changes.
    bool LoadPhoton(const TEquipmentFolders& folders = DefaultEquipmentFolders());
    // The records of an .invp file from its start; false for a damaged file
    // (records left as they were).
    static bool ReadPhoton(HBINFILE file, std::vector<Tinv>& records);
    // Appends the records of other whose maker and model the table lacks.
    void AppendMissing(const Tinv_DataBase& other);

    // The first active record of the maker and model is copied over record.
    bool Find(Tinv& record) const;

    // Between the columns of the file and those of the editor's grid; 0 for a
    // column outside 1..42.
    static int GetGridColumn(int fileColumn);
    static int GetFieldColumn(int gridColumn);
    // The number field of a file column; null for the maker, model, frequency
    // and input-type columns and outside the columns.
    static double* NumberField(Tinv& record, int fileColumn);

    // One line of the file (without its line feed) into a new record, and back.
    static Tinv ParseLine(const std::string& line);
    static std::string FormatLine(const Tinv& record);
    // The titles of the 43 columns in the current language.
    static std::vector<std::string> Titles();
};
