#pragma once
// A tree for scripts/glossary_check.sh that must fail: its file stem (hanabi),
// a class (sakura) and a function (kumo) hold words the glossary lacks. The
// words of comments and texts (yama) are no names and stay unreported, and so
// are words the glossary has (kage) and plain English words (site).

class TSakuraFrame {
public:
    void DrawKumo(int yama_count);
    const char* Title() const { return "kawa"; }
};

class Tkage_copy;
void SetSite(Tkage_copy* site);
