#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"

namespace twinspot {
namespace {

int Column(TextAlignment a) { return static_cast<int>(a) % 3; }
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }

const std::string& DefaultFont() {
    static const std::string path = FontCache::DEFAULT_FONT;
    return path;
}

} // namespace

struct Text::Raster {
    std::shared_ptr<Texture> texture;
    std::string text;
    int pixelSize = 0;
    int wrapPixels = 0;
    int column = -1;
    std::string font;
};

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

Text::Text(const Text& other)
    : ComponentOf<Text, Graphic>(other), _text(other._text), _fontSize(other._fontSize),
      _alignment(other._alignment), _wrapping(other._wrapping), _fontPath(other._fontPath) {}

Text::Text() = default;

Text::~Text() = default;

void Text::SetText(std::string_view text) { _text.assign(text); }

Vector2 Text::PreferredSize() const {
    const std::string& path = _fontPath.empty() ? DefaultFont() : _fontPath;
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
    if (scale <= 0.0f) {
        return;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
    const int wrapPixels = _wrapping ? std::max(1, static_cast<int>(std::lround(entry.rect.width * scale))) : 0;
    const std::string& path = _fontPath.empty() ? DefaultFont() : _fontPath;
    if (_raster == nullptr) {
        _raster = std::make_unique<Raster>();
    }
    Raster& r = *_raster;
    const int column = Column(_alignment);
    if (r.texture == nullptr || r.text != _text || r.pixelSize != pixelSize || r.wrapPixels != wrapPixels ||
        r.column != column || r.font != path) {
        r.text = _text;
        r.pixelSize = pixelSize;
        r.wrapPixels = wrapPixels;
        r.column = column;
        r.font = path;
        r.texture.reset();
        TTF_Font* font = FontCache::Main().Get(path, pixelSize);
        if (font == nullptr) {
            return;
        }
        TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        const SDL_Color white{255, 255, 255, 255};
        r.texture = Texture::FromSurface(
            TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), white, static_cast<Uint32>(wrapPixels)));
    }
    if (r.texture == nullptr) {
        return;
    }
    // The raster's size in reference units, placed in the rectangle by the alignment.
    const float w = static_cast<float>(r.texture->Width()) / scale;
    const float h = static_cast<float>(r.texture->Height()) / scale;
    const Rect& rect = entry.rect;
    const float x = column == 0 ? rect.x : (column == 1 ? rect.x + (rect.width - w) * 0.5f : rect.XMax() - w);
    const int row = Row(_alignment);
    const float y = row == 0 ? rect.YMax() - h : (row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y);
    const auto& m = entry.world;
    const std::array<Vector2, 4> corners{m.Apply({x, y}), m.Apply({x, y + h}), m.Apply({x + w, y + h}),
                                         m.Apply({x + w, y})};
    renderer.DrawQuad(r.texture.get(), corners, 0.0f, 0.0f, static_cast<float>(r.texture->Width()),
                      static_cast<float>(r.texture->Height()), color);
}

} // namespace twinspot
