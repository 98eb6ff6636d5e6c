#pragma once
// Why a weather file was refused as a whole: what the run tells the user,
// naming the file with the platform's separator. The site and weather
// settings keep the last one; the text and the exception are defined by the
// weather library (weather/weatherfileerror.cpp).

#include <cstdint>
#include <stdexcept>
#include <string>

struct TWeatherFileError {
    enum class TKind { None, CannotOpen, NoData, LineCount, BadField, ShortLine };
    TKind kind = TKind::None;
    std::string path;  // as given (a stored path may use backslashes)
    int32_t line = 0;  // 1-based line of the file
    int32_t field = 0; // 1-based field of the line (BadField)
    int32_t count = 0; // data lines of the file (LineCount), fields of the line (ShortLine)
    int32_t reason = 0; // the errno why the file could not be opened (CannotOpen), 0 unknown
};

// The message of the program string table, the path in native form.
std::string WeatherFileErrorText(const TWeatherFileError& error);

// Thrown by readers that end the run; what() is the same message.
class EWeatherFileError : public std::runtime_error {
public:
    explicit EWeatherFileError(const TWeatherFileError& error);
    const TWeatherFileError& Error() const { return error_; }

private:
    TWeatherFileError error_;
};
