// A picture as plain data: rectangles, lines and texts in pixels, in drawing
// order. The charts are laid out into a Picture by the core; the windows, the
// image and SVG files and the printer only draw its items, so what a test
// reads from the picture is what the user sees.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ondalis {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb &) const = default;
};

// What an item stands for, so that a reader of the picture can pick out the
// bars, the "now" line or the legend without knowing colours or places.
enum class PictureRole {
    Frame,         // the plot's background and border
    Grid,          // hour and frequency grid lines
    Axis,          // tick labels
    Title,         // the heading above the plot
    Bar,           // a broadcast; tag is its index in the chart's bars
    BarLabel,      // the station name on a bar; tag is the bar's
    Usable,        // a usable period of the "When" station; tag is its index
    Now,           // the "now" line and its label
    Moment,        // the line of the moment a chart is coloured at, and its label
    LegendSwatch,  // a legend entry's colour; tag is the entry's index
    LegendLabel,   // a legend entry's text; tag is the entry's index
    LaneLabel,     // the label of a lane of the day timeline; tag is the lane
    Coast,         // a coastline of the map
    Night,         // the night side of the map, shaded
    Greyline,      // the band of twilight along the terminator
    Terminator,    // the line between day and night
    GreatCircle,   // the path from a site to the listener; tag is the site's index
    Site,          // a transmitter site's marker; tag is the site's index
    SiteLabel,     // the name beside a site's marker; tag is the site's
    Listener,      // the listener's place and its label
};

struct PictureRect {
    double x = 0, y = 0, w = 0, h = 0;
    Rgb fill;
    bool outlined = false;  // a 1-pixel border in outline
    Rgb outline;
    PictureRole role = PictureRole::Frame;
    int tag = -1;
};

struct PictureLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb color;
    double width = 1;
    PictureRole role = PictureRole::Grid;
};

enum class TextAnchor { Left, Center, Right };

// A text on one line, vertically centred on y; x is its left end, its middle
// or its right end as anchor says.
struct PictureText {
    double x = 0, y = 0;
    std::string text;  // Latin-1
    Rgb color;
    int pixelSize = 11;
    bool bold = false;
    TextAnchor anchor = TextAnchor::Left;
    PictureRole role = PictureRole::Axis;
    int tag = -1;
};

struct PicturePoint {
    double x = 0, y = 0;
};

// Lines through points: each part a polyline of its own, or with filled the
// rings of one area (a point inside an odd number of rings is inside).
struct PicturePath {
    std::vector<std::vector<PicturePoint>> parts;
    Rgb color;
    double width = 1;  // 0: no line, the fill alone
    bool filled = false;
    Rgb fill;
    double opacity = 1;  // of the fill, 0 to 1
    PictureRole role = PictureRole::Coast;
    int tag = -1;
};

using PictureItem = std::variant<PictureRect, PictureLine, PictureText, PicturePath>;

// The font family every picture text is drawn in.
inline constexpr const char *kPictureFont = "DejaVu Sans";

struct Picture {
    double width = 0, height = 0;
    Rgb background{255, 255, 255};
    std::string title;  // the document title of a saved file
    std::vector<PictureItem> items;

    template <typename T>
    void add(T item) {
        items.emplace_back(std::in_place_type<T>, std::move(item));
    }
};

// The items of one kind and role, in drawing order.
template <typename T>
std::vector<T> pictureItems(const Picture &p, PictureRole role) {
    std::vector<T> out;
    for (const PictureItem &item : p.items)
        if (const T *t = std::get_if<T>(&item); t && t->role == role) out.push_back(*t);
    return out;
}

}  // namespace ondalis
