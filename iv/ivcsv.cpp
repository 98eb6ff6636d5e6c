// One answer as CSV: seven header lines from the program strings, then the
// curve points with a positive load resistance, bytes as formatted.

#include "core/binfile.h"
#include "core/message.h"
#include "core/writereason.h"
#include "iv/iv.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <cerrno>

namespace {

void CsvError(const std::string& text) {
    Message::TErrorDialog().Show(text);
}

// The first entry's text, with "etc" when a later entry differs.
template <class TField>
std::string SysInfText(const TIvSysInf& info, TField field, const std::string& etc) {
    if (info.PanelInfos.empty()) {
        return {};
    }
    std::string text = info.PanelInfos.front().*field;
    for (std::size_t i = 1; i < info.PanelInfos.size(); ++i) {
        if (info.PanelInfos[i].*field != info.PanelInfos.front().*field) {
            return text + etc;
        }
    }
    return text;
}

} // namespace

bool TIV::SaveCsv(const std::string& path, int answer) const {
    if (answer < 0 || static_cast<std::size_t>(answer) >= Answers.size()) {
        return false;
    }
    const Dovuvaz_VesmiraIni& ini = *Translation::TransString().GetVesmiraIni();
    const TivAns& ans = Answers[static_cast<std::size_t>(answer)];
    if (ans.Curve.empty()) {
        CsvError(ini.IV.IV_CSV8);
        return false;
    }
    using Localisation::FormatText;
    const std::string eol = "\r\n";
    const std::string maker = SysInfText(SysInf, &TIvSysInf::TPanelInfo::Maker, ini.Report.Etc);
    const std::string model = SysInfText(SysInf, &TIvSysInf::TPanelInfo::Model, ini.Report.Etc);
    // Maker and model are of any length: the lines are formatted into texts
    // of their own size.
    std::string text = FormatText(ini.IV.IV_CSV0, maker, model, StringCount, SeriesCount, eol);
    text += FormatText(ini.IV.IV_CSV1, ans.Pmax, eol);
    text += FormatText(ini.IV.IV_CSV2, ans.Voc, eol);
    text += FormatText(ini.IV.IV_CSV3, ans.Isc, eol);
    text += FormatText(ini.IV.IV_CSV4, ans.Vpm, eol);
    text += FormatText(ini.IV.IV_CSV5, ans.Ipm, eol);
    text += FormatText(ini.IV.IV_CSV6, eol);
    for (const TivDataSeries& p : ans.Curve) {
        const double r = p.LoadResistance;
        if (!(r > 0.0)) {
            continue;
        }
        const double v = p.Voltage;
        text += FormatText("%f,%f,%f,%f\r\n", r, v, v / r, v * v / r);
    }
    // Written beside the file and put in its place whole, as every writer
    // does (a link written through, a read-only file refused), so that a
    // failure keeps the file that was there.
    errno = 0;
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        Message::ShowFileNotWritten(path, errno);
        return false;
    }
    // In the ANSI code page, as every text file of the program.
    errno = 0;
    if (BinPrintf(file, "%s", text.c_str()) <= 0 || BinFailed(file)) {
        const int error = errno;
        BinDiscard(file);
        Message::ShowFileNotWritten(path, error);
        return false;
    }
    errno = 0;
    if (!BinCommit(file)) {
        Message::ShowFileNotWritten(path, errno);
        return false;
    }
    return true;
}
