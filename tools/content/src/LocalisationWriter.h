#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace twinspot::content {

// One localised text: its key and the English and Russian texts ("{0}" marks an argument).
struct LocalisedText {
    const char* key;
    const char* english;
    const char* russian;
};

// The localisation tables "Localisation/English.json" and "Localisation/Russian.json": JSON objects
// from key to text, holding the same keys.
class LocalisationWriter {
public:
    explicit LocalisationWriter(std::filesystem::path root);

    bool Write(std::ostream& err) const;
    static const std::vector<LocalisedText>& Texts();

private:
    std::filesystem::path _root;
};

}  // namespace twinspot::content
