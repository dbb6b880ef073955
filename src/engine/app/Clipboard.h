#pragma once

#include <string>
#include <string_view>

namespace twinspot {

// The system clipboard while SDL's video side runs (a window exists), otherwise a text kept in memory
// so that headless runs copy and paste the same way.
class Clipboard {
public:
    void SetText(std::string_view text);
    std::string Text() const;

private:
    static bool SystemAvailable();

    std::string _text;
};

} // namespace twinspot
