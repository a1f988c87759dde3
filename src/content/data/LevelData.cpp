#include "content/data/LevelData.h"

#include "content/data/DataReader.h"
#include "content/data/ThemeData.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <utility>

namespace swirl
{

namespace
{
// Bounds generous enough for any course we would build, tight enough to catch a slipped sign or a
// missing decimal point.
constexpr float MAX_COORDINATE = 1000.0f;
constexpr float MIN_SIZE = 0.05f;
constexpr float MAX_SIZE = 200.0f;
constexpr float MAX_LENGTH = 1000.0f;
constexpr int MIN_STRENGTH = 1;
constexpr int MAX_STRENGTH = 5;
// Fewer than four cells make slabs too big to swirl; more than sixty per wall floods a hole that holds
// about a hundred.
constexpr int MIN_FRAGMENTS = 4;
constexpr int MAX_FRAGMENTS = 60;
constexpr int MAX_COINS_PER_LINE = 50;

// The required "kind" field: one of the names listed, else a fault that names them all.
template <class Kind>
Kind ReadKind(DataReader& in, const char* what,
              std::initializer_list<std::pair<std::string_view, Kind>> kinds)
{
    return ReadChoice<Kind>(in, "kind", Str(what, " kind"), kinds);
}

// A colour the level may give in place of its theme's.
void ReadOptionalColour(DataReader& in, const char* field, std::optional<Color>& out)
{
    if (!in.Has(field))
        return;
    Color c;
    in.Colour(field, c);
    out = c;
}

void ReadPosition(DataReader& in, Vector3& out)
{
    in.Require("position");
    in.Vec3("position", out, -MAX_COORDINATE, MAX_COORDINATE);
}

FloorData ReadFloor(DataReader& in)
{
    FloorData f;
    in.Float("x", f.x, -MAX_COORDINATE, MAX_COORDINATE);
    in.Require("z");
    in.Float("z", f.z, -MAX_COORDINATE, MAX_COORDINATE);
    in.Require("length");
    in.Float("length", f.length, MIN_SIZE, MAX_LENGTH);
    in.Float("width", f.width, MIN_SIZE, MAX_SIZE);
    ReadOptionalColour(in, "color", f.color);
    in.Finish();
    return f;
}

WallData ReadWall(DataReader& in)
{
    WallData w;
    ReadPosition(in, w.position);
    in.Vec3("size", w.size, MIN_SIZE, MAX_SIZE);
    in.Int("strength", w.strength, MIN_STRENGTH, MAX_STRENGTH);
    in.Int("fragments", w.fragments, MIN_FRAGMENTS, MAX_FRAGMENTS);
    ReadOptionalColour(in, "color", w.color);
    int seed = 0;
    in.Int("seed", seed, 0, std::numeric_limits<int>::max());
    w.seed = static_cast<std::uint64_t>(seed);
    in.Finish();
    return w;
}

CoinLineData ReadCoinLine(DataReader& in)
{
    CoinLineData c;
    in.Require("from");
    in.Vec3("from", c.from, -MAX_COORDINATE, MAX_COORDINATE);
    c.to = c.from;
    in.Vec3("to", c.to, -MAX_COORDINATE, MAX_COORDINATE);
    in.Int("count", c.count, 1, MAX_COINS_PER_LINE);
    in.Finish();
    return c;
}

JumperData ReadJumper(DataReader& in)
{
    JumperData j;
    ReadPosition(in, j.position);
    in.Float("size", j.size, 0.5f, 20.0f);
    in.Finish();
    return j;
}

TrapData ReadTrap(DataReader& in)
{
    TrapData t;
    t.kind = ReadKind<TrapKind>(
        in, "trap",
        {{"Spikes", TrapKind::Spikes}, {"Slider", TrapKind::Slider}, {"Spinner", TrapKind::Spinner}});
    ReadPosition(in, t.position);
    in.Vec3("size", t.size, MIN_SIZE, MAX_SIZE);
    // Motion fields belong to the kinds that move; on another kind they are a mistake in the file.
    auto onlyFor = [&](const char* field, TrapKind owner)
    {
        if (t.kind != owner && in.Has(field))
            in.Fail(field, Str("only a ", TrapKindName(owner), " trap has this field"));
    };
    onlyFor("travel", TrapKind::Slider);
    onlyFor("duration", TrapKind::Slider);
    onlyFor("delay", TrapKind::Slider);
    onlyFor("eulerAngles", TrapKind::Spinner);
    onlyFor("speed", TrapKind::Spinner);
    in.Vec3("travel", t.travel, -MAX_SIZE, MAX_SIZE);
    in.Float("duration", t.duration, 0.1f, 60.0f);
    in.Float("delay", t.delay, 0.0f, 60.0f);
    in.Vec3("eulerAngles", t.eulerAngles, -3600.0f, 3600.0f);
    in.Float("speed", t.speed, -100.0f, 100.0f);
    in.Finish();
    return t;
}

BotData ReadBot(DataReader& in)
{
    BotData b;
    in.Require("kind");
    in.String("kind", b.kind);
    // Only the kinds the game ships settings for can run.
    if (b.kind != "DefaultEnemy" && b.kind != "FasterEnemy" && b.kind != "GiantEnemy")
        in.Fail("kind", "not a bot kind (expected \"DefaultEnemy\", \"FasterEnemy\" or \"GiantEnemy\")");
    ReadPosition(in, b.position);
    in.Finish();
    return b;
}

// A tile narrower than a character's shoulders could never let it through once it falls, and a field
// wider than twenty tiles is no longer a patch of a course.
constexpr int MAX_FIELD_SIZE = 20;
constexpr float MIN_HEXAGON_SIZE = 0.9f;
constexpr float MAX_HEXAGON_SIZE = 10.0f;

HexagonFieldData ReadHexagonField(DataReader& in)
{
    HexagonFieldData h;
    ReadPosition(in, h.position);
    in.Int("fieldSize", h.fieldSize, 1, MAX_FIELD_SIZE);
    in.Float("hexagonSize", h.hexagonSize, MIN_HEXAGON_SIZE, MAX_HEXAGON_SIZE);
    in.Float("hexagonHeight", h.hexagonHeight, MIN_SIZE, MAX_HEXAGON_SIZE);
    in.Float("hexagonPadding", h.hexagonPadding, 0.0f, 1.0f);
    in.Colour("baseColor", h.baseColor);
    in.Colour("outlineColor", h.outlineColor);
    in.Colour("touchedColor", h.touchedColor);
    in.Float("hexagonDecayTime", h.hexagonDecayTime, 0.05f, 60.0f);
    in.Bool("isRegenerating", h.isRegenerating);
    // The rise-back time means nothing on a field whose tiles stay gone: a mistake in the file.
    if (!h.isRegenerating && in.Has("regenTime"))
        in.Fail("regenTime", "only a regenerating field (\"isRegenerating\": true) has this field");
    in.Float("regenTime", h.regenTime, 0.0f, 600.0f);
    in.Finish();
    return h;
}

BladeData ReadBlade(DataReader& in)
{
    BladeData b;
    b.kind = ReadKind<BladeKind>(in, "blade", {{"Slide", BladeKind::Slide}, {"Swing", BladeKind::Swing}});
    ReadPosition(in, b.position);
    in.Vec3("size", b.size, MIN_SIZE, 20.0f);
    in.Vec3("eulerAngles", b.eulerAngles, -360.0f, 360.0f);
    auto onlyFor = [&](const char* field, BladeKind owner)
    {
        if (b.kind != owner && in.Has(field))
            in.Fail(field, Str("only a ", BladeKindName(owner), " blade has this field"));
    };
    onlyFor("travel", BladeKind::Slide);
    onlyFor("axis", BladeKind::Swing);
    onlyFor("angle", BladeKind::Swing);
    onlyFor("length", BladeKind::Swing);
    in.Vec3("travel", b.travel, -MAX_SIZE, MAX_SIZE);
    in.Float("duration", b.duration, 0.1f, 60.0f);
    in.Float("delay", b.delay, 0.0f, 60.0f);
    in.Vec3("axis", b.axis, -1.0f, 1.0f);
    // A blade swings through the props below it: past a half turn it would sweep the sky.
    in.Float("angle", b.angle, 1.0f, 170.0f);
    in.Float("length", b.length, 0.5f, 50.0f);
    in.Bool("deadly", b.deadly);
    if (b.kind == BladeKind::Swing && b.axis.Magnitude() < 0.1f)
        in.Fail("axis", "the swing axis needs a direction");
    if (b.kind == BladeKind::Slide && b.travel.Magnitude() < MIN_SIZE)
        in.Fail("travel", "a sliding blade needs a run to slide along");
    in.Finish();
    return b;
}

PropData ReadProp(DataReader& in)
{
    PropData p;
    p.kind = ReadKind<PropKind>(
        in, "prop", {{"Crate", PropKind::Crate}, {"Barrel", PropKind::Barrel}, {"Pillar", PropKind::Pillar}});
    ReadPosition(in, p.position);
    // Big enough for a blade to find and a cut to leave halves worth throwing; no bigger than a house.
    in.Vec3("size", p.size, 0.2f, 20.0f);
    in.Float("yaw", p.yaw, -360.0f, 360.0f);
    in.Colour("color", p.color);
    in.Bool("sliceable", p.sliceable);
    in.Finish();
    return p;
}

// A platform wider than a floor slab or thicker than a wall would be a floor, not a stepping stone; a
// bob of more than a metre throws the runner off.
constexpr float MAX_PLATFORM_SIZE = 20.0f;
constexpr float MAX_BOB_HEIGHT = 1.0f;
constexpr float MIN_BOB_PERIOD = 0.2f;
constexpr float MAX_BOB_PERIOD = 30.0f;

HoverPlatformData ReadHoverPlatform(DataReader& in)
{
    HoverPlatformData p;
    ReadPosition(in, p.position);
    in.Vec3("size", p.size, MIN_SIZE, MAX_PLATFORM_SIZE);
    in.Float("bobHeight", p.bobHeight, 0.0f, MAX_BOB_HEIGHT);
    in.Float("bobPeriod", p.bobPeriod, MIN_BOB_PERIOD, MAX_BOB_PERIOD);
    in.Finish();
    return p;
}

FinishData ReadFinish(DataReader& in)
{
    FinishData f;
    in.Float("x", f.x, -MAX_COORDINATE, MAX_COORDINATE);
    in.Require("z");
    in.Float("z", f.z, -MAX_COORDINATE, MAX_COORDINATE);
    in.Float("width", f.width, MIN_SIZE, MAX_SIZE);
    in.Finish();
    return f;
}

// The theme, and the level's own floor and trim colours that stand in for the theme's.
void ReadLook(DataReader& in, LevelData& level)
{
    in.String("theme", level.theme);
    if (!ThemeFiles::IsName(level.theme))
        in.Fail("theme", Str("not a theme (expected ", ThemeFiles::NameList(), ")"));
    ReadOptionalColour(in, "floorColor", level.floorColor);
    ReadOptionalColour(in, "edgeColor", level.edgeColor);
}

template <class T, class Read> std::vector<T> ReadList(DataReader& in, const char* field, Read read)
{
    std::vector<T> out;
    for (DataReader& element : in.ObjectList(field))
        out.push_back(read(element));
    return out;
}

bool OnFloor(const LevelData& level, float x, float z)
{
    for (const FloorData& f : level.floors)
        if (z >= f.z && z <= f.z + f.length && x >= f.x - f.width / 2 && x <= f.x + f.width / 2)
            return true;
    return false;
}
} // namespace

std::string_view TrapKindName(TrapKind kind)
{
    switch (kind)
    {
    case TrapKind::Spikes:
        return "Spikes";
    case TrapKind::Slider:
        return "Slider";
    case TrapKind::Spinner:
        return "Spinner";
    }
    return "?";
}

std::string_view BladeKindName(BladeKind kind)
{
    return kind == BladeKind::Slide ? "Slide" : "Swing";
}

std::string_view PropKindName(PropKind kind)
{
    switch (kind)
    {
    case PropKind::Crate:
        return "Crate";
    case PropKind::Barrel:
        return "Barrel";
    case PropKind::Pillar:
        return "Pillar";
    }
    return "?";
}

namespace LevelFiles
{

std::string FileOf(int level)
{
    return Str("levels/level", level);
}

std::string DataPathOf(int level)
{
    return Str("Levels/Level", level);
}

LevelData Parse(std::string_view text, const std::string& file, int levelNumber)
{
    DataReader in(file, text);
    LevelData level;
    in.String("name", level.name);
    ReadLook(in, level);
    in.Require("floors");
    level.floors = ReadList<FloorData>(in, "floors", ReadFloor);
    level.walls = ReadList<WallData>(in, "walls", ReadWall);
    level.coinLines = ReadList<CoinLineData>(in, "coinLines", ReadCoinLine);
    level.jumpers = ReadList<JumperData>(in, "jumpers", ReadJumper);
    level.traps = ReadList<TrapData>(in, "traps", ReadTrap);
    // A rival placed off the course would only fall.
    level.bots = ReadList<BotData>(in, "bots",
                                   [&level](DataReader& element)
                                   {
                                       BotData bot = ReadBot(element);
                                       if (!OnFloor(level, bot.position.x, bot.position.z))
                                           element.Fail("position", "the bot stands on no floor");
                                       return bot;
                                   });
    level.hexagonFields = ReadList<HexagonFieldData>(in, "hexagonFields", ReadHexagonField);
    level.blades = ReadList<BladeData>(in, "blades", ReadBlade);
    // A prop off the course would drop into the void at the first frame.
    level.props = ReadList<PropData>(in, "props",
                                     [&level](DataReader& element)
                                     {
                                         PropData prop = ReadProp(element);
                                         if (!OnFloor(level, prop.position.x, prop.position.z))
                                             element.Fail("position", "the prop stands on no floor");
                                         return prop;
                                     });
    level.hoverPlatforms = ReadList<HoverPlatformData>(in, "hoverPlatforms", ReadHoverPlatform);
    in.Require("finish");
    std::optional<DataReader> finish = in.Object("finish");
    level.finish = ReadFinish(*finish);
    in.Finish();

    // A level that can't be played is as much a fault as a typo: the player spawns at the origin and
    // must be able to reach a finish line that stands on the course.
    if (level.floors.empty())
        in.Fail("floors", "a level needs at least one floor");
    if (!OnFloor(level, 0, 0))
        in.Fail("floors", "no floor under the spawn point (0, 0, 0)");
    if (!OnFloor(level, level.finish.x, level.finish.z))
        in.Fail("finish", "the finish line stands on no floor");
    if (level.finish.z <= 0)
        in.Fail("finish", "the finish line must lie ahead of the spawn point (z > 0)");

    // Each wall breaks the same way every run, and differently from its neighbours.
    for (std::size_t i = 0; i < level.walls.size(); ++i)
        if (level.walls[i].seed == 0)
            level.walls[i].seed = static_cast<std::uint64_t>(levelNumber) * 1000u + i + 1u;
    return level;
}

std::vector<LevelData> LoadAll(const ResourceStore& store, int count)
{
    std::vector<LevelData> levels;
    for (int n = 1; n <= count; ++n)
    {
        std::string path = FileOf(n);
        std::filesystem::path resolved = store.ResolveFile(path);
        if (resolved.empty())
            throw DataError(Str((store.DataRoot() / path).string(), ".json"), "", "",
                            Str("the file is missing (the game has ", count, " levels)"));
        levels.push_back(Parse(store.LoadText(path), resolved.string(), n));
    }
    return levels;
}

} // namespace LevelFiles

} // namespace swirl
