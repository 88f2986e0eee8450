/*
 * Holds the coded tree's dictionary, turns parsed nodes into such a tree and writes a tree out as
 * JSON text. Writing walks the tree recursively, with dictionaries and lists handing their members
 * back to the value writer one level deeper. The first failure travels up through the return
 * values, and the half-written text is dropped with its writer. Texts and keys go through the same
 * quoting, which decodes UTF-8 and emits plain ASCII.
 */
#include "data/coding/VTCodedValue.h"

#include <cmath>

#include "data/coding/JsonData.h"
#include "data/coding/Utf8.h"
#include "framework/text/NumberText.h"

namespace lb {

// A linear search keeps the keys unique. Replacing leaves the entry at its old position, so
// storing a, b and then a again still writes a first.
void VTCodedDictionary::Set(std::string key, VTCodedValue value) {
    for (auto& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the entry vector, so a later Set that adds a key can invalidate it. Null
// means the key is absent.
const VTCodedValue* VTCodedDictionary::Find(std::string_view key) const {
    for (const auto& entry : _entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
void AppendUnitEscape(std::string& out, uint32_t unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.push_back(kHexDigits[(unit >> shift) & 0xF]);
    }
}

class Writer {
  public:
    // On false the text collected so far is incomplete and must not be used.
    bool Value(const VTCodedValue& value, int depth) {
        switch (value.GetKind()) {
            case VTCodedValue::Kind::Int:
            case VTCodedValue::Kind::Int64:
                _out += std::to_string(value.Integer());
                return true;
            case VTCodedValue::Kind::Float: {
                // The value was a float before it was stored as a double, so narrowing it back
                // loses nothing. Unlike a double, it gets no ".0" added.
                float real = static_cast<float>(value.Real());
                if (!std::isfinite(real)) {
                    return false;
                }
                _out += FormatGeneral(real, 7);
                return true;
            }
            case VTCodedValue::Kind::Double: {
                if (!std::isfinite(value.Real())) {
                    return false;
                }
                // A text with neither a point nor a capital E gets ".0", so 3 becomes 3.0 and
                // still reads as a real number, while 1E+20 stays as it is.
                std::string text = FormatGeneral(value.Real(), 15);
                if (text.find_first_of(".E") == std::string::npos) {
                    text += ".0";
                }
                _out += text;
                return true;
            }
            case VTCodedValue::Kind::Bool:
                _out += value.Bool() ? "true" : "false";
                return true;
            case VTCodedValue::Kind::String:
                _out += QuoteJsonText(value.Text());
                return true;
            case VTCodedValue::Kind::Dictionary:
                return Dictionary(value.Dictionary(), depth);
            case VTCodedValue::Kind::List:
                return List(value.List(), depth);
        }
        return false;
    }

    bool Dictionary(const VTCodedDictionary& dictionary, int depth) {
        // The outermost container has depth 0, so exactly kMaxJsonDepth nested containers pass and
        // one more fails. Plain values are not checked, as they nest nothing.
        if (depth >= kMaxJsonDepth) {
            return false;
        }
        _out.push_back('{');
        bool first = true;
        for (const auto& [key, value] : dictionary.Entries()) {
            if (!first) {
                _out.push_back(',');
            }
            first = false;
            _out += QuoteJsonText(key);
            _out.push_back(':');
            if (!Value(value, depth + 1)) {
                return false;
            }
        }
        _out.push_back('}');
        return true;
    }

    bool List(const VTCodedList& list, int depth) {
        if (depth >= kMaxJsonDepth) {
            return false;
        }
        _out.push_back('[');
        bool first = true;
        for (const auto& value : list) {
            if (!first) {
                _out.push_back(',');
            }
            first = false;
            if (!Value(value, depth + 1)) {
                return false;
            }
        }
        _out.push_back(']');
        return true;
    }

    std::string Take() { return std::move(_out); }

  private:
    std::string _out;
};

}  // namespace

std::string QuoteJsonText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (size_t i = 0; i < text.size();) {
        char32_t code = NextCodePoint(text, i);
        switch (code) {
            case '"':
                out += "\\\"";
                // Continues the for loop, not the switch, so the general escaping below is skipped
                // for characters that have a short escape.
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\r':
                out += "\\r";
                continue;
            default:
                break;
        }
        if (code >= 0x20 && code <= 0x7E) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x10000) {
            AppendUnitEscape(out, code);
        } else {
            char32_t offset = code - 0x10000;
            AppendUnitEscape(out, 0xD800 + (offset >> 10));
            AppendUnitEscape(out, 0xDC00 + (offset & 0x3FF));
        }
    }
    out.push_back('"');
    return out;
}

// The getters are dereferenced unchecked, relying on the reported type to match the getter that is
// called. A parsed real number always becomes a Double, so it is written with 15 digits even if it
// began as a float.
std::optional<VTCodedValue> ToCodedValue(const JsonData* node) {
    if (!node) {
        return std::nullopt;
    }
    switch (node->GetJsonType()) {
        case JsonType::Object: {
            VTCodedDictionary dictionary;
            for (const auto& [name, member] : *node->TryGetObject()) {
                if (auto value = ToCodedValue(member.get())) {
                    dictionary.Set(name, std::move(*value));
                }
            }
            return VTCodedValue(std::move(dictionary));
        }
        case JsonType::Array: {
            VTCodedList list;
            for (const auto& element : *node->TryGetArray()) {
                // A null element is dropped, which moves later ones forward: [1,null,2] becomes
                // [1,2].
                if (auto value = ToCodedValue(element.get())) {
                    list.push_back(std::move(*value));
                }
            }
            return VTCodedValue(std::move(list));
        }
        case JsonType::String:
            return VTCodedValue(*node->TryGetString());
        case JsonType::Int:
            return VTCodedValue(*node->TryGetInt());
        case JsonType::Long:
            return VTCodedValue(*node->TryGetInt64());
        case JsonType::Double:
            return VTCodedValue(*node->TryGetDouble());
        case JsonType::Boolean:
            return VTCodedValue(*node->TryGetBoolean());
        case JsonType::None:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> WriteCodedJson(const VTCodedValue& value) {
    Writer writer;
    if (!writer.Value(value, 0)) {
        return std::nullopt;
    }
    return writer.Take();
}

// Starts at the dictionary itself, so its caller need not wrap it in a value first; the depth
// limit counts the same either way.
std::optional<std::string> WriteCodedJson(const VTCodedDictionary& dictionary) {
    Writer writer;
    if (!writer.Dictionary(dictionary, 0)) {
        return std::nullopt;
    }
    return writer.Take();
}

}  // namespace lb
