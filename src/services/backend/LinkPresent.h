#pragma once

namespace twinspot {

class Currency;
class PlayerPrefs;

// The one-time present for connecting a social account: granted at most once per installation, by whichever
// sign-in comes first, and remembered under "present".
class LinkPresent {
public:
    static constexpr float REWARD = 200.0f;
    static constexpr const char* PRESENT_KEY = "present";

    LinkPresent(PlayerPrefs& prefs, Currency& coins) : _prefs(prefs), _coins(coins) {}

    bool Gotten() const;
    // Earns the coins unless the present was granted before; true when it is granted now.
    bool Grant();

private:
    PlayerPrefs& _prefs;
    Currency& _coins;
};

} // namespace twinspot
