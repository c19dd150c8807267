// Rectangles, canvas scaling and layout groups.
#include <cmath>

#include "UiFixture.h"
#include "platform/core/Instantiate.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace {
// Takes x and y as the top-left corner in screen pixels with y growing downward. Each edge has its
// own check, so a failure names the edge that is off.
void ExpectRect(const UiRect& r, float x, float y, float w, float h, float eps = 0.01f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}
}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchoredRectanglesFollowTheScreenAndReportScreenPixels) {
    GameObject* canvas = MakeCanvas();
    GameObject* corner = GameObject::Create("Corner", canvas->transform());
    auto* rt = corner->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});  // top-right
    rt->SetSizeDelta({100, 60});
    // Offsets count from the anchor with y up: the centre lies at 1920 - 50 = 1870 across and 30
    // below the top. Half the size on each side gives x from 1820 to 1920 and y from 0 to 60.
    rt->SetAnchoredPosition({-50, -30});
    GameObject* bar = GameObject::Create("Bar", canvas->transform());
    auto* stretch = bar->AddComponent<RectTransform>();
    stretch->SetAnchors({0, 0}, {1, 0});  // along the bottom
    stretch->SetPivot({0.5f, 0});
    // With anchors at both sides, the width delta is added to the canvas width: 1920 - 40 = 1880,
    // which leaves 20 on each side. The pivot sits on the lower edge, 10 above the bottom, so the
    // top is at 1080 - 10 - 80 = 990.
    stretch->SetSizeDelta({-40, 80});
    stretch->SetAnchoredPosition({0, 10});
    UI::ForceLayout();
    ExpectRect(rt->screenRect(), 1820, 0, 100, 60);
    EXPECT_NEAR(rt->GetWorldCenter().x, 1870, 0.01f);
    EXPECT_NEAR(rt->GetWorldCenter().y, 30, 0.01f);
    ExpectRect(stretch->screenRect(), 20, 990, 1880, 80);
    EXPECT_FLOAT_EQ(stretch->width(), 1880);

    // An ultrawide window: the canvas scales by the blend of both ratios and
    // the anchored rectangles stay in their corners.
    Canvas::SetScreenSize(2560, 1080);
    // The blend is taken between logarithms. The height ratio is 1 and adds nothing, so the scale
    // is the square root of 2560 / 1920, about 1.155. Distances set in canvas units are multiplied
    // by it below, while the screen edges stay at 2560 and 1080.
    const float s = std::exp2(0.5f * std::log2(2560.0f / 1920.0f));
    UI::ForceLayout();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-5f);
    EXPECT_NEAR(rt->GetWorldCenter().x, 2560 - 50 * s, 0.01f);
    EXPECT_NEAR(rt->GetWorldCenter().y, 30 * s, 0.01f);
    EXPECT_NEAR(rt->screenRect().width, 100 * s, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition().x, -50, 1e-3f);
    EXPECT_NEAR(stretch->screenRect().width, 2560 - 40 * s, 0.05f);
    // The Transform holds the same place in UI world pixels (y up).
    EXPECT_NEAR(corner->transform()->position().x, 2560 - 50 * s, 0.01f);
    EXPECT_NEAR(corner->transform()->position().y, 1080 - 30 * s, 0.01f);
    // Goes from screen pixels to the rectangle's own units: the scale is divided out and y changes
    // sign, so 20 units further down the screen becomes -20.
    const Vec2 local = rt->ScreenToLocal({rt->GetWorldCenter().x + 10 * s, rt->GetWorldCenter().y + 20 * s});
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, -20, 1e-3f);

    // Width is settable whatever the anchors.
    stretch->SetWidth(300);
    EXPECT_NEAR(stretch->width(), 300, 1e-3f);
    UI::ForceLayout();
    EXPECT_NEAR(stretch->screenRect().width, 300 * s, 0.05f);
}

TEST_F(LayoutTest, MovingAndScalingThroughTheTransformMovesTheRectangle) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakePanel("Panel", canvas, 100, 100, 200, 100);
    auto* rt = panel->GetComponent<RectTransform>();
    // Changes the `Transform`, not the anchored position. The layout pass must keep the move and
    // carry it into `anchoredPosition`, which goes from 100 to 400, instead of putting the panel
    // back.
    panel->transform()->SetLocalPosition(panel->transform()->localPosition() + Vec3{300, 0, 0});
    UI::ForceLayout();
    ExpectRect(rt->screenRect(), 400, 100, 200, 100);
    EXPECT_NEAR(rt->anchoredPosition().x, 400, 1e-3f);
    // A pulse scales around the pivot (here the top-left corner).
    panel->transform()->SetLocalScale({1.5f, 1.5f, 1});
    UI::ForceLayout();
    ExpectRect(rt->screenRect(), 400, 100, 300, 150);
    // An arrow parented under a button (pivot at its centre), anchored to the
    // button's left middle and placed by local position: 50 left of its left edge.
    GameObject* button = GameObject::Create("Button", canvas->transform());
    auto* brt = button->AddComponent<RectTransform>();
    brt->SetAnchors({0, 1}, {0, 1});
    brt->SetSizeDelta({200, 100});
    // The pivot is the centre, so the button spans 400 to 600 across and its middle is 150 below
    // the top.
    brt->SetAnchoredPosition({500, -150});
    GameObject* arrow = GameObject::Create("Arrow", button->transform());
    auto* art = arrow->AddComponent<RectTransform>();
    art->SetSizeDelta({40, 40});
    art->SetAnchors({0, 0.5f}, {0, 0.5f});
    // Local position counts from the parent's pivot, not from the anchor: 500 - 150 = 350, which
    // is 50 left of the button's edge at 400. The anchor on the left middle must not shift it
    // again.
    arrow->transform()->SetLocalPosition({-(200 * 0.5f + 50), 0, 0});
    UI::ForceLayout();
    EXPECT_NEAR(art->GetWorldCenter().x, 400 - 50, 0.01f);
    EXPECT_NEAR(art->GetWorldCenter().y, 150, 0.01f);
    EXPECT_NEAR(arrow->transform()->position().x, brt->GetWorldCenter().x - 150, 0.01f);
}

TEST_F(LayoutTest, VerticalListPlacesRowsInOrderAndRebuildsFromATemplate) {
    GameObject* canvas = MakeCanvas();
    GameObject* content = MakePanel("Content", canvas, 100, 50, 600, 900);
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 10;
    list->padding.top = 20;
    list->padding.left = 5;
    list->padding.right = 5;
    // The template hangs under the canvas, not under `content`, so the list never counts it as a
    // row.
    GameObject* templ = MakePanel("RowTemplate", canvas, 0, 0, 300, 80);
    templ->AddComponent<Image>();
    templ->SetActive(false);

    auto fill = [&](int count, const std::string& tag) {
        for (int i = 0; i < count; ++i) {
            GameObject* row = Instantiate(*templ, content->transform());
            row->name = tag + std::to_string(i);
            // The template was switched off before it was copied, and a row that stays inactive
            // would get no place in the list.
            row->SetActive(true);
        }
    };
    fill(5, "Old");
    Frames(1);
    ASSERT_EQ(content->transform()->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* row = content->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>();
        // Panel left 100 plus padding 5 gives 105, and 600 - 5 - 5 leaves 590. Rows are 80 high
        // with 10 between, so each starts 90 below the last: row 4 is at 70 + 360 = 430.
        ExpectRect(row->screenRect(), 105, 50 + 20 + i * 90.0f, 590, 80);  // rows take the inner width
    }

    // Rebuild: destroy every row and make new ones in the same frame; only the new rows take places.
    for (Transform* child : content->transform()->children()) Destroy(child->gameObject());
    fill(3, "New");
    // Lays out without running a frame, so the five destroyed rows are still children and the new
    // ones sit at indices 5 to 7. They must start at 70 all the same.
    UI::ForceLayout();
    for (int i = 0; i < 3; ++i) {
        auto* row = content->transform()->GetChild(5 + i)->gameObject()->GetComponent<RectTransform>();
        ExpectRect(row->screenRect(), 105, 70 + i * 90.0f, 590, 80);
    }
    // The end of the frame takes the destroyed rows out of the parent, and the new rows move down
    // to indices 0 to 2.
    Frames(1);
    ASSERT_EQ(content->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(content->transform()->GetChild(i)->gameObject()->name, "New" + std::to_string(i));
    // An inactive row leaves no gap.
    content->transform()->GetChild(1)->gameObject()->SetActive(false);
    Frames(1);
    // Row 2 stood at 70 + 180 = 250 and moves up into the place of the inactive row, 70 + 90 =
    // 160.
    ExpectRect(content->transform()->GetChild(2)->gameObject()->GetComponent<RectTransform>()->screenRect(), 105, 160,
               590, 80);
}

TEST_F(LayoutTest, GridAndHorizontalGroupsAndContentFitting) {
    GameObject* canvas = MakeCanvas();
    GameObject* grid = MakePanel("Grid", canvas, 0, 0, 340, 100);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    grid->AddComponent<ContentSizeFitter>();  // grows downward with its rows
    // The cells are made 10 by 10 on purpose: the group must resize them to `cellSize`.
    for (int i = 0; i < 5; ++i) MakePanel("Cell" + std::to_string(i), grid, 0, 0, 10, 10);

    GameObject* bar = MakePanel("Bar", canvas, 0, 500, 1000, 100);
    auto* h = bar->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 20;
    // Lets the slots keep their own heights of 40, 60 and 80; otherwise they would be stretched to
    // the bar and the vertical centring could not be seen.
    h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 3; ++i) MakePanel("Slot" + std::to_string(i), bar, 0, 0, 100, 40 + 20 * i);
    Frames(1);

    // Three columns fit 340 units; cells go left to right, then down.
    const struct {
        int cell;
        float x, y;
    } cells[] = {{0, 0, 0}, {1, 110, 0}, {2, 220, 0}, {3, 0, 55}, {4, 110, 55}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.cell);
        ExpectRect(grid->transform()->GetChild(c.cell)->gameObject()->GetComponent<RectTransform>()->screenRect(), c.x,
                   c.y, 100, 50);
    }
    // Two rows of 50 and one gap of 5 make 105, so the fitter has replaced the panel's original
    // height of 100.
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->height(), 105);

    // 3 × 100 + 2 × 20 = 340 wide, centred in 1000; each slot centred vertically.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float height = 40 + 20.0f * i;
        // The first slot starts at (1000 - 340) / 2 = 330 and the next ones follow every 120. Slot
        // 0 is 40 high, so its top is at 500 + 30 = 530.
        ExpectRect(bar->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>()->screenRect(),
                   330 + i * 120.0f, 500 + (100 - height) / 2, 100, height);
    }
}
