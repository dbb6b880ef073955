#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace twinspot::content {

struct GenerateOptions {
    std::filesystem::path root;
    std::uint64_t seed = 1;
    int pictures = 1000;
    unsigned threads = 0;
};

// Writes a whole content folder: the picture catalogue (in parallel), the packaged configuration,
// sprites, avatars, sounds and localisation tables. Prints progress and figures to out, failures to err.
class ContentGenerator {
public:
    explicit ContentGenerator(GenerateOptions options);

    // True when everything was written.
    bool Run(std::ostream& out, std::ostream& err) const;

private:
    bool GeneratePictures(std::ostream& out, std::ostream& err) const;

    GenerateOptions _options;
};

}  // namespace twinspot::content
