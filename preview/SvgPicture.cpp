/*
 * Draws a read macro as one SVG document and returns it as a string. Each text's written points
 * are first turned into numbers, once, as a Drawing; the panels and the plan view both draw from
 * that list, in which entry i belongs to text i of the model. The Append functions add to the end
 * of the same string, so the order of the calls is the order of painting, and each must close the
 * groups it opens. Both views work alike: measure a Box over the loops, derive a Fit from it, then
 * let a group's transform do the scaling while the path data keep model units.
 */
#include "preview/SvgPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "format/MacroNumber.h"
#include "text/ShownText.h"

namespace vorntext::preview {
namespace {

// Sizes in the picture's own units: three columns make it 1080 wide, and the title strip leaves
// 186 of a panel's height for the drawing.
constexpr double kPanelWidth = 360;
constexpr double kPanelHeight = 220;
constexpr double kTitleHeight = 34;
constexpr double kMargin = 14;
constexpr int kColumns = 3;
constexpr double kPlanSize = 560;
constexpr const char* kGlyphColour = "#1f4e79";
constexpr const char* kArrowColour = "#d9822b";

// An extent that starts inside out, so the first point added sets all four sides. A NaN coordinate
// loses every comparison in Add and leaves the extent as it was.
struct Box {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
  void Add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // One point already makes the box non-empty, since its minimum then equals its maximum; only x
  // needs testing because Add sets both axes together.
  bool Empty() const { return !(minX <= maxX); }
};

std::string Number(double v) { return fmt::format("{:.6f}", v); }

struct Vertex {
  double x = 0.0, y = 0.0, z = 0.0;
};

Vertex AsVertex(const WorldVector& v) { return {v.east, v.north, v.up}; }

std::vector<Vertex> Vertices(const std::vector<WrittenPoint>& points) {
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  for (const WrittenPoint& p : points) vertices.push_back({ReadBack(p.x), ReadBack(p.y), ReadBack(p.z)});
  return vertices;
}

// "M x y L x y ... Z" of one loop, as its vertices stand in the macro.
void AppendLoop(std::string& d, const std::vector<Vertex>& vertices) {
  // The trailing space lets the next loop's "M" follow in the same path string, which is how a
  // face and its holes share one path. An empty loop adds nothing, not even a "Z".
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    d += i == 0 ? "M" : " L";
    d += Number(vertices[i].x) + " " + Number(vertices[i].y);
  }
  if (!vertices.empty()) d += " Z ";
}

// A text's drawing: each face (its outer loop and holes, one path), then the further
// loops, then the arrow.
struct Drawing {
  // Nested as face, loop, vertex.
  std::vector<std::vector<std::vector<Vertex>>> faces;
  std::vector<std::vector<Vertex>> extra;
  std::vector<Vertex> arrow;
  bool hasArrow = false;
  bool box = false;  // the one face is the box of a text whose vertices were not kept
};

// Extra loops are taken out of their face here, so a face holding nothing else leaves no entry in
// faces.
Drawing DrawingOf(const ReadText& read) {
  Drawing drawing;
  for (const TextFace& face : read.text.faces) {
    std::vector<std::vector<Vertex>> loops;
    for (const TextLoop& loop : face.loops) {
      (loop.role == LoopRole::kExtra ? drawing.extra : loops).push_back(Vertices(loop.points));
    }
    if (!loops.empty()) drawing.faces.push_back(std::move(loops));
  }
  // A header line of 0 stands for no arrow; this flag, not the number of points, decides whether
  // the arrow is measured and drawn.
  drawing.hasArrow = read.lines.arrow != 0;
  drawing.arrow = Vertices(read.text.arrow);
  drawing.box = read.drawnAsBox;
  return drawing;
}

// Used to measure the box in both views, so that the fit covers every loop that is drawn, arrow
// included.
template <typename Visit>
void ForEachLoop(const Drawing& drawing, Visit visit) {
  for (const auto& face : drawing.faces) {
    for (const std::vector<Vertex>& loop : face) visit(loop);
  }
  for (const std::vector<Vertex>& loop : drawing.extra) visit(loop);
  if (drawing.hasArrow) visit(drawing.arrow);
}

// The uniform scale and shift that fit a box into an area of the picture, north up:
// model (x, y) lands at (tx + x k, ty - y k).
struct Fit {
  double k, tx, ty;
  double X(double x) const { return tx + x * k; }
  double Y(double y) const { return ty - y * k; }
  // The y scale is negative because SVG's y runs downwards; X and Y above compute the same mapping
  // for things drawn outside the group.
  std::string Transform() const { return fmt::format("translate({:.4f} {:.4f}) scale({:.6g} {:.6g})", tx, ty, k, -k); }
};

// The tighter direction sets k, and the drawing is centred in the other. A 100 by 50 box with its
// corner at (0, 0), in a 360 by 186 area at left 0, top 34: k = min(332 / 100, 158 / 50) = 3.16,
// tx = 22, ty = 34 + 14 + 158 = 206, so model y = 50 lands at 48, one margin below the top.
Fit FitBox(const Box& box, double left, double top, double width, double height) {
  // The floor keeps a box without width or height, such as a straight line's, from dividing by
  // zero; the other side then sets the scale.
  const double w = std::max(box.maxX - box.minX, 1e-9), h = std::max(box.maxY - box.minY, 1e-9);
  const double k = std::min((width - 2 * kMargin) / w, (height - 2 * kMargin) / h);
  return {k, left + (width - w * k) / 2 - box.minX * k, top + (height - h * k) / 2 + box.maxY * k};
}

// The panel's title: its number, and for a batch text a second line with where it
// stands and which way it runs.
std::pair<std::string, std::string> Title(const PlacedText& text, int number) {
  // Failure is tested first, so a failed batch text shows no position. An empty second string
  // tells AppendPanel to leave out the second line.
  if (!text.built) return {fmt::format("Text {}: build failed", number), ""};
  if (!text.batch) return {fmt::format("Text {}", number), ""};
  const WorldVector& p = text.placement.position;
  const WorldVector& x = text.placement.run;
  return {fmt::format("Text {}", number), fmt::format("at E{:.2f} N{:.2f} U{:.2f}, along ({:.3f}, {:.3f}, {:.3f})",
                                                      p.east, p.north, p.up, x.east, x.north, x.up)};
}

// Draws one text at (left, top). A failed text gets its cross and returns early, so it has to
// close the panel's group itself.
void AppendPanel(std::string& svg, const PlacedText& text, const Drawing& drawing, int number, double left,
                 double top) {
  svg += fmt::format("<g class=\"panel\" id=\"text-{}\">\n", number);
  svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\" stroke=\"#999\"/>\n", left, top,
                     kPanelWidth, kPanelHeight, text.built ? "#ffffff" : "#fbe9e7");
  const auto [title, where] = Title(text, number);
  svg += fmt::format("<text x=\"{}\" y=\"{}\" font-family=\"sans-serif\" font-size=\"12\" font-weight=\"bold\">{}</text>\n",
                     left + 6, top + 14, EscapedForXml(title));
  if (!where.empty()) {
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-family=\"sans-serif\" font-size=\"9\">{}</text>\n", left + 6,
                       top + 27, EscapedForXml(where));
  }
  const double areaTop = top + kTitleHeight, areaHeight = kPanelHeight - kTitleHeight;
  if (!text.built) {
    // The two diagonals of the drawing area inside its margin: in the first panel, (14, 48) to
    // (346, 206) and (14, 206) to (346, 48).
    svg += fmt::format("<path class=\"failed\" d=\"M{0} {1} L{2} {3} M{0} {3} L{2} {1}\" stroke=\"#c62828\" "
                       "stroke-width=\"2\"/>\n",
                       left + kMargin, areaTop + kMargin, left + kPanelWidth - kMargin, areaTop + areaHeight - kMargin);
    svg += "</g>\n";
    return;
  }
  Box box;
  ForEachLoop(drawing, [&](const std::vector<Vertex>& loop) {
    for (const Vertex& v : loop) box.Add(v.x, v.y);
  });
  // Without any vertex there is nothing to fit, and the infinite bounds must not reach FitBox; the
  // panel then shows only its title.
  if (!box.Empty()) {
    svg += fmt::format("<g transform=\"{}\">\n", FitBox(box, left, areaTop, kPanelWidth, areaHeight).Transform());
    for (const auto& face : drawing.faces) {
      std::string d;
      // All loops of the face go into one path, since the even-odd rule opens holes only within a
      // single path.
      for (const std::vector<Vertex>& loop : face) AppendLoop(d, loop);
      if (drawing.box) {
        // Without the non-scaling stroke the outline's width would be multiplied by the group's
        // scale k.
        svg += fmt::format("<path class=\"box\" fill=\"none\" stroke=\"{}\" vector-effect=\"non-scaling-stroke\" "
                           "stroke-dasharray=\"4 3\" d=\"{}\"/>\n",
                           kGlyphColour, d);
        continue;
      }
      svg += fmt::format("<path class=\"face\" fill=\"{}\" fill-rule=\"evenodd\" d=\"{}\"/>\n", kGlyphColour, d);
    }
    for (const std::vector<Vertex>& loop : drawing.extra) {
      std::string d;
      AppendLoop(d, loop);
      svg += fmt::format("<path class=\"extra\" fill=\"{}\" d=\"{}\"/>\n", kGlyphColour, d);
    }
    if (drawing.hasArrow) {
      std::string d;
      AppendLoop(d, drawing.arrow);
      svg += fmt::format("<path class=\"arrow\" fill=\"{}\" d=\"{}\"/>\n", kArrowColour, d);
    }
    svg += "</g>\n";
  }
  svg += "</g>\n";
}

// World east and north of local (x, y): position + x * X axis + y * (up x X axis).
struct Placement {
  Vertex p, x, y;
  // The axes are used at the length they have; nothing is normalised here.
  Vertex World(const Vertex& v) const {
    return {p.x + v.x * x.x + v.y * y.x, p.y + v.x * x.y + v.y * y.y, p.z + v.x * x.z + v.y * y.z};
  }
};

Placement PlacementOf(const PlacedText& t) {
  const Vertex u = AsVertex(t.placement.up);
  const Vertex x = AsVertex(t.placement.run);
  // The third member is the cross product up x run. With up (0, 0, 1) and run (0, 1, 0) it is (-1,
  // 0, 0), so for a text at (100, 200, 0) local (10, 5) goes to world (95, 210).
  return {AsVertex(t.placement.position), x, {u.y * x.z - u.z * x.y, u.z * x.x - u.x * x.z, u.x * x.y - u.y * x.x}};
}

// Takes two passes over the texts, because the common scale is known only once every built text
// has been measured in world coordinates. drawings must run parallel to model.texts.
void AppendPlanView(std::string& svg, const MacroModel& model, const std::vector<Drawing>& drawings, double top) {
  Box box;
  for (std::size_t i = 0; i < model.texts.size(); ++i) {
    const PlacedText& text = model.texts[i].text;
    if (!text.built) continue;
    const Placement placement = PlacementOf(text);
    // The position counts too, so its dot stays in view even when the lettering lies away from it
    // or has no loops.
    box.Add(placement.p.x, placement.p.y);
    ForEachLoop(drawings[i], [&](const std::vector<Vertex>& loop) {
      for (const Vertex& v : loop) {
        const Vertex w = placement.World(v);
        box.Add(w.x, w.y);
      }
    });
  }
  const double width = kColumns * kPanelWidth;
  svg += "<g class=\"plan\">\n";
  svg += fmt::format("<rect x=\"0\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#f4f7fb\" stroke=\"#999\"/>\n", top,
                     width, kPlanSize);
  svg += fmt::format("<text x=\"6\" y=\"{}\" font-family=\"sans-serif\" font-size=\"12\">Plan view: world east to "
                     "the right, north up, seen from above</text>\n",
                     top + 15);
  // No built text means no extent; the frame and caption remain.
  if (box.Empty()) {
    svg += "</g>\n";
    return;
  }
  // Leave room around the box for the numbers beside the anchors.
  const double pad = 0.05 * std::max(box.maxX - box.minX, box.maxY - box.minY) + 1e-6;
  // The first call moves only the minimum corner and the second only the maximum, so each side
  // grows by pad once: a 100 by 40 box becomes about 110 by 50.
  box.Add(box.minX - pad, box.minY - pad);
  box.Add(box.maxX + pad, box.maxY + pad);
  const Fit fit = FitBox(box, 0, top + kTitleHeight, width, kPlanSize - kTitleHeight);
  svg += fmt::format("<g transform=\"{}\">\n", fit.Transform());
  for (std::size_t i = 0; i < model.texts.size(); ++i) {
    if (!model.texts[i].text.built) continue;
    const Placement placement = PlacementOf(model.texts[i].text);
    const Drawing& drawing = drawings[i];
    // Joins the given loops into one path after moving each vertex to world coordinates, so here
    // the path data hold world values, not the macro's own. The loops are passed as pointers to
    // avoid copying them.
    auto path = [&](const std::vector<const std::vector<Vertex>*>& loops, const char* cls, const char* colour) {
      std::string d;
      for (const std::vector<Vertex>* loop : loops) {
        std::vector<Vertex> world;
        for (const Vertex& v : *loop) world.push_back(placement.World(v));
        AppendLoop(d, world);
      }
      svg += fmt::format("<path class=\"{}\" fill=\"{}\" fill-rule=\"evenodd\" d=\"{}\"/>\n", cls, colour, d);
    };
    for (const auto& face : drawing.faces) {
      std::vector<const std::vector<Vertex>*> loops;
      for (const std::vector<Vertex>& loop : face) loops.push_back(&loop);
      path(loops, "face", kGlyphColour);
    }
    for (const std::vector<Vertex>& loop : drawing.extra) path({&loop}, "extra", kGlyphColour);
    if (drawing.hasArrow) path({&drawing.arrow}, "arrow", kArrowColour);
  }
  svg += "</g>\n";
  // Numbers are drawn outside the flipped group so that they read upright.
  for (std::size_t i = 0; i < model.texts.size(); ++i) {
    const PlacedText& text = model.texts[i].text;
    if (!text.built) continue;
    // The group's transform no longer applies here, so the same Fit is worked out by hand; dots
    // and digits thus keep their size whatever the scale.
    const double x = fit.X(text.placement.position.east), y = fit.Y(text.placement.position.north);
    svg += fmt::format("<circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"3\" fill=\"#c62828\"/>\n", x, y);
    // i + 1 is also the number in the panel's title, and counts failed texts, so the two views
    // agree.
    svg += fmt::format("<text x=\"{:.2f}\" y=\"{:.2f}\" font-family=\"sans-serif\" font-size=\"11\">{}</text>\n",
                       x + 5, y - 5, i + 1);
  }
  svg += "</g>\n";
}

}  // namespace

std::string SvgPicture(const MacroModel& model) {
  // One batch text is enough for the plan view.
  const bool batch =
      std::any_of(model.texts.begin(), model.texts.end(), [](const ReadText& t) { return t.text.batch; });
  std::vector<Drawing> drawings;
  drawings.reserve(model.texts.size());
  for (const ReadText& read : model.texts) drawings.push_back(DrawingOf(read));
  // Rounds up: 7 texts give (7 + 2) / 3 = 3 rows. No texts give 0, which the next line raises to
  // one blank row so that the picture keeps a height.
  const int rows = (static_cast<int>(model.texts.size()) + kColumns - 1) / kColumns;
  const double panelsHeight = std::max(rows, 1) * kPanelHeight;
  const double width = kColumns * kPanelWidth;
  // Seven texts of a batch make 3 * 220 + 560 = 1220.
  const double height = panelsHeight + (batch ? kPlanSize : 0.0);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">\n",
                     width, height);
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  // Panels fill row by row: i = 4 is column 1, row 1, at (360, 220), and is numbered 5.
  for (std::size_t i = 0; i < model.texts.size(); ++i) {
    AppendPanel(svg, model.texts[i].text, drawings[i], static_cast<int>(i) + 1,
                static_cast<double>(i % kColumns) * kPanelWidth, static_cast<double>(i / kColumns) * kPanelHeight);
  }
  // The plan begins where the last row of panels ends, in the height reserved above.
  if (batch) AppendPlanView(svg, model, drawings, panelsHeight);
  svg += "</svg>\n";
  return svg;
}

}  // namespace vorntext::preview
