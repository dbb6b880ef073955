#include "platform/identity/ProviderPicture.h"

#include <cstdint>

#include "engine/render/RgbaImage.h"
#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

constexpr int CELLS = 5;
constexpr int CELL_PIXELS = ProviderPicture::SIZE / CELLS;

// FNV-1a: a stable 64-bit hash of the id, the same on every run and machine.
std::uint64_t StableHash(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

// A saturated but not glaring channel value from one byte of the hash.
std::uint8_t Channel(std::uint64_t hash, int byte) {
    return static_cast<std::uint8_t>(48 + ((hash >> (8 * byte)) & 0xff) % 160);
}

} // namespace

std::shared_ptr<Sprite> ProviderPicture::Make(const std::string& providerUserId) {
    RgbaImage image(SIZE, SIZE);
    const std::uint64_t hash = StableHash(providerUserId);
    const Rgba ink{Channel(hash, 5), Channel(hash, 6), Channel(hash, 7), 255};
    image.Fill({240, 240, 240, 255});
    // Fifteen bits choose the left three columns; the right two mirror them.
    for (int row = 0; row < CELLS; ++row) {
        for (int column = 0; column < CELLS; ++column) {
            const int source = column < 3 ? column : CELLS - 1 - column;
            if (((hash >> (row * 3 + source)) & 1u) == 0) {
                continue;
            }
            image.Fill(column * CELL_PIXELS, row * CELL_PIXELS, CELL_PIXELS, CELL_PIXELS, ink);
        }
    }
    auto texture = Texture::FromImage(image);
    return texture != nullptr ? Sprite::Create(texture, "provider-picture") : nullptr;
}

} // namespace twinspot
