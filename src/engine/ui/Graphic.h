#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace twinspot {

class Renderer;
struct UiEntry;

// A component that draws into its node's rectangle and can receive pointer hits.
class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // A colour multiplied in when drawing (a button's press feedback), separate from the colour itself.
    const Color& Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // Colour times tint, with alpha times the groups' alpha.
    Color DrawColor(float groupAlpha) const {
        Color c = _color * _tint;
        c.a *= groupAlpha;
        return c;
    }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // Draws with the node's world placement and the alpha of its groups from entry.
    virtual void Draw(Renderer& renderer, const UiEntry& entry) = 0;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

} // namespace twinspot
