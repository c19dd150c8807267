/*
 * Builds the option list from ordinary UI objects when the dropdown is opened and destroys them
 * when it closes. A tap toggles between Show and Hide; an item's button leads to Choose, which
 * closes the list and passes the index to SetValue, and that updates the caption before it runs
 * the scene targets and then the code listeners. The index is clamped on the way in, and blocker_
 * and list_ are the only record of whether the list is open.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {
// The topmost canvas above `t`: the list goes there to draw over everything.
Transform* RootCanvas(Transform* t) {
    Transform* root = nullptr;
    for (; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) root = t;
    // Each match on the way up replaces the last, so nested canvases yield the outermost one; null
    // when there is none.
    return root;
}
}  // namespace

int Dropdown::Clamp(int index) const {
    // std::clamp needs its lower bound not above the upper one, which an empty list (upper bound
    // -1) would break.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamp(index);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    const int clamped = Clamp(index);
    if (clamped == value_) {
        // The value is the same, but the option's label may have changed since it was last shown.
        RefreshShownValue();
        return;
    }
    SetValueWithoutNotify(clamped);
    // Works on a copy, since a target may change the list while it runs.
    const std::vector<MethodBinding> targets = onValueChangedTargets;
    for (MethodBinding b : targets) {
        // An argument set in the scene wins; only an empty one is filled with the index. The loop
        // variable is a copy, so the scene data stays empty for the next change.
        if (b.argument.is_null()) b.argument = value_;
        Invoke(b);
    }
    onValueChanged.Invoke(value_);
}

// Neither this nor AddOptions touches the caption; RefreshShownValue or a value setter brings it
// up to date.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& labels) {
    options.insert(options.end(), labels.begin(), labels.end());
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get())
        caption->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

bool Dropdown::IsExpanded() const { return static_cast<bool>(list_); }

void Dropdown::OnEnable() {
    // Without options a refresh would blank the caption, so the text it came with is kept until
    // some are added.
    if (!options.empty()) RefreshShownValue();
}

void Dropdown::OnTap() {
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Hide() {
    if (GameObject* b = blocker_.Get()) Destroy(b);
    if (GameObject* l = list_.Get()) Destroy(l);
    blocker_.Reset();
    list_.Reset();
}

void Dropdown::Choose(int index) {
    // The list closes before the listeners run, and also when the tapped option is the current one
    // and SetValue tells nobody.
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    // Clears a list that is still open, so a second call rebuilds it from the current options
    // instead of stacking another one.
    Hide();
    auto* own = GetComponent<RectTransform>();
    Transform* root = RootCanvas(transform());
    if (!own || !root || options.empty()) return;

    // A transparent full-screen catcher: a tap beside the list closes it.
    GameObject* blocker = GameObject::Create("Blocker", root);
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->color = Color::Clear();
    // The listeners belong to the blocker and the items, not to the dropdown, so they hold a Ref
    // and test it before use.
    Ref<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    GameObject* list = GameObject::Create("Dropdown List", root);
    auto* listRect = list->AddComponent<RectTransform>();
    const UiRect r = own->rect();
    const float height = itemHeight * static_cast<float>(options.size());
    listRect->SetSizeDelta({r.width, height});
    // Below the dropdown, or above it when the list would leave the screen.
    const Vec3 below = root->InverseTransformPoint(transform()->TransformPoint({r.x + r.width * 0.5f, r.y, 0}));
    // Positions are measured from the canvas centre, so a canvas 1080 high has its bottom at -540.
    const float canvasBottom = -root->gameObject()->GetComponent<Canvas>()->size().y * 0.5f;
    // With the dropdown's lower edge at -300 and rows of 60, four options end exactly at -540 and
    // stay below; five would reach -600, so the list opens upward.
    if (below.y - height >= canvasBottom) {
        // With the pivot on the top edge the list hangs down from the point; the other branch puts
        // it on the bottom edge so the list grows up.
        listRect->SetPivot({0.5f, 1});
        listRect->SetAnchoredPosition({below.x, below.y});
    } else {
        const Vec3 above =
            root->InverseTransformPoint(transform()->TransformPoint({r.x + r.width * 0.5f, r.yMax(), 0}));
        listRect->SetPivot({0.5f, 0});
        listRect->SetAnchoredPosition({above.x, above.y});
    }
    list->AddComponent<Image>()->color = listColor;
    list->AddComponent<VerticalLayoutGroup>();

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], list->transform());
        item->AddComponent<RectTransform>()->SetSizeDelta({r.width, itemHeight});
        auto* background = item->AddComponent<Image>();
        background->color = static_cast<int>(i) == value_ ? Color{0.85f, 0.85f, 0.85f, 1} : listColor;
        // Each listener captures its own copy of the index, since it runs long after the loop has
        // ended.
        const int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) d->Choose(index);
        });
        GameObject* label = GameObject::Create("Item Label", item->transform());
        label->AddComponent<RectTransform>()->Stretch(12);
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        // The label covers its item, so it must leave taps to the item's button.
        text->raycastTarget = false;
    }
    // From here on IsExpanded answers true and Hide can find both objects.
    blocker_ = blocker;
    list_ = list;
}

EMBERLINE_REGISTER(Dropdown, Selectable) {
    t.Field("options", &Dropdown::options)
        .Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("listColor", &Dropdown::listColor)
        .Field("itemTextColor", &Dropdown::itemTextColor)
        .Field("onValueChanged", &Dropdown::onValueChangedTargets)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
}

}  // namespace platform
