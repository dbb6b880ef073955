/*
 * Walks the draw list in order and lets each live Graphic of an entry's node draw itself, setting
 * the renderer's clip first. Fingerprint runs the same Draw between the renderer's begin and end
 * calls, so the hash follows the same path as the picture.
 */
#include "engine/render/UiRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace twinspot {

void UiRenderer::Draw(Renderer& renderer, const UiDrawList& list, Color background) {
    renderer.Clear(background);
    bool clipping = false;
    for (const UiEntry& entry : list.Entries()) {
        Node& node = *entry.node;
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
            if (graphic == nullptr || !graphic->IsActiveAndEnabled()) {
                continue;
            }
            if (entry.clipped) {
                renderer.SetClip(&entry.clip);
                clipping = true;
            } else if (clipping) {
                // The clip outlasts the entry that set it, so the first unclipped graphic
                // afterwards has to clear it.
                renderer.SetClip(nullptr);
                clipping = false;
            }
            graphic->Draw(renderer, entry);
        }
    }
    renderer.SetClip(nullptr);
}

std::uint64_t UiRenderer::Fingerprint(Renderer& renderer, const UiDrawList& list, Color background) {
    renderer.BeginFingerprint();
    Draw(renderer, list, background);
    return renderer.EndFingerprint();
}

} // namespace twinspot
