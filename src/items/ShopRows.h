#pragma once
// Helpers the shop and map lists share: a list is rebuilt, never patched, so
// every rebuild drops the old rows and copies each new one from its template.
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game::rows {

// Destroys every child of `content` (they leave at the frame's end).
void Clear(platform::GameObject* content);
// A copy of `tpl` at the origin under `content`, still switched off; the caller
// fills it and switches it on.
platform::GameObject* Copy(const platform::GameObject& tpl, platform::GameObject* content);
// The one text widget inside a button object (its label).
platform::Text* Label(platform::GameObject* button);

}  // namespace game::rows
