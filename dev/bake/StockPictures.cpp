/*
 * Looks up pictures by name in one large JSON file without parsing all of it. The first Find makes
 * Index read the file and note where each icon and alias record lies in the text; after that each
 * lookup parses just the records it touches. Aliases are followed to their parent, collecting
 * flips on the way. The offsets point into _text, so the text must stay unchanged once indexed.
 * Find holds the mutex throughout, which covers the one-time loading as well.
 */
#include "bake/StockPictures.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lb::dev {
namespace {

// End of the JSON value starting at `pos` (an object or a string), honouring strings and escapes.
std::size_t SkipValue(const std::string& text, std::size_t pos) {
    // A string ends at its first unescaped quote. Skipping the character after a backslash keeps
    // \" from ending it early.
    if (text[pos] == '"') {
        for (++pos; pos < text.size(); ++pos) {
            if (text[pos] == '\\') {
                ++pos;
            } else if (text[pos] == '"') {
                return pos + 1;
            }
        }
        return std::string::npos;
    }
    int depth = 0;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            // Strings are jumped over whole, so brackets inside them do not change the depth:
            // {"a":"}"} ends at its ninth character. The step back afterwards makes up for the
            // loop's own increment.
            pos = SkipValue(text, pos);
            if (pos == std::string::npos) {
                return pos;
            }
            --pos;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0) {
                return pos + 1;
            }
        }
    }
    return std::string::npos;
}

std::size_t SkipSpace(const std::string& text, std::size_t pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    return pos;
}

// Indexes the members of the object that follows `"key":` at the top level.
bool IndexMembers(const std::string& text, std::string_view key,
                  std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>>& out) {
    // The table is sought as plain text, with the colon directly after the quote, and the first
    // match is taken.
    std::string marker = "\"" + std::string(key) + "\":";
    std::size_t pos = text.find(marker);
    if (pos == std::string::npos) {
        return false;
    }
    pos = SkipSpace(text, pos + marker.size());
    if (pos >= text.size() || text[pos] != '{') {
        return false;
    }
    ++pos;
    for (;;) {
        pos = SkipSpace(text, pos);
        if (pos >= text.size() || text[pos] == '}') {
            return true;
        }
        if (text[pos] == ',') {
            ++pos;
            continue;
        }
        std::size_t nameEnd = SkipValue(text, pos);
        if (nameEnd == std::string::npos) {
            return false;
        }
        // Cuts off both quotes: "home" spans 6 characters with them, and 4 are kept. Escapes in a
        // name stay as written.
        std::string name = text.substr(pos + 1, nameEnd - pos - 2);
        pos = SkipSpace(text, nameEnd);
        if (pos >= text.size() || text[pos] != ':') {
            return false;
        }
        pos = SkipSpace(text, pos + 1);
        std::size_t end = SkipValue(text, pos);
        if (end == std::string::npos) {
            return false;
        }
        // Stores start and length, not the record itself. Of two members with the same name the
        // first is kept, since emplace does not replace.
        out.emplace(std::move(name), std::pair(pos, end - pos));
        pos = end;
    }
}

}  // namespace

bool StockPictures::Index(std::string* error) {
    // The outcome is remembered either way, so a file that failed to load is not tried again and
    // each later call gives the same message.
    if (_indexed) {
        if (!_indexError.empty()) {
            *error = _indexError;
        }
        return _indexError.empty();
    }
    _indexed = true;
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        _indexError = "cannot read the stock pictures at " + _file.string() + " (run scripts/setup)";
        *error = _indexError;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    _text = buffer.str();
    if (!IndexMembers(_text, "icons", _icons)) {
        _indexError = "the stock picture file has no readable \"icons\" table: " + _file.string();
        *error = _indexError;
        return false;
    }
    // The result is ignored, as aliases are optional: without them only direct icon names are
    // found.
    IndexMembers(_text, "aliases", _aliases);
    // The file-wide size sits after the tables; read it from the tail, which is small.
    std::size_t tail = _text.rfind("\"width\":");
    // A match further from the end would belong to some icon's own record. In a text of 10000
    // characters only one starting after 9800 is accepted. The 8 skips the label itself.
    if (tail != std::string::npos && tail > _text.size() - 200) {
        _width = std::atof(_text.c_str() + tail + 8);
    }
    tail = _text.rfind("\"height\":");
    if (tail != std::string::npos && tail > _text.size() - 200) {
        _height = std::atof(_text.c_str() + tail + 9);
    }
    return true;
}

std::optional<StockPicture> StockPictures::Find(std::string_view name, std::string* error) {
    std::lock_guard lock(_mutex);
    if (!Index(error)) {
        return std::nullopt;
    }
    StockPicture picture;
    // These file-wide sizes are the fallback for a record that gives no width or height of its
    // own.
    picture.width = _width;
    picture.height = _height;
    std::string current(name);
    // Four lookups at most, so up to three aliases may lead to an icon. The limit also ends a
    // chain of aliases that point at each other. At each step an icon is preferred over an alias
    // of the same name.
    for (int hops = 0; hops < 4; ++hops) {
        if (auto it = _icons.find(current); it != _icons.end()) {
            auto record = nlohmann::json::parse(_text.substr(it->second.first, it->second.second), nullptr, false);
            if (record.is_discarded() || !record["body"].is_string()) {
                *error = "stock picture '" + std::string(name) + "' is unreadable";
                return std::nullopt;
            }
            picture.body = record["body"].get<std::string>();
            picture.left = record.value("left", 0.0);
            picture.top = record.value("top", 0.0);
            picture.width = record.value("width", picture.width);
            picture.height = record.value("height", picture.height);
            return picture;
        }
        auto alias = _aliases.find(current);
        if (alias == _aliases.end()) {
            break;
        }
        auto record = nlohmann::json::parse(_text.substr(alias->second.first, alias->second.second), nullptr, false);
        if (record.is_discarded() || !record["parent"].is_string()) {
            break;
        }
        // Exclusive or lets flips along the chain cancel: an alias that mirrors an already
        // mirrored alias gives the upright picture.
        picture.flipX ^= record.value("hFlip", false);
        picture.flipY ^= record.value("vFlip", false);
        current = record["parent"].get<std::string>();
    }
    *error = "no stock picture is called '" + std::string(name) + "'";
    return std::nullopt;
}

}  // namespace lb::dev
