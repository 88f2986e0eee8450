/*
 * Turns template text into typed values and keeps the table of component types that templates may
 * name. Registrars link themselves into one list while static objects are constructed; building a
 * ComponentRegistry walks that list, calls each describe function and stores the result by name,
 * so a registrar constructed later is not picked up. Lookups of types, fields and operations then
 * read that table. The Parse overloads return false on bad text and leave the reporting to their
 * caller.
 */
#include "engine/template/ComponentRegistry.h"

#include <charconv>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/Diagnostics.h"

namespace lb {
namespace {

// Registrars link themselves here during start-up; the list is only read afterwards.
const ComponentRegistrarBase* gRegistrars = nullptr;  // NOLINT: filled by static registrars, then read-only

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Reads exactly count numbers: "1, 2" passes for two but fails for one, because the leftover text
// is not blank. A failure can leave out partly written, so the vector overloads read into a
// scratch array and copy it only on success.
bool ParseFloats(std::string_view text, float* out, int count) {
    text = Trim(text);
    for (int i = 0; i < count; ++i) {
        while (!text.empty() && (text.front() == ' ' || text.front() == ',')) {
            text.remove_prefix(1);
        }
        if (text.empty()) {
            return false;
        }
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out[i]);
        if (ec != std::errc()) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    return Trim(text).empty();
}

int Hex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

// Pushes onto the head, so the list runs from the newest registrar to the oldest. The head is
// constant-initialized to null, so registrars in different source files may link in any order.
ComponentRegistrarBase::ComponentRegistrarBase(Describe d) : describe(d), next(gRegistrars) {
    gRegistrars = this;
}

namespace detail {

bool Parse(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool Parse(std::string_view text, int& out) {
    text = Trim(text);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12px" and "1.5" both fail, although out has been written by
    // then.
    return ec == std::errc() && end == text.data() + text.size();
}

bool Parse(std::string_view text, float& out) {
    return ParseFloats(text, &out, 1);
}

bool Parse(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}

bool Parse(std::string_view text, glm::vec2& out) {
    float v[2];
    // With "2" the one-number read succeeds and gives (2, 2); with "2 3" it fails on the leftover
    // and the two-number read below decides.
    if (ParseFloats(text, v, 1) && !ParseFloats(text, v, 2)) {
        out = glm::vec2(v[0]);  // one number is both
        return true;
    }
    if (!ParseFloats(text, v, 2)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool Parse(std::string_view text, glm::vec3& out) {
    float v[3];
    if (!ParseFloats(text, v, 3)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool Parse(std::string_view text, glm::vec4& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) {
            return false;
        }
        // Alpha stays 1 for the six-digit form: "#ff8000" gives 255/255 = 1, 128/255 = about 0.5,
        // 0 and 1.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < text.size() / 2; ++i) {
            const int hi = Hex(text[2 * i]);
            const int lo = Hex(text[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    float v[4];
    if (!ParseFloats(text, v, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace detail

const FieldInfo* ComponentInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* ComponentInfo::FindOperation(std::string_view operation) const {
    for (const auto& o : operations) {
        if (o.name == operation) {
            return &o;
        }
    }
    return nullptr;
}

ComponentRegistry::ComponentRegistry() {
    for (const ComponentRegistrarBase* r = gRegistrars; r; r = r->next) {
        ComponentInfo info = r->describe(*r);
        // The type met first in the list stays; a later one of the same name is reported and
        // dropped.
        if (_types.count(info.name)) {
            Diagnostics::Report(ProblemKind::Logic, "component " + info.name, "registered twice");
            continue;
        }
        // The key is copied out first because info, which holds the name, is moved in the same
        // call.
        std::string name = info.name;
        _types.emplace(std::move(name), std::move(info));
    }
    // Follows the map's order, so operations are searched by type name. The pointers hold because
    // std::map does not move its elements on insertion.
    for (const auto& [name, info] : _types) {
        if (!info.operations.empty()) {
            _withOperations.push_back(&info);
        }
    }
}

const OperationInfo* ComponentRegistry::FindOperation(const Component& component, std::string_view operation) const {
    for (const ComponentInfo* info : _withOperations) {
        // isType is a dynamic_cast test, so an operation registered for a base class is also found
        // on a derived component.
        if (info->isType && info->isType(component)) {
            if (const OperationInfo* op = info->FindOperation(operation)) {
                return op;
            }
        }
    }
    return nullptr;
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

const ComponentInfo* ComponentRegistry::TypeOf(const Component& component) const {
    for (const auto& [name, info] : _types) {
        // Compares the exact dynamic type: a component of an unregistered subclass gives null even
        // when its base is registered.
        if (info.type && *info.type == typeid(component)) {
            return &info;
        }
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : _types) {
        names.push_back(name);
    }
    return names;
}

}  // namespace lb
