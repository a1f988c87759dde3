/*
 * Drops log lines below the minimum level and hands the rest to the sink, or to standard error
 * when none is set. Both settings are function-local statics, so they are ready even when another
 * static logs during start-up.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace swirl
{
namespace
{
Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}

LogLevel& CurrentMinimum()
{
    // The environment is read once, on first use; a later SetMinimumLevel overrides it.
    static LogLevel level = []
    {
        const char* env = std::getenv("SWIRL_LOG");
        return env && std::strcmp(env, "debug") == 0 ? LogLevel::Debug : LogLevel::Info;
    }();
    return level;
}

const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    if (level < CurrentMinimum())
        return;
    if (CurrentSink())
    {
        CurrentSink()(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "swirl %s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::SetSink(Sink sink)
{
    CurrentSink() = std::move(sink);
}
void Log::SetMinimumLevel(LogLevel level)
{
    CurrentMinimum() = level;
}
LogLevel Log::MinimumLevel()
{
    return CurrentMinimum();
}

} // namespace swirl
