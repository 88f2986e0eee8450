#pragma once
// Builds objects from XML templates (content.md's format; docs/engine.md has an example). A template is a
// tree of <node> elements with components as child elements named after their registered type; a node can
// instantiate another template and override it, set component fields, link to nodes, sub-templates and
// curves, and bind operations by name. Every unknown component, field, attribute or operation is reported
// with file and line; the rest of the template is still built.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/template/ComponentRegistry.h"

namespace lb {

class Object;
class World;

class TemplateLoader {
  public:
    // Where template text comes from (the asset catalogue in the game, a map in tests).
    using Source = std::function<std::optional<std::string>(std::string_view address)>;
    using SpriteSource = std::function<SpritePtr(std::string_view name, std::string_view where)>;
    using TextureSource = std::function<TexturePtr(std::string_view address)>;

    // Without sources, text, sprites and textures come from Assets::Instance().
    explicit TemplateLoader(Source source = {}, SpriteSource sprites = {}, TextureSource textures = {});
    ~TemplateLoader();
    TemplateLoader(const TemplateLoader&) = delete;
    TemplateLoader& operator=(const TemplateLoader&) = delete;

    // The loader the application registered.
    static TemplateLoader& Instance();
    static bool HasInstance();
    static void SetInstance(TemplateLoader* loader);

    // Builds a template under the parent (a root when none). Hooks run as for new objects, after every field
    // and link is set. A missing template is reported and gives null.
    Object* Instantiate(std::string_view address, World& world, Object* parent = nullptr);
    Object* Instantiate(const TemplateRef& ref, Object& parent) {
        return Instantiate(ref.address, parent.GetWorld(), &parent);
    }
    bool Exists(std::string_view address);
    // Parses and builds a template into a scratch world, reporting every problem (the content check).
    int Check(std::string_view address);
    // Forgets parsed templates (after a change on disk).
    void Clear();

    const ComponentRegistry& Registry() const { return _registry; }

    struct Node;

  private:
    friend class TemplateBuild;
    const Node* Load(std::string_view address);
    bool IsBroken(std::string_view address) const;

    Source _source;
    SpriteSource _sprites;
    TextureSource _textures;
    ComponentRegistry _registry;
    std::map<std::string, std::shared_ptr<Node>, std::less<>> _cache;
    std::set<std::string> _broken;  // malformed, reported once
};

}  // namespace lb
