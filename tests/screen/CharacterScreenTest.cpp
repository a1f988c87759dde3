/*
 * Builds characters on the shared stage, poses them and recognises them in the captured frame by
 * the colour of their skin. A test places the camera, calls Character(), may start a clip through
 * SkeletalOf(), and then Shoot() steps and draws the scene and returns the last frame.
 * SkinPixelsAround() turns that picture into a number to hold against a threshold or another pose.
 * Scene and camera come from the stage fixture, so whatever a test adds stays in view until it is
 * destroyed.
 */
#include "content/looks/CharacterModel.h"
#include "platform/anim/Animator.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/window/SdlWindow.h"
#include "screen/CharacterStage.h"
#include "screen/PixelChecks.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

using test::Distance;
using test::Keep;

// Pixels of the skin (its lit or its shaded tone) inside a box around a point of the picture.
int SkinPixelsAround(const Image& img, Color skin, int cx, int cy, int halfWidth, int halfHeight)
{
    // The shaded tone is taken as 85% of the lit one: CORAL's red of 1.0 becomes 0.85. A skin
    // shaded by another factor would go uncounted.
    Color dim{skin.r * 0.85f, skin.g * 0.85f, skin.b * 0.85f, 1};
    int n = 0;
    // The box is clipped to the picture and its far edges are exclusive. Centre (0, 0) with the
    // full width and height as half sizes therefore covers the whole picture once.
    for (int y = std::max(cy - halfHeight, 0); y < std::min(cy + halfHeight, img.height); ++y)
        for (int x = std::max(cx - halfWidth, 0); x < std::min(cx + halfWidth, img.width); ++x)
        {
            Color c = img.At(x, y);
            n += Distance(c, skin) < 0.08f || Distance(c, dim) < 0.08f;
        }
    return n;
}

class CharacterScreenTest : public test::CharacterStageTest
{
protected:
    void SetUp() override
    {
        CharacterStageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
    }

    // What the player sees at a win, the character turned to the camera.
    void ViewFromFront()
    {
        camera->GetTransform().SetPosition({0, 2.0f, 4.4f});
        camera->GetTransform().LookAt(Vector3{0, 0.85f, 0});
    }

    // The scene owns the character; the reference is good until the scene destroys it.
    GameObject& Character(Color skin, Vector3 at = {}, float heading = 0)
    {
        GameObject& root = scene.CreateGameObject("Character");
        root.GetTransform().SetPosition(at);
        root.GetTransform().SetEulerAngles({0, heading, 0});
        CharacterLook look;
        look.skinColor = skin;
        look.isPlayer = true;
        BuildCharacter(root, look);
        return root;
    }

    // The search result is dereferenced unchecked, so pass only an object that Character() has
    // built.
    static Animator& SkeletalOf(GameObject& c) { return *c.GetComponentInChildren<Animator>(); }

    // Each frame advances the scene by 1/60 second and only the last is captured. With the default
    // of one frame, a pose just started is drawn almost where Play() put it.
    Image Shoot(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            scene.Step(1.0f / 60.0f);
            renderer->Render(scene, screen->window.DrawableWidth(), screen->window.DrawableHeight());
            screen->window.Present();
        }
        Image img;
        std::string error;
        // ASSERT_TRUE needs a function returning void, so a failed capture is recorded here and
        // the test goes on.
        EXPECT_TRUE(renderer->CaptureLastFrame(img, error)) << error;
        return img;
    }
};

// The four skins must stay apart in both tones, or one character would count as another. The
// closest pair, shaded LILAC and shaded SKY, still differs by 0.16 in red.
const Color CORAL{1.0f, 0.62f, 0.58f, 1};
const Color MINT{0.55f, 0.88f, 0.74f, 1};
const Color LILAC{0.74f, 0.66f, 0.98f, 1};
const Color SKY{0.55f, 0.76f, 1.0f, 1};

} // namespace

TEST_F(CharacterScreenTest, TheCharacterStandsInTheMiddleOfTheGamesView)
{
    ViewFromBehind();
    Character(CORAL);
    Image img = Shoot(20);
    Keep(img, "character-idle.png");
    // The body fills the middle of the picture, in its own colour, with an outline around it.
    int skin = SkinPixelsAround(img, CORAL, img.width / 2, img.height / 2, img.width / 6, img.height / 6);
    // Half sizes of a sixth make the box the middle third each way: in a picture 900 wide, columns
    // 300 to 599.
    EXPECT_GT(skin, 3000) << "the character's colour near the centre";
    // Half the skin colour gives a red of 0.5 for CORAL, well below the shaded skin's 0.85, so the
    // skin itself is not counted as outline.
    Color outline{CORAL.r * 0.5f, CORAL.g * 0.5f, CORAL.b * 0.5f, 1};
    int lines = 0;
    for (int y = img.height / 3; y < img.height * 2 / 3; ++y)
        for (int x = img.width / 3; x < img.width * 2 / 3; ++x)
            lines += Distance(img.At(x, y), outline) < 0.12f;
    EXPECT_GT(lines, 150) << "an outline in the darker shade";
    EXPECT_LT(SkinPixelsAround(img, CORAL, 20, 20, 20, 20), 10) << "and nothing of it in the corner";
}

TEST_F(CharacterScreenTest, RunningDancingAndDeadPosesReadFromTheGamesView)
{
    ViewFromBehind();
    GameObject& c = Character(MINT);
    // Mid-stride.
    SkeletalOf(c).Play("Running", 0, 0.1f);
    Image running = Shoot();
    Keep(running, "character-running.png");
    EXPECT_GT(SkinPixelsAround(running, MINT, running.width / 2, running.height / 2, running.width / 6,
                               running.height / 6),
              2500);

    SkeletalOf(c).Play("Dance1", 0, 0.25f);
    Image dance = Shoot();
    Keep(dance, "character-dance.png");
    // Arms overhead: skin well above the head's usual height.
    int raised = SkinPixelsAround(dance, MINT, dance.width / 2, dance.height / 2 - dance.height / 6,
                                  dance.width / 5, dance.height / 14);
    // Rows count downwards, so subtracting a sixth of the height moves the band up: in a picture
    // 840 high it covers rows 220 to 339.
    EXPECT_GT(raised, 200);

    SkeletalOf(c).Play("Death1", 0, 1.0f);
    Image dead = Shoot();
    Keep(dead, "character-death.png");
    // Lying on its back, the body is low and long: little of it left at standing head height.
    int standingHead = SkinPixelsAround(dead, MINT, dead.width / 2, dead.height / 2 - dead.height / 6,
                                        dead.width / 8, dead.height / 14);
    // The running pose is measured in the same band from the same camera, so the two poses are
    // compared directly and no fixed pixel count is needed.
    int standingHeadBefore =
        SkinPixelsAround(running, MINT, running.width / 2, running.height / 2 - running.height / 6,
                         running.width / 8, running.height / 14);
    EXPECT_LT(standingHead, standingHeadBefore);
}

// Every death and every dance side by side, for a person to compare: four distinct each.
TEST_F(CharacterScreenTest, GalleriesOfTheDeathsAndTheDances)
{
    // Wider than the stage's 40, to take in a row of four.
    camera->fieldOfView = 60;
    const Color skins[4] = {CORAL, MINT, LILAC, SKY};
    struct Gallery
    {
        const char* file;
        const char* prefix;
        float time;
        Vector3 eye;
    };
    for (const Gallery& g : {Gallery{"character-dances.png", "Dance", 0.3f, {0, 2.6f, 7.5f}},
                             Gallery{"character-deaths.png", "Death", 1.0f, {0, 6.5f, -5.5f}}})
    {
        std::vector<GameObject*> shown;
        for (int i = 0; i < 4; ++i)
        {
            // Places the four at x = 1.9, 0.65, -0.6 and -1.85.
            GameObject& c = Character(skins[i], {1.9f - 1.25f * static_cast<float>(i), 0, 0});
            SkeletalOf(c).Play(std::string(g.prefix) + std::to_string(i + 1), 0, g.time);
            shown.push_back(&c);
        }
        camera->GetTransform().SetPosition(g.eye);
        // The sign of the eye's z tells the galleries apart: the deaths, seen from negative z, are
        // aimed at a point 0.8 nearer the camera.
        camera->GetTransform().LookAt(Vector3{0, 0.4f, g.eye.z < 0 ? -0.8f : 0.0f});
        Image img = Shoot();
        Keep(img, g.file);
        for (int i = 0; i < 4; ++i)
            EXPECT_GT(SkinPixelsAround(img, skins[i], 0, 0, img.width, img.height), 400) << g.prefix << i + 1;
        // Both galleries share one scene and the same skins, so dancers left standing would be
        // counted among the deaths.
        for (GameObject* c : shown)
            scene.Destroy(c);
    }
}
