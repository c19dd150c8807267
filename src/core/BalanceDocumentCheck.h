#pragma once
// Whether a balance document is complete: every row has its id and every
// child value the game reads, each a number, and every quota entry a zombie
// type of 0 … 2. A document that fails is not used (a download falls back to
// the shipped copy; a shipped copy that fails blocks the game for the run).
#include <string>

namespace platform {
class XmlDocument;
}

namespace game {

class BalanceDocumentCheck {
public:
    static bool Check(const platform::XmlDocument& doc, std::string& error);
};

}  // namespace game
