#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace swirl
{

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error,
};

// The game's log: one line per message on standard error, with its level in front.
// Tests capture lines with SetSink; the sink sees every line at or above the minimum level.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes one line at the given level (dropped when below the minimum level).
    static void Write(LogLevel level, std::string_view message);
    /// Replaces the output (standard error by default); an empty sink restores standard error.
    static void SetSink(Sink sink);
    /// Lines below this level are dropped; Info by default, the environment's SWIRL_LOG=debug lowers it.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

/// Joins any streamable values into one string: Str("level ", n, " loaded").
template <class... Args> std::string Str(const Args&... args)
{
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

} // namespace swirl
