#include "platform/device/Device.h"
#include "support/EngineFixture.h"

using platform::Device;

TEST(DeviceTest, TheLanguageComesFromTheOptionOrTheLocale) {
    const std::pair<const char*, const char*> locales[] = {
        {"pt_BR.UTF-8", "Portuguese"}, {"de", "German"}, {"zh_CN.UTF-8", "Chinese"}, {"ja_JP", "Japanese"},
        {"fr_FR.UTF-8", "French"}, {"C", "English"}, {"", "English"}, {"xx_YY", "English"},
    };
    for (const auto& [locale, name] : locales) EXPECT_EQ(Device::LanguageFromLocale(locale), name) << locale;
    Device::SetSystemLanguage("Korean");
    EXPECT_EQ(Device::SystemLanguage(), "Korean");
    Device::OpenURL("https://example.org/help");
    EXPECT_EQ(Device::lastOpenedURL(), "https://example.org/help");
    Device::Reset();
    EXPECT_EQ(Device::lastOpenedURL(), "");
}
