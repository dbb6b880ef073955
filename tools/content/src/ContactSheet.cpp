/*
 * Draws PNG sheets of picture pairs from a content folder. The catalogue index is read once and
 * its entries are grouped by theme; each group becomes one sheet, and the first few of each group
 * are gathered for a combined sheet drawn last. For each entry the drawing step reads the JSON
 * record and both images, scales them to a common height, outlines the record's areas on the
 * second image and writes a label below. An unreadable picture or unwritable sheet turns the
 * result false while the remaining ones are still drawn; a missing or unparsable index, or an
 * output folder that cannot be created, stops the work before any drawing.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "Canvas.h"
#include "CatalogueIndex.h"
#include "JpegCodec.h"
#include "TextFile.h"

namespace twinspot::content {

namespace {

constexpr int THUMB_HEIGHT = 216;
constexpr int GAP = 8;
constexpr int LABEL = 22;
constexpr int COLUMNS = 3;
// Room for two thumbnails 288 wide, the width of a 4:3 picture at height 216, plus gaps: 2 * 288 +
// 3 * 8 = 600. Wider pictures need a larger cell, because nothing clips a pair to it.
constexpr int CELL_WIDTH = 2 * 288 + 3 * GAP;
constexpr int CELL_HEIGHT = THUMB_HEIGHT + LABEL + GAP;
constexpr std::size_t PER_THEME_SHEET = 12;
// Equal to COLUMNS, so a theme with at least three pictures fills exactly one row of the combined
// sheet.
constexpr std::size_t PER_THEME_OVERVIEW = 3;

// Copies the pixels into a cairo surface. RGB24 keeps each pixel in a native-endian 32-bit word
// with red in bits 16 to 23, so (255, 128, 0) becomes 0xFFFF8000.
SurfaceHandle SurfaceOf(const RgbImage& image) {
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Cairo chooses the row length and may pad it, so rows are addressed by stride and not by
    // width * 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            const std::uint32_t value = 0xFF000000U | (static_cast<std::uint32_t>(p[0]) << 16U) |
                                        (static_cast<std::uint32_t>(p[1]) << 8U) | p[2];
            std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4, &value, 4);
        }
    }
    // Cairo must be told that its pixels were changed directly, just as it had to be flushed
    // before; otherwise it may go on using what it had cached.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Draws one image scaled to the thumbnail height at (x, y); returns the drawn width.
double DrawThumb(cairo_t* cr, const RgbImage& image, double x, double y) {
    // The surface may go at the end of this function: cairo counts references, and the context
    // gives up its own when cairo_restore brings back the previous source.
    const SurfaceHandle surface = SurfaceOf(image);
    const double scale = static_cast<double>(THUMB_HEIGHT) / image.height;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // The source is placed under the transformation in force now, so this follows the translate
    // and scale. The filter belongs to the source pattern and has to be set after it.
    cairo_set_source_surface(cr, surface.get(), 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    return image.width * scale;
}

// Width and height are the image's full size, from which the record's points are turned into
// pixels; x and y are where its thumbnail was drawn. The scale must stay the one DrawThumb uses,
// or the outlines drift off the differences.
void OutlineAreas(cairo_t* cr, const PictureRecord& record, int width, int height, double x, double y) {
    const double scale = static_cast<double>(THUMB_HEIGHT) / height;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1.0, 0.1, 0.3);
    cairo_set_line_width(cr, 1.5);
    for (const auto& p : record.points) {
        // Corners are scaled here and not through the context, so the line stays 1.5 sheet pixels
        // wide whatever the image size.
        const auto corners = p.ToPixels(width, height).Corners();
        cairo_move_to(cr, x + corners[0].x * scale, y + corners[0].y * scale);
        for (std::size_t i = 1; i < corners.size(); ++i) {
            cairo_line_to(cr, x + corners[i].x * scale, y + corners[i].y * scale);
        }
        cairo_close_path(cr);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

bool DrawSheet(const std::filesystem::path& root, const std::vector<const CatalogueIndex::Picture*>& pictures,
               const std::filesystem::path& file, std::ostream& err) {
    // Rounds up: 7 pictures give (7 + 2) / 3 = 3 rows. An empty list gives 0, which the canvas
    // height raises to one blank row.
    const int rows = static_cast<int>((pictures.size() + COLUMNS - 1) / COLUMNS);
    Canvas canvas(COLUMNS * CELL_WIDTH + GAP, std::max(1, rows) * CELL_HEIGHT + GAP);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14.0);
    bool ok = true;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& entry = *pictures[i];
        const double x = GAP + static_cast<double>(i % COLUMNS) * CELL_WIDTH;
        const double y = GAP + static_cast<double>(i / COLUMNS) * CELL_HEIGHT;
        const auto text = ReadTextFile(root / PictureAddresses::Json(entry.id));
        std::string error;
        const auto record = text ? PictureRecord::Parse(*text, error) : std::nullopt;
        std::optional<RgbImage> images[2];
        // Without a record the images are not read, so the error from parsing is still there for
        // the message below.
        for (int which = 0; which < 2 && record; ++which) {
            images[which] = JpegCodec::Read(root / PictureAddresses::ImageFile(entry.id, which + 1), error);
        }
        if (!record || !images[0] || !images[1]) {
            err << "sheet: cannot read " << entry.id << (error.empty() ? "" : ": " + error) << "\n";
            ok = false;
            // The cell stays blank and later pictures keep their places, since positions come from
            // the index i.
            continue;
        }
        const double drawn = DrawThumb(cr, *images[0], x, y);
        DrawThumb(cr, *images[1], x + drawn + GAP, y);
        OutlineAreas(cr, *record, images[1]->width, images[1]->height, x + drawn + GAP, y);
        char label[160];
        // Text beyond the buffer is cut off by snprintf, which still ends it with a null.
        std::snprintf(label, sizeof label, "%s  %s  layout %d  %s  difficulty %.1f  %zu differences", entry.id.c_str(),
                      entry.theme.c_str(), entry.layout, entry.easy ? "easy" : "normal", entry.difficulty,
                      entry.differences.size());
        cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
        cairo_move_to(cr, x, y + THUMB_HEIGHT + 16.0);
        cairo_show_text(cr, label);
    }
    if (!canvas.WritePng(file.string().c_str())) {
        err << "sheet: cannot write " << file.string() << "\n";
        return false;
    }
    return ok;
}

std::string FileName(std::string theme) {
    std::replace(theme.begin(), theme.end(), ' ', '_');
    return "sheet_" + theme + ".png";
}

}  // namespace

ContactSheet::ContactSheet(std::filesystem::path root, std::filesystem::path out)
    : _root(std::move(root)), _out(std::move(out)) {}

bool ContactSheet::Write(std::ostream& out, std::ostream& err) const {
    const auto text = ReadTextFile(_root / CatalogueIndex::FILE);
    if (!text) {
        err << "sheet: " << (_root / CatalogueIndex::FILE).string() << " is missing\n";
        return false;
    }
    std::string error;
    const auto index = CatalogueIndex::Parse(*text, error);
    if (!index) {
        err << "sheet: " << CatalogueIndex::FILE << " does not parse: " << error << "\n";
        return false;
    }
    std::error_code created;
    std::filesystem::create_directories(_out, created);
    if (created) {
        err << "sheet: cannot create " << _out.string() << ": " << created.message() << "\n";
        return false;
    }
    // The map holds pointers into index->pictures, so the index must outlive both it and the
    // overview and must not be changed meanwhile. Its sorted keys put the themes in name order on
    // sheet.png.
    std::map<std::string, std::vector<const CatalogueIndex::Picture*>> byTheme;
    for (const auto& picture : index->pictures) {
        byTheme[picture.theme].push_back(&picture);
    }
    std::vector<const CatalogueIndex::Picture*> overview;
    bool ok = true;
    for (const auto& [theme, pictures] : byTheme) {
        const std::vector<const CatalogueIndex::Picture*> shown(
            pictures.begin(), pictures.begin() + static_cast<std::ptrdiff_t>(std::min(pictures.size(), PER_THEME_SHEET)));
        // DrawSheet stands before && so that it runs even when an earlier sheet failed.
        ok = DrawSheet(_root, shown, _out / FileName(theme), err) && ok;
        overview.insert(overview.end(), shown.begin(),
                        shown.begin() + static_cast<std::ptrdiff_t>(std::min(shown.size(), PER_THEME_OVERVIEW)));
        out << (_out / FileName(theme)).string() << "\n";
    }
    ok = DrawSheet(_root, overview, _out / "sheet.png", err) && ok;
    out << (_out / "sheet.png").string() << "\n";
    // The labels' fonts came through fontconfig: its caches are released here, with cairo's, so that
    // nothing stays allocated after the sheets.
    cairo_debug_reset_static_data();
    // This comes after cairo's reset because cairo's cached fonts hold fontconfig objects. The
    // canvases and surfaces are local to the drawing functions, so none is alive here, as the
    // reset requires.
    FcFini();
    return ok;
}

}  // namespace twinspot::content
