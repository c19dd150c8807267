/*
 * Clears, copies and labels list rows: a caller empties a container with Clear, adds inactive rows
 * with Copy and reaches a button's text through Label.
 */
#include "items/ShopRows.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace game::rows {

// Works in two passes, first listing the children and then destroying them, so the child list is
// not being walked while Destroy runs on its members. A null container is a no-op.
void Clear(GameObject* content) {
    if (!content) return;
    std::vector<GameObject*> old;
    // Children already marked for destruction stay attached until the frame ends. Skipping them
    // lets a second Clear in the same frame destroy only the rows added since the first one.
    for (Transform* child : content->transform()->children())
        if (!child->gameObject()->IsPendingDestroy()) old.push_back(child->gameObject());
    for (GameObject* o : old) Destroy(o);
}

GameObject* Copy(const GameObject& tpl, GameObject* content) {
    // A null container is allowed: the copy is then made without a parent. The caller has to keep
    // the returned pointer to place or remove such a row.
    GameObject* row = Instantiate(tpl, Vec3{0, 0, 0}, Quat::Identity(), content ? content->transform() : nullptr);
    // Switched off before it is returned, so the template's placeholder contents are not shown
    // while the caller is still filling the row.
    row->SetActive(false);
    return row;
}

// A null button gives null, and so does a button with no text widget beneath it, so callers check
// the result before writing to it.
Text* Label(GameObject* button) { return button ? button->GetComponentInChildren<Text>(true) : nullptr; }

}  // namespace game::rows
