// Widget groups, drop-downs, toggles, UI animations, overlay labels and what
// the renderer is handed.
#include "UiFixture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/OverlayLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UiDrawList.h"

using namespace platform;

class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, GroupAlphaClampsAndNestsMultiplicatively) {
    GameObject* canvas = MakeCanvas();
    GameObject* outer = MakePanel("Outer", canvas, 0, 0, 500, 500);
    GameObject* inner = MakePanel("Inner", outer, 0, 0, 500, 500);
    GameObject* leaf = MakePanel("Leaf", inner, 0, 0, 100, 100);
    leaf->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
    auto* a = outer->AddComponent<WidgetGroup>();
    auto* b = inner->AddComponent<WidgetGroup>();

    const struct {
        float set, stored;
    } clamps[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}, {std::nanf(""), 0}};
    // Values outside the range stop at the nearer end, so -0.5 is stored as 0 and 1.7 as 1. NaN
    // has no nearer end, as every comparison with it is false, and must become 0.
    for (const auto& c : clamps) {
        a->SetAlpha(c.set);
        EXPECT_EQ(a->alpha(), c.stored) << c.set;
    }
    // A fade that overshoots stops at the ends, as the menu panels expect.
    a->SetAlpha(0.9f);
    // Two steps take 0.9 to about 1 and the rest would overshoot. The clamped value is exactly 1,
    // so it can be compared without a tolerance.
    for (int i = 0; i < 5; ++i) a->SetAlpha(a->alpha() + 0.05f);
    EXPECT_EQ(a->alpha(), 1.0f);

    a->SetAlpha(0.5f);
    b->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(WidgetGroup::EffectiveAlpha(*leaf), 0.25f);
    Frames(1);
    // Only Leaf has an Image; the two outer panels carry nothing but groups and add no quad.
    ASSERT_EQ(UI::DrawList()->quads().size(), 1u);
    EXPECT_FLOAT_EQ(UI::DrawList()->quads()[0].color.a, 0.2f);  // 0.8 × 0.5 × 0.5

    // Flags AND down the chain; a group that ignores its parents starts over; disabled groups count for nothing.
    a->interactable = false;
    EXPECT_FALSE(WidgetGroup::AllowsInteraction(*leaf));
    b->ignoreParentGroups = true;
    EXPECT_TRUE(WidgetGroup::AllowsInteraction(*leaf));
    // Inner ignores its parents, so Outer's alpha and its interactable flag both drop out and
    // Inner's own 0.5 is left.
    EXPECT_FLOAT_EQ(WidgetGroup::EffectiveAlpha(*leaf), 0.5f);
    b->ignoreParentGroups = false;
    b->SetEnabled(false);
    // The same 0.5 now comes from the other group: Inner is disabled, and Outer's alpha counts
    // again.
    EXPECT_FLOAT_EQ(WidgetGroup::EffectiveAlpha(*leaf), 0.5f);
    a->SetAlpha(0);
    EXPECT_FALSE(UI::IsVisible(*leaf));
    // A widget with a total alpha of 0 is left out of the draw list, not drawn fully transparent.
    Frames(1);
    EXPECT_TRUE(UI::DrawList()->quads().empty());
}

TEST_F(WidgetsTest, DropdownShowsOptionsAndReportsTheChosenIndex) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakePanel("QualityDropdown", canvas, 600, 200, 400, 60);
    go->AddComponent<Image>();
    auto* dropdown = go->AddComponent<Dropdown>();
    Text* caption = MakeText("Label", go, 0, 0, 400, 60, "");
    // The label covers the whole dropdown, so it must not take part in hit tests, or it could be
    // hit in place of the dropdown.
    caption->raycastTarget = false;
    dropdown->captionText = caption;
    dropdown->AddOptions({"Very Low", "Low", "Medium", "High"});
    // Sets the starting value before the listener exists. The caption follows even without a
    // notification, which is what the check for "Low" shows.
    dropdown->SetValueWithoutNotify(1);
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int i) { chosen.push_back(i); });
    EXPECT_EQ(caption->text, "Low");

    // This is the centre of the dropdown: 600 + 400 / 2 across and 200 + 60 / 2 down.
    EXPECT_TRUE(UI::Tap(800, 230).clicked);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Rows are named after their index, counted from 0, and their option, so "Item 2" is the third
    // row.
    GameObject* item = GameObject::Find("Item 2: Medium");
    ASSERT_NE(item, nullptr);
    // The tap has just created the rows and no frame has run since, so they are laid out here
    // before their rectangles are read.
    UI::ForceLayout();
    // The list opens right under the dropdown, one row per option.
    EXPECT_NEAR(item->GetComponent<RectTransform>()->screenRect().y, 260 + 2 * 60, 0.01f);
    const Vec2 at = item->GetComponent<RectTransform>()->GetWorldCenter();
    EXPECT_TRUE(UI::Tap(at.x, at.y).clicked);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "Medium");
    EXPECT_FALSE(dropdown->IsExpanded());
    // The list reports itself closed at once, but its rows are only expected to be gone after a
    // frame.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Item 2: Medium"), nullptr);

    // A tap beside the open list closes it and changes nothing.
    UI::Tap(800, 230);
    ASSERT_TRUE(dropdown->IsExpanded());
    UI::Tap(100, 1000);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);
    // Values from code are clamped to the options.
    dropdown->SetValue(9);
    // Four options give a last index of 3, so 9 becomes 3, and the listener receives the clamped
    // value.
    EXPECT_EQ(dropdown->value(), 3);
    EXPECT_EQ(chosen.back(), 3);
}

TEST_F(WidgetsTest, ToggleFlipsAndShowsItsCheckMark) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakePanel("Music", canvas, 0, 0, 100, 100);
    go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    GameObject* check = MakePanel("Check", go, 10, 10, 80, 80);
    auto* mark = check->AddComponent<Image>();
    // The mark spans 10 to 90 both ways and so lies over the tapped point. Without this it could
    // be hit in place of the toggle's own image.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    UI::Tap(50, 50);
    // The first tap switches it off, so a new toggle starts on. The mark's enabled state follows
    // the value.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->IsEnabled());
    UI::Tap(50, 50);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(mark->IsEnabled());
}

TEST_F(WidgetsTest, UIAnimationPulsesAndFreezesWhenDisabled) {
    GameObject* canvas = MakeCanvas();
    GameObject* money = MakePanel("Money", canvas, 0, 0, 100, 100);
    auto* anim = money->AddComponent<UIAnimation>();
    anim->duration = 0.4f;
    anim->to = {1.5f, 1.5f, 1};
    anim->Play();
    Frames(10, 0.02f);  // half way: the peak of the pulse
    EXPECT_NEAR(money->transform()->localScale().x, 1.5f, 1e-3f);
    Frames(10, 0.02f);
    // 20 frames of 0.02 s make up the full 0.4 s, so the scale is back where it began and the
    // animation has ended by itself.
    EXPECT_NEAR(money->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(anim->isPlaying());

    // A looping bob that game code moves keeps bobbing around the new place.
    anim->type = UIAnimationType::Position;
    anim->from = {0, 0, 0};
    anim->to = {0, 20, 0};
    anim->loop = true;
    anim->Play();
    Frames(5, 0.02f);
    // Adds to the current position, which already contains part of the bob. The animation must
    // take the difference as a move of its base and not write over it in the next frame.
    money->transform()->SetLocalPosition(money->transform()->localPosition() + Vec3{300, 0, 0});
    Frames(15, 0.02f);  // one full cycle since Play: back at the base
    const Vec3 base = money->transform()->localPosition();
    anim->SetEnabled(false);
    Frames(5, 0.02f);
    // Compared exactly: once disabled, the animation must not write the position at all.
    EXPECT_EQ(money->transform()->localPosition(), base);
    // The bob only moves y, so x shows the 300 alone, and shows that a change of the local
    // position also reaches the anchored position.
    EXPECT_NEAR(money->GetComponent<RectTransform>()->anchoredPosition().x, 300, 1e-3f);
}

TEST_F(WidgetsTest, DrawListOrderFillsAndOverlayLabels) {
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakePanel("LoadingBar", canvas, 100, 100, 400, 20);
    auto* fill = bar->AddComponent<Image>();
    fill->sprite = "bar";
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.25f;
    MakeText("Percent", canvas, 100, 130, 400, 40, "25%");
    Frames(1);
    const UiDrawList& list = *UI::DrawList();
    // Items give the drawing order across both kinds, while the quads and the texts are kept in
    // lists of their own.
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[0].kind, UiDrawKind::Quad);
    EXPECT_EQ(list.items()[1].kind, UiDrawKind::Text);
    const UiQuad& q = list.quads()[0];
    EXPECT_EQ(q.sprite, "bar");
    EXPECT_FLOAT_EQ(q.rect.x, 100);
    EXPECT_FLOAT_EQ(q.rect.width, 100);  // a quarter of 400, from the left
    // The texture is cut at the same quarter as the rectangle, so the sprite is cropped and not
    // squeezed.
    EXPECT_FLOAT_EQ(q.uvMax.x, 0.25f);
    EXPECT_EQ(list.texts()[0].glyphCount, 3u);
    EXPECT_EQ(list.screenWidth(), 1920);

    // The overlay label is drawn on top for the frames it is drawn in, then gone.
    class Fps : public Behaviour {
    public:
        void Update() override {
            OverlayLabel::Draw({0, 980, 1920, 21}, "60 fps", 54, {0, 0, 0.5f, 1}, TextAnchor::UpperRight);
        }
    };
    GameObject* fps = GameObject::Create("FPS");
    fps->AddComponent<Fps>();
    Frames(1);
    // The reference taken after the first frame is read again here, which relies on the same list
    // object being refilled each frame.
    ASSERT_EQ(list.texts().size(), 2u);
    EXPECT_EQ(list.items().back().kind, UiDrawKind::Text);
    const UiTextRun& label = list.texts()[1];
    EXPECT_EQ(label.glyphCount, 5u);
    // The label's rectangle starts at x = 0, so left-aligned text would begin near 0.
    EXPECT_GT(list.glyphs()[label.firstGlyph].rect.x, 1500) << "aligned to the right";
    // An inactive object gets no Update, so nothing asks for the label in the next frame.
    fps->SetActive(false);
    Frames(1);
    EXPECT_EQ(list.texts().size(), 1u);
}
