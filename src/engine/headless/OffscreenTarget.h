#pragma once

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace twinspot {

class Renderer;
class UiDrawList;

// A software renderer drawing into a surface in memory: the headless backend's screen. Needs no display.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    bool Valid() const { return _renderer != nullptr; }
    int Width() const;
    int Height() const;
    // Makes the surface match a new size (a no-op when it already does).
    void Resize(int width, int height);
    void Draw(const UiDrawList& list);
    SDL_Surface* Surface() const { return _surface; }
    bool SavePng(const std::string& path, std::string& error) const;

private:
    void Create(int width, int height);
    void Release();

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Renderer> _renderer;
};

} // namespace twinspot
