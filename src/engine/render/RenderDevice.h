#pragma once

#include <cstdint>

namespace twinspot {

// Which renderer is alive: textures made on a renderer that has since been destroyed are dropped,
// never freed twice.
class RenderDevice {
public:
    static std::uint64_t CurrentId();
    static std::uint64_t Open();
    static void Close(std::uint64_t id);
};

} // namespace twinspot
