#pragma once

namespace twinspot::content {

// Luma of an 8-bit RGB pixel (Rec. 601 weights), 0..255: what is still seen without colour vision.
constexpr int Luma(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

// A luma step that counts as a clearly visible change, both when drawing and when checking pictures.
constexpr int VISIBLE_LUMA_STEP = 28;

}  // namespace twinspot::content
