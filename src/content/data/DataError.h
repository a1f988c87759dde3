#pragma once

#include <stdexcept>
#include <string>

namespace swirl
{

// A fault in a design-time data file: a configuration fault that stops start-up. The message names the
// file, the field and the offending value so the content can be fixed without a debugger.
class DataError : public std::runtime_error
{
public:
    DataError(std::string file, std::string field, std::string value, const std::string& problem)
        : std::runtime_error(Compose(file, field, value, problem)), fileName(std::move(file)),
          fieldName(std::move(field)), valueText(std::move(value))
    {
    }

    /// The data file (as resolved on disk, or the resource path when there is no file).
    const std::string& File() const { return fileName; }
    /// The field at fault ("availableBotColors[2]"), empty when the file as a whole is at fault.
    const std::string& Field() const { return fieldName; }
    /// The offending value as written in the file (JSON text), empty when there is none.
    const std::string& Value() const { return valueText; }

private:
    static std::string Compose(const std::string& file, const std::string& field, const std::string& value,
                               const std::string& problem)
    {
        std::string text = "bad data in " + file;
        if (!field.empty())
            text += ", field '" + field + "'";
        if (!value.empty())
            text += ", value " + value;
        return text + ": " + problem;
    }

    std::string fileName;
    std::string fieldName;
    std::string valueText;
};

} // namespace swirl
