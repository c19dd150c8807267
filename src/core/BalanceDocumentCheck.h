#pragma once
// Whether a balance document is complete and playable: every row has its id
// and every child value the game reads, each a number within its range (none
// below 0; quotas, multipliers, prices and plank values at most the ceilings
// below), and every quota entry a zombie type of 0 … 2. The error names the
// row and the field. A document that fails is not used (a download falls back to
// the shipped copy; a shipped copy that fails blocks the game for the run).
#include <string>

namespace platform {
class XmlDocument;
}

namespace game {

class BalanceDocumentCheck {
public:
    static constexpr int kMaxQuota = 10'000;            // zombies of one kind in one wave
    static constexpr double kMaxMultiplier = 1'000;     // money, damage and health multipliers
    static constexpr int kMaxPrice = 100'000'000;       // item and plank prices
    static constexpr int kMaxPlankValue = 100'000'000;  // plank health

    static bool Check(const platform::XmlDocument& doc, std::string& error);
};

}  // namespace game
