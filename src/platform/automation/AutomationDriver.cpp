/*
 * Turns lines of JSON into command calls and their results into lines of JSON. Run reads a bounded
 * line and hands it to ExecuteLine, which trims and parses it; ExecuteCommand then checks the
 * fields, calls the registered handler and builds the answer. Bad input and exceptions from
 * handlers become error answers, so one failed command doesn't end the script. Commands have to be
 * registered before a line that uses them arrives.
 */
#include "platform/automation/AutomationDriver.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationHost.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace swirl
{

void AutomationDriver::Register(std::string op, std::vector<std::string> fields, Handler handler)
{
    if (op.empty() || !handler)
        throw std::logic_error("an automation command needs a name and a handler");
    // The map's emplace would silently keep the old entry, so a duplicate has to be caught first.
    if (Has(op))
        throw std::logic_error(Str("automation command '", op, "' is registered twice"));
    commands.emplace(std::move(op), Command{std::move(fields), std::move(handler)});
}

std::vector<std::string> AutomationDriver::Ops() const
{
    std::vector<std::string> ops;
    for (const auto& [name, command] : commands)
        ops.push_back(name);
    return ops;
}

void AutomationDriver::AddStateSource(std::string name, StateSource source)
{
    stateSources.emplace_back(std::move(name), std::move(source));
}

nlohmann::json AutomationDriver::CollectState() const
{
    nlohmann::json state = nlohmann::json::object();
    // Sources are called afresh each time, and an exception from one reaches the caller. If two
    // share a name, the one added later wins.
    for (const auto& [name, source] : stateSources)
        state[name] = source();
    return state;
}

// A null id means that none was given or that the command couldn't be read far enough to find one.
nlohmann::ordered_json AutomationDriver::ErrorAnswer(const std::string& message, const nlohmann::json* id)
{
    nlohmann::ordered_json answer;
    answer["ok"] = false;
    if (id)
        answer["id"] = *id;
    answer["error"] = message;
    return answer;
}

// An indent of -1 keeps the answer on one line, and line breaks inside strings are escaped, so one
// answer is exactly one line.
std::string AutomationDriver::Serialize(const nlohmann::ordered_json& answer)
{
    // Texts that came from the game are not guaranteed to be valid UTF-8; the line always is.
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json AutomationDriver::ExecuteCommand(const nlohmann::json& command)
{
    // The kind only: echoing an arbitrary value back could make a line as long as the input.
    if (!command.is_object())
        return ErrorAnswer(Str("a command must be a JSON object, not ", command.is_null() ? "null"
                                                                        : command.is_array()
                                                                            ? "an array"
                                                                            : Str("a ", command.type_name())),
                           nullptr);
    // Looked up before anything else is checked, so the errors below can echo it. It points into
    // the command, which outlives this call.
    const nlohmann::json* id = nullptr;
    if (auto it = command.find("id"); it != command.end())
        id = &*it;
    auto opField = command.find("op");
    if (opField == command.end())
        return ErrorAnswer("missing field \"op\"", id);
    if (!opField->is_string())
        return ErrorAnswer("\"op\" must be a string", id);
    const std::string& op = opField->get_ref<const std::string&>();
    auto found = commands.find(op);
    if (found == commands.end())
    {
        std::string known;
        for (const auto& [name, c] : commands)
            known += (known.empty() ? "" : ", ") + name;
        return ErrorAnswer(Str("unknown op \"", op, "\" (known: ", known, ")"), id);
    }
    const Command& spec = found->second;
    // All fields are checked before the handler runs, so a command with a misspelt field has no
    // effect on the game.
    for (const auto& [key, value] : command.items())
    {
        if (key == "op" || key == "id")
            continue;
        if (std::find(spec.fields.begin(), spec.fields.end(), key) == spec.fields.end())
            return ErrorAnswer(Str(op, ": unknown field \"", key, "\""), id);
    }

    // The handler fills a separate object. If it throws halfway, its partial fields are dropped
    // and only the error is answered.
    nlohmann::json fields = nlohmann::json::object();
    try
    {
        AutomationRequest request(host, op, command, fields);
        spec.handler(request);
    }
    catch (const AutomationError& ex)
    {
        // This type must be caught before std::exception, its base. Messages raised through the
        // request's Fail already start with the op, so no prefix is added here.
        return ErrorAnswer(ex.what(), id);
    }
    catch (const std::exception& ex)
    {
        return ErrorAnswer(Str(op, " failed: ", ex.what()), id);
    }
    catch (...)
    {
        return ErrorAnswer(Str(op, " failed"), id);
    }

    nlohmann::ordered_json answer;
    answer["ok"] = true;
    if (id)
        answer["id"] = *id;
    // The handler can't override "ok" or "id", and if it replaced the object with another kind of
    // value, that value is left out.
    if (fields.is_object())
        for (auto& [key, value] : fields.items())
            if (key != "ok" && key != "id")
                answer[key] = value;
    return answer;
}

std::optional<std::string> AutomationDriver::ExecuteLine(std::string_view line)
{
    // Stripping '\r' lets scripts with Windows line ends work.
    while (!line.empty() &&
           (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (line.empty())
        return std::nullopt;
    // Run already limits what it reads; this check covers lines handed in directly. The size is
    // taken after trimming.
    if (line.size() > MAX_LINE_LENGTH)
        return Serialize(ErrorAnswer(
            Str("command line too long (", line.size(), " bytes, at most ", MAX_LINE_LENGTH, ")"), nullptr));
    nlohmann::json command;
    try
    {
        command = ParseBoundedJson(line);
    }
    catch (const JsonDepthError& ex)
    {
        return Serialize(ErrorAnswer(Str("malformed JSON: ", ex.what()), nullptr));
    }
    catch (const nlohmann::json::exception& ex)
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 3: ..." -> from "parse error" on.
        std::string what = ex.what();
        // Searching backwards from position 0 is a "starts with" test, so only the library's own
        // prefix is cut, up to and including "] ".
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        return Serialize(ErrorAnswer(Str("malformed JSON: ", what), nullptr));
    }
    return Serialize(ExecuteCommand(command));
}

namespace
{
enum class LineRead
{
    Line,
    TooLong,
    End,
};

// Reads one line but keeps at most `limit` bytes of it, so a script without line breaks can't eat the
// memory; the rest of an over-long line is skipped. A stream that never ends a line (/dev/zero) is read
// until the run is asked to stop, which is checked every few KiB.
template <class Stop> LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit, Stop stop)
{
    constexpr std::size_t STOP_CHECK_BYTES = 4096;
    line.clear();
    // Reading the stream's buffer directly bypasses the stream's own bookkeeping, which is why the
    // end-of-file flag is set by hand below.
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool tooLong = false;
    for (std::size_t count = 1;; ++count)
    {
        // A stop request drops the partly read line, since End carries no text to execute.
        if (count % STOP_CHECK_BYTES == 0 && stop())
            return LineRead::End;
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof())
        {
            in.setstate(std::ios::eofbit);
            // A last line without a line break still counts: "a" newline "b" gives two lines, then
            // End.
            if (!any)
                return LineRead::End;
            break;
        }
        any = true;
        if (c == '\n')
            break;
        // A line of exactly the limit is accepted; one more byte marks it as too long.
        if (line.size() < limit)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}
} // namespace

void AutomationDriver::Run(std::istream& in, std::ostream& out)
{
    std::string line;
    // The quit request is checked between lines, so the command that asked to quit still gets its
    // answer written.
    while (!host.QuitRequested())
    {
        LineRead read = ReadLine(in, line, MAX_LINE_LENGTH, [this] { return host.QuitRequested(); });
        if (read == LineRead::End)
            break;
        std::optional<std::string> answer;
        if (read == LineRead::TooLong)
            answer = Serialize(
                ErrorAnswer(Str("command line too long (more than ", MAX_LINE_LENGTH, " bytes)"), nullptr));
        else
            answer = ExecuteLine(line);
        if (answer)
        {
            out << *answer << '\n';
            // Flushing also brings a write failure to light now, so the check below sees it before
            // another command runs.
            out.flush();
            // Nobody is reading the answers any more (a closed pipe): the run is over.
            if (!out)
                break;
        }
    }
}

} // namespace swirl
