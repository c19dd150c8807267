/*
 * Fills the quality and language lists on the first enable, applies the stored quality and turns
 * later picks into engine settings and stored values. Awake finds the lists, so it has to run
 * before OnEnable, which clears, fills and selects before it adds its listeners. A quality pick
 * goes through ChangeQuality to ChangeResolution, which divides the captured display size; a
 * language pick is handed to Translate.
 */
#include "ui/SettingsManager.h"

#include <algorithm>
#include <utility>

#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "localization/MultiLanguages.h"
#include "localization/Translate.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "services/OrloSdk.h"
#include "ui/LocalizedPage.h"
#include "ui/ResolutionManager.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kQualityDropdown, "MenuScene", Object, "QualityDropdown", "SettingsManager");
EMBERLINE_REQUIRE(kLanguageDropdown, "MenuScene", Object, "LanguageDropdown", "SettingsManager");

std::string SettingsManager::QualityLabel(const std::string& name) {
    // In the language in use (the Chinese names are the catalogue's Chinese column).
    using Label = const std::string& (*)();
    static const std::pair<const char*, Label> kLabels[] = {
        {"Very Low", &MultiLanguages::QUALITY_VERY_LOW},   {"Low", &MultiLanguages::QUALITY_LOW},
        {"Medium", &MultiLanguages::QUALITY_MEDIUM},       {"High", &MultiLanguages::QUALITY_HIGH},
        {"Very High", &MultiLanguages::QUALITY_VERY_HIGH}, {"Ultra", &MultiLanguages::QUALITY_ULTRA},
    };
    for (const auto& [level, label] : kLabels)
        if (name == level) return label();
    return "";
}

void SettingsManager::Awake() {
    // A list that is not found leaves its field as it was, and OnEnable tests each list before
    // use, so either may be absent.
    if (GameObject* o = GameObject::Find("QualityDropdown")) qualityDropdown = o->GetComponent<Dropdown>();
    if (GameObject* o = GameObject::Find("LanguageDropdown")) languageDropdown = o->GetComponent<Dropdown>();
    translate = FindObjectOfType<Translate>();
}

void SettingsManager::OnEnable() {
    // The listeners are added further down, so a second pass would make one pick act twice; later
    // enables skip everything here.
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    // The lists speak the language in use: on a first start it is decided
    // here, before the menu asks for it (this panel comes first in the scene).
    if (!translate) translate = FindObjectOfType<Translate>();
    // Has to come before the labels are built, since those are read in the language in use. A
    // stored language is left alone.
    if (Translate* t = translate.Get(); t && !GameStore::Has(keys::Language)) t->InitializeLanguage();
    Dropdown* quality = qualityDropdown.Get();
    Dropdown* language = languageDropdown.Get();
    if (quality) quality->ClearOptions();
    if (language) language->ClearOptions();

    if (GameStore::Has(keys::QualityLevel))
        RenderSettings::SetQualityLevel(GameStore::PlainInt(keys::QualityLevel), true);
    else
        GameStore::PlainSetInt(keys::QualityLevel, RenderSettings::qualityLevel());

    std::vector<std::string> labels;
    // Each level adds exactly one label, even an empty one for an unknown name, so positions in
    // the list stay equal to the engine's quality indices.
    for (const std::string& name : RenderSettings::QualityLevelNames()) labels.push_back(QualityLabel(name));
    if (quality) quality->AddOptions(labels);
    if (language) language->AddOptions(MultiLanguages::GetLanguages());

    qualityLevel = std::min(GameStore::PlainInt(keys::QualityLevel), 2);
    // The value is set silently and the resolution applied directly below, so filling the panel
    // does not count as a pick and stores nothing.
    if (quality) quality->SetValueWithoutNotify(qualityLevel);
    ChangeResolution(qualityLevel);

    if (language) language->SetValueWithoutNotify(MultiLanguages::GetLanguage());

    // The handlers hold a Ref instead of a bare this and test it on every call, so a change
    // arriving after this component is gone does nothing.
    Ref<SettingsManager> self(this);
    if (quality)
        quality->onValueChanged.AddListener([self](int v) {
            if (self) self->ChangeQuality(v);
        });
    // Without a handler the language could never change after the first start.
    if (language)
        language->onValueChanged.AddListener([self](int v) {
            if (self) self->ChangeLanguage(v);
        });

    if (quality) quality->RefreshShownValue();
    if (language) language->RefreshShownValue();
    if (Text* t = kefuTxt.Get()) t->text = Orlo::Sdk::getServiceEmail();
}

void SettingsManager::ChangeQuality(int value) {
    RenderSettings::SetQualityLevel(value, true);
    GameStore::PlainSetInt(keys::QualityLevel, value);
    ChangeResolution(value);
}

void SettingsManager::ChangeLanguage(int value) {
    // Looks again for a Translate that did not exist yet in Awake; if there is still none, the
    // pick is dropped.
    if (!translate) translate = FindObjectOfType<Translate>();
    if (Translate* t = translate.Get()) t->ChooseLanguage(value);
}

void SettingsManager::ChangeResolution(int value) {
    // Indices past the divisor table render at full size.
    const size_t i = static_cast<size_t>(std::clamp(value, 0, 2));
    // On a 1920 by 1080 display, index 0 gives 960 by 540, index 1 gives 1280 by 720 and index 2
    // the full size. The division always starts from the captured size, so repeated changes do not
    // shrink the picture further.
    resolutionWidth =
        static_cast<float>(ResolutionManager::currentResolutionWidth()) / ResolutionManager::resolutionF[i];
    resolutionHeight =
        static_cast<float>(ResolutionManager::currentResolutionHeight()) / ResolutionManager::resolutionF[i];
    // The casts cut fractions off: a height of 1000 at index 1 is 666.67 and renders as 666.
    RenderSettings::SetRenderResolution(static_cast<int>(resolutionWidth), static_cast<int>(resolutionHeight));
}

void SettingsManager::showPrivacy() {
    if (Orlo::Sdk::OnAndroid())
        Orlo::Sdk::showPrivacy();
    else
        Device::OpenURL(AssetPaths::FileUrl(LocalizedPage(privacyPage)));
}

EMBERLINE_REGISTER(SettingsManager, platform::Behaviour) {
    t.Field("kefuTxt", &SettingsManager::kefuTxt)
        .Field("privacyPage", &SettingsManager::privacyPage)
        .Field("qualityDropdown", &SettingsManager::qualityDropdown)
        .Field("languageDropdown", &SettingsManager::languageDropdown)
        .Field("resolutionWidth", &SettingsManager::resolutionWidth)
        .Field("resolutionHeight", &SettingsManager::resolutionHeight)
        .Field("qualityLevel", &SettingsManager::qualityLevel)
        .Method("ChangeResolution", &SettingsManager::ChangeResolution)
        .Method("ChangeQuality", &SettingsManager::ChangeQuality)
        .Method("ChangeLanguage", &SettingsManager::ChangeLanguage)
        .Method("showPrivacy", &SettingsManager::showPrivacy);
}

}  // namespace game
