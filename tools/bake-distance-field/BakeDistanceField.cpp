// Bakes distance-field shapes for rocks, ink and leaves.
//
//   bake-distance-field --assets <assets folder> [--check] <name.shape.json>...
//
// A shape file gives one or more closed outlines, as point lists or as an SVG path:
//   {"paths": [[[x, y], ...], ...]}   or   {"svg": "M 0 0 L 4 0 C 5 1 5 2 4 3 Z"}
// in world units, y up, and optionally
//   "pixelsPerUnit" (texels per world unit, default 8), "spread" (world units from the edge
//   at which the distance reaches 0 or 1, default 1), "margin" (empty world units around the
//   outlines, default the spread), "curveSegments" (lines per SVG curve, default 8) and
//   "screenPixelsPerUnit" (screen pixels per world unit the edge is made one pixel soft for,
//   default 21: the stage camera's view).
// Beside it go <name>.png, the distance field (red, green and blue: 0.5 on the outline,
// rising to 1 a spread inside, falling to 0 a spread outside; rows bottom first in the game),
// and <name>.asset.json, the DistanceFieldAsset: the outlines, a quad over the texture whose
// vertex colours are its texture coordinates, the texture and the depth (edge softness).
// With --check nothing is written: the tool fails when a baked file is missing or differs
// from what the shape makes now.

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Point {
    double x = 0.0, y = 0.0;
};
using Path = std::vector<Point>;

// What ReadShape makes of one shape file. The initial values here are the defaults a missing key
// leaves in place, and a Shape that ReadShape returns has at least one path, each with three or
// more finite points, which Bake relies on.
struct Shape {
    std::vector<Path> paths;
    double pixelsPerUnit = 8.0;
    double spread = 1.0;
    // Negative stands for "not given"; ReadShape replaces it with the spread once that is known.
    double margin = -1.0;
    int curveSegments = 8;
    double screenPixelsPerUnit = 21.0;
};

// Ends the work on the current shape: the exception is caught in Run's loop, which prints the
// message beside the file's name and goes on to the next shape. Being noreturn, it lets callers
// use a value straight after the check that guards it.
[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

// --- SVG path data -------------------------------------------------------------------------

class SvgReader {
public:
    // Keeps a reference to the text, not a copy, so the string must outlive the reader. ReadShape
    // passes a temporary and calls Read in the same expression, which is long enough.
    SvgReader(const std::string& d, int segments) : d_(d), segments_(std::max(1, segments)) {}

    // Flattens the path data to straight-edged outlines. Each turn of the loop runs one command
    // with its numbers; when a number comes where a letter could, the last command runs again, so
    // "L 4 0 4 3" draws two lines.
    std::vector<Path> Read() {
        char command = 0;
        for (;;) {
            SkipSeparators();
            if (at_ >= d_.size()) break;
            const char c = d_[at_];
            if (std::isalpha(static_cast<unsigned char>(c))) {
                command = c;
                ++at_;
            } else if (command == 0) {
                Fail(fmt::format("SVG path: a number before the first command at {}", at_));
            } else if (command == 'M') {
                // "M 0 0 4 0 4 3" is thus one move and two lines. Without the switch each pair
                // would start an outline of its own and drop the one-point outline before it. The
                // case is kept, so pairs after a relative move stay relative.
                command = 'L';  // further pairs after a move are lines
            } else if (command == 'm') {
                command = 'l';
            }
            Command(command);
        }
        // An outline that ends with the text rather than with Z is kept as well.
        Close();
        return std::move(paths_);
    }

private:
    void Command(char command) {
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        // The pen is copied before the command moves it. All the points of a relative curve count
        // from where the curve starts, while LineTo moves the pen with every segment.
        const Point base = relative ? pen_ : Point{};
        switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'M': {
                // A move ends the outline in progress, with or without a Z before it.
                Close();
                // The order matters: each Number call takes the next number from the text, and
                // declarators are evaluated left to right, so x is read before y.
                const double x = Number(), y = Number();
                pen_ = start_ = {base.x + x, base.y + y};
                current_.push_back(pen_);
                break;
            }
            case 'L': {
                const double x = Number(), y = Number();
                LineTo({base.x + x, base.y + y});
                break;
            }
            case 'H':
                LineTo({(relative ? pen_.x : 0.0) + Number(), pen_.y});
                break;
            case 'V':
                LineTo({pen_.x, (relative ? pen_.y : 0.0) + Number()});
                break;
            case 'C': {
                Point c1, c2, end;
                c1.x = base.x + Number();
                c1.y = base.y + Number();
                c2.x = base.x + Number();
                c2.y = base.y + Number();
                end.x = base.x + Number();
                end.y = base.y + Number();
                // LineTo overwrites the pen inside the loop, so the curve's start is kept apart.
                // The loop runs from 1 because the start point is already in the outline; at i =
                // segments_, t is 1 and u is 0, which lands on the end point.
                const Point p0 = pen_;
                for (int i = 1; i <= segments_; ++i) {
                    const double t = static_cast<double>(i) / segments_, u = 1.0 - t;
                    LineTo(
                        {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * end.x,
                         u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * end.y});
                }
                break;
            }
            case 'Q': {
                Point c1, end;
                c1.x = base.x + Number();
                c1.y = base.y + Number();
                end.x = base.x + Number();
                end.y = base.y + Number();
                const Point p0 = pen_;
                for (int i = 1; i <= segments_; ++i) {
                    const double t = static_cast<double>(i) / segments_, u = 1.0 - t;
                    LineTo({u * u * p0.x + 2 * u * t * c1.x + t * t * end.x,
                            u * u * p0.y + 2 * u * t * c1.y + t * t * end.y});
                }
                break;
            }
            case 'Z':
                Close();
                // The pen goes back to the start of the outline, so a relative command after Z
                // counts from there and not from the last point drawn.
                pen_ = start_;
                break;
            default:
                Fail(fmt::format("SVG path: the command '{}' is not supported (M L H V C Q Z)", command));
        }
    }

    void LineTo(Point p) {
        // After a Z the current outline is empty; a line or curve that follows without a move
        // begins a new outline at the pen, and that point has to be stored first.
        if (current_.empty()) current_.push_back(pen_);
        current_.push_back(p);
        pen_ = p;
    }

    void Close() {
        // One or two points enclose no area, so such an outline is dropped without an error. No
        // closing point is added: Inside and the distance loop in Bake join the last point to the
        // first themselves.
        if (current_.size() >= 3) paths_.push_back(std::move(current_));
        current_.clear();
    }

    void SkipSeparators() {
        while (at_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[at_])) || d_[at_] == ','))
            ++at_;
    }

    double Number() {
        SkipSeparators();
        const char* begin = d_.c_str() + at_;
        char* end = nullptr;
        // strtod stops at the first character that cannot belong to the number, so "1-2" reads as
        // 1 and then -2 with no separator between them, and "1e3" is one number, not a command e.
        const double v = std::strtod(begin, &end);
        if (end == begin) Fail(fmt::format("SVG path: a number expected at {}", at_));
        at_ += static_cast<size_t>(end - begin);
        return v;
    }

    const std::string& d_;
    int segments_;
    size_t at_ = 0;
    Point pen_, start_;
    Path current_;
    std::vector<Path> paths_;
};

// --- The shape file ------------------------------------------------------------------------

// Consecutive repeats and a closing repeat of the first point are dropped.
Path Tidy(const Path& in) {
    Path out;
    for (const Point& p : in)
        if (out.empty() || std::hypot(p.x - out.back().x, p.y - out.back().y) > 1e-9) out.push_back(p);
    // Outlines often return to their start before closing: (0,0) (4,0) (4,3) (0,0) becomes three
    // points. The size test keeps the last point left and makes an empty path come back empty.
    while (out.size() > 1 && std::hypot(out.front().x - out.back().x, out.front().y - out.back().y) <= 1e-9)
        out.pop_back();
    return out;
}

Shape ReadShape(const fs::path& file) {
    std::ifstream in(file);
    if (!in) Fail("cannot read the shape file");
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // tests.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) Fail("not a JSON object");
    Shape s;
    // An absent key leaves the default as it is; a key of the wrong type fails the shape instead
    // of falling back to the default.
    auto number = [&](const char* key, double& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_number()) Fail(fmt::format("\"{}\" must be a number", key));
        out = j[key].get<double>();
    };
    number("pixelsPerUnit", s.pixelsPerUnit);
    number("spread", s.spread);
    number("margin", s.margin);
    number("screenPixelsPerUnit", s.screenPixelsPerUnit);
    if (j.contains("curveSegments")) {
        if (!j["curveSegments"].is_number_integer()) Fail("\"curveSegments\" must be an integer");
        s.curveSegments = std::clamp(j["curveSegments"].get<int>(), 1, 64);
    }
    if (!(s.pixelsPerUnit > 0.0 && s.pixelsPerUnit <= 256.0)) Fail("\"pixelsPerUnit\" must be in (0, 256]");
    if (!(s.spread > 0.0)) Fail("\"spread\" must be above 0");
    if (!(s.screenPixelsPerUnit > 0.0)) Fail("\"screenPixelsPerUnit\" must be above 0");
    // Has to come after the spread is read and checked. An explicit 0 is kept and puts the
    // outlines at the texture's border; a negative margin in the file also means the spread.
    if (s.margin < 0.0) s.margin = s.spread;

    std::vector<Path> raw;
    // When a file holds both keys, "svg" is used and "paths" is ignored.
    if (j.contains("svg")) {
        if (!j["svg"].is_string()) Fail("\"svg\" must be path data text");
        raw = SvgReader(j["svg"].get<std::string>(), s.curveSegments).Read();
    } else if (j.contains("paths") && j["paths"].is_array()) {
        for (const auto& path : j["paths"]) {
            Path p;
            if (!path.is_array()) Fail("each path must be a list of [x, y] points");
            for (const auto& q : path) {
                if (!q.is_array() || q.size() != 2 || !q[0].is_number() || !q[1].is_number())
                    Fail("each point must be [x, y]");
                p.push_back({q[0].get<double>(), q[1].get<double>()});
            }
            raw.push_back(std::move(p));
        }
    } else {
        Fail("a shape needs \"paths\" or \"svg\"");
    }
    for (const Path& p : raw) {
        Path t = Tidy(p);
        // Counted after Tidy, so a path of three points with one repeated fails here. One bad path
        // fails the whole shape.
        if (t.size() < 3) Fail("a path needs at least three distinct points");
        for (const Point& q : t)
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) Fail("a point is not a finite number");
        s.paths.push_back(std::move(t));
    }
    if (s.paths.empty()) Fail("the shape has no path");
    return s;
}

// --- Baking ---------------------------------------------------------------------------------

struct Baked {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top first, as PNG stores them
    std::string assetJson;
};

// Projects p onto the line through a and b and clamps to the segment. For a = (0,0), b = (4,0), p
// = (6,0), t is 24 / 16 = 1.5, clamped to 1, so the distance is 2, measured to b. A segment of no
// length gives the distance to a.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd inside one path; the shape is the union of its paths.
bool Inside(Point p, const Path& path) {
    bool in = false;
    // j trails i by one and starts at the last point, so the closing edge is tested first.
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const Point& a = path[i];
        const Point& b = path[j];
        // Counts the edges crossed by a ray from p towards +x. Comparing both ends with the same
        // strict > counts a corner shared by two edges once, and skips level edges, so the
        // division never has a zero divisor. In the triangle (0,0) (4,0) (4,3), the point (1,1)
        // crosses at x = 4 and x = 1.33: two flips, outside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Numbers as the asset stores them: four decimals, no trailing zeros, never "-0".
std::string Num(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    // Minus zero equals zero, so this replaces it with plain zero; -0.00001 is written as "0".
    if (r == 0.0) r = 0.0;
    // The fixed format always has a point, which stops the trimming of zeros: 10 goes from
    // "10.0000" to "10." and then "10".
    std::string s = fmt::format("{:.4f}", r);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

Baked Bake(const Shape& s, const std::string& textureRef) {
    Point lo = s.paths[0][0], hi = lo;
    for (const Path& p : s.paths)
        for (const Point& q : p) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
    Baked b;
    const double ppu = s.pixelsPerUnit;
    // Outlines 4 wide with a margin of 1 at 8 texels per unit give (4 + 2) x 8 = 48 texels. A
    // fraction rounds up, so the margin is never cut short.
    b.width = static_cast<int>(std::ceil((hi.x - lo.x + 2.0 * s.margin) * ppu));
    b.height = static_cast<int>(std::ceil((hi.y - lo.y + 2.0 * s.margin) * ppu));
    if (b.width < 4 || b.height < 4 || b.width > 2048 || b.height > 2048)
        Fail(fmt::format("the texture would be {} x {} (4 to 2048 a side): change pixelsPerUnit", b.width,
                         b.height));
    // The texture is centred on the outlines.
    const double extentX = b.width / ppu, extentY = b.height / ppu;
    // Rounding up can make the texture a little wider than asked; the surplus is split between
    // both sides. With outlines from 0 to 4.1, 48.8 texels become 49, 6.125 units, and the left
    // edge is at -1.0125 instead of -1.
    const Point origin{(lo.x + hi.x - extentX) * 0.5, (lo.y + hi.y - extentY) * 0.5};

    b.rgba.assign(static_cast<size_t>(b.width) * b.height * 4, 0);
    for (int row = 0; row < b.height; ++row) {
        const int y = b.height - 1 - row;  // PNG rows run top down
        for (int x = 0; x < b.width; ++x) {
            // Sampled at the texel's centre, hence the half.
            const Point p{origin.x + (x + 0.5) / ppu, origin.y + (y + 0.5) / ppu};
            double d = INFINITY;
            bool inside = false;
            for (const Path& path : s.paths) {
                for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
                    d = std::min(d, SegmentDistance(p, path[j], path[i]));
                inside = inside || Inside(p, path);
            }
            // Distance is unsigned, and inside decides its sign. With a spread of 1, a texel 0.25
            // inside gets 0.5 + 0.125 = 0.625, stored as 159; from one spread away on, the value
            // stays at 0 or 1.
            const double v = std::clamp(0.5 + (inside ? d : -d) / (2.0 * s.spread), 0.0, 1.0);
            const auto level = static_cast<uint8_t>(std::lround(v * 255.0));
            uint8_t* px = &b.rgba[(static_cast<size_t>(row) * b.width + x) * 4];
            px[0] = px[1] = px[2] = level;
            px[3] = 255;
        }
    }

    // One distance unit is 2 x spread world units; the shader's edge is one screen pixel wide
    // at depth x scale = screen pixels per distance unit.
    const double depth = 2.0 * s.spread * s.screenPixelsPerUnit;
    const double x0 = origin.x, y0 = origin.y, x1 = origin.x + extentX, y1 = origin.y + extentY;
    // The text is built by hand, and --check compares it byte for byte, so a change of spacing,
    // key order or number format makes the assets already baked count as stale.
    std::string out = "{\n  \"type\": \"DistanceFieldAsset\",\n  \"fields\": {\n";
    out += "    \"points\": [";
    for (size_t k = 0; k < s.paths.size(); ++k) {
        out += k ? ",\n      [" : "\n      [";
        for (size_t i = 0; i < s.paths[k].size(); ++i)
            out += fmt::format("{}[{}, {}]", i ? ", " : "", Num(s.paths[k][i].x), Num(s.paths[k][i].y));
        out += "]";
    }
    out += "\n    ],\n";
    out += fmt::format("    \"texture\": {{\"asset\": \"{}\"}},\n", textureRef);
    // With the default settings this is 2 x 1 x 21 = 42.
    out += fmt::format("    \"depth\": {},\n", Num(depth));
    out += fmt::format("    \"vertices\": [[{}, {}], [{}, {}], [{}, {}], [{}, {}]],\n", Num(x0), Num(y0),
                       Num(x1), Num(y0), Num(x1), Num(y1), Num(x0), Num(y1));
    // In the order of the vertices above: red runs 0 to 1 from left to right and green from bottom
    // to top. Reordering one list means reordering the other and the triangles.
    out += "    \"colors\": [[0, 0, 0, 1], [1, 0, 0, 1], [1, 1, 0, 1], [0, 1, 0, 1]],\n";
    out += "    \"triangles\": [0, 1, 2, 0, 2, 3]\n  }\n}\n";
    b.assetJson = std::move(out);
    return b;
}

// --- Files ------------------------------------------------------------------------------------

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The encoder's output callback: context is the vector handed to stbi_write_png_to_func, and bytes
// are appended, so the vector has to start empty.
void WritePngToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The texture on disk decodes to these pixels (each channel within one level).
bool SamePixels(const fs::path& png, const Baked& b) {
    const std::string bytes = ReadAll(png);
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the decoded buffer as long as b.rgba when the sizes match,
    // whatever channels the file stores.
    uint8_t* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!pixels) return false;
    bool same = w == b.width && h == b.height;
    // The sizes are compared first, and same guards the loop, so a smaller image is never read
    // past its end.
    for (size_t i = 0; same && i < b.rgba.size(); ++i) same = std::abs(int(pixels[i]) - int(b.rgba[i])) <= 1;
    stbi_image_free(pixels);
    return same;
}

// Returns 0 when every shape went through, 1 when at least one failed or was stale, and 2 for bad
// arguments. A failing shape does not stop those after it.
int Run(int argc, char** argv) {
    fs::path assets;
    bool check = false;
    std::vector<fs::path> shapes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a.ends_with(".shape.json")) {
            shapes.emplace_back(a);
        } else {
            std::fprintf(stderr,
                         "usage: bake-distance-field --assets <folder> [--check] <name.shape.json>...\n");
            return 2;
        }
    }
    if (assets.empty() || shapes.empty()) {
        std::fprintf(stderr, "usage: bake-distance-field --assets <folder> [--check] <name.shape.json>...\n");
        return 2;
    }
    const fs::path assetsRoot = fs::weakly_canonical(assets);
    int failures = 0;
    for (const fs::path& shapeFile : shapes) {
        const std::string name = shapeFile.filename().string();
        const std::string stem = name.substr(0, name.size() - std::string(".shape.json").size());
        const fs::path png = shapeFile.parent_path() / (stem + ".png");
        const fs::path asset = shapeFile.parent_path() / (stem + ".asset.json");
        // The texture's path from the assets root, which becomes the reference in the asset: with
        // the root /a, /a/rocks/x.png gives rocks/x.png. Both sides are made canonical first, so
        // links and ".." don't upset the comparison, and the weak form accepts a PNG that does not
        // exist yet.
        const fs::path rel = fs::weakly_canonical(png).lexically_relative(assetsRoot);
        if (rel.empty() || rel.begin()->string() == "..") {
            std::fprintf(stderr, "%s: not inside the assets folder %s\n", shapeFile.c_str(),
                         assetsRoot.c_str());
            ++failures;
            continue;
        }
        try {
            const Baked b = Bake(ReadShape(shapeFile), rel.generic_string());
            if (check) {
                // The asset must match exactly, while the texture is compared by its pixels, so a
                // PNG compressed differently still passes. Both are tested, and one shape can
                // count as two failures.
                if (!fs::exists(asset) || ReadAll(asset) != b.assetJson) {
                    std::fprintf(stderr, "%s: stale, bake it again\n", asset.c_str());
                    ++failures;
                }
                if (!fs::exists(png) || !SamePixels(png, b)) {
                    std::fprintf(stderr, "%s: stale, bake it again\n", png.c_str());
                    ++failures;
                }
                continue;
            }
            std::vector<uint8_t> encoded;
            if (!stbi_write_png_to_func(WritePngToVector, &encoded, b.width, b.height, 4, b.rgba.data(),
                                        b.width * 4))
                Fail("the PNG could not be encoded");
            std::ofstream(png, std::ios::binary)
                .write(reinterpret_cast<const char*>(encoded.data()),
                       static_cast<std::streamsize>(encoded.size()));
            std::ofstream(asset, std::ios::binary) << b.assetJson;
            std::printf("%s: %d x %d\n", asset.c_str(), b.width, b.height);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", shapeFile.c_str(), e.what());
            ++failures;
        }
    }
    // The count itself is not returned: where an exit status keeps only eight bits, 256 failures
    // would read as success.
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    return Run(argc, argv);
}
