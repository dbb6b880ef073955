#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/text/ITextTarget.h"
#include "core/utils/Vector2.h"
#include "engine/scene/Fresh.h"
#include "engine/ui/Graphic.h"

namespace twinspot {

class Texture;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A string drawn in DejaVu Sans (Latin and Cyrillic) inside the node's rectangle. Size is in reference
// units and is rasterised at the on-screen pixel size, so text stays sharp at any window size. With
// wrapping, lines break at the rectangle's width; without, only at line breaks. The raster is cached
// and redone only when the string, size, wrapping width or alignment change; colour and alpha are applied
// when drawing.
class Text final : public ComponentOf<Text, Graphic> {
public:
    Text();
    // Defined where the raster is complete.
    Text(const Text& other);
    ~Text() override;

    const std::string& GetText() const { return _text; }
    // Copies into the existing storage: changing a text every frame allocates nothing once it has grown.
    void SetText(std::string_view text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool Wrapping() const { return _wrapping; }
    void SetWrapping(bool wrapping) { _wrapping = wrapping; }
    const std::string& FontPath() const { return _fontPath; }
    void SetFontPath(std::string path) { _fontPath = std::move(path); }

    // This text as the target of the text futures (counters, countdowns): held weakly by them, it stops
    // accepting text when the component is destroyed.
    std::shared_ptr<ITextTarget> TextTarget();

    // The size the text needs at its font size, in reference units (unwrapped unless wrapping is set,
    // then within the rectangle's width). Zero when the font is missing.
    Vector2 PreferredSize() const;

    void Draw(Renderer& renderer, const UiEntry& entry) override;

private:
    struct Raster;
    class Target;

    std::string _text;
    float _fontSize = 36.0f;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _wrapping = true;
    std::string _fontPath;
    // Drawing caches and the futures' handle: a copy makes its own.
    Fresh<std::unique_ptr<Raster>> _raster;
    Fresh<std::shared_ptr<Target>> _target;
};

} // namespace twinspot
