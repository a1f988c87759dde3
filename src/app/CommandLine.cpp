/*
 * Turns the program's arguments into launch options, or throws a CommandLineError at the first
 * thing it can't accept. Parse walks the arguments once and matches each against a chain of flags;
 * the small parsers above it check a value in full before storing it. Rules that involve several
 * flags wait until the walk is over, so the order of the flags doesn't affect them. A result is
 * returned only if every check passes.
 */
#include "app/CommandLine.h"

#include "platform/core/Log.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace swirl
{

namespace
{
// Insets are held to this limit as well as screen sides, so adding two opposite insets gives at
// most 32768 and can't overflow an int.
constexpr int MAX_SCREEN_SIDE = 16384;
/// More frames than anyone would ask for (about 5 years at 60 a second), so a typo can't overflow.
constexpr std::uint64_t MAX_FRAMES = 10'000'000'000ULL;

// Accepts the text only if all of it is decimal digits that fit in 64 bits. from_chars stops
// quietly at the first other character, so the end pointer is compared too: "12x" reads 12 but
// stops one short of the end and is refused.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text)
{
    std::uint64_t value = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The limit is compared at 64 bits, before the cast narrows the value: 4294967297 is refused here
// rather than wrapping round to 1. `max` must not be negative, since the cast would make it a huge
// limit.
std::optional<int> ParseInt(std::string_view text, int max)
{
    auto value = ParseUnsigned(text);
    if (!value || *value > static_cast<std::uint64_t>(max))
        return std::nullopt;
    return static_cast<int>(*value);
}

// Being [[noreturn]], it lets callers read an optional right after the check that calls it.
[[noreturn]] void Bad(std::string_view flag, std::string_view expected, std::string_view value)
{
    throw CommandLineError(Str(flag, ": expected ", expected, ", got '", value, "'"));
}

void ParseSize(std::string_view value, LaunchOptions& options)
{
    // The split is at the first x, so "450x800" gives 450 and 800, while "450x800x2" leaves
    // "800x2" for the height, which ParseInt refuses. Without an x both sides stay empty and fail
    // the check below.
    std::size_t x = value.find_first_of("xX");
    std::optional<int> w, h;
    if (x != std::string_view::npos)
    {
        w = ParseInt(value.substr(0, x), MAX_SCREEN_SIDE);
        h = ParseInt(value.substr(x + 1), MAX_SCREEN_SIDE);
    }
    if (!w || !h || *w < 1 || *h < 1)
        Bad("--size", Str("WIDTHxHEIGHT in pixels, each from 1 to ", MAX_SCREEN_SIDE, " (e.g. 450x800)"),
            value);
    options.width = *w;
    options.height = *h;
}

void ParseSafeArea(std::string_view value, LaunchOptions& options)
{
    int parts[4] = {};
    std::string_view rest = value;
    for (int i = 0; i < 4; ++i)
    {
        std::size_t comma = rest.find(',');
        // The first three numbers must be followed by a comma and the fourth must not. "0,44,0"
        // fails at i = 2, where no comma is left, and "0,44,0,34,5" fails at i = 3, where one
        // still is.
        if ((i < 3) == (comma == std::string_view::npos))
            Bad("--safe-area", "four insets in pixels LEFT,TOP,RIGHT,BOTTOM (e.g. 0,44,0,34)", value);
        // For the last number `comma` is npos, and substr then takes all that remains. An empty
        // piece, as in "0,,0,34", is refused by ParseInt.
        auto part = ParseInt(rest.substr(0, comma), MAX_SCREEN_SIDE);
        if (!part)
            Bad("--safe-area", "four insets in pixels LEFT,TOP,RIGHT,BOTTOM (e.g. 0,44,0,34)", value);
        parts[i] = *part;
        rest = i < 3 ? rest.substr(comma + 1) : std::string_view{};
    }
    options.safeArea = SafeAreaInsets{parts[0], parts[1], parts[2], parts[3]};
}

/// Most level attempts one autoplay run takes on.
constexpr int MAX_AUTOPLAY_LEVELS = 1'000'000;

void ParseAutoplayLevels(std::string_view value, LaunchOptions& options)
{
    auto levels = ParseInt(value, MAX_AUTOPLAY_LEVELS);
    // ParseInt lets 0 through, so the lower bound is checked here.
    if (!levels || *levels < 1)
        Bad("--levels", Str("a number of level attempts from 1 to ", MAX_AUTOPLAY_LEVELS), value);
    options.autoplayLevels = *levels;
}

// The pilot drives the pointer itself: nothing else may, and it has only the game to play.
void CheckAutoplay(const LaunchOptions& options)
{
    if (options.autoplayLevels && !options.autoplay)
        throw CommandLineError("--levels: only counts the levels of --autoplay, which is not given");
    if (options.autoplay && options.script)
        throw CommandLineError("--autoplay: the pilot and --script would both drive the pointer; give one");
    if (options.autoplay && options.demo)
        throw CommandLineError("--autoplay: the pilot plays the game, not --demo");
}

// Checks that need every flag: the safe area must leave part of the screen.
void CheckTogether(const LaunchOptions& options)
{
    if (!options.safeArea)
        return;
    // Without --size the insets are measured against the headless screen size.
    int width = options.width.value_or(Screen::HEADLESS_WIDTH);
    int height = options.height.value_or(Screen::HEADLESS_HEIGHT);
    const SafeAreaInsets& s = *options.safeArea;
    // At least one pixel must remain each way: on a 450 wide screen, insets of 200 and 250 add up
    // to 450 and are refused, while 200 and 249 leave one column.
    if (s.left + s.right >= width || s.top + s.bottom >= height)
        throw CommandLineError(Str("--safe-area: insets ", s.left, ",", s.top, ",", s.right, ",", s.bottom,
                                   " leave nothing of a ", width, "x", height, " screen"));
}
} // namespace

// A repeated flag overwrites the earlier one, and so does a later --help or --version. Neither
// ends the walk, so a bad flag after --help still throws.
ParsedCommandLine CommandLine::Parse(const std::vector<std::string>& args)
{
    ParsedCommandLine parsed;
    LaunchOptions& options = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        std::string_view arg = args[i];
        std::string_view flag = arg;
        std::optional<std::string_view> inlineValue;
        // Only arguments starting with "--" are split, and at the first '=', so "--profile=a=b"
        // yields the value "a=b". "-h=1" stays whole and ends up as an unknown flag.
        if (arg.rfind("--", 0) == 0)
            if (std::size_t eq = arg.find('='); eq != std::string_view::npos)
            {
                flag = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        // Taking the next argument advances the loop's own index, so the loop doesn't read the
        // value again as a flag. Call this once per flag: a second call would consume another
        // argument.
        auto value = [&]() -> std::string_view
        {
            if (inlineValue)
                return *inlineValue;
            // "--profile --headless" is a forgotten value, not a folder named "--headless".
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                throw CommandLineError(Str(flag, " needs a value"));
            return args[++i];
        };
        auto noValue = [&]
        {
            // An empty value counts too: "--mute=" is refused.
            if (inlineValue)
                throw CommandLineError(Str(flag, " takes no value, got '", *inlineValue, "'"));
        };

        if (flag == "--help" || flag == "-h")
        {
            noValue();
            parsed.action = LaunchAction::Help;
        }
        else if (flag == "--version")
        {
            noValue();
            parsed.action = LaunchAction::Version;
        }
        else if (flag == "--headless")
        {
            noValue();
            options.headless = true;
        }
        else if (flag == "--fullscreen")
        {
            noValue();
            options.fullscreen = true;
        }
        else if (flag == "--windowed")
        {
            noValue();
            options.fullscreen = false;
        }
        else if (flag == "--mute")
        {
            noValue();
            options.mute = true;
        }
        else if (flag == "--vsync")
        {
            std::string_view v = value();
            if (v != "on" && v != "off")
                Bad(flag, "on or off", v);
            options.vsync = v == "on";
        }
        else if (flag == "--demo")
        {
            noValue();
            options.demo = true;
        }
        else if (flag == "--stats-overlay")
        {
            noValue();
            options.statsOverlay = true;
        }
        else if (flag == "--frames")
        {
            std::string_view v = value();
            auto frames = ParseUnsigned(v);
            // 0 is a valid count, so emptiness is tested on the optional and not on the number.
            if (!frames || *frames > MAX_FRAMES)
                Bad(flag, Str("a whole number of frames from 0 to ", MAX_FRAMES), v);
            options.frames = *frames;
        }
        else if (flag == "--seed")
        {
            std::string_view v = value();
            auto seed = ParseUnsigned(v);
            // Any 64-bit value will do, so only malformed or overflowing text fails.
            if (!seed)
                Bad(flag, Str("a whole number from 0 to ", std::numeric_limits<std::uint64_t>::max()), v);
            options.seed = *seed;
        }
        else if (flag == "--profile")
        {
            std::string_view v = value();
            // An empty value gets this far through "--profile=" or an empty argument.
            if (v.empty())
                Bad(flag, "a folder", v);
            // The view points into `args`; the copy lets the options outlive them.
            options.profile = std::string(v);
        }
        else if (flag == "--script")
        {
            std::string_view v = value();
            if (v.empty())
                Bad(flag, "a file, or '-' for standard input", v);
            options.script = std::string(v);
        }
        else if (flag == "--size")
        {
            ParseSize(value(), options);
        }
        else if (flag == "--safe-area")
        {
            ParseSafeArea(value(), options);
        }
        else if (flag == "--autoplay")
        {
            noValue();
            options.autoplay = true;
        }
        else if (flag == "--levels")
        {
            ParseAutoplayLevels(value(), options);
        }
        else if (arg.rfind("-", 0) == 0)
        {
            // This must come after all the known flags, as "-h" also starts with a dash. For
            // "--foo=3" the message names just "--foo".
            throw CommandLineError(Str("unknown flag '", flag, "'"));
        }
        else
        {
            throw CommandLineError(Str("unexpected argument '", arg, "'"));
        }
    }
    // Both checks need the final options: --levels may come before --autoplay, and --size after
    // --safe-area.
    CheckTogether(options);
    CheckAutoplay(options);
    return parsed;
}

// The defaults and limits in this text are typed in by hand, so a change to an option's default or
// a new branch in Parse needs a matching edit here.
std::string CommandLine::Usage()
{
    return "usage: swirl [options]\n"
           "  --headless           run without a window, at a fixed frame step of 1/60 s\n"
           "  --frames N           stop after N frames\n"
           "  --seed S             seed of the random source (headless and scripted runs default to 0)\n"
           "  --profile DIR        folder of the saved data (default: $XDG_DATA_HOME/swirl,\n"
           "                       or ~/.local/share/swirl)\n"
           "  --script FILE        run automation commands from FILE, one JSON object a line\n"
           "                       ('-' reads standard input); answers go to standard output\n"
           "  --size WxH           screen size in pixels (default 450x800)\n"
           "  --fullscreen         fill the whole screen\n"
           "  --windowed           play in a window (the default; undoes an earlier --fullscreen)\n"
           "  --vsync on|off       wait for the display's refresh before each frame (default on)\n"
           "  --mute               no sound for this launch (the saved sound settings are kept)\n"
           "  --safe-area L,T,R,B  safe-area insets in pixels from the left, top, right and bottom edges\n"
           "  --demo               show the platform's proof scene instead of the game\n"
           "  --stats-overlay      draw frame time, simulation and render ms, draw calls and parts\n"
           "  --autoplay           the game plays itself with the pointer, printing one JSON line per\n"
           "                       level attempt ({\"level\",\"result\",\"seconds\",\"coins\",\"parts\"})\n"
           "  --levels N           with --autoplay: quit after N level attempts (default 10)\n"
           "  --help               show this text\n"
           "  --version            print the version\n";
}

std::string CommandLine::VersionText()
{
    return Str("swirl ", SWIRL_VERSION);
}

} // namespace swirl
