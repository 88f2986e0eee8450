/*
 * Expands one drawing into plain SVG: the file's text is read, its placeholders are filled in, the
 * result is parsed, the root is checked and stripped of its own data attributes, and then the tree
 * is walked. The walk replaces each part or stock element where it stands. A part goes through the
 * same read, substitute, parse and walk before it is copied in, so recursion runs through files as
 * well as elements. One Context is shared by the whole expansion and carries the problem slot and
 * the id counter. The first failure fills the problem and unwinds as false up to Expand, which
 * then returns nothing.
 */
#include "bake/Drawing.h"

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <vector>

namespace lb::dev {
namespace {

// Expand starts at depth 0 and each part adds one, so twelve nested parts are accepted and a
// thirteenth is reported as a problem instead of recursing without end.
constexpr int kMaxPartDepth = 12;  // parts may include parts, but not forever

// Pairs a file with the text its parser offsets count in. Each part gets its own Source, so a
// problem names the part and not the drawing that includes it.
struct Source {
    std::filesystem::path file;
    std::string text;  // after substitution: what offsets refer to
};

// Lives for one Expand call and only borrows what it refers to.
struct Context {
    DrawingExpander& expander;
    StockPictures& stock;
    BakeProblem* problem;
    // Shared by parts and stock pictures and never reset during an expansion, so no two insertions
    // get the same id prefix.
    int nextPrefix = 0;
};

int LineAt(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) {
        return 0;
    }
    offset = std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Always returns false, so a step can record its problem and give up in one statement. The offset
// must belong to the text held by this same source, or the line will be wrong.
bool Fail(Context& context, const Source& source, std::ptrdiff_t offset, std::string message) {
    *context.problem = BakeProblem{source.file.string(), LineAt(source.text, offset), std::move(message)};
    return false;
}

// Binary mode keeps the bytes as they are on disk. An empty result means the file could not be
// opened.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Reads the number at the start and ignores what follows, so "64px" gives 64. Text with no number
// at the start, such as that of a missing attribute, gives nothing.
std::optional<double> Number(const char* text) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text) {
        return std::nullopt;
    }
    return value;
}

// Wants N numbers separated by white space; anything after the last is ignored. On failure some of
// `out` may already be overwritten, so the caller must drop it, as Expand does with the whole
// drawing.
template <std::size_t N>
bool Numbers(const char* text, std::array<double, N>& out) {
    std::istringstream in(text);
    for (auto& value : out) {
        if (!(in >> value)) {
            return false;
        }
    }
    return true;
}

// Gives the ids inside `node` a prefix and points the references to them at the new names, so a part or
// stock picture placed twice (with different colours) does not share gradients or filters.
void PrefixIds(pugi::xml_node node, const std::string& prefix) {
    // The names are collected before anything is renamed, so a reference is changed only if its
    // target lies inside `node`. References to ids elsewhere keep their value.
    std::set<std::string> ids;
    for (auto n : node.select_nodes(".//*[@id]")) {
        ids.insert(n.node().attribute("id").value());
    }
    if (ids.empty()) {
        return;
    }
    auto rewrite = [&](pugi::xml_node element) {
        for (auto attribute : element.attributes()) {
            std::string name = attribute.name();
            std::string value = attribute.value();
            if (name == "id") {
                attribute.set_value((prefix + value).c_str());
                continue;
            }
            if ((name == "href" || name == "xlink:href") && !value.empty() && value[0] == '#' &&
                ids.count(value.substr(1))) {
                attribute.set_value(("#" + prefix + value.substr(1)).c_str());
                continue;
            }
            // One value may hold several references, as in "fill:url(#a);filter:url(#b)", so the
            // search goes on until none is left.
            std::size_t pos = 0;
            bool changed = false;
            while ((pos = value.find("url(#", pos)) != std::string::npos) {
                std::size_t close = value.find(')', pos);
                if (close == std::string::npos) {
                    break;
                }
                std::string id = value.substr(pos + 5, close - pos - 5);
                if (ids.count(id)) {
                    value.replace(pos + 5, id.size(), prefix + id);
                    changed = true;
                }
                // `close` was measured before the replacement. With prefix "p0-", "url(#a)"
                // becomes "url(#p0-a)" and position 6 now falls inside the new name: past the
                // match just handled, but before any later one.
                pos = close;
            }
            if (changed) {
                attribute.set_value(value.c_str());
            }
        }
    };
    // The query below selects descendants only, so the node itself is handled here.
    rewrite(node);
    for (auto n : node.select_nodes(".//*")) {
        rewrite(n.node());
    }
}

// Declared ahead because InsertPart and Process call each other.
bool Process(Context& context, pugi::xml_node node, const Params& params, const Source& source, int depth);

// Works on the path text alone, without touching the disk. From fruit/apple.svg,
// "../_parts/gloss.svg" gives _parts/gloss.svg under the root, while "../../x.svg" becomes
// "../x.svg" relative to the root and is refused.
std::optional<std::filesystem::path> ResolveHref(const DrawingExpander& expander, const Source& source,
                                                 const std::string& href) {
    std::filesystem::path path =
        href.empty() || href[0] != '/' ? source.file.parent_path() / href : expander.Root() / href.substr(1);
    path = path.lexically_normal();
    auto root = expander.Root().lexically_normal();
    auto relative = path.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;  // a drawing may only use files of the assets folder
    }
    return path;
}

// Expands the part in a document of its own, then copies the result into a <g> that takes the
// element's place. On success `element` has been removed, so the caller must not use it again.
bool InsertPart(Context& context, pugi::xml_node element, const Params& params, const Source& source, int depth) {
    std::string href = element.attribute("href").value();
    if (href.empty()) {
        return Fail(context, source, element.offset_debug(), "a part needs an href");
    }
    if (depth >= kMaxPartDepth) {
        return Fail(context, source, element.offset_debug(), "parts nest too deeply (a part includes itself?)");
    }
    auto path = ResolveHref(context.expander, source, href);
    if (!path) {
        return Fail(context, source, element.offset_debug(), "part '" + href + "' is outside the assets folder");
    }
    auto raw = ReadText(*path);
    if (!raw) {
        return Fail(context, source, element.offset_debug(), "no part at '" + href + "'");
    }
    // The element's own attributes win over the caller's parameters of the same name. Their
    // placeholders are already filled in: with w = 8, size="{{w * 2}}" reaches the part as "16".
    Params inner = params;
    for (auto attribute : element.attributes()) {
        if (std::string_view(attribute.name()) != "href") {
            inner[attribute.name()] = attribute.value();
        }
    }
    // Carries the part's own path, so relative hrefs inside the part start from the part's folder.
    Source part{*path, {}};
    std::string error;
    int line = 0;
    auto text = Substitute(*raw, inner, &error, &line);
    if (!text) {
        *context.problem = BakeProblem{path->string(), line, error};
        return false;
    }
    // Must be set before parsing, since a parse error's offset is turned into a line by counting
    // in this text.
    part.text = std::move(*text);
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(part.text.data(), part.text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return Fail(context, part, parsed.offset, std::string("not well-formed XML: ") + parsed.description());
    }
    auto top = doc.document_element();
    // Walked before copying, while the nodes still belong to the document parsed from part.text
    // and their offsets match it. This is the only place where depth grows; plain nesting of
    // elements does not count.
    if (!Process(context, top, inner, part, depth + 1)) {
        return false;
    }
    // SVG paints in document order, so the group goes exactly where the element stood.
    auto group = element.parent().insert_child_before("g", element);
    // Only the children of an <svg> root are taken, so its width, height and viewBox have no
    // effect here. Any other root, such as a <g>, is copied whole with its attributes.
    if (std::string_view(top.name()) == "svg") {
        for (auto child : top.children()) {
            group.append_copy(child);
        }
    } else {
        group.append_copy(top);
    }
    // Nested parts were prefixed during their own insertion and now get a second prefix: "shine"
    // becomes "p0-shine" inside, then "p1-p0-shine" here, with its references following.
    PrefixIds(group, "p" + std::to_string(context.nextPrefix++) + "-");
    element.parent().remove_child(element);
    return true;
}

// Builds a nested <svg> for place and size, holding a <g> for flip and recolouring, with the
// picture's body inside. The element's attributes are read throughout, so it is removed last.
bool InsertStock(Context& context, pugi::xml_node element, const Source& source) {
    std::string name = element.attribute("name").value();
    std::string error;
    auto picture = context.stock.Find(name, &error);
    if (!picture) {
        return Fail(context, source, element.offset_debug(), error);
    }
    // An explicit width or height wins over size, and size over the picture's own measure:
    // size="32" height="20" gives 32 by 20.
    double size = element.attribute("size").as_double(0);
    double width = element.attribute("width").as_double(size > 0 ? size : picture->width);
    double height = element.attribute("height").as_double(size > 0 ? size : picture->height);
    auto svg = element.parent().insert_child_before("svg", element);
    svg.append_attribute("x") = element.attribute("x").as_double(0);
    svg.append_attribute("y") = element.attribute("y").as_double(0);
    svg.append_attribute("width") = width;
    svg.append_attribute("height") = height;
    svg.append_attribute("viewBox") = (FormatNumber(picture->left) + " " + FormatNumber(picture->top) + " " +
                                       FormatNumber(picture->width) + " " + FormatNumber(picture->height))
                                          .c_str();
    // A nested <svg> clips to its box by default; this keeps strokes that reach past it.
    svg.append_attribute("overflow") = "visible";
    if (auto opacity = element.attribute("opacity")) {
        svg.append_attribute("opacity") = opacity.value();
    }
    auto group = svg.append_child("g");
    std::string matrix;
    // If both hue and tint are given, hue wins and tint is not looked at.
    if (auto hue = element.attribute("hue")) {
        matrix = std::string("type=\"hueRotate\" values=\"") + hue.value() + "\"";
    } else if (auto tint = element.attribute("tint")) {
        std::string hex = tint.value();
        if (!hex.empty() && hex[0] == '#') {
            hex.erase(0, 1);
        }
        // This check has to come before std::stoi, which throws on text that is not a number. The
        // leading '#' is optional.
        if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return Fail(context, source, element.offset_debug(), "tint must be a colour like #ffab1f");
        }
        double rgb[3];
        for (int i = 0; i < 3; ++i) {
            rgb[i] = std::stoi(hex.substr(2 * i, 2), nullptr, 16) / 255.0 * 1.3;
        }
        // Luminance times the tint: keeps the picture's shading, takes the tint's hue.
        std::string values;
        // The three weights add up to 1, so white comes out as c itself, and a result above 1 is
        // clamped by the filter. For ff, c is 1.3 and the row reads "0.389 0.763 0.148 0 0".
        for (double c : rgb) {
            values += FormatNumber(0.299 * c) + " " + FormatNumber(0.587 * c) + " " + FormatNumber(0.114 * c) + " 0 0 ";
        }
        // The last row passes alpha through unchanged.
        values += "0 0 0 1 0";
        matrix = "type=\"matrix\" values=\"" + values + "\"";
    }
    if (!matrix.empty()) {
        auto filter = svg.prepend_child("defs").append_child("filter");
        // The same id is used for each recoloured picture; PrefixIds at the end makes it unique,
        // together with the reference on the group.
        filter.append_attribute("id") = "recolour";
        // Filters work in linear RGB unless told otherwise, which would give other colours for the
        // same matrix.
        filter.append_attribute("color-interpolation-filters") = "sRGB";
        std::string fe = "<feColorMatrix " + matrix + "/>";
        filter.append_buffer(fe.data(), fe.size());
        group.append_attribute("filter") = "url(#recolour)";
    }
    if (picture->flipX || picture->flipY || element.attribute("flip")) {
        std::string flip = element.attribute("flip").value();
        // Exclusive or: a picture already marked as flipped is turned back by flip="h". The value
        // may hold both letters, as in "hv".
        bool fx = picture->flipX ^ (flip.find('h') != std::string::npos);
        bool fy = picture->flipY ^ (flip.find('v') != std::string::npos);
        // Mirrors within the picture's own box by mapping x to cx - x. With left 10 and width 100,
        // cx is 120, so 10 and 110 change places and the box stays put.
        double cx = picture->left * 2 + picture->width, cy = picture->top * 2 + picture->height;
        group.append_attribute("transform") =
            ("translate(" + FormatNumber(fx ? cx : 0) + " " + FormatNumber(fy ? cy : 0) + ") scale(" +
             (fx ? "-1" : "1") + " " + (fy ? "-1" : "1") + ")")
                .c_str();
    }
    auto body = group.append_buffer(picture->body.data(), picture->body.size());
    if (!body) {
        return Fail(context, source, element.offset_debug(), "stock picture '" + name + "' is not well-formed");
    }
    // Runs once the filter and the body are both in place, so the ids of both are covered.
    PrefixIds(svg, "s" + std::to_string(context.nextPrefix++) + "-");
    element.parent().remove_child(element);
    return true;
}

// The children are listed first because insertions add and remove siblings during the loop.
// Inserted groups are therefore not walked again; a part's content was already walked in its own
// document.
bool Process(Context& context, pugi::xml_node node, const Params& params, const Source& source, int depth) {
    std::vector<pugi::xml_node> children;
    for (auto child : node.children()) {
        if (child.type() == pugi::node_element) {
            children.push_back(child);
        }
    }
    for (auto child : children) {
        // Placeholders are already filled in, so a condition arrives as text like "1" or "0"; only
        // empty, "0" and "false" drop the element. This comes before the part is opened, so a
        // dropped part is never read. On a kept part, removing the attribute stops it from
        // becoming a parameter.
        if (auto condition = child.attribute("lb:if")) {
            std::string value = condition.value();
            if (value.empty() || value == "0" || value == "false") {
                node.remove_child(child);
                continue;
            }
            child.remove_attribute(condition);
        }
        std::string_view name = child.name();
        if (name == "lb:part") {
            if (!InsertPart(context, child, params, source, depth)) {
                return false;
            }
        } else if (name == "lb:stock") {
            if (!InsertStock(context, child, source)) {
                return false;
            }
        } else if (name.substr(0, 3) == "lb:") {
            // A mistyped element stops the bake here instead of reaching the renderer.
            return Fail(context, source, child.offset_debug(), "unknown element <" + std::string(name) + ">");
        } else if (!Process(context, child, params, source, depth)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Returns nothing on failure, with `problem` filled in. Each call makes a fresh Context, so
// prefixes start at 0 again and unchanged input expands to the same text.
std::optional<Drawing> DrawingExpander::Expand(const std::filesystem::path& file, const Params& params,
                                               BakeProblem* problem) {
    auto raw = ReadText(file);
    if (!raw) {
        *problem = BakeProblem{file.string(), 0, "cannot read the drawing"};
        return std::nullopt;
    }
    std::string error;
    int line = 0;
    auto text = Substitute(*raw, params, &error, &line);
    if (!text) {
        *problem = BakeProblem{file.string(), line, error};
        return std::nullopt;
    }
    Source source{file, std::move(*text)};
    Context context{*this, _stock, problem};
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(source.text.data(), source.text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Fail(context, source, parsed.offset, std::string("not well-formed XML: ") + parsed.description());
        return std::nullopt;
    }
    auto svg = doc.document_element();
    if (std::string_view(svg.name()) != "svg") {
        Fail(context, source, svg.offset_debug(), "a drawing's root must be <svg>");
        return std::nullopt;
    }
    Drawing drawing;
    auto width = Number(svg.attribute("width").value());
    auto height = Number(svg.attribute("height").value());
    if (!width || !height || *width <= 0 || *height <= 0) {
        Fail(context, source, svg.offset_debug(), "the root <svg> needs a positive width and height");
        return std::nullopt;
    }
    drawing.width = *width;
    drawing.height = *height;
    // Without these two attributes the defaults of Drawing stand: no border and a centred pivot.
    if (auto border = svg.attribute("data-border")) {
        if (!Numbers(border.value(), drawing.border)) {
            Fail(context, source, svg.offset_debug(), "data-border needs four numbers: left bottom right top");
            return std::nullopt;
        }
        svg.remove_attribute(border);
    }
    if (auto pivot = svg.attribute("data-pivot")) {
        if (!Numbers(pivot.value(), drawing.pivot)) {
            Fail(context, source, svg.offset_debug(), "data-pivot needs two numbers: x y");
            return std::nullopt;
        }
        svg.remove_attribute(pivot);
    }
    // Lets the drawing scale when rendered at another size: 64 by 48 gets "0 0 64 48".
    if (!svg.attribute("viewBox")) {
        svg.append_attribute("viewBox") = ("0 0 " + FormatNumber(*width) + " " + FormatNumber(*height)).c_str();
    }
    if (!svg.attribute("xmlns")) {
        svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    }
    if (!svg.attribute("xmlns:xlink")) {
        svg.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
    }
    // pugixml treats "lb:" as plain text in a name, so the walk below still recognises the
    // elements without this declaration.
    svg.remove_attribute("xmlns:lb");
    if (!Process(context, svg, params, source, 0)) {
        return std::nullopt;
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    drawing.svg = out.str();
    return drawing;
}

}  // namespace lb::dev
