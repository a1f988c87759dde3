#pragma once

#include <stdexcept>
#include <string>

namespace swirl
{

// A command the driver can't carry out as given: a missing or malformed field, an impossible request.
// Its message is what the error answer says, so it names the command and what was wrong.
class AutomationError : public std::runtime_error
{
public:
    explicit AutomationError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace swirl
