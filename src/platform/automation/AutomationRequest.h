#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace swirl
{

class AutomationHost;
class Scene;

// One command being handled: the parsed command, the answer being filled and checked accessors for the
// command's fields. The accessors throw AutomationError naming the command and the field, which the driver
// turns into the error answer, so a handler only states what it needs:
//     int frames = request.RequireInt("frames", 0, 1000);
//     request.Answer()["frame"] = ...;
class AutomationRequest
{
public:
    AutomationRequest(AutomationHost& host, std::string op, const nlohmann::json& command,
                      nlohmann::json& answer)
        : host(host), op(std::move(op)), command(command), answer(answer)
    {
    }

    AutomationHost& Host() const { return host; }
    /// The current scene (same as Host().GetScene()).
    Scene& GetScene() const;
    const std::string& Op() const { return op; }
    const nlohmann::json& Command() const { return command; }
    /// The answer's fields ("ok" and "id" are added by the driver).
    nlohmann::json& Answer() const { return answer; }

    bool Has(std::string_view field) const { return command.contains(field); }
    /// An integer field within [min, max].
    long long RequireInt(std::string_view field, long long min, long long max) const;
    long long OptionalInt(std::string_view field, long long min, long long max, long long fallback) const;
    /// A finite number within [min, max].
    double RequireNumber(std::string_view field, double min, double max) const;
    double OptionalNumber(std::string_view field, double min, double max, double fallback) const;
    std::string RequireString(std::string_view field) const;
    std::string OptionalString(std::string_view field, std::string fallback) const;
    /// A field that must be true or false; `fallback` when it is absent.
    bool OptionalBool(std::string_view field, bool fallback) const;
    /// A string field that must be one of the given words.
    std::string RequireChoice(std::string_view field, std::initializer_list<std::string_view> choices) const;

    /// Ends the command with an error answer "<op>: <message>".
    [[noreturn]] void Fail(std::string_view message) const;

private:
    const nlohmann::json& Field(std::string_view field) const;

    AutomationHost& host;
    std::string op;
    const nlohmann::json& command;
    nlohmann::json& answer;
};

} // namespace swirl
