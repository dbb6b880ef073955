#pragma once

#include <cstdint>
#include <string>

namespace twinspot {

// The avatar element chosen in the profile window.
struct ProfileAvatarView {
    std::int32_t id = 0;
};

// The profile window's save: the chosen avatar and the entered name.
struct SaveProfileSignal {
    ProfileAvatarView ProfileView;
    std::string ProfileName;
};

} // namespace twinspot
