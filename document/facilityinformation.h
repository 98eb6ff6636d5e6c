#pragma once
// The facility record of a project: who the plant is built for, where it
// stands, who operates and maintains it, the project's state and dates, and
// the states of three check boxes of the facility dialog. A plain value; the
// project document owns one and every other user works on copies.
//
// Texts are UTF-8 in memory; the facility block of the project file holds them
// in the document's code page (core/binfile). A date that is not set is "0",
// a phone kind that is not chosen is -1.

#include "core/binfile.h"

#include <cstdint>
#include <string>

namespace Report {

struct TFacilityInformation {
    std::string FacilityName;
    std::string FacilityID;
    int32_t FacilityType = 0; // 0 residential, 1 industrial
    std::string ClientName;
    std::string ClientFurigana;
    std::string ContactPersonnel;
    std::string ContactFurigana;
    std::string PhoneNumber1;
    int32_t Phone1Type = -1; // -1 none chosen, 0 fixed line, 1 mobile
    std::string PhoneNumber2;
    int32_t Phone2Type = -1;
    std::string FaxNumber;
    std::string EMailAddress;
    std::string ClientZipCode;
    std::string ClientAddress;
    std::string Url;
    std::string ClientNotes;
    std::string SiteName;
    std::string SiteZipCode;
    std::string SiteAddress;
    std::string SellEPCo;
    std::string BuyEPCo;
    std::string SiteCapacity; // kW, as text
    std::string GridType;
    std::string InstallationType;
    std::string SiteNotes;
    std::string OMName;
    std::string OMFurigana;
    std::string OMContact;
    std::string OMContactFurigana;
    std::string OMPhone;
    int32_t OMPhoneType = -1;
    std::string OMEMail;
    std::string OMZipCode;
    std::string OMAddress;
    std::string OMNotes;
    std::string Status;
    std::string Design1Date = "0";
    std::string Design2Date = "0";
    std::string Design3Date = "0";
    std::string ContractDate = "0";
    std::string GroundbreakingDate = "0";
    std::string HandoverDate = "0";
    std::string InterconnectionDate = "0";
    std::string ManagementNotes;
    bool CopyClientAddress = false;
    bool SameEPCo = false;
    bool SyncCapacity = false; // SiteCapacity follows the designed plant

    bool operator==(const TFacilityInformation&) const = default;

    // The facility block at the file's position: one section per field, then
    // the end section. Texts keep at most 1000 bytes, cut between characters.
    // False when the file refused a byte.
    bool Write(HBINFILE file) const;
    // Reads the block from the file's position up to end (the end of the
    // enclosing section), in any order: each field met is set, the later of
    // two wins, unknown tags are passed over, fields not met stay. Nothing is
    // read at or past end. False when a section header or length was damaged
    // (the fields read before it stay).
    bool Read(HBINFILE file, int32_t end);
};

} // namespace Report
