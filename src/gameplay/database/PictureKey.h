#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "assets/PictureLoadingStatus.h"

namespace twinspot {

// What the pictures database files a picture under: its difference count, easy flag, used flag and
// download state. Read-only once made.
class PictureKey {
public:
    PictureKey(std::int32_t diffCount, bool easy, bool used, PictureLoadingStatus status)
        : _diffCount(diffCount), _easy(easy), _used(used), _status(status) {}

    std::int32_t DiffCount() const { return _diffCount; }
    bool Easy() const { return _easy; }
    bool Used() const { return _used; }
    PictureLoadingStatus Status() const { return _status; }

    // The same picture kind with another used flag or status.
    PictureKey WithUsed(bool used) const { return {_diffCount, _easy, used, _status}; }
    PictureKey WithStatus(PictureLoadingStatus status) const { return {_diffCount, _easy, _used, status}; }

    // Folds the difference count, the used flag, the easy flag and the status, in that order.
    std::int32_t GetHashCode() const;
    // "Unused Downloaded Easy 5": used or not, the status, "Easy " when easy, the difference count.
    std::string ToString() const;

    friend bool operator==(const PictureKey&, const PictureKey&) = default;

private:
    std::int32_t _diffCount;
    bool _easy;
    bool _used;
    PictureLoadingStatus _status;
};

} // namespace twinspot

template <>
struct std::hash<twinspot::PictureKey> {
    std::size_t operator()(const twinspot::PictureKey& key) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.GetHashCode()));
    }
};
