/*
 * Checks how a locale or a given option becomes a language name, with English for whatever is not
 * recognised. Device keeps its state in static members, so both tests end with Reset to keep their
 * settings from reaching others.
 */
#include "platform/device/Device.h"
#include "support/EngineFixture.h"

using platform::Device;

TEST(DeviceTest, TheLanguageComesFromTheOptionOrTheLocale) {
    // The part before '_' or '.' decides and the region is ignored, so "pt_BR.UTF-8" reads as
    // "pt".
    const std::pair<const char*, const char*> locales[] = {
        {"pt_BR.UTF-8", "Portuguese"},
        {"de", "German"},
        {"zh_CN.UTF-8", "Chinese"},
        {"ja_JP", "Japanese"},
        {"fr_FR.UTF-8", "French"},
        {"C", "English"},
        {"", "English"},
        {"xx_YY", "English"},
    };
    for (const auto& [locale, name] : locales) EXPECT_EQ(Device::LanguageFromLocale(locale), name) << locale;
    Device::SetSystemLanguage("Korean");
    EXPECT_EQ(Device::SystemLanguage(), "Korean");
    Device::OpenURL("https://example.org/help");
    EXPECT_EQ(Device::lastOpenedURL(), "https://example.org/help");
    Device::Reset();
    EXPECT_EQ(Device::lastOpenedURL(), "");
}

TEST(DeviceTest, TheLanguageOptionTakesNamesInAnyCaseAndIsoCodes) {
    // Codes have two letters, so "rus" is unknown although "ru" and "russian" both work. A script
    // in brackets after Chinese is dropped.
    const std::pair<const char*, const char*> given[] = {
        {"ru", "Russian"},
        {"russian", "Russian"},
        {"RUSSIAN", "Russian"},
        {"zh", "Chinese"},
        {"Chinese (Simplified)", "Chinese"},
        {"chinese (traditional)", "Chinese"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"pt", "Portuguese"},
        {"pt_BR", "Portuguese"},
        {"De", "German"},
        {"es", "Spanish"},
        {"en", "English"},
        {"Klingon", "English"},
        {"rus", "English"},
        {"xx", "English"},
    };
    for (const auto& [option, name] : given) {
        Device::SetSystemLanguage(option);
        EXPECT_EQ(Device::SystemLanguage(), name) << option;
    }
    // The bare lookup reports an unknown name as an empty string; the English seen above is put in
    // its place elsewhere.
    EXPECT_EQ(Device::LanguageNameFor("Klingon"), "");
    Device::Reset();
}
