/*
 * Checks how a grid splits its child cells into pages, centres each row and drives the page
 * buttons and label. Each test adds cells with Fill, whose single frame lets the grid lay them
 * out, then turns pages or destroys cells and reads back which cells are active and where they
 * stand. Settings that affect the layout, such as the grid's size, are changed before Fill.
 */
#include "ui/PagedGrid.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "support/NoPointerInput.h"

#include <gtest/gtest.h>
#include <vector>

using namespace swirl;

namespace
{

using NoPointer = swirl::testing::NoPointerInput;

// A 3-column grid 4 cells high, with page buttons and a page label beside it.
class PagedGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas = &Canvas::Create(scene);
        CanvasSystem::Of(scene).SetInput(&input);
        RectTransform& rect = RectTransform::Create(scene, "Grid", &canvas->Root());
        // Three columns need 3 * 200 + 2 * 10 = 620 of the 640 width, and a fourth would need 830.
        // The height of 430 fits four rows exactly, so a page holds 12 cells.
        rect.Place({0.5f, 0.5f}, {}, {640, 4 * 100 + 3 * 10});
        grid = &rect.GetGameObject().AddComponent<PagedGrid>();
        grid->cellSize = {200, 100};
        grid->spacing = {10, 10};
        previous =
            &RectTransform::Create(scene, "Previous", &canvas->Root()).GetGameObject().AddComponent<Button>();
        next = &RectTransform::Create(scene, "Next", &canvas->Root()).GetGameObject().AddComponent<Button>();
        label = &RectTransform::Create(scene, "Page", &canvas->Root()).GetGameObject().AddComponent<Label>();
        grid->previousButton = previous;
        grid->nextButton = next;
        grid->pageLabel = label;
    }
    void Fill(int count)
    {
        // Cells are module roots: plain transforms, as instantiated templates are.
        for (int i = 0; i < count; ++i)
            cells.push_back(&scene.CreateGameObject("Cell" + std::to_string(i), &grid->GetTransform()));
        scene.Step(1.0f / 60);
    }
    // Lists the active cells by creation index. Cells waiting to be destroyed are left out, since
    // they may still be active until the destruction takes effect.
    std::vector<int> Shown() const
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (!cells[i]->IsPendingDestroy() && cells[i]->ActiveSelf())
                out.push_back(static_cast<int>(i));
        return out;
    }
    Vector3 At(int i) const { return cells[static_cast<std::size_t>(i)]->GetTransform().GetLocalPosition(); }

    // Declared before the scene so that it is destroyed after it, because the canvas system is
    // given its address.
    NoPointer input;
    Scene scene;
    Canvas* canvas = nullptr;
    PagedGrid* grid = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    Label* label = nullptr;
    std::vector<GameObject*> cells;
};

// Neighbouring columns are 200 + 10 = 210 apart around x = 0, and rows are 100 + 10 = 110 apart.
// Two cells in a row therefore stand at -105 and 105.
TEST_F(PagedGridTest, LaysCellsOutInCentredRowsFromTheTop)
{
    Fill(5);
    EXPECT_EQ(grid->CellsPerPage(), 12);
    EXPECT_EQ(grid->PageCount(), 1);
    const float top = 215 - 50; // half the grid's height, less half a cell
    EXPECT_EQ(At(0), (Vector3{-210, top, 0}));
    EXPECT_EQ(At(1), (Vector3{0, top, 0}));
    EXPECT_EQ(At(2), (Vector3{210, top, 0}));
    // The short second row is centred under the first.
    EXPECT_EQ(At(3), (Vector3{-105, top - 110, 0}));
    EXPECT_EQ(At(4), (Vector3{105, top - 110, 0}));
    EXPECT_FALSE(previous->GetGameObject().ActiveSelf());
    EXPECT_FALSE(next->GetGameObject().ActiveSelf());
    EXPECT_EQ(label->GetText(), "") << "one page needs no page number";
}

TEST_F(PagedGridTest, TurnsPagesWithTheButtonsAndToAChildOnRequest)
{
    Fill(20);
    ASSERT_EQ(grid->PageCount(), 2);
    EXPECT_EQ(Shown().size(), 12u);
    EXPECT_EQ(Shown().front(), 0);
    EXPECT_EQ(label->GetText(), "1/2");
    EXPECT_FALSE(previous->GetGameObject().ActiveSelf());
    ASSERT_TRUE(next->GetGameObject().ActiveSelf());

    next->Click();
    EXPECT_EQ(grid->Page(), 1);
    // The second page holds the 20 - 12 = 8 cells left over.
    EXPECT_EQ(Shown(), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(At(12), At(0)) << "a page starts at the top left again";
    EXPECT_EQ(label->GetText(), "2/2");
    EXPECT_TRUE(previous->GetGameObject().ActiveSelf());
    EXPECT_FALSE(next->GetGameObject().ActiveSelf());
    next->Click();
    EXPECT_EQ(grid->Page(), 1) << "no page past the last";

    previous->Click();
    EXPECT_EQ(grid->Page(), 0);
    // A descendant of a cell on another page brings that page up.
    GameObject& inner = scene.CreateGameObject("Inner", &cells[17]->GetTransform());
    EXPECT_TRUE(grid->ShowChild(inner.GetTransform()));
    EXPECT_EQ(grid->Page(), 1);
    // An object outside the grid brings up no page, and the caller learns this from the false
    // result.
    EXPECT_FALSE(grid->ShowChild(previous->GetTransform()));
}

TEST_F(PagedGridTest, CellsBeingDestroyedGiveUpTheirPlaceAtOnce)
{
    Fill(14);
    grid->SetPage(1);
    for (int i = 0; i < 12; ++i)
        scene.Destroy(cells[static_cast<std::size_t>(i)]);
    // No frame runs between the destruction and this call, so the twelve cells are still pending.
    // The layout must skip them by itself, or the two survivors would stay on a second page.
    grid->Layout();
    EXPECT_EQ(grid->PageCount(), 1);
    EXPECT_EQ(grid->Page(), 0) << "the page shrinks back to what is left";
    EXPECT_EQ(Shown(), (std::vector<int>{12, 13}));
    EXPECT_EQ(At(12).y, 215 - 50) << "the survivors move up to the first row";
}

// No full row of 100 fits into a height of 40, but the row count never drops below one. A page
// then holds 3 cells, and 4 cells need two pages.
TEST_F(PagedGridTest, AGridLowerThanACellStillShowsOneRow)
{
    RectTransform::Of(grid->GetGameObject())->SetSizeDelta({640, 40});
    Fill(4);
    EXPECT_EQ(grid->CellsPerPage(), 3);
    EXPECT_EQ(grid->PageCount(), 2);
}

} // namespace
