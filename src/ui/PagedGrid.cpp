/*
 * Places the live children of an object in rows and shows one page of them at a time. Layout does
 * the placing and is the only step that moves or hides cells; Start, LateUpdate, SetPage and,
 * through SetPage, ShowChild end in it. Since it runs again each frame and recomputes everything
 * from the current children and fields, added or removed cells and changed sizes need no
 * notification. The page number is the only layout state kept between runs.
 */
#include "ui/PagedGrid.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace swirl
{

namespace
{
// Hidden children stay in the list, as cells of other pages must still count; just those waiting
// for destruction are left out.
std::vector<Transform*> LiveChildren(const Transform& t)
{
    std::vector<Transform*> out;
    for (Transform* c : t.Children())
        if (!c->GetGameObject().IsPendingDestroy())
            out.push_back(c);
    return out;
}
} // namespace

void PagedGrid::Inspect(nlohmann::json& out) const
{
    out["page"] = page;
    out["pages"] = PageCount();
    out["perPage"] = CellsPerPage();
}

void PagedGrid::Start()
{
    // The listeners are added once, however often Start runs; otherwise one click would turn
    // several pages.
    if (!wired)
    {
        wired = true;
        Ref<PagedGrid> self = this;
        if (Button* b = previousButton.Get())
            b->AddListener(
                [self]
                {
                    if (PagedGrid* g = self.Get())
                        g->SetPage(g->page - 1);
                });
        if (Button* b = nextButton.Get())
            b->AddListener(
                [self]
                {
                    if (PagedGrid* g = self.Get())
                        g->SetPage(g->page + 1);
                });
    }
    Layout();
}

void PagedGrid::LateUpdate()
{
    Layout();
}

int PagedGrid::CellsPerPage() const
{
    float height = cellSize.y;
    if (const RectTransform* rect = RectTransform::Of(&GetTransform()))
        height = rect->GetSize().y;
    // Rows have one gap fewer than cells, so a gap is added to the height before dividing: cells
    // of 200 with gaps of 10 in a height of 620 give 630 / 210 = 3 rows.
    int rows = static_cast<int>(std::floor((height + spacing.y) / (cellSize.y + spacing.y)));
    return std::max(1, columns) * std::max(1, rows);
}

int PagedGrid::PageCount() const
{
    int n = static_cast<int>(LiveChildren(GetTransform()).size());
    int per = CellsPerPage();
    // Rounds up: 7 children at 3 a page give 9 / 3 = 3 pages. An empty grid still has one.
    return std::max(1, (n + per - 1) / per);
}

void PagedGrid::SetPage(int value)
{
    page = std::clamp(value, 0, PageCount() - 1);
    Layout();
}

bool PagedGrid::ShowChild(const Transform& child)
{
    std::vector<Transform*> cells = LiveChildren(GetTransform());
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == &child || child.IsChildOf(*cells[i]))
        {
            // The index comes from the same live list that Layout uses, so both agree on the page.
            SetPage(static_cast<int>(i) / CellsPerPage());
            return true;
        }
    return false;
}

void PagedGrid::Layout()
{
    std::vector<Transform*> cells = LiveChildren(GetTransform());
    int cols = std::max(1, columns);
    int per = CellsPerPage();
    int pages = std::max(1, (static_cast<int>(cells.size()) + per - 1) / per);
    // Children may have gone since the page was chosen, so it is pulled back to the last one that
    // exists.
    page = std::clamp(page, 0, pages - 1);
    // The rectangle's top edge in its own space; a plain transform counts as a cell-high strip.
    float top = cellSize.y * 0.5f;
    if (const RectTransform* rect = RectTransform::Of(&GetTransform()))
        top = rect->GetRect().y + rect->GetRect().height;
    Vector2 step = cellSize + spacing;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        int index = static_cast<int>(i);
        bool shown = index / per == page;
        GameObject& go = cells[i]->GetGameObject();
        // This runs every frame, so states, positions and the label text are compared first and
        // written only when they differ.
        if (go.ActiveSelf() != shown)
            go.SetActive(shown);
        int k = index % per;
        int row = k / cols, col = k % cols;
        // A short last row stays centred under the full ones.
        int inRow = std::min(cols, static_cast<int>(cells.size()) - (index - k) - row * cols);
        inRow = std::clamp(inRow, 1, cols);
        // With 3 columns, 5 cells and a step of 210, the second row has inRow = 2 and its cells
        // stand at -105 and 105.
        float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) * 0.5f) * step.x;
        float y = top - cellSize.y * 0.5f - static_cast<float>(row) * step.y;
        Vector3 p = cells[i]->GetLocalPosition();
        if (p.x != x || p.y != y)
            cells[i]->SetLocalPosition({x, y, p.z});
    }
    if (Button* b = previousButton.Get())
        if (b->GetGameObject().ActiveSelf() != (page > 0))
            b->GetGameObject().SetActive(page > 0);
    if (Button* b = nextButton.Get())
        if (b->GetGameObject().ActiveSelf() != (page < pages - 1))
            b->GetGameObject().SetActive(page < pages - 1);
    if (Label* label = pageLabel.Get())
    {
        // Pages are kept from zero but shown from one; a single page leaves the label blank.
        std::string text = pages > 1 ? Str(page + 1, "/", pages) : std::string();
        if (label->GetText() != text)
            label->SetText(text);
    }
}

} // namespace swirl
