/*
 * Copies the weather-database names out of the program string table into the caller's list, in
 * order of kind number.
 */
#include "facility/meteodbnames.h"

#include "localisation/transstring.h"

void GetMeteoDBNames(std::vector<std::string>& names) {
    const auto& t = Translation::TransString().GetVesmiraIni()->FormFacilityInformation;
    // The list holds pointers, so each name is copied just once, by push_back.
    for (const std::string* name : {&t.MeteoDB0, &t.MeteoDB1, &t.MeteoDB2, &t.MeteoDB3, &t.MeteoDB4,
                                    &t.MeteoDB5, &t.MeteoDB6, &t.MeteoDB7, &t.MeteoDB8, &t.MeteoDB9,
                                    &t.MeteoDB10, &t.MeteoDB11, &t.MeteoDB12, &t.MeteoDB13}) {
        names.push_back(*name);
    }
}
