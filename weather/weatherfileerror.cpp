/*
 * Turns a weather file error into one translated message and wraps it in an exception that also
 * keeps the error's fields.
 */
#include "model/weatherfileerror.h"

#include "core/damagedfile.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/files.h"

std::string WeatherFileErrorText(const TWeatherFileError& error) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Meteo;
    const std::string path = Platform::Files::NativePath(error.path);
    using TKind = TWeatherFileError::TKind;
    switch (error.kind) {
    case TKind::CannotOpen:
        // A reason of 0 means no cause is known, so the shorter text is used.
        if (error.reason != 0) {
            return Localisation::FormatText(texts.FileCantOpenReason, path,
                                            ReadFailureReason(error.reason));
        }
        return Localisation::FormatText(texts.FileCantOpen, path);
    case TKind::NoData:
        return Localisation::FormatText(texts.FileNoData, path);
    case TKind::LineCount:
        return Localisation::FormatText(texts.FileLineCount, path, error.count);
    case TKind::BadField:
        return Localisation::FormatText(texts.FileBadField, path, error.line, error.field);
    case TKind::ShortLine:
        return Localisation::FormatText(texts.FileShortLine, path, error.line, error.count);
    case TKind::None:
        break;
    }
    // Reached for None: with no message to give, the bare path is returned.
    return path;
}

// The text is formatted once, on construction, so what() keeps the language of that moment.
EWeatherFileError::EWeatherFileError(const TWeatherFileError& error)
    : std::runtime_error(WeatherFileErrorText(error)), error_(error) {}
