/*
 * Declares plain string structs for four kinds of host record, and the row type whose tables
 * describe their fields. The tables drive both filling and labelling: for a row e and a record r,
 * r.*e.Value is the text and r.*e.Caption the label that belongs to e.CaptionText. The structs set
 * nothing themselves, so a newly made record has empty values and empty captions until code that
 * walks the matching table fills it. A value and its caption are tied by their row, not by their
 * position in the struct.
 */
#pragma once
// The records the library reads the host's XML information into: one value
// per element, named after it, then one fixed caption per value. Values stay
// text exactly as the host wrote them.

#include <string>
#include <vector>

namespace Report::Custom {

// 45 values, then 45 captions: the facility record (root TFacilityInformation).
struct TFacilityInformation {
    // Dates and the capacity are strings too, so comparing two of them compares characters, not
    // days or amounts.
    std::string FacilityName;
    std::string FacilityID;
    std::string FacilityType;
    std::string ClientName;
    std::string ClientFurigana;
    std::string ContactPersonnel;
    std::string ContactFurigana;
    std::string PhoneNumber1;
    std::string Phone1Type;
    std::string PhoneNumber2;
    std::string Phone2Type;
    std::string FaxNumber;
    std::string EMailAddress;
    std::string ClientZipCode;
    std::string ClientAddress;
    std::string Url;
    std::string ClientNotes;
    std::string SiteName;
    std::string SiteZipCode;
    std::string SiteAddress;
    // Captioned (売)電力会社, the power company on the selling side; BuyEPCo is its counterpart for
    // buying, (買)電力会社.
    std::string SellEPCo;
    std::string BuyEPCo;
    std::string SiteCapacity;
    std::string GridType;
    std::string InstallationType;
    std::string SiteNotes;
    std::string OMName;
    std::string OMFurigana;
    std::string OMContact;
    std::string OMContactFurigana;
    std::string OMPhone;
    std::string OMPhoneType;
    std::string OMEMail;
    std::string OMZipCode;
    std::string OMAddress;
    std::string OMNotes;
    std::string Status;
    std::string Design1Date;
    std::string Design2Date;
    std::string Design3Date;
    std::string ContractDate;
    std::string GroundbreakingDate;
    std::string HandoverDate;
    std::string InterconnectionDate;
    std::string ManagementNotes;
    // A caption member is named after its value with Caption added. The tables reach both by
    // member name, so renaming one means changing its row as well.
    std::string FacilityNameCaption;
    std::string FacilityIDCaption;
    std::string FacilityTypeCaption;
    std::string ClientNameCaption;
    std::string ClientFuriganaCaption;
    std::string ContactPersonnelCaption;
    std::string ContactFuriganaCaption;
    std::string PhoneNumber1Caption;
    std::string Phone1TypeCaption;
    std::string PhoneNumber2Caption;
    std::string Phone2TypeCaption;
    std::string FaxNumberCaption;
    std::string EMailAddressCaption;
    std::string ClientZipCodeCaption;
    std::string ClientAddressCaption;
    std::string UrlCaption;
    std::string ClientNotesCaption;
    std::string SiteNameCaption;
    std::string SiteZipCodeCaption;
    std::string SiteAddressCaption;
    std::string SellEPCoCaption;
    std::string BuyEPCoCaption;
    std::string SiteCapacityCaption;
    std::string GridTypeCaption;
    std::string InstallationTypeCaption;
    std::string SiteNotesCaption;
    std::string OMNameCaption;
    std::string OMFuriganaCaption;
    std::string OMContactCaption;
    std::string OMContactFuriganaCaption;
    std::string OMPhoneCaption;
    std::string OMPhoneTypeCaption;
    std::string OMEMailCaption;
    std::string OMZipCodeCaption;
    std::string OMAddressCaption;
    std::string OMNotesCaption;
    std::string StatusCaption;
    std::string Design1DateCaption;
    std::string Design2DateCaption;
    std::string Design3DateCaption;
    std::string ContractDateCaption;
    std::string GroundbreakingDateCaption;
    std::string HandoverDateCaption;
    std::string InterconnectionDateCaption;
    std::string ManagementNotesCaption;
};

// 29 values, then 29 captions: the simulation summary (root TotalPrint).
struct TSimulationInformation {
    std::string PrintTitle;
    // Latitude by its caption, 緯度; kdo is the longitude, 経度. Both are text, not numbers.
    std::string ido;
    std::string kdo;
    std::string PlaceName;
    // Captioned 地方名, the name of a region, in spite of the member's name.
    std::string Country;
    std::string PrintAddr;
    std::string SystemWatt;
    // Captioned 回路構成, the circuit configuration.
    std::string SeriPara;
    std::string Manufacture;
    std::string Model;
    std::string FreeTitle;
    std::string FreeText;
    std::string TotalPower;
    std::string TotalLoad;
    std::string TotalCostdown;
    std::string CostReturn;
    std::string TotalOil;
    std::string TotalCo2;
    std::string Note1;
    std::string Note2;
    std::string Note3;
    // The eight flags are strings like the other values, and the struct does not define which
    // texts count as set.
    std::string SystemWattFlag;
    std::string SeriParaFlag;
    std::string ManufactureFlag;
    std::string ModelFlag;
    std::string TotalLoadFlag;
    std::string CostDownFlag;
    std::string CostReturnFlag;
    std::string NoteFlag;
    std::string PrintTitleCaption;
    std::string idoCaption;
    std::string kdoCaption;
    std::string PlaceNameCaption;
    std::string CountryCaption;
    std::string PrintAddrCaption;
    std::string SystemWattCaption;
    std::string SeriParaCaption;
    std::string ManufactureCaption;
    std::string ModelCaption;
    std::string FreeTitleCaption;
    std::string FreeTextCaption;
    std::string TotalPowerCaption;
    std::string TotalLoadCaption;
    std::string TotalCostdownCaption;
    std::string CostReturnCaption;
    std::string TotalOilCaption;
    std::string TotalCo2Caption;
    std::string Note1Caption;
    std::string Note2Caption;
    std::string Note3Caption;
    std::string SystemWattFlagCaption;
    std::string SeriParaFlagCaption;
    std::string ManufactureFlagCaption;
    std::string ModelFlagCaption;
    std::string TotalLoadFlagCaption;
    std::string CostDownFlagCaption;
    std::string CostReturnFlagCaption;
    std::string NoteFlagCaption;
};

// 8 values, then 8 captions: a registered viewpoint (root CADViewInfo); ShadowTrackSetting is not
// read.
struct TViewPointInformation {
    std::string viewsiten;
    // The captions label viewx and viewy with the angle symbols φ and θ, so they are not to be
    // taken for positions on a page.
    std::string viewx;
    std::string viewy;
    // Date and time in one text; the four members after it have the parts as separate values that
    // are not kept in step with it.
    std::string viewtime;
    std::string viewtimemon;
    std::string viewtimeday;
    std::string viewtimehour;
    std::string viewtimemin;
    std::string viewsitenCaption;
    std::string viewxCaption;
    std::string viewyCaption;
    std::string viewtimeCaption;
    std::string viewtimemonCaption;
    std::string viewtimedayCaption;
    std::string viewtimehourCaption;
    std::string viewtimeminCaption;
};

// 1 values, then 1 captions: the locus setting (root TrackImageInfo).
struct TTrackImageInformation {
    std::string trackimagesetting;
    std::string trackimagesettingCaption;
};

// One element of a record's table: its name, its value and caption members and
// the caption's fixed text.
template <class TRecord> struct TInformationElement {
    // In the four tables this points to a string literal, which lives as long as the program. The
    // row does not own the text, so a row built from other storage must not outlive it.
    const char* Name;
    // A pointer to a member holds no text and needs a record to be used, as in record.*Value.
    std::string TRecord::*Value;
    std::string TRecord::*Caption;
    const char* CaptionText;
};

// The record type is part of the row type, so applying a row of one table to a record of another
// kind is a compile error.
const std::vector<TInformationElement<TFacilityInformation>>& FacilityInformationElements();
const std::vector<TInformationElement<TSimulationInformation>>& SimulationInformationElements();
const std::vector<TInformationElement<TViewPointInformation>>& ViewPointInformationElements();
const std::vector<TInformationElement<TTrackImageInformation>>& TrackImageInformationElements();

} // namespace Report::Custom
