#pragma once
// Brings the strings of the I-V system tree in line with the document before a
// calculation: each string's wired module count and a working copy of its
// array's module record, and on inverters that boost their strings
// (PcsMpptBooster) the lower strings' copies raised to the highest string
// voltage and fitted again. The document's arrays are not changed.

class TIV;
class Tkage;

// Holds what a calculation has already told the user, so that a message
// shows once per calculation however often the preparation runs.
struct TPrepareNotices {
    bool RefitFailureShown = false;
};

// Without notices a failed refit shows its message once per call.
void PrepareIvSystem(TIV& iv, const Tkage& document, TPrepareNotices* notices = nullptr);
