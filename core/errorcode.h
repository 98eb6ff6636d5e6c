#pragma once
// Result codes of file and input operations and their translated texts
// (section ErrorCode of the program string table; the key is the code's name).

#include <string>

enum TErrorCode : unsigned {
    NO_Error = 0,
    DXF_FILE_Open = 1,
    FSZ_FILE_Open = 2,
    INVALID_Dxf = 3,
    INVALID_Ext = 4,
    INVALID_Number = 5,
    SET_FILE_Open = 6,
    BROKEN_File = 7,
    TOO_OLD_Ver = 8,
};

// The text of the code in the current language; every other value gives the
// text of DefaultErr.
std::string GetErrorText(unsigned code);
