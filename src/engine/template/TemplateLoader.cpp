/*
 * Reads template XML into cached node trees and builds live objects from them. Load parses a file
 * once, collects its curves and keeps the tree by address; Instantiate hands the address to a
 * TemplateBuild that lives for one call. The build has phases whose order matters: create the
 * objects and set fields while the tree is inactive, run the queued link steps, hand the tree to
 * the world, call the create hooks, then update the active state. A bad attribute or child element
 * is reported and skipped while the rest is still built.
 */
#include "engine/template/TemplateLoader.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Guard.h"
#include "engine/scene/World.h"

namespace lb {

// A copy of an XML element that outlives the pugixml document. Load wraps each file in an extra
// Node without a tag, whose only child is the root element; that wrapper carries file and curves.
struct TemplateLoader::Node {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Node> children;
    int line = 0;
    // Only on a file's root: where it came from and the curves it defines.
    std::string file;
    std::map<std::string, CurvePtr, std::less<>> curves;

    const std::string* Attribute(std::string_view name) const {
        for (const auto& [k, v] : attributes) {
            if (k == name) {
                return &v;
            }
        }
        return nullptr;
    }
};

namespace {

TemplateLoader* gLoader = nullptr;  // NOLINT: the application's loader, registered by the application

int LineAt(const std::vector<std::size_t>& lineStarts, std::ptrdiff_t offset) {
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(),
                               static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset)));
    return static_cast<int>(it - lineStarts.begin());
}

// Keeps elements only, so text and XML comments are dropped. Attributes and children stay in
// document order, which is the order they are applied in.
void Convert(const pugi::xml_node& from, TemplateLoader::Node& to, const std::vector<std::size_t>& lines) {
    to.tag = from.name();
    to.line = LineAt(lines, from.offset_debug());
    for (const auto& a : from.attributes()) {
        to.attributes.emplace_back(a.name(), a.value());
    }
    for (const auto& child : from.children()) {
        if (child.type() == pugi::node_element) {
            to.children.emplace_back();
            Convert(child, to.children.back(), lines);
        }
    }
}

// Keys "time value [in out]" separated by ';'.
CurvePtr ParseCurve(std::string_view keys, bool smooth) {
    std::vector<Curve::Key> parsed;
    std::size_t start = 0;
    // The end is clipped to the text length, so the last key needs no ';', and start then passes
    // the length and ends the loop. Blank parts are skipped: "0 0; 1 1;" gives two keys.
    while (start <= keys.size()) {
        const std::size_t end = std::min(keys.find(';', start), keys.size());
        const std::string_view part = keys.substr(start, end - start);
        start = end + 1;
        if (part.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            continue;
        }
        glm::vec4 four;
        glm::vec2 two;
        // A part such as "0.5 1" fails the four-number read and becomes time 0.5 and value 1, with
        // in and out at 0. One unreadable part voids the whole curve.
        if (detail::Parse(part, four)) {
            parsed.push_back({four.x, four.y, four.z, four.w});
        } else if (detail::Parse(part, two)) {
            parsed.push_back({two.x, two.y, 0.0f, 0.0f});
        } else {
            return nullptr;
        }
    }
    if (parsed.empty()) {
        return nullptr;
    }
    return std::make_shared<const Curve>(smooth ? Curve::Smooth(std::move(parsed)) : Curve(std::move(parsed)));
}

}  // namespace

// One instantiation of a template: builds quietly, then links, then runs the hooks.
class TemplateBuild final : public FieldContext {
  public:
    TemplateBuild(TemplateLoader& loader, World& world) : _loader(loader), _world(world) {}

    // Gives null when the template itself cannot be loaded. A template missing further inside does
    // not stop the build.
    Object* Run(std::string_view address, Object* parent) {
        Object* top = Include(address, parent, true);
        if (!top) {
            return nullptr;
        }
        // Links wait until the tree is complete so that a path may name a node further down the
        // file. They run before the create hooks, which can then rely on them.
        for (std::size_t i = 0; i < _later.size(); ++i) {
            _later[i]();
        }
        // Until this call _top owns the tree and the parent does not list it among its children.
        _world.Adopt(std::move(_top), parent);
        // Hooks run in the order the components were made, so those of an included template come
        // before those added by the node that includes it. The handles skip a component that an
        // earlier hook destroyed.
        for (const auto& handle : _created) {
            if (Component* c = handle.Get()) {
                Guarded("create hook", [&] { c->OnCreate(); });
            }
        }
        // Objects were made with _activeInHierarchy false and "active" only wrote _activeSelf, so
        // the real state is worked out here, from the parent or as active without one.
        if (Handle<Object>(top)) {
            top->UpdateActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
        }
        return top;
    }

    // FieldContext.
    void Problem(const std::string& message) override { Diagnostics::Report(ProblemKind::BadContent, _where, message); }
    SpritePtr FindSprite(std::string_view name) override {
        // A sprite source given to the loader replaces the atlases; they are not tried when it
        // finds nothing.
        if (_loader._sprites) {
            return _loader._sprites(name, _where);
        }
        if (!Assets::HasInstance()) {
            Problem("no sprites are loaded");
            return nullptr;
        }
        return Assets::Instance().Atlases().Find(name, _where);
    }
    TexturePtr FindTexture(std::string_view address) override {
        TexturePtr texture;
        if (_loader._textures) {
            texture = _loader._textures(address);
        } else if (Assets::HasInstance()) {
            texture = Assets::Instance().LoadTexture(address);
        }
        if (!texture) {
            Diagnostics::Report(ProblemKind::MissingAsset, _where, "no picture at " + std::string(address));
        }
        return texture;
    }
    CurvePtr FindCurve(std::string_view name) override {
        const TemplateLoader::Node* file = _file;
        std::string_view curve = name;
        // A name like "ui/curves.xml#pop" looks for pop in that file, loading it if needed.
        // Without '#' the search starts in the file being read.
        if (const auto hash = name.find('#'); hash != std::string_view::npos) {
            file = _loader.Load(name.substr(0, hash));
            curve = name.substr(hash + 1);
        }
        if (file) {
            if (auto it = file->curves.find(curve); it != file->curves.end()) {
                return it->second;
            }
        }
        // Then the templates this one is built on.
        for (const TemplateLoader::Node* other : _files) {
            // Files are tried in the order they were opened. The comparison with _file keeps a
            // name that points at another file from being answered by a namesake elsewhere.
            if (auto it = other->curves.find(curve); it != other->curves.end() && file == _file) {
                return it->second;
            }
        }
        Problem("no curve named " + std::string(name));
        return nullptr;
    }
    bool TemplateExists(std::string_view address) override { return _loader.Exists(address); }
    void Later(std::function<void()> step) override {
        // The step runs long after its attribute was read, so the scope, position and file of that
        // moment are captured and put back first. Without them a path would start from the wrong
        // root and a problem would name the wrong line.
        _later.push_back([this, step = std::move(step), scope = _scope, where = _where, file = _file] {
            _scope = scope;
            _where = where;
            _file = file;
            step();
        });
    }
    Object* Resolve(std::string_view path) override {
        if (!_scope) {
            return nullptr;
        }
        // The '@' is optional: "@Frame/Title" and "Frame/Title" name the same node.
        if (!path.empty() && path.front() == '@') {
            path.remove_prefix(1);
        }
        Object* found = path.empty() || path == "." ? _scope : _scope->Find(path);
        if (!found) {
            Problem("no node at " + std::string(path));
        }
        return found;
    }
    Operation Bind(Object& from, std::string_view name) override {
        const ComponentRegistry& registry = _loader.Registry();
        // The nearest object wins, and within one object the component that was added first.
        for (Object* o = &from; o; o = o->Parent()) {
            for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
                Component& c = o->ComponentAt(i);
                if (const OperationInfo* op = registry.FindOperation(c, name)) {
                    return Operation(std::string(name), c, op->run);
                }
            }
            // The climb includes the template's top object and ends there, so a template does not
            // bind to components of the parent it is placed under.
            if (o == _topObject) {
                break;
            }
        }
        Problem("no operation " + std::string(name) + " above " + from.Name());
        // The result keeps the name but is unbound, so calling it does nothing.
        return Operation(std::string(name), {});
    }

  private:
    std::string Where(const TemplateLoader::Node& node) const {
        return (_file ? _file->file : std::string("?")) + ":" + std::to_string(node.line);
    }

    // Sets the links between objects directly, without activating anything. The top object goes to
    // _top and may have a null parent; any other object needs a parent, which owns it at once.
    Object* NewObject(std::string name, Object* parent, bool top) {
        auto object = std::make_unique<Object>(_world, std::move(name));
        Object* raw = object.get();
        object->_activeInHierarchy = false;
        object->_parent = parent;
        if (top) {
            _top = std::move(object);
            _topObject = raw;
        } else {
            parent->_children.push_back(std::move(object));
        }
        return raw;
    }

    Object* Include(std::string_view address, Object* parent, bool top) {
        // The stack holds only the templates still open, so using one twice side by side is fine,
        // while A including B including A is stopped here.
        if (std::find(_stack.begin(), _stack.end(), address) != _stack.end()) {
            Problem("template includes itself: " + std::string(address));
            return nullptr;
        }
        const TemplateLoader::Node* file = _loader.Load(address);
        if (!file && _loader.IsBroken(address)) {
            return nullptr;  // already reported where it is malformed
        }
        if (!file) {
            // The position is still empty for the outermost template, which no file line asked
            // for, so its address is reported instead.
            Diagnostics::Report(ProblemKind::MissingAsset, _where.empty() ? std::string(address) : _where,
                                "no template at " + std::string(address));
            return nullptr;
        }
        _stack.emplace_back(address);
        _files.push_back(file);
        // Paths and curve names are read in terms of the file that wrote them, so file and scope
        // are switched for the include and restored after it. The null scope lets the first object
        // created become the new root.
        const TemplateLoader::Node* outerFile = _file;
        Object* outerScope = _scope;
        _file = file;
        _scope = nullptr;
        Object* made = Create(file->children.front(), parent, top);
        _file = outerFile;
        _scope = outerScope;
        _stack.pop_back();
        return made;
    }

    Object* Create(const TemplateLoader::Node& node, Object* parent, bool top) {
        _where = Where(node);
        Object* object = nullptr;
        if (const std::string* include = node.Attribute("template")) {
            object = Include(*include, parent, top);
        }
        // A failed include still gets a plain object, so the node's own children and the links to
        // them keep working.
        if (!object) {
            const std::string* name = node.Attribute("name");
            object = NewObject(name ? *name : std::string("node"), parent, top && !_top);
        }
        // When a file's root itself includes a template, Include has put the null scope back, so
        // the object made by that include becomes the root here too.
        if (!_scope) {
            _scope = object;  // the root of the file being read
        }
        // Comes after the included template has been applied, so what this node says overrides it.
        Apply(node, *object, false);
        return object;
    }

    void Apply(const TemplateLoader::Node& node, Object& object, bool isOverride) {
        _where = Where(node);
        for (const auto& [key, value] : node.attributes) {
            _where = Where(node);
            ApplyAttribute(object, key, value, isOverride);
        }
        for (const auto& child : node.children) {
            // Building the previous child moved the position, so it is set again for each one.
            _where = Where(child);
            if (child.tag == "node") {
                Create(child, &object, false);
            } else if (child.tag == "at") {
                const std::string* path = child.Attribute("path");
                // The path starts at this object and is looked up at once, not queued, so it finds
                // only nodes that already exist: those of the included template or of earlier
                // siblings.
                Object* target = path ? object.Find(*path) : nullptr;
                if (!target) {
                    Problem("no node at " + (path ? *path : std::string("(no path)")));
                    continue;
                }
                // An <at> inside this one starts its path from the target.
                Apply(child, *target, true);
            } else if (child.tag == "curve") {
                continue;  // read with the file
            } else {
                ApplyComponent(child, object);
            }
        }
    }

    void ApplyAttribute(Object& o, std::string_view key, const std::string& value, bool isOverride) {
        glm::vec2 v2;
        glm::vec4 v4;
        float f = 0.0f;
        bool b = false;
        // The rect is ensured only after the value parsed, so unreadable text does not give the
        // node one. A single number sets both components.
        auto vec2 = [&](auto set) {
            if (detail::Parse(value, v2)) {
                o.EnsureRect();
                set(v2);
            } else {
                Problem("cannot read '" + value + "' for " + std::string(key));
            }
        };
        // Both were used up before this point. A "path" outside <at> falls through and is reported
        // as unknown.
        if (key == "template" || (key == "path" && isOverride)) {
            return;
        }
        if (key == "name") {
            o.SetName(value);
        } else if (key == "active") {
            if (detail::Parse(value, b)) {
                // Written directly so that nothing is activated during the build; Run updates the
                // hierarchy at the end.
                o._activeSelf = b;
            } else {
                Problem("cannot read '" + value + "' for active");
            }
        } else if (key == "position") {
            if (detail::Parse(value, v2)) {
                o.SetLocalPosition2D(v2);
            } else {
                Problem("cannot read '" + value + "' for position");
            }
        } else if (key == "scale") {
            if (detail::Parse(value, v2)) {
                o.SetLocalScale2D(v2);
            } else {
                Problem("cannot read '" + value + "' for scale");
            }
        } else if (key == "rotation") {
            if (detail::Parse(value, f)) {
                o.SetRotation(f);
            } else {
                Problem("cannot read '" + value + "' for rotation");
            }
        } else if (key == "anchors") {
            if (detail::Parse(value, v4)) {
                o.EnsureRect();
                // The first pair is the minimum and the second the maximum: "0 0 1 1" gives (0, 0)
                // and (1, 1).
                o.SetAnchors({v4.x, v4.y}, {v4.z, v4.w});
            } else {
                Problem("cannot read '" + value + "' for anchors");
            }
        } else if (key == "anchorMin") {
            vec2([&](glm::vec2 v) { o.SetAnchorMin(v); });
        } else if (key == "anchorMax") {
            vec2([&](glm::vec2 v) { o.SetAnchorMax(v); });
        } else if (key == "pivot") {
            vec2([&](glm::vec2 v) { o.SetPivot(v); });
        } else if (key == "pos") {
            vec2([&](glm::vec2 v) { o.SetAnchoredPosition(v); });
        } else if (key == "size") {
            vec2([&](glm::vec2 v) { o.SetSizeDelta(v); });
        } else if (key == "offsetMin") {
            vec2([&](glm::vec2 v) { o.SetOffsetMin(v); });
        } else if (key == "offsetMax") {
            vec2([&](glm::vec2 v) { o.SetOffsetMax(v); });
        } else if (key == "stretch") {
            if (detail::Parse(value, b)) {
                // Even "false" ensures a rect; it just leaves the layout as it was.
                o.EnsureRect();
                if (b) {
                    o.Stretch();
                }
            } else {
                Problem("cannot read '" + value + "' for stretch");
            }
        } else {
            Problem("unknown attribute " + std::string(key) + " of a node");
        }
    }

    void ApplyComponent(const TemplateLoader::Node& node, Object& object) {
        const ComponentInfo* info = _loader.Registry().Find(node.tag);
        if (!info) {
            Problem("unknown component " + node.tag);
            return;
        }
        Component* component = nullptr;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.ComponentAt(i);
            // Matches the exact type, not a base. Two elements with the same tag on one node
            // therefore set the same component instead of adding a second.
            if (info->type && typeid(c) == *info->type) {
                component = &c;  // an override changes the component the included template made
                break;
            }
        }
        if (!component) {
            // Types without a default constructor have no make function; a template can only
            // change one that is already there.
            if (!info->make) {
                Problem("component " + node.tag + " cannot be made by a template");
                return;
            }
            auto made = info->make();
            // The owner is set before any field, because setters and queued links may ask the
            // component for its object.
            made->_object = &object;
            made->_traits = info->traits;
            component = made.get();
            object._components.push_back(std::move(made));
            // Only new components are listed, so an override does not make the create hook run
            // twice.
            _created.emplace_back(component);
        }
        for (const auto& [key, value] : node.attributes) {
            const FieldInfo* field = info->FindField(key);
            if (!field) {
                Problem("unknown field " + key + " of " + node.tag);
                continue;
            }
            // Plain values are assigned here; fields that link to nodes, components or operations
            // only queue a step through Later.
            Guarded(_where.c_str(), [&] { field->set(*component, value, *this); });
        }
    }

    TemplateLoader& _loader;
    World& _world;
    std::unique_ptr<Object> _top;
    // Stays set after _top has been moved away, and marks where Bind stops climbing.
    Object* _topObject = nullptr;
    // The root object of the file being read, from which Resolve starts its paths.
    Object* _scope = nullptr;
    const TemplateLoader::Node* _file = nullptr;
    // The "file:line" that Problem reports, so it must be current before anything that can fail.
    std::string _where;
    std::vector<std::string> _stack;
    // Unlike _stack this is not popped, so curves of an include stay findable after it has been
    // built.
    std::vector<const TemplateLoader::Node*> _files;
    std::vector<std::function<void()>> _later;
    std::vector<Handle<Component>> _created;
};

TemplateLoader::TemplateLoader(Source source, SpriteSource sprites, TextureSource textures)
    : _source(std::move(source)), _sprites(std::move(sprites)), _textures(std::move(textures)) {}

TemplateLoader::~TemplateLoader() {
    // Unregisters only itself, so destroying another loader leaves the registered one in place.
    if (gLoader == this) {
        gLoader = nullptr;
    }
}

TemplateLoader& TemplateLoader::Instance() {
    if (!gLoader) {
        throw EmptyHandleError("no template loader is registered");
    }
    return *gLoader;
}

bool TemplateLoader::HasInstance() {
    return gLoader != nullptr;
}

void TemplateLoader::SetInstance(TemplateLoader* loader) {
    gLoader = loader;
}

// Load gives out raw pointers into the cache, so this must not run during a build. Forgetting the
// broken files lets them be read again.
void TemplateLoader::Clear() {
    _cache.clear();
    _broken.clear();
}

bool TemplateLoader::IsBroken(std::string_view address) const {
    return _broken.count(std::string(address)) > 0;
}

// Asks only whether there is text, without parsing it, so a malformed template exists here and
// still fails in Load.
bool TemplateLoader::Exists(std::string_view address) {
    if (_cache.count(std::string(address))) {
        return true;
    }
    if (_source) {
        return _source(address).has_value();
    }
    return Assets::HasInstance() && Assets::Instance().Exists(address);
}

const TemplateLoader::Node* TemplateLoader::Load(std::string_view address) {
    if (auto it = _cache.find(address); it != _cache.end()) {
        return it->second.get();
    }
    // A malformed file is reported once and then gives null quietly. A missing one is not
    // remembered, so the source is asked again next time.
    if (IsBroken(address)) {
        return nullptr;
    }
    std::optional<std::string> text;
    if (_source) {
        text = _source(address);
    } else if (Assets::HasInstance() && Assets::Instance().Exists(address)) {
        text = Assets::Instance().LoadText(address);
    }
    if (!text) {
        return nullptr;
    }
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < text->size(); ++i) {
        if ((*text)[i] == '\n') {
            lineStarts.push_back(i + 1);
        }
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text->data(), text->size());
    const std::string file(address);
    if (!result) {
        Diagnostics::Report(ProblemKind::BadContent, file + ":" + std::to_string(LineAt(lineStarts, result.offset)),
                            result.description());
        _broken.insert(file);
        return nullptr;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "node") {
        Diagnostics::Report(ProblemKind::BadContent,
                            file + ":" + std::to_string(LineAt(lineStarts, root.offset_debug())),
                            "a template's root element is <node>");
        _broken.insert(file);
        return nullptr;
    }
    auto parsed = std::make_shared<Node>();
    parsed->file = file;
    // The root goes one level down, under the wrapper that carries the file's name and curves.
    parsed->children.emplace_back();
    Convert(root, parsed->children.back(), lineStarts);
    // Curves anywhere in the file are the file's.
    std::vector<const Node*> walk{&parsed->children.back()};
    // Visits every element except what lies inside a <curve>. The tree no longer grows, so the
    // pointers on the stack stay valid.
    while (!walk.empty()) {
        const Node* n = walk.back();
        walk.pop_back();
        for (const auto& child : n->children) {
            if (child.tag == "curve") {
                const std::string* name = child.Attribute("name");
                const std::string* keys = child.Attribute("keys");
                const std::string* smooth = child.Attribute("smooth");
                // Only the exact text "true" turns smoothing on. Missing or unreadable keys give
                // null and are reported below.
                CurvePtr curve = keys ? ParseCurve(*keys, smooth && *smooth == "true") : nullptr;
                if (!name || !curve) {
                    Diagnostics::Report(ProblemKind::BadContent, file + ":" + std::to_string(child.line),
                                        "a curve needs a name and keys \"time value [in out]; ...\"");
                } else {
                    parsed->curves[*name] = curve;
                }
            } else {
                walk.push_back(&child);
            }
        }
    }
    // Taken before the shared pointer is moved into the cache; the node itself stays where it is.
    const Node* raw = parsed.get();
    _cache.emplace(file, std::move(parsed));
    return raw;
}

Object* TemplateLoader::Instantiate(std::string_view address, World& world, Object* parent) {
    TemplateBuild build(*this, world);
    return build.Run(address, parent);
}

int TemplateLoader::Check(std::string_view address) {
    const int before = Diagnostics::ProblemCount();
    {
        // The scratch world is destroyed before the second count, so problems reported during its
        // teardown are included.
        World scratch;
        Instantiate(address, scratch, nullptr);
    }
    return Diagnostics::ProblemCount() - before;
}

}  // namespace lb
