/*
 * Draws a string as one white raster that is tinted when drawn, plus a quad for each inline
 * sprite. Setters only store values; Draw derives the pixel size from the world matrix, rebuilds
 * the cached Raster when one of its inputs differs, and places it in the rectangle. Plain text is
 * wrapped and aligned by SDL_ttf, while text with sprite tags is laid out by RenderWithSprites.
 * Raster positions are pixels counted down from the top-left, whereas node space has y upwards in
 * reference units, so Draw divides by the scale and flips y.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ReportOnce.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/InlineSprites.h"
#include "engine/ui/TextRuns.h"
#include "engine/ui/UiDrawList.h"

namespace twinspot {
namespace {

// Column and Row rely on the enum listing its values row by row, three to a row. MiddleRight is 5,
// which gives column 2 (right) and row 1 (middle); reordering the enum would break both.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }

const std::string& DefaultFont() {
    // A static string lets callers bind a reference to either path without building a string at
    // each draw.
    static const std::string path = FontCache::DEFAULT_FONT;
    return path;
}

} // namespace

struct Text::Raster {
    // A sprite shown inline: where, in raster pixels from the top-left.
    struct Placement {
        // Shared ownership keeps the sprite alive for as long as the cached layout points to it.
        std::shared_ptr<Sprite> sprite;
        float x, y, width, height;
    };
    std::shared_ptr<Texture> texture;
    std::vector<Placement> sprites;
    // From here on, the inputs the raster was made from; Draw compares them to decide on a
    // rebuild. A new input that changes the pixels has to be added here and to that comparison.
    std::string text;
    int pixelSize = 0;
    int wrapPixels = 0;
    int column = -1;
    std::string font;
};

namespace {

// Lays out lines of text runs and inline sprites (each sprite as tall as a line, keeping its aspect),
// each line aligned by column; renders the text runs into one surface and notes where the sprites go.
SDL_Surface* RenderWithSprites(TTF_Font* font, const std::string& text, int column,
                               std::vector<std::pair<std::shared_ptr<Sprite>, SDL_Rect>>& sprites) {
    // Works in two passes: the first measures each line, as the surface's width and the alignment
    // depend on the widest, and the second draws. Both must compute the same sprite widths and
    // skip the same sprites, or lines would be misaligned.
    const auto lines = SplitTextRuns(text);
    const int lineSkip = TTF_FontLineSkip(font);
    std::vector<int> widths;
    // Starts at 1 so that a text without any width still gets a valid surface.
    int maxWidth = 1;
    for (const auto& line : lines) {
        int width = 0;
        for (const auto& run : line) {
            if (run.isSprite) {
                const auto sprite = InlineSprites::Find(run.text);
                if (sprite == nullptr) {
                    ReportMissingOnce("Text", "inline sprite '" + run.text + "'", "no sprite of that name is registered");
                    continue;
                }
                // A 64 x 32 sprite with a line skip of 40 becomes 64 / 32 * 40 = 80 pixels wide.
                // The lower limit of 1 keeps a sprite of zero height from dividing by zero.
                width += static_cast<int>(std::lround(sprite->Width() / std::max(1.0f, sprite->Height()) *
                                                      static_cast<float>(lineSkip)));
            } else {
                int w = 0;
                int h = 0;
                TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
                width += w;
            }
        }
        widths.push_back(width);
        maxWidth = std::max(maxWidth, width);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, maxWidth, std::max(1, lineSkip * static_cast<int>(lines.size())),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    // Fully transparent but white, so that smooth sampling at a glyph's edge mixes in no dark
    // colour.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int free = maxWidth - widths[i];
        // If the widest line has 300 pixels and this one 200, it starts at 0, 50 or 100 for left,
        // centre or right.
        int x = column == 0 ? 0 : (column == 1 ? free / 2 : free);
        const int y = static_cast<int>(i) * lineSkip;
        for (const auto& run : lines[i]) {
            if (run.isSprite) {
                const auto sprite = InlineSprites::Find(run.text);
                if (sprite == nullptr) {
                    continue;
                }
                const int w = static_cast<int>(
                    std::lround(sprite->Width() / std::max(1.0f, sprite->Height()) * static_cast<float>(lineSkip)));
                // Only the place is noted. A sprite drawn into this surface would be tinted with
                // the text's colour later.
                sprites.emplace_back(sprite, SDL_Rect{x, y, w, lineSkip});
                x += w;
                continue;
            }
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), white)) {
                // Copies the glyphs' pixels together with their alpha instead of blending them
                // onto the surface.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y, glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &at);
                x += glyphs->w;
                SDL_FreeSurface(glyphs);
            }
        }
    }
    return surface;
}

} // namespace

// Holds a plain reference, so it is valid only while the Text lives. The Text owns it through
// _target; whoever else keeps it should do so weakly, as a strong pointer could outlive the
// component.
class Text::Target final : public ITextTarget {
public:
    explicit Target(Text& text) : _text(text) {}
    void SetText(std::string_view text) override { _text.SetText(text); }

private:
    Text& _text;
};

std::shared_ptr<ITextTarget> Text::TextTarget() {
    if (_target == nullptr) {
        _target = std::make_shared<Target>(*this);
    }
    return _target;
}

Text::Text(const Text& other) = default;

Text::Text() = default;

Text::~Text() = default;

void Text::SetText(std::string_view text) { _text.assign(text); }

Vector2 Text::PreferredSize() const {
    const std::string& path = _fontPath.empty() ? DefaultFont() : _fontPath;
    // Measured at the font size itself, without the on-screen scale, so one measured pixel counts
    // as one reference unit.
    TTF_Font* font = FontCache::Main().Get(path, static_cast<int>(std::lround(_fontSize)));
    if (font == nullptr || _text.empty()) {
        return {};
    }
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, _text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Text::Draw(Renderer& renderer, const UiEntry& entry) {
    const Color color = DrawColor(entry.alpha);
    if (_text.empty() || color.a <= 0.0f) {
        return;
    }
    // Pixels per reference unit along the node's vertical axis.
    const float scale = std::sqrt(entry.world.c * entry.world.c + entry.world.d * entry.world.d);
    // The scale is the length of the transformed vertical unit vector, so rotation does not change
    // it: c = 0, d = 0.5 and c = 0.5, d = 0 both give 0.5. Zero has to stop here because sizes are
    // divided by it below.
    if (scale <= 0.0f) {
        return;
    }
    // A font size of 56 at scale 0.5 is rasterised at 28. Rounding means that small changes of
    // scale can reuse the same raster.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
    // SDL_ttf takes a wrap width of 0 as breaking at newlines only. The minimum of 1 keeps a very
    // narrow rectangle from rounding to 0 and turning wrapping off.
    const int wrapPixels = _wrapping ? std::max(1, static_cast<int>(std::lround(entry.rect.width * scale))) : 0;
    const std::string& path = _fontPath.empty() ? DefaultFont() : _fontPath;
    if (_raster == nullptr) {
        _raster = std::make_unique<Raster>();
    }
    Raster& r = *_raster;
    const int column = Column(_alignment);
    // Colour and row are not compared: the tint is applied to the quad, and the row only moves it.
    // A missing texture also leads here, so a failed font lookup or render is tried again at the
    // next draw.
    if (r.texture == nullptr || r.text != _text || r.pixelSize != pixelSize || r.wrapPixels != wrapPixels ||
        r.column != column || r.font != path) {
        r.text = _text;
        r.pixelSize = pixelSize;
        r.wrapPixels = wrapPixels;
        r.column = column;
        r.font = path;
        // Dropped before the font lookup, so that a failure leaves nothing to draw rather than the
        // old text.
        r.texture.reset();
        r.sprites.clear();
        TTF_Font* font = FontCache::Main().Get(path, pixelSize);
        if (font == nullptr) {
            return;
        }
        if (HasSpriteTags(_text)) {
            // Inline sprites: lines break only at line breaks.
            std::vector<std::pair<std::shared_ptr<Sprite>, SDL_Rect>> placed;
            r.texture = Texture::FromSurface(RenderWithSprites(font, _text, column, placed));
            for (const auto& [sprite, rect] : placed) {
                r.sprites.push_back({sprite, static_cast<float>(rect.x), static_cast<float>(rect.y),
                                     static_cast<float>(rect.w), static_cast<float>(rect.h)});
            }
        } else {
            // The alignment is stored in the font, which the cache may hand to other texts too, so
            // it is set before each wrapped render.
            TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                          : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                        : TTF_WRAPPED_ALIGN_RIGHT);
            const SDL_Color white{255, 255, 255, 255};
            r.texture = Texture::FromSurface(
                TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), white, static_cast<Uint32>(wrapPixels)));
        }
    }
    if (r.texture == nullptr) {
        return;
    }
    // The raster's size in reference units, placed in the rectangle by the alignment.
    const float w = static_cast<float>(r.texture->Width()) / scale;
    // A raster 200 pixels wide at scale 0.5 covers 400 reference units.
    const float h = static_cast<float>(r.texture->Height()) / scale;
    const Rect& rect = entry.rect;
    // For a rectangle from 0 to 500 and a raster 400 wide, x is 0, 50 or 100. A centred raster
    // wider than the rectangle sticks out equally on both sides.
    const float x = column == 0 ? rect.x : (column == 1 ? rect.x + (rect.width - w) * 0.5f : rect.XMax() - w);
    const int row = Row(_alignment);
    const float y = row == 0 ? rect.YMax() - h : (row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y);
    const auto& m = entry.world;
    // The corners run lower-left, upper-left, upper-right, lower-right; the sprite quads below
    // keep the same order.
    const std::array<Vector2, 4> corners{m.Apply({x, y}), m.Apply({x, y + h}), m.Apply({x + w, y + h}),
                                         m.Apply({x + w, y})};
    renderer.DrawQuad(r.texture.get(), corners, 0.0f, 0.0f, static_cast<float>(r.texture->Width()),
                      static_cast<float>(r.texture->Height()), color);
    // Inline sprites keep their own colours; only the text's alpha applies.
    const Color spriteColor = Color::White().WithAlpha(color.a);
    for (const auto& placed : r.sprites) {
        const float sx = x + placed.x / scale;
        // Flips y: y + h is the raster's top edge. With y = 0, h = 100, scale 2 and a sprite 40
        // pixels high placed at 20, the lower edge is at 100 - 60 / 2 = 70.
        const float sy = y + h - (placed.y + placed.height) / scale;
        const float sw = placed.width / scale;
        const float sh = placed.height / scale;
        const Rect& region = placed.sprite->Region();
        renderer.DrawQuad(placed.sprite->GetTexture().get(),
                          {m.Apply({sx, sy}), m.Apply({sx, sy + sh}), m.Apply({sx + sw, sy + sh}), m.Apply({sx + sw, sy})},
                          region.x, region.y, region.XMax(), region.YMax(), spriteColor);
    }
}

} // namespace twinspot
