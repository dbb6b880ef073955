#pragma once

#include <string>

namespace twinspot {

// The contents of a text file loaded as an asset (picture descriptions, localisation tables).
class TextAsset {
public:
    TextAsset(std::string name, std::string text) : _name(std::move(name)), _text(std::move(text)) {}

    const std::string& Name() const { return _name; }
    const std::string& Text() const { return _text; }

private:
    std::string _name;
    std::string _text;
};

} // namespace twinspot
