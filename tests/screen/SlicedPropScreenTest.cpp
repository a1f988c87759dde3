#include "platform/render/Image.h"
#include "screen/CourseWindow.h"
#include "screen/PixelChecks.h"
#include "screen/ScreenshotReader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace swirl;

namespace
{

using nlohmann::json;
using test::Count;
using test::ReadScreenshot;
using test::ScreenRect;

// Level 1 of a copy of the game's data: a big green crate just ahead of the spawn point and a saw whose
// edge lies flat, sliding across the course through the crate's middle. It cuts the crate level, throws
// the top off, and leaves the lower half's cut face looking up at the camera. The course lies in the
// glacier, whose snow and ice hold no green.
const char* const SAW_COURSE = R"({
  "theme": "glacier",
  "name": "Saw Course",
  "floors": [{"z": -4, "length": 80}],
  "blades": [{"kind": "Slide", "position": [-3.5, 1.0, 6], "size": [0.12, 3.0, 0.3], "eulerAngles": [90, 0, 0],
              "travel": [7, 0, 0], "duration": 1.2, "delay": 2.0}],
  "props": [{"kind": "Crate", "position": [0, 0, 6], "size": [2.2, 2.0, 2.2], "color": "#2FA84A"}],
  "finish": {"z": 70}
})";

// The cut face: the crate's green washed halfway to white. The crate's own sides are a deep green, the
// floor a pale blue and the land snow, so nothing else on this course is a pale, clearly green tone.
bool CutFace(Color c)
{
    return c.g > 0.72f && c.r > 0.45f && c.g > c.r + 0.08f && c.g > c.b + 0.06f;
}

// Before the saw comes the crate is whole; a moment after its pass, the level cut through it shows as a
// pale green face where the crate stood.
TEST(SlicedPropScreen, TheCutFaceShowsWhereTheSawWent)
{
    std::filesystem::path shots = test::ShotsFolder();
    std::string wholeShot = (shots / "saw-whole.png").string();
    std::string cutShot = (shots / "saw-cut.png").string();
    test::PlayOnCourses("swirl-saw", {{1, SAW_COURSE}},
                        [&](test::WindowedGame& game)
                        {
                            ASSERT_EQ(game.StartRun()["gameState"], "InGame");
                            game.Screenshot(wholeShot);
                            EXPECT_EQ(game.State()["slices"]["cutsMade"], 0);
                            json cut;
                            for (int frame = 0; frame < 240; frame += 2)
                            {
                                cut = game.State();
                                if (cut["slices"]["cutsMade"].get<int>() > 0)
                                    break;
                                game.StepUndrawn(2);
                            }
                            ASSERT_EQ(cut["slices"]["cutsMade"], 1) << cut.dump();
                            // The top half is thrown clear in a few tenths of a second.
                            game.StepUndrawn(24);
                            game.Screenshot(cutShot);
                        });
    if (HasFatalFailure())
        return;

    Image whole, after;
    std::string why;
    ASSERT_TRUE(ReadScreenshot(wholeShot, whole, why)) << why;
    ASSERT_TRUE(ReadScreenshot(cutShot, after, why)) << why;
    ScreenRect middle{0, 150, 450, 500};
    int faceBefore = Count(whole, middle, CutFace);
    int faceAfter = Count(after, middle, CutFace);
    RecordProperty("cutFaceBefore", faceBefore);
    RecordProperty("cutFaceAfter", faceAfter);
    EXPECT_LT(faceBefore, 50) << "nothing pale green before the cut";
    EXPECT_GT(faceAfter, 800) << "the cut face is in view";
}

} // namespace
