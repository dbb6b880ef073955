#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace twinspot {

// Open fonts by file and pixel size. A font that cannot be opened is reported once with its path and
// then yields nullptr (the text draws nothing) without retrying the disk every frame.
class FontCache {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontCache& Main();

    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    TTF_Font* Get(const std::string& path, int pixelSize);

private:
    bool EnsureInitialised();

    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    bool _initialised = false;
    bool _failed = false;
};

} // namespace twinspot
