#pragma once
// Something the UI draws (an Image or a Text). Graphics are what taps hit:
// a graphic with raycastTarget off is drawn but lets taps through.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

protected:
    Graphic() = default;

private:
    friend class UiTree;
    Color tint_ = Color::White();  // the state colour of the selectable that targets it, this frame
};

}  // namespace platform
