#pragma once

#include <stdexcept>
#include <string>

#include "assets/Storage.h"

namespace twinspot {

// Guards a switch over Storage against values outside the enumeration.
inline void CheckStorage(Storage storage) {
    if (storage != Storage::Resources && storage != Storage::Addressable) {
        throw std::out_of_range("storage: " + std::to_string(static_cast<int>(storage)) + " is no storage");
    }
}

} // namespace twinspot
