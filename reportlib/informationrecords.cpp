/*
 * Holds four constant tables that tie element names of the host's XML records to the struct
 * members that take their values. Each function builds its table on its first call and returns the
 * same vector by const reference from then on. The tables share no state, so the functions can be
 * called in any order. A row carries two member pointers, which a caller applies to a record of
 * its own with the .* operator, so the tables themselves hold no record data.
 */
#include "reportlib/informationrecords.h"

namespace Report::Custom {

// The 45 rows keep the order in which TFacilityInformation declares its values. A new field needs
// a value member and a caption member in the struct and a row here: a member without a row is not
// reached by a walk over this table, so it stays an empty string, and the compiler does not report
// the gap.
const std::vector<TInformationElement<TFacilityInformation>>& FacilityInformationElements() {
    // Each row reads element name, value member, caption member, caption text. Both member
    // pointers have the same type, so a row with the two swapped still compiles and would put the
    // value where the caption belongs. Caption texts are not unique: 備考 labels ClientNotes,
    // SiteNotes, OMNotes and ManagementNotes, while 郵便番号 and 住所 each appear for the client, the
    // site and the O&M company. A row can therefore be identified by its name but not by its
    // caption.
    static const std::vector<TInformationElement<TFacilityInformation>> elements = {
        {"FacilityName", &TFacilityInformation::FacilityName, &TFacilityInformation::FacilityNameCaption, "物件名"},
        {"FacilityID", &TFacilityInformation::FacilityID, &TFacilityInformation::FacilityIDCaption, "物件ID"},
        {"FacilityType", &TFacilityInformation::FacilityType, &TFacilityInformation::FacilityTypeCaption, "設備タイプ"},
        {"ClientName", &TFacilityInformation::ClientName, &TFacilityInformation::ClientNameCaption, "取引先名称"},
        {"ClientFurigana", &TFacilityInformation::ClientFurigana, &TFacilityInformation::ClientFuriganaCaption, "取引先名称(ふりがな)"},
        {"ContactPersonnel", &TFacilityInformation::ContactPersonnel, &TFacilityInformation::ContactPersonnelCaption, "取引先担当"},
        {"ContactFurigana", &TFacilityInformation::ContactFurigana, &TFacilityInformation::ContactFuriganaCaption, "取引先担当(ふりがな)"},
        {"PhoneNumber1", &TFacilityInformation::PhoneNumber1, &TFacilityInformation::PhoneNumber1Caption, "電話番号1"},
        {"Phone1Type", &TFacilityInformation::Phone1Type, &TFacilityInformation::Phone1TypeCaption, "電話番号1タイプ"},
        {"PhoneNumber2", &TFacilityInformation::PhoneNumber2, &TFacilityInformation::PhoneNumber2Caption, "電話番号2"},
        {"Phone2Type", &TFacilityInformation::Phone2Type, &TFacilityInformation::Phone2TypeCaption, "電話番号2タイプ"},
        {"FaxNumber", &TFacilityInformation::FaxNumber, &TFacilityInformation::FaxNumberCaption, "FAX番号"},
        {"EMailAddress", &TFacilityInformation::EMailAddress, &TFacilityInformation::EMailAddressCaption, "メールアドレス"},
        {"ClientZipCode", &TFacilityInformation::ClientZipCode, &TFacilityInformation::ClientZipCodeCaption, "郵便番号"},
        {"ClientAddress", &TFacilityInformation::ClientAddress, &TFacilityInformation::ClientAddressCaption, "住所"},
        {"Url", &TFacilityInformation::Url, &TFacilityInformation::UrlCaption, "URL"},
        {"ClientNotes", &TFacilityInformation::ClientNotes, &TFacilityInformation::ClientNotesCaption, "備考"},
        {"SiteName", &TFacilityInformation::SiteName, &TFacilityInformation::SiteNameCaption, "サイト名"},
        {"SiteZipCode", &TFacilityInformation::SiteZipCode, &TFacilityInformation::SiteZipCodeCaption, "郵便番号"},
        {"SiteAddress", &TFacilityInformation::SiteAddress, &TFacilityInformation::SiteAddressCaption, "住所"},
        {"SellEPCo", &TFacilityInformation::SellEPCo, &TFacilityInformation::SellEPCoCaption, "(売)電力会社"},
        {"BuyEPCo", &TFacilityInformation::BuyEPCo, &TFacilityInformation::BuyEPCoCaption, "(買)電力会社"},
        {"SiteCapacity", &TFacilityInformation::SiteCapacity, &TFacilityInformation::SiteCapacityCaption, "設備容量"},
        {"GridType", &TFacilityInformation::GridType, &TFacilityInformation::GridTypeCaption, "連係区分"},
        {"InstallationType", &TFacilityInformation::InstallationType, &TFacilityInformation::InstallationTypeCaption, "設置形式"},
        {"SiteNotes", &TFacilityInformation::SiteNotes, &TFacilityInformation::SiteNotesCaption, "備考"},
        {"OMName", &TFacilityInformation::OMName, &TFacilityInformation::OMNameCaption, "O&M事業者名称"},
        {"OMFurigana", &TFacilityInformation::OMFurigana, &TFacilityInformation::OMFuriganaCaption, "O&M事業者名称(ふりがな)"},
        {"OMContact", &TFacilityInformation::OMContact, &TFacilityInformation::OMContactCaption, "O&M取引先担当"},
        {"OMContactFurigana", &TFacilityInformation::OMContactFurigana, &TFacilityInformation::OMContactFuriganaCaption, "O&M取引先担当(ふりがな)"},
        {"OMPhone", &TFacilityInformation::OMPhone, &TFacilityInformation::OMPhoneCaption, "電話番号"},
        {"OMPhoneType", &TFacilityInformation::OMPhoneType, &TFacilityInformation::OMPhoneTypeCaption, "電話番号タイプ"},
        {"OMEMail", &TFacilityInformation::OMEMail, &TFacilityInformation::OMEMailCaption, "メールアドレス"},
        {"OMZipCode", &TFacilityInformation::OMZipCode, &TFacilityInformation::OMZipCodeCaption, "郵便番号"},
        {"OMAddress", &TFacilityInformation::OMAddress, &TFacilityInformation::OMAddressCaption, "住所"},
        {"OMNotes", &TFacilityInformation::OMNotes, &TFacilityInformation::OMNotesCaption, "備考"},
        {"Status", &TFacilityInformation::Status, &TFacilityInformation::StatusCaption, "状態"},
        {"Design1Date", &TFacilityInformation::Design1Date, &TFacilityInformation::Design1DateCaption, "設計日①"},
        {"Design2Date", &TFacilityInformation::Design2Date, &TFacilityInformation::Design2DateCaption, "設計日②"},
        {"Design3Date", &TFacilityInformation::Design3Date, &TFacilityInformation::Design3DateCaption, "設計日③"},
        {"ContractDate", &TFacilityInformation::ContractDate, &TFacilityInformation::ContractDateCaption, "契約日"},
        {"GroundbreakingDate", &TFacilityInformation::GroundbreakingDate, &TFacilityInformation::GroundbreakingDateCaption, "着工日"},
        {"HandoverDate", &TFacilityInformation::HandoverDate, &TFacilityInformation::HandoverDateCaption, "引き渡し日"},
        {"InterconnectionDate", &TFacilityInformation::InterconnectionDate, &TFacilityInformation::InterconnectionDateCaption, "連系日"},
        {"ManagementNotes", &TFacilityInformation::ManagementNotes, &TFacilityInformation::ManagementNotesCaption, "備考"},
    };
    // The vector is a function-local static, so the reference stays valid until static objects are
    // destroyed at program end and callers need no copy. The language guarantees that concurrent
    // first calls build it once; as it is const, later calls only read it.
    return elements;
}

// The 29 rows are 21 texts and results, PrintTitle to Note3, followed by eight whose names end in
// Flag. Spelling and case are part of the match: ido and kdo are lower case, and TotalCostdown has
// a small d where CostDownFlag has a capital one. Evening out such a name would still compile but
// would no longer match the same element.
const std::vector<TInformationElement<TSimulationInformation>>& SimulationInformationElements() {
    // A row has no column for a type, so the flags and the yearly totals are carried as strings
    // like the rest, and a caller that needs a number or a yes/no has to convert the text itself.
    // As an example of a row, the element ido leads to the member ido, and idoCaption is paired
    // with 緯度.
    static const std::vector<TInformationElement<TSimulationInformation>> elements = {
        {"PrintTitle", &TSimulationInformation::PrintTitle, &TSimulationInformation::PrintTitleCaption, "タイトル"},
        {"ido", &TSimulationInformation::ido, &TSimulationInformation::idoCaption, "緯度"},
        {"kdo", &TSimulationInformation::kdo, &TSimulationInformation::kdoCaption, "経度"},
        {"PlaceName", &TSimulationInformation::PlaceName, &TSimulationInformation::PlaceNameCaption, "地点名"},
        {"Country", &TSimulationInformation::Country, &TSimulationInformation::CountryCaption, "地方名"},
        {"PrintAddr", &TSimulationInformation::PrintAddr, &TSimulationInformation::PrintAddrCaption, "住所"},
        {"SystemWatt", &TSimulationInformation::SystemWatt, &TSimulationInformation::SystemWattCaption, "設備容量"},
        {"SeriPara", &TSimulationInformation::SeriPara, &TSimulationInformation::SeriParaCaption, "回路構成"},
        {"Manufacture", &TSimulationInformation::Manufacture, &TSimulationInformation::ManufactureCaption, "太陽電池メーカー"},
        {"Model", &TSimulationInformation::Model, &TSimulationInformation::ModelCaption, "太陽電池型式"},
        {"FreeTitle", &TSimulationInformation::FreeTitle, &TSimulationInformation::FreeTitleCaption, "自由入力タイトル"},
        {"FreeText", &TSimulationInformation::FreeText, &TSimulationInformation::FreeTextCaption, "自由入力テキスト"},
        {"TotalPower", &TSimulationInformation::TotalPower, &TSimulationInformation::TotalPowerCaption, "年間発電量"},
        {"TotalLoad", &TSimulationInformation::TotalLoad, &TSimulationInformation::TotalLoadCaption, "年間負荷電力量"},
        {"TotalCostdown", &TSimulationInformation::TotalCostdown, &TSimulationInformation::TotalCostdownCaption, "年間電気使用料金削減額"},
        {"CostReturn", &TSimulationInformation::CostReturn, &TSimulationInformation::CostReturnCaption, "コスト回収"},
        {"TotalOil", &TSimulationInformation::TotalOil, &TSimulationInformation::TotalOilCaption, "年間原油換算削減量"},
        {"TotalCo2", &TSimulationInformation::TotalCo2, &TSimulationInformation::TotalCo2Caption, "年間二酸化炭素削減量"},
        {"Note1", &TSimulationInformation::Note1, &TSimulationInformation::Note1Caption, "注釈1"},
        {"Note2", &TSimulationInformation::Note2, &TSimulationInformation::Note2Caption, "注釈2"},
        {"Note3", &TSimulationInformation::Note3, &TSimulationInformation::Note3Caption, "注釈3"},
        {"SystemWattFlag", &TSimulationInformation::SystemWattFlag, &TSimulationInformation::SystemWattFlagCaption, ""},
        {"SeriParaFlag", &TSimulationInformation::SeriParaFlag, &TSimulationInformation::SeriParaFlagCaption, ""},
        {"ManufactureFlag", &TSimulationInformation::ManufactureFlag, &TSimulationInformation::ManufactureFlagCaption, ""},
        {"ModelFlag", &TSimulationInformation::ModelFlag, &TSimulationInformation::ModelFlagCaption, ""},
        {"TotalLoadFlag", &TSimulationInformation::TotalLoadFlag, &TSimulationInformation::TotalLoadFlagCaption, ""},
        {"CostDownFlag", &TSimulationInformation::CostDownFlag, &TSimulationInformation::CostDownFlagCaption, ""},
        {"CostReturnFlag", &TSimulationInformation::CostReturnFlag, &TSimulationInformation::CostReturnFlagCaption, ""},
        {"NoteFlag", &TSimulationInformation::NoteFlag, &TSimulationInformation::NoteFlagCaption, ""},
    };
    // Nothing adds or removes rows after the first call, so pointers and iterators to rows stay
    // valid between calls.
    return elements;
}

// The row viewtime is captioned 日時, date and time, and the four rows after it carry month, day,
// hour and minute as elements of their own. Nothing here derives one from the other, so a record
// in which they disagree is carried on as it stands.
const std::vector<TInformationElement<TViewPointInformation>>& ViewPointInformationElements() {
    // These element names are entirely lower case, unlike those of the facility table, and an
    // exact match depends on that.
    static const std::vector<TInformationElement<TViewPointInformation>> elements = {
        {"viewsiten", &TViewPointInformation::viewsiten, &TViewPointInformation::viewsitenCaption, "視点情報"},
        {"viewx", &TViewPointInformation::viewx, &TViewPointInformation::viewxCaption, "視点φ"},
        {"viewy", &TViewPointInformation::viewy, &TViewPointInformation::viewyCaption, "視点θ"},
        {"viewtime", &TViewPointInformation::viewtime, &TViewPointInformation::viewtimeCaption, "日時"},
        {"viewtimemon", &TViewPointInformation::viewtimemon, &TViewPointInformation::viewtimemonCaption, "月"},
        {"viewtimeday", &TViewPointInformation::viewtimeday, &TViewPointInformation::viewtimedayCaption, "日"},
        {"viewtimehour", &TViewPointInformation::viewtimehour, &TViewPointInformation::viewtimehourCaption, "時"},
        {"viewtimemin", &TViewPointInformation::viewtimemin, &TViewPointInformation::viewtimeminCaption, "分"},
    };
    return elements;
}

// This record has a single field but still gets a table, so code written once over
// TInformationElement handles it with the same loop as the larger records.
const std::vector<TInformationElement<TTrackImageInformation>>& TrackImageInformationElements() {
    // The outer braces are the vector's list and the inner ones its only row; a further element
    // would be another inner pair.
    static const std::vector<TInformationElement<TTrackImageInformation>> elements = {
        {"trackimagesetting", &TTrackImageInformation::trackimagesetting, &TTrackImageInformation::trackimagesettingCaption, "軌跡設定"},
    };
    return elements;
}

} // namespace Report::Custom
