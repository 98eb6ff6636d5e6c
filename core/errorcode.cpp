/*
 * Turns a result code into its message by picking the matching field of the string table, which is
 * fetched anew on each call.
 */
#include "core/errorcode.h"

#include "localisation/transstring.h"

// A code added to TErrorCode also needs a case here; until then it falls to default, as 9 does
// now.
std::string GetErrorText(unsigned code) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->ErrorCode;
    switch (code) {
    case NO_Error:
        return texts.NO_Error;
    case DXF_FILE_Open:
        return texts.DXF_FILE_Open;
    case FSZ_FILE_Open:
        return texts.FSZ_FILE_Open;
    case INVALID_Dxf:
        return texts.INVALID_Dxf;
    case INVALID_Ext:
        return texts.INVALID_Ext;
    case INVALID_Number:
        return texts.INVALID_Number;
    case SET_FILE_Open:
        return texts.SET_FILE_Open;
    case BROKEN_File:
        return texts.BROKEN_File;
    case TOO_OLD_Ver:
        return texts.TOO_OLD_Ver;
    default:
        return texts.DefaultErr;
    }
}
