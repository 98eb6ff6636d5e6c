#pragma once
// A tree for scripts/glossary_check.sh checked against field/glossary.md, which
// lacks `watt`: a word of the word list's [field] section that a name holds must
// still be explained by the glossary.

class Twatt_log;
class Tkage;
