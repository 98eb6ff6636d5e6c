#pragma once
// The rules of the reference-time dialog: how clock times relate to the sun.
// Every input changes a working copy of the program's time configuration; OK
// copies it back. The dialog mirrors the texts, selections and enabled states
// kept here.

#include "core/timeconfig.h"

#include <string>
#include <vector>

class TReferenceTimeEdit {
public:
    explicit TReferenceTimeEdit(const TTimeConfig& config);

    TTimeConfig working;

    // ---- State the dialog shows ----
    std::vector<std::string> monthItems; // "1月".."12月" in Japanese, else "Jan".."Dec"
    int modeIndex = 0;
    bool byLongitude = true;
    int longitudeSide = 0; // 0 E.L., 1 W.L.
    std::string longitudeDegrees;
    std::string longitudeMinutes;
    int utcSign = 0; // 0 "+", 1 "-"
    std::string utcHours;
    std::string utcMinutes;
    bool summerChecked = false;
    int startMonth = 0; // list items, 0 = January
    std::string startDay;
    int endMonth = 0;
    std::string endDay;
    std::string difference;

    bool choiceEnabled = false; // both radio buttons and the summer-time box
    bool summerGroupEnabled = false;
    bool longitudeEnabled = false;
    bool utcEnabled = false;
    bool periodEnabled = false; // months, days and the difference

    // ---- The user's actions ----
    void UpdateControls();
    void SelectMode(int mode);
    void SetByLongitude(bool byLongitude);
    void SetSummerTime(bool checked);
    void LongitudeExit();
    void UtcExit();
    void StartSummerExit();
    void EndSummerExit();
    void TimeDifferenceExit();

    // Copies the working configuration into the target (the extra setting
    // excepted).
    void OK(TTimeConfig& target) const;

private:
    void ShowLongitude();
    void ShowUtc();
    void SummerExit(bool start);
};
