#pragma once

#include "platform/automation/AutomationRequest.h"
#include "platform/automation/ScriptedInput.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class AutomationHost;

// Drives the game from a script of JSON lines, one command per line, and answers each command with one
// JSON line: {"ok":true,...} or {"ok":false,"error":"..."}, echoing the command's "id" when it has one.
// A malformed line or an unknown command gets an error answer and the script goes on.
//
// Commands are looked up in a table, so each part of the program adds its own without touching the
// dispatcher:
//     driver.Register("stats", {"detail"}, [](AutomationRequest& r) { r.Answer()["fps"] = ...; });
// The field list names every field the command accepts besides "op" and "id"; any other field is an error,
// so a misspelt optional field never goes unnoticed.
class AutomationDriver
{
public:
    using Handler = std::function<void(AutomationRequest& request)>;
    using StateSource = std::function<nlohmann::json()>;

    /// Longest a single command may run the game, in frames (an hour of game time at 60 frames a second).
    static constexpr long long DEFAULT_FRAME_LIMIT = 216000;
    /// Longest line read; anything longer is answered with an error without being parsed.
    static constexpr std::size_t MAX_LINE_LENGTH = 1 << 20;

    explicit AutomationDriver(AutomationHost& host) : host(host) {}

    /// Adds a command; registering an op twice is a programming error (std::logic_error).
    void Register(std::string op, std::vector<std::string> fields, Handler handler);
    bool Has(std::string_view op) const { return commands.find(op) != commands.end(); }
    /// Every registered op, sorted.
    std::vector<std::string> Ops() const;

    /// Adds a named piece of state (saved preferences, ...) that "hash" covers besides the scene.
    void AddStateSource(std::string name, StateSource source);
    /// Every state source's current value, by name.
    nlohmann::json CollectState() const;

    /// Answers one line; nothing for a blank line.
    std::optional<std::string> ExecuteLine(std::string_view line);
    /// Answers one parsed command (an object with "op").
    nlohmann::ordered_json ExecuteCommand(const nlohmann::json& command);
    /// Reads and answers lines until the input ends or the host wants to quit; each answer is flushed at
    /// once.
    void Run(std::istream& in, std::ostream& out);

    AutomationHost& Host() const { return host; }
    /// Where the pointer commands queue their events; the host polls it with its other input sources.
    ScriptedInput& Pointer() { return pointer; }
    long long FrameLimit() const { return frameLimit; }
    void SetFrameLimit(long long frames) { frameLimit = frames < 1 ? 1 : frames; }

    /// Turns an answer into its line.
    static std::string Serialize(const nlohmann::ordered_json& answer);

private:
    struct Command
    {
        std::vector<std::string> fields;
        Handler handler;
    };
    static nlohmann::ordered_json ErrorAnswer(const std::string& message, const nlohmann::json* id);

    AutomationHost& host;
    std::map<std::string, Command, std::less<>> commands;
    std::vector<std::pair<std::string, StateSource>> stateSources;
    ScriptedInput pointer;
    long long frameLimit = DEFAULT_FRAME_LIMIT;
};

} // namespace swirl
