#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class Button;
class Label;
class Transform;

// Lays the children of its object out in rows of `columns` cells, top row first, centred across, and
// shows them a page at a time: as many rows as the rectangle's height holds make a page, the children
// of the other pages are hidden. The previous/next buttons turn the pages and hide themselves when there
// is nothing to turn to; the label shows "page/pages". Children being destroyed no longer take a place,
// so a grid that is emptied and refilled in one frame lays the new children out at once.
class PagedGrid : public Behaviour
{
public:
    const char* TypeName() const override { return "PagedGrid"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;
    void LateUpdate() override;

    int columns = 3;
    Vector2 cellSize{200, 200};
    Vector2 spacing{10, 10};
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    Ref<Label> pageLabel;

    int Page() const { return page; }
    /// Pages needed for the current children (at least one).
    int PageCount() const;
    /// Cells on one page: the columns times the rows that fit the rectangle (at least one row).
    int CellsPerPage() const;
    /// Turns to a page (clamped) and lays the children out.
    void SetPage(int value);
    /// Turns to the page that holds `child` (a child of this object or one of its descendants); false
    /// when it is not in the grid.
    bool ShowChild(const Transform& child);
    /// Places and shows or hides every child for the current page.
    void Layout();

private:
    int page = 0;
    bool wired = false;
};

} // namespace swirl
