/*
 * Sets up each UI test in a fixed order, engine first, then screen size, then UI, and offers
 * static builders for the object tree. The builders rest on one another: MakeButton and MakeText
 * go through MakePanel, which creates the object and hands it to Place. They only create and
 * configure, so a test runs a frame or forces a layout before it reads glyphs or draw lists.
 */
#pragma once
// A fresh engine with the UI installed on a 1920×1080 screen (one canvas
// unit per pixel), and small builders for widgets placed in screen terms.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetGroup.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Canvas::SetScreenSize(1920, 1080);
        platform::InstallUI();
    }
    void TearDown() override {
        // The screen size is static and outlives the test, so a test that changed it would
        // otherwise pass its size on.
        platform::Canvas::SetScreenSize(1920, 1080);
        EngineFixture::TearDown();
    }

    static platform::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->AddComponent<platform::RectTransform>();
        go->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    // A rectangle at (x, y) from the parent's top-left, y down, w × h canvas units.
    static platform::RectTransform* Place(platform::GameObject* go, float x, float y, float w, float h) {
        auto* rt = go->GetComponent<platform::RectTransform>();
        if (!rt) rt = go->AddComponent<platform::RectTransform>();
        // With both anchors and the pivot in the top-left corner, the size delta is the plain size
        // and the anchored position is the offset between the two corners.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({w, h});
        // Anchored positions grow upwards, so y = 200 down the screen is stored as -200.
        rt->SetAnchoredPosition({x, -y});
        return rt;
    }

    static platform::GameObject* MakePanel(const std::string& name, platform::GameObject* parent, float x, float y,
                                           float w, float h) {
        platform::GameObject* go = platform::GameObject::Create(name, parent->transform());
        Place(go, x, y, w, h);
        return go;
    }

    // An image button that counts its clicks.
    static platform::Button* MakeButton(const std::string& name, platform::GameObject* parent, float x, float y,
                                        float w, float h, int* clicks) {
        platform::GameObject* go = MakePanel(name, parent, x, y, w, h);
        go->AddComponent<platform::Image>();
        auto* button = go->AddComponent<platform::Button>();
        // The listener keeps the pointer, so the counter must live as long as the button can be
        // clicked. With null the button simply has no listener.
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    static platform::Text* MakeText(const std::string& name, platform::GameObject* parent, float x, float y, float w,
                                    float h, const std::string& content, int fontSize = 32) {
        platform::GameObject* go = MakePanel(name, parent, x, y, w, h);
        auto* text = go->AddComponent<platform::Text>();
        text->text = content;
        text->fontSize = fontSize;
        return text;
    }
};
