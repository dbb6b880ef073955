/*
 * Paints the level map's art and describes it in a manifest: a JPEG backdrop per episode with a
 * road across it, and PNG sprites for the level markers, the avatar pin and the clouds. Write()
 * renders all plain backdrops first, blends each with its two neighbours, paints the road from
 * Path() on top and records the same points in the manifest. Randomness comes from the seed plus a
 * stream number per backdrop, road and cloud, so each can be redrawn alone with the same result.
 */
#include "MapArtWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "JpegCodec.h"
#include "MapPlan.h"
#include "PaintKit.h"
#include "Random.h"
#include "Scene.h"
#include "TextFile.h"
#include "Theme.h"

namespace twinspot::content {

namespace {

using namespace paint;
constexpr double PI = std::numbers::pi;
const Colour GOLD = Colour::Hex("ffc53a");
const Colour INK = Colour::Hex("2b2320");

// The map's random streams lie far from the pictures' (number x 64 + attempt) and the sprites' (1000+,
// 2000+), so that each file keeps its own stream whatever the catalogue size.
constexpr std::uint64_t MAP_STREAM = 0x6d61700000000000ULL;
// The three groups start 0x100 apart and the episode or cloud index is added, so a group has room
// for 256 entries before it would run into the next.
constexpr std::uint64_t BACKDROP_STREAMS = MAP_STREAM;
constexpr std::uint64_t PATH_STREAMS = MAP_STREAM + 0x100U;
constexpr std::uint64_t CLOUD_STREAMS = MAP_STREAM + 0x200U;

constexpr int JPEG_QUALITY = 86;
// Width of the band at each side of a backdrop that is blended with the neighbouring episode.
constexpr int SEAM = 180;
// Four curves make 13 points in a path: the starting anchor, then two handles and an anchor for
// each curve.
constexpr int PATH_SEGMENTS = 4;
constexpr int CLOUD_COUNT = 4;

// Keeps four decimals, so 0.123456 becomes 0.1235. Path() rounds before anything is drawn, so the
// painted road and the manifest use identical numbers.
double Rounded(double value) { return std::round(value * 10000.0) / 10000.0; }

// An unknown name falls back to the first theme, so the list of themes must not be empty.
const Theme& ThemeNamed(const std::string& name) {
    for (const auto& theme : AllThemes()) {
        if (theme.name == name) {
            return theme;
        }
    }
    return AllThemes().front();
}

// The backdrop with a few of the theme's objects, smaller and fewer than in a picture.
RgbImage RawBackdrop(const Theme& theme, Random& random) {
    Canvas canvas(EPISODE_WIDTH, EPISODE_HEIGHT);
    const SceneComposer composer(theme, EPISODE_WIDTH, EPISODE_HEIGHT, 0.7);
    // The count is halved but never below 6: a theme with a minimum of 20 asks for 10 objects, one
    // with 9 would give 4 and asks for 6.
    const Scene scene = composer.Compose(random, std::max(6, theme.minObjects / 2));
    scene.Render(canvas);
    return canvas.ToRgb();
}

// Within SEAM pixels of each side the episode fades into its neighbour mirrored at the edge, half and
// half at the edge itself, so that two episodes side by side meet without a step.
RgbImage BlendEdges(const RgbImage& self, const RgbImage& previous, const RgbImage& next) {
    // Only the copy is written. The blend reads the untouched images, so the result doesn't depend
    // on the order of columns. All three images must have the same size, and below 360 pixels of
    // width the two bands would overlap.
    RgbImage out = self;
    const int w = self.width;
    for (int d = 0; d < SEAM; ++d) {
        const double t = 1.0 - static_cast<double>(d) / SEAM;
        // A smoothstep scaled to one half: 0.5 at the edge (d = 0), 0.25 at d = 90 and almost 0 at
        // d = 179, so the band has no visible inner border.
        const double weight = 0.5 * t * t * (3.0 - 2.0 * t);
        for (int y = 0; y < self.height; ++y) {
            const struct {
                int x;
                const RgbImage& other;
                int otherX;
            } sides[2] = {{d, previous, w - 1 - d}, {w - 1 - d, next, d}};
            for (const auto& side : sides) {
                const std::uint8_t* a = self.At(side.x, y);
                const std::uint8_t* b = side.other.At(side.otherX, y);
                std::uint8_t* o = out.At(side.x, y);
                for (int c = 0; c < 3; ++c) {
                    o[c] = static_cast<std::uint8_t>(std::lround(a[c] * (1.0 - weight) + b[c] * weight));
                }
            }
        }
    }
    return out;
}

// Copies pixels straight into the cairo surface, which must be a 32-bit image at least as large as
// the picture. Cairo needs the flush before such direct access and the dirty mark after it, or it
// may work with stale contents.
void LoadInto(Canvas& canvas, const RgbImage& image) {
    cairo_surface_flush(canvas.Surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            // Cairo's pixel is one native-endian 32-bit value with alpha on top: red 255, green
            // 197, blue 58 gives 0xffffc53a. With full alpha, premultiplied and plain colour are
            // the same.
            const std::uint32_t argb = 0xff000000U | (static_cast<std::uint32_t>(p[0]) << 16U) |
                                       (static_cast<std::uint32_t>(p[1]) << 8U) | p[2];
            // Rows are stepped by the stride, since cairo may pad them beyond width * 4.
            std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &argb, 4);
        }
    }
    cairo_surface_mark_dirty(canvas.Surface());
}

// Path heights run from the bottom up and cairo's from the top down, hence 1 - y: 0.25 on a canvas
// 1000 high lands at 750. The path needs at least its first point, and a trailing incomplete
// triple is ignored.
void TracePath(cairo_t* cr, const std::vector<PathPoint>& path, double w, double h) {
    cairo_move_to(cr, path[0][0] * w, (1.0 - path[0][1]) * h);
    for (std::size_t i = 1; i + 2 < path.size(); i += 3) {
        cairo_curve_to(cr, path[i][0] * w, (1.0 - path[i][1]) * h, path[i + 1][0] * w, (1.0 - path[i + 1][1]) * h,
                       path[i + 2][0] * w, (1.0 - path[i + 2][1]) * h);
    }
}

// A trodden road: a soft shadow, a light band and a dashed middle line. Butt caps, so that the road
// ends flush with the backdrop's edge where the next episode's road goes on.
void PaintPath(cairo_t* cr, const std::vector<PathPoint>& path, double w, double h) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const struct {
        Colour colour;
        double width;
    } bands[] = {{Colour{0.22, 0.15, 0.08, 0.3}, 92.0}, {Colour::Hex("8a6a45"), 74.0}, {Colour::Hex("f6e7c8"), 60.0}};
    // Widest first, so each narrower band leaves a rim of the one below: 9 pixels of shadow and 7
    // of brown on either side. The path is traced anew each time because cairo_stroke consumes it.
    for (const auto& band : bands) {
        TracePath(cr, path, w, h);
        SetColour(cr, band.colour);
        cairo_set_line_width(cr, band.width);
        cairo_stroke(cr);
    }
    const double dashes[] = {26.0, 30.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    TracePath(cr, path, w, h);
    SetColour(cr, Colour::Hex("d9b47c"));
    cairo_set_line_width(cr, 9.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Expects no current point, since cairo_arc would draw a line from it to the shackle. The body
// comes second and covers the shackle's lower ends.
void Padlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.32, PI, 2.0 * PI);
    SetColour(cr, Colour::Hex("5c6670"));
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    RoundRect(cr, cx - s * 0.5, cy - s * 0.15, s, s * 0.8, s * 0.14);
    FillOutline(cr, GOLD, s * 0.07);
    Ellipse(cr, cx, cy + s * 0.2, s * 0.09, s * 0.09);
    FillFlat(cr, INK);
}

enum class MarkerState {
    Active,
    Completed,
    Locked
};

// A level marker: a disc that leaves its middle free for the level number; a hard level has a spiked
// rim; the active marker glows, a completed one wears a star and a locked one a padlock at its foot.
void Marker(cairo_t* cr, double w, double h, const Colour& fill, MarkerState state, bool hard) {
    const double cx = w / 2.0;
    const double cy = h * 0.46;
    if (state == MarkerState::Active) {
        // The full-strength core ends at 0.3 of the width, inside the disc's 0.36, so only the
        // fading part shows. Beyond the outer radius cairo repeats the last stop, which is
        // transparent, so painting the whole canvas is harmless.
        PatternHandle glow(cairo_pattern_create_radial(cx, cy, w * 0.3, cx, cy, w * 0.5));
        cairo_pattern_add_color_stop_rgba(glow.get(), 0.0, 1.0, 0.86, 0.35, 0.85);
        cairo_pattern_add_color_stop_rgba(glow.get(), 1.0, 1.0, 0.86, 0.35, 0.0);
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
    }
    Ellipse(cr, cx, cy + h * 0.05, w * 0.38, h * 0.36);
    FillFlat(cr, Colour{0.0, 0.0, 0.0, 0.28});
    if (hard) {
        // The rim's inner radius, 0.37 of the width, is just larger than the disc's 0.36 painted
        // over it, so only the spikes remain visible.
        StarPath(cr, cx, cy, w * 0.45, w * 0.37, 12);
        FillOutline(cr, fill.Shade(-0.3), w * 0.02);
    }
    Ellipse(cr, cx, cy, w * 0.36, h * 0.36);
    FillRadial(cr, fill, cx - w * 0.08, cy - h * 0.1, w * 0.45);
    Outline(cr, fill, w * 0.035);
    Ellipse(cr, cx, cy, w * 0.28, h * 0.28);
    Outline(cr, fill.Shade(0.55).WithAlpha(0.9), w * 0.025);
    Gloss(cr, cx - w * 0.1, cy - h * 0.2, w * 0.12, h * 0.05, 0.45);
    if (state == MarkerState::Active) {
        Ellipse(cr, cx, cy, w * 0.41, h * 0.41);
        SetColour(cr, GOLD);
        cairo_set_line_width(cr, w * 0.035);
        cairo_stroke(cr);
    } else if (state == MarkerState::Completed) {
        StarPath(cr, cx, h * 0.84, w * 0.14, w * 0.065, 5);
        FillOutline(cr, GOLD, w * 0.02);
    } else {
        Padlock(cr, cx, h * 0.83, w * 0.2);
    }
}

// The pin that stands on the frontier marker; the game shows the player's portrait in its window.
void AvatarMarker(cairo_t* cr, double w, double h) {
    const double r = w * 0.44;
    const double cx = w / 2.0;
    const double cy = r + w * 0.04;
    // The tail is drawn before the disc, which hides its flat top: the upper corners lie about
    // 0.86 r from the centre.
    cairo_move_to(cr, cx, h * 0.98);
    cairo_line_to(cr, cx - r * 0.5, cy + r * 0.7);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.7);
    cairo_close_path(cr);
    FillOutline(cr, GOLD, 4.0);
    Ellipse(cr, cx, cy, r, r);
    FillRadial(cr, GOLD, cx - r * 0.3, cy - r * 0.4, r * 1.2);
    Outline(cr, GOLD, 5.0);
    Ellipse(cr, cx, cy, r * 0.84, r * 0.84);
    FillFlat(cr, Colour::Hex("ffffff"));
    Ellipse(cr, cx, cy, r * 0.78, r * 0.78);
    FillFlat(cr, Colour::Hex("e8f1f8"));
}

// A heap of puffs on a flat foot; each cloud draws its own puffs from its stream.
void Cloud(cairo_t* cr, double w, double h, Random& random) {
    const int puffs = random.Int(6, 9);
    cairo_new_path(cr);
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        // The sine makes the middle puffs larger and higher than the outer ones. The random draws
        // follow a fixed order, so adding or moving one reshapes the clouds.
        const double rise = std::sin(t * PI);
        const double r = h * (0.18 + 0.16 * rise) * random.Uniform(0.85, 1.15);
        const double x = w * (0.12 + 0.76 * t) + random.Uniform(-0.02, 0.02) * w;
        const double y = h * 0.68 - rise * h * 0.2 - random.Uniform(0.0, 0.06) * h;
        Ellipse(cr, x, y, r * 1.15, r);
    }
    RoundRect(cr, w * 0.1, h * 0.55, w * 0.8, h * 0.3, h * 0.15);
    // Painting uses up the current path, so a copy is kept for the outline and the white fill. The
    // fill comes last and covers the inner half of the outline and the lines between puffs.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.0, h * 0.05);
    FillFlat(cr, Colour{0.35, 0.45, 0.6, 0.25});
    cairo_restore(cr);
    cairo_append_path(cr, path);
    Outline(cr, Colour::Hex("dfe9f3"), w * 0.012);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillShaded(cr, Colour::Hex("ffffff"), 0.1);
    cairo_new_path(cr);
}

struct MapSprite {
    std::string name;
    int width;
    int height;
    std::function<void(cairo_t*, double, double)> draw;
};

std::vector<MapSprite> Sprites(std::uint64_t seed) {
    const Colour blue = Colour::Hex("3a86ff");
    const Colour red = Colour::Hex("e63946");
    const Colour green = Colour::Hex("52b788");
    const Colour crimson = Colour::Hex("b5179e");
    const Colour grey = Colour::Hex("a3acb5");
    const Colour greyRed = Colour::Hex("a8888c");
    auto marker = [](Colour fill, MarkerState state, bool hard) {
        // Captures by value, because the returned function outlives both this call and the colours
        // above.
        return [=](cairo_t* cr, double w, double h) { Marker(cr, w, h, fill, state, hard); };
    };
    std::vector<MapSprite> sprites = {
        {"marker_active", 200, 200, marker(blue, MarkerState::Active, false)},
        {"marker_active_hard", 200, 200, marker(red, MarkerState::Active, true)},
        {"marker_completed", 200, 200, marker(green, MarkerState::Completed, false)},
        {"marker_completed_hard", 200, 200, marker(crimson, MarkerState::Completed, true)},
        {"marker_locked", 200, 200, marker(grey, MarkerState::Locked, false)},
        {"marker_locked_hard", 200, 200, marker(greyRed, MarkerState::Locked, true)},
        {"avatar_marker", 200, 250, AvatarMarker},
    };
    for (int i = 0; i < CLOUD_COUNT; ++i) {
        // The generator is created when the cloud is drawn, so drawing order and repetition don't
        // change the result. "cloud_1" uses the first stream, as names count from 1 and streams
        // from 0.
        sprites.push_back({"cloud_" + std::to_string(i + 1), 640, 360, [seed, i](cairo_t* cr, double w, double h) {
                               Random random(seed, CLOUD_STREAMS + static_cast<std::uint64_t>(i));
                               Cloud(cr, w, h, random);
                           }});
    }
    return sprites;
}

}  // namespace

MapArtWriter::MapArtWriter(std::filesystem::path root, std::uint64_t seed) : _root(std::move(root)), _seed(seed) {}

// Anchors at even steps across the episode, alternately above and below the edge height, with level
// handles: the path winds gently and leaves every anchor, the edges included, horizontally.
std::vector<PathPoint> MapArtWriter::Path(int episode) const {
    Random random(_seed, PATH_STREAMS + static_cast<std::uint64_t>(episode));
    std::vector<double> heights = {PATH_EDGE_Y};
    const double sign = random.Chance(0.5) ? 1.0 : -1.0;
    for (int k = 1; k < PATH_SEGMENTS; ++k) {
        // For a positive sign the offsets go up, down, up over the three inner anchors, each by
        // 0.06 to 0.11 of the height before clamping.
        const double swing = random.Uniform(0.06, 0.11) * (k % 2 == 1 ? sign : -sign);
        heights.push_back(Rounded(std::clamp(PATH_EDGE_Y + swing, 0.16, 0.5)));
    }
    heights.push_back(PATH_EDGE_Y);
    std::vector<PathPoint> path = {{0.0, PATH_EDGE_Y}};
    const double step = 1.0 / PATH_SEGMENTS;
    for (std::size_t k = 0; k < static_cast<std::size_t>(PATH_SEGMENTS); ++k) {
        const double x0 = step * static_cast<double>(k);
        const double x1 = step * static_cast<double>(k + 1);
        // A step is 0.25, so the reach is 0.125 to 0.155. With 0.14 the first curve has its
        // handles at x = 0.14 and 0.11; they cross, which steepens the middle, yet the road never
        // turns back.
        const double reach = Rounded(step * random.Uniform(0.5, 0.62));
        path.push_back({Rounded(x0 + reach), heights[k]});
        path.push_back({Rounded(x1 - reach), heights[k + 1]});
        path.push_back({Rounded(x1), heights[k + 1]});
    }
    return path;
}

bool MapArtWriter::Write(std::ostream& err) const {
    bool ok = true;
    const auto folder = _root / map_files::FOLDER;
    // The error code only keeps this call from throwing; if the folder can't be made, the writes
    // below fail and report it.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto& episodes = MapEpisodes();
    const int count = static_cast<int>(episodes.size());
    std::vector<RgbImage> raw;
    // All backdrops are needed before the first blend, because the first episode borrows from the
    // last one as well as from the second.
    for (int i = 0; i < count; ++i) {
        Random random(_seed, BACKDROP_STREAMS + static_cast<std::uint64_t>(i));
        raw.push_back(RawBackdrop(ThemeNamed(episodes[static_cast<std::size_t>(i)].theme), random));
    }
    nlohmann::ordered_json manifest;
    manifest["episodes"] = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const auto& self = raw[static_cast<std::size_t>(i)];
        // Adding count before the remainder avoids a negative index: with 5 episodes, episode 0
        // gets 4. The map thus joins up as a ring.
        const auto& previous = raw[static_cast<std::size_t>((i + count - 1) % count)];
        const auto& next = raw[static_cast<std::size_t>((i + 1) % count)];
        Canvas canvas(EPISODE_WIDTH, EPISODE_HEIGHT);
        LoadInto(canvas, BlendEdges(self, previous, next));
        const auto path = Path(i);
        // Painted after blending, so no mirrored piece of a neighbour's road shows through in the
        // seam.
        PaintPath(canvas.Context(), path, EPISODE_WIDTH, EPISODE_HEIGHT);
        const std::string file = map_files::EpisodeFile(i);
        std::string problem;
        if (!JpegCodec::Write(folder / file, canvas.ToRgb(), JPEG_QUALITY, problem)) {
            err << problem << "\n";
            // Work goes on after a failed file, so one run reports the other failures too, and the
            // final result is false.
            ok = false;
        }
        nlohmann::ordered_json points = nlohmann::ordered_json::array();
        for (const auto& p : path) {
            points.push_back({p[0], p[1]});
        }
        manifest["episodes"].push_back({{"file", file},
                                        {"theme", episodes[static_cast<std::size_t>(i)].theme},
                                        {"width", EPISODE_WIDTH},
                                        {"height", EPISODE_HEIGHT},
                                        {"path", points}});
    }
    manifest["sprites"] = nlohmann::ordered_json::object();
    // Sprites are saved as PNG because they need transparency around their shapes, which JPEG
    // can't store.
    for (const auto& sprite : Sprites(_seed)) {
        Canvas canvas(sprite.width, sprite.height);
        sprite.draw(canvas.Context(), sprite.width, sprite.height);
        const std::string file = sprite.name + ".png";
        if (!canvas.WritePng((folder / file).c_str())) {
            err << "cannot write " << map_files::FOLDER << "/" << file << "\n";
            ok = false;
        }
        manifest["sprites"][sprite.name] = {{"file", file}, {"width", sprite.width}, {"height", sprite.height}};
    }
    if (!WriteTextFile(folder / map_files::MANIFEST, manifest.dump(2) + "\n")) {
        err << "cannot write " << map_files::FOLDER << "/" << map_files::MANIFEST << "\n";
        ok = false;
    }
    return ok;
}

}  // namespace twinspot::content
