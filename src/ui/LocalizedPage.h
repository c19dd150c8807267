#pragma once
// The packaged web pages the menu opens off Android (privacy, more games)
// come in the eight languages: "web/privacy.html" is English, and
// "web/privacy.ru.html" and so on the others.
#include <string>

namespace game {

// The asset path of `page` in the current language, or `page` itself when
// that language has no copy (English, or a missing file).
std::string LocalizedPage(const std::string& page);

}  // namespace game
