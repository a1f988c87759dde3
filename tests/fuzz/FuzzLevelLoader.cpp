// Level files are read at start-up from disk: whatever bytes a file holds, the reader either returns a
// level that keeps every promise of the format or refuses it with a DataError, never crashes or hangs.
#include "content/data/DataError.h"
#include "content/data/LevelData.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool Finite(swirl::Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try
    {
        swirl::LevelData level = swirl::LevelFiles::Parse(text, "fuzz.json", 3);
        Check(!level.floors.empty());
        for (const auto& f : level.floors)
            Check(f.length > 0 && f.width > 0);
        for (const auto& w : level.walls)
        {
            Check(w.strength >= 1 && w.strength <= 5);
            Check(w.fragments >= 4 && w.fragments <= 60);
            Check(w.size.x > 0 && w.size.y > 0 && w.size.z > 0 && Finite(w.position));
            Check(w.seed != 0);
        }
        for (const auto& c : level.coinLines)
            Check(c.count >= 1 && Finite(c.from) && Finite(c.to));
        for (const auto& t : level.traps)
            Check(t.size.x > 0 && t.size.y > 0 && t.size.z > 0 && t.duration > 0 && std::isfinite(t.speed));
        for (const auto& b : level.bots)
            Check((b.kind == "DefaultEnemy" || b.kind == "FasterEnemy" || b.kind == "GiantEnemy") &&
                  Finite(b.position));
        // A field the reader lets through lays out a bounded number of tiles a character can fall
        // between, with times the tweens can run.
        for (const auto& h : level.hexagonFields)
            Check(h.fieldSize >= 1 && h.fieldSize <= 20 && h.hexagonSize >= 0.9f && h.hexagonHeight > 0 &&
                  h.hexagonPadding >= 0 && h.hexagonDecayTime > 0 && h.regenTime >= 0 &&
                  std::isfinite(h.regenTime) && Finite(h.position));
        for (const auto& b : level.blades)
            Check(b.size.x > 0 && b.size.y > 0 && b.size.z > 0 && b.duration > 0 && Finite(b.position) &&
                  (b.kind == swirl::BladeKind::Slide ? b.travel.Magnitude() > 0 : b.axis.Magnitude() > 0));
        for (const auto& p : level.props)
            Check(p.size.x > 0 && p.size.y > 0 && p.size.z > 0 && Finite(p.position) && std::isfinite(p.yaw));
        for (const auto& h : level.hoverPlatforms)
            Check(h.size.x > 0 && h.size.y > 0 && h.size.z > 0 && Finite(h.position) && h.bobHeight >= 0 &&
                  h.bobHeight <= 1 && h.bobPeriod > 0 && std::isfinite(h.bobPeriod));
        Check(level.finish.z > 0 && level.finish.width > 0);
    }
    catch (const swirl::DataError& e)
    {
        Check(e.what() != nullptr && e.File() == "fuzz.json");
    }
    return 0;
}
