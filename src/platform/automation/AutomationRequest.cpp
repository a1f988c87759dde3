/*
 * Reads a command's fields with checks on presence, type and range. The Require methods fetch the
 * value through Field and report any problem through Fail, whose exception leaves the handler at
 * once. The Optional methods use their fallback only when the field is absent, so a field that is
 * present but wrong, null included, is still an error.
 */
#include "platform/automation/AutomationRequest.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationHost.h"
#include "platform/core/Log.h"

#include <cmath>
#include <limits>

namespace swirl
{

Scene& AutomationRequest::GetScene() const
{
    return host.GetScene();
}

// Never returns, which is why callers can use a value right after their check without an else
// branch.
void AutomationRequest::Fail(std::string_view message) const
{
    throw AutomationError(Str(op, ": ", message));
}

// The reference points into the command, so it is valid only as long as the command is.
const nlohmann::json& AutomationRequest::Field(std::string_view field) const
{
    auto it = command.find(field);
    if (it == command.end())
        Fail(Str("missing field \"", field, "\""));
    return *it;
}

long long AutomationRequest::RequireInt(std::string_view field, long long min, long long max) const
{
    const nlohmann::json& value = Field(field);
    bool inRange = false;
    long long result = 0;
    // Unsigned values must be tested first, because the library also counts them as integers. A
    // value such as 9223372036854775808 doesn't fit a long long and would turn negative if simply
    // converted.
    if (value.is_number_unsigned())
    {
        auto u = value.get<unsigned long long>();
        inRange = u <= static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        result = inRange ? static_cast<long long>(u) : 0;
    }
    else if (value.is_number_integer())
    {
        result = value.get<long long>();
        inRange = true;
    }
    else
    {
        // A number written with a fraction, even 5.0, is stored as floating point and ends up
        // here.
        Fail(Str("\"", field, "\" must be an integer, not ",
                 value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    }
    if (!inRange || result < min || result > max)
        Fail(Str("\"", field, "\" must be an integer from ", min, " to ", max, ", not ",
                 value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    return result;
}

// The fallback is returned as it is, without a range check, so it may lie outside the limits to
// mark "not given".
long long AutomationRequest::OptionalInt(std::string_view field, long long min, long long max,
                                         long long fallback) const
{
    return Has(field) ? RequireInt(field, min, max) : fallback;
}

double AutomationRequest::RequireNumber(std::string_view field, double min, double max) const
{
    const nlohmann::json& value = Field(field);
    if (!value.is_number())
        Fail(Str("\"", field, "\" must be a number, not ",
                 value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    double result = value.get<double>();
    // NaN compares false with both limits and would slip through without the finite test. Integers
    // are accepted too, as doubles.
    if (!std::isfinite(result) || result < min || result > max)
        Fail(Str("\"", field, "\" must be a number from ", min, " to ", max, ", not ", value.dump()));
    return result;
}

double AutomationRequest::OptionalNumber(std::string_view field, double min, double max,
                                         double fallback) const
{
    return Has(field) ? RequireNumber(field, min, max) : fallback;
}

std::string AutomationRequest::RequireString(std::string_view field) const
{
    const nlohmann::json& value = Field(field);
    if (!value.is_string())
        Fail(Str("\"", field, "\" must be a string, not ",
                 value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    return value.get<std::string>();
}

std::string AutomationRequest::OptionalString(std::string_view field, std::string fallback) const
{
    return Has(field) ? RequireString(field) : fallback;
}

bool AutomationRequest::OptionalBool(std::string_view field, bool fallback) const
{
    if (!Has(field))
        return fallback;
    const nlohmann::json& value = Field(field);
    // Only a real JSON boolean passes; 1 or "true" is refused.
    if (!value.is_boolean())
        Fail(Str("\"", field, "\" must be true or false"));
    return value.get<bool>();
}

std::string AutomationRequest::RequireChoice(std::string_view field,
                                             std::initializer_list<std::string_view> choices) const
{
    std::string value = RequireString(field);
    std::string list;
    for (std::string_view c : choices)
    {
        // The match is exact, including case. The list of words grows as they are ruled out, so it
        // is complete when the error below needs it.
        if (c == value)
            return value;
        list += list.empty() ? "" : ", ";
        list += Str("\"", c, "\"");
    }
    Fail(Str("\"", field, "\" must be one of ", list, ", not \"", value, "\""));
}

} // namespace swirl
