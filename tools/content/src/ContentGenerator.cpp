/*
 * Builds a content folder in one run. The pictures come first, generated in parallel from a
 * catalogue plan, and are then summed up in a JSON index and a tab-separated listing; the
 * configuration, localisation, sound, sprite and map art writers follow one after another. Once
 * the root folder exists, a failure in one step does not keep the later ones from running, and the
 * result is true only if all of them succeeded.
 */
#include "ContentGenerator.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "CatalogueIndex.h"
#include "CataloguePlan.h"
#include "ConfigWriter.h"
#include "LocalisationWriter.h"
#include "MapArtWriter.h"
#include "SoundWriter.h"
#include "SpriteWriter.h"
#include "ParallelFor.h"
#include "PictureGenerator.h"
#include "TextFile.h"
#include "Theme.h"

namespace twinspot::content {

namespace {

// Adds up the sizes of regular files at any depth. A folder that cannot be opened gives 0, because
// the iterator then starts at its end.
std::uintmax_t FolderBytes(const std::filesystem::path& folder) {
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            total += entry.file_size(error);
        }
    }
    return total;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

ContentGenerator::ContentGenerator(GenerateOptions options) : _options(std::move(options)) {}

// Workers fill one slot per plan, and everything after the parallel part runs on the calling
// thread in plan order, so messages, listing and index do not depend on which picture finished
// first.
bool ContentGenerator::GeneratePictures(std::ostream& out, std::ostream& err) const {
    const auto plans = PlanCatalogue(_options.pictures, AllThemes().size());
    const PictureGenerator generator(_options.root, _options.seed);
    std::vector<PictureReport> reports(plans.size());
    std::vector<std::string> errors(plans.size());
    // Chars and not vector<bool>, whose packed bits would make workers writing neighbouring
    // elements race.
    std::vector<char> done(plans.size(), 0);
    const auto start = std::chrono::steady_clock::now();
    // Each call touches only the slots of its own i, and the vectors already have their full size,
    // so no lock is needed. The generator is shared by all threads, so its Generate must keep no
    // unguarded state.
    ParallelFor(plans.size(), _options.threads, [&](std::size_t i) {
        done[i] = generator.Generate(plans[i], reports[i], errors[i]) ? 1 : 0;
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool ok = true;
    double pictureSeconds = 0.0;
    int attempts = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (done[i] == 0) {
            err << errors[i] << "\n";
            ok = false;
        }
        // The sum of the times of the single pictures, unlike the wall time above: 8 pictures of
        // 0.5 s each count 4 s here even if four threads finish them in about 1 s.
        pictureSeconds += reports[i].seconds;
        attempts += reports[i].attempts;
    }
    std::string listing = "# picture\ttheme\torientation\teasy\tdifferences (number: what changed (pixels that clearly change))\n";
    for (std::size_t i = 0; i < plans.size(); ++i) {
        listing += PictureAddresses::Id(plans[i].number) + "\t" + reports[i].theme + "\t" +
                   (plans[i].orientation == Orientation::Horizontal ? "Horizontal" : "Vertical") + "\t" +
                   (plans[i].easy ? "easy" : "normal") + "\t";
        // Differences are numbered from 0 and joined with commas inside the last column, so tabs
        // separate only the five columns.
        for (std::size_t k = 0; k < reports[i].differences.size(); ++k) {
            const Difference& d = reports[i].differences[k];
            listing += (k == 0 ? "" : ", ") + std::to_string(k) + ": " + d.Describe() + " (" +
                       std::to_string(d.visiblePixels) + " px)";
        }
        listing += "\n";
    }
    CatalogueIndex index;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        index.pictures.push_back(reports[i].IndexEntry(plans[i]));
    }
    if (!WriteTextFile(_options.root / CatalogueIndex::FILE, index.ToJson())) {
        err << "cannot write " << CatalogueIndex::FILE << "\n";
        ok = false;
    }
    if (!WriteTextFile(_options.root / "Pictures" / "catalogue.tsv", listing)) {
        err << "cannot write Pictures/catalogue.tsv\n";
        ok = false;
    }
    // A double, so that the attempts are not divided as integers: 1100 attempts for 1000 pictures
    // print as 1.10.
    const double count = static_cast<double>(plans.size());
    out << "pictures: " << plans.size() << " in " << Fixed(seconds, 2) << " s wall, "
        << Fixed(pictureSeconds / count * 1000.0, 0) << " ms per picture on one thread, "
        << Fixed(attempts / count, 2) << " attempts per picture, "
        << Fixed(static_cast<double>(FolderBytes(_options.root / "Pictures")) / (1024.0 * 1024.0), 1) << " MiB\n";
    return ok;
}

bool ContentGenerator::Run(std::ostream& out, std::ostream& err) const {
    std::error_code error;
    std::filesystem::create_directories(_options.root, error);
    if (error) {
        err << "cannot create " << _options.root.string() << ": " << error.message() << "\n";
        return false;
    }
    bool ok = GeneratePictures(out, err);
    // The plan is made again with the same arguments as in GeneratePictures. The two calls must
    // stay alike, or the configuration would list other picture numbers than those generated.
    const ConfigWriter config(_options.root, PlanCatalogue(_options.pictures, AllThemes().size()));
    if (!config.Write(err)) {
        ok = false;
    }
    // Each writer is called on the left of &&; with ok first, one failure would skip all the
    // writers after it.
    ok = LocalisationWriter(_options.root).Write(err) && ok;
    ok = SoundWriter(_options.root, _options.seed).Write(err) && ok;
    ok = SpriteWriter(_options.root, _options.seed).Write(err) && ok;
    ok = MapArtWriter(_options.root, _options.seed).Write(err) && ok;
    // Measured last, so the figure covers what every step wrote.
    out << "content folder: " << _options.root.string() << ", "
        << Fixed(static_cast<double>(FolderBytes(_options.root)) / (1024.0 * 1024.0), 1) << " MiB\n";
    return ok;
}

}  // namespace twinspot::content
