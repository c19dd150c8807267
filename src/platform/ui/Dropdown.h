#pragma once
// A drop-down list: a tap opens a list of option buttons below it (above it
// when there is no room), a tap on an option sets `value`, shows the option
// in the caption and tells the listeners its index; a tap anywhere else
// closes the list. The list's objects are "Blocker", "Dropdown List" and
// "Item <i>: <option>" at the top of the dropdown's canvas, so the console
// can press them by name.
#include <string>
#include <vector>

#include "platform/core/MethodCall.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class GameObject;
class Text;

class Dropdown final : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;  // shows the chosen option
    float itemHeight = 60;  // canvas units
    int itemFontSize = 30;
    Color listColor{1, 1, 1, 1};
    Color itemTextColor{0.196f, 0.196f, 0.196f, 1};
    UiEvent<int> onValueChanged;
    std::vector<MethodBinding> onValueChangedTargets;  // scene data; called with the index

    int value() const { return value_; }
    void SetValue(int index);  // clamped to the options; tells the listeners when it changes
    void SetValueWithoutNotify(int index);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& labels);
    void RefreshShownValue();  // caption = options[value]

    void Show();
    void Hide();
    bool IsExpanded() const;

    void OnTap() override;
    void OnEnable() override;  // the caption shows the value (scene references are resolved by now)
    void OnDisable() override { Hide(); }

private:
    void Choose(int index);
    int Clamp(int index) const;
    int value_ = 0;
    Ref<GameObject> blocker_;
    Ref<GameObject> list_;
};

}  // namespace platform
