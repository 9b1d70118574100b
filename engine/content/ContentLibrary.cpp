/*
 * Builds the game's assets, templates and scenes from JSON as live prototype objects, from which
 * the world later clones its scenes. Reading and linking are separate passes: while files are
 * read, references and event calls are queued in session_ as text, and ResolveReferences turns
 * them into pointers once their targets exist. Each template or scene file gets a scope, an index
 * into scopes_ whose root objects serve to look up its local paths. Project settings must come
 * first, because layer and tag names are checked against them. Faults are thrown as ContentError
 * with the file and the JSON path.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/base/BoundedRead.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ProjectSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {
// The library constructed last. A destructor clears it only if it still points to that library, so
// the end of an older one leaves a newer one in place.
ContentLibrary* currentLibrary = nullptr;
using json = nlohmann::json;

void RequireObject(const json& j, const FieldReader& r) {
    if (!j.is_object()) r.Fail(std::string("expected an object, got ") + JsonKind(j));
}

// Content files are a few kilobytes; these bounds only stop runaway or hostile files.
constexpr std::size_t kMaxContentFileBytes = 64u * 1024u * 1024u;
// Arrays and objects nested deeper than this are refused before the tree is walked (objects
// and their children are read recursively).
constexpr int kMaxJsonDepth = 256;
constexpr std::size_t kMaxBuildListScenes = 256;

// Works on the raw text, since the parsed tree would already be nested. Brackets inside strings
// are skipped: "[[" reaches depth 2, while a string holding the same two characters adds nothing.
// Unbalanced brackets are left for the parser to report.
void CheckDepth(const std::string& text, const std::string& shown) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character too, so that an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                throw ContentError(shown, "", "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

// The words carry their article because they are put straight after "got" in messages. Signed and
// unsigned integers are separate kinds in the JSON library, and both reach the default case.
const char* JsonKind(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_float: return "a number";
        default: return "an integer";
    }
}

// Queues a reference with the place it came from, so that a later failure can still name the file
// and path. ResolveReferences calls assign with the object found; the string it returns is an
// error message, empty on success.
void FieldReader::Defer(std::string text, std::function<std::string(Object*)> assign) const {
    session_->references.push_back({scope_, file_, path_, std::move(text), std::move(assign)});
}

// Names become bits of the mask: a list naming layers 3 and 5 gives 8 | 32 = 40. "Everything" has
// its special meaning only as a single string; inside a list it is looked up like any layer name.
// An integer is taken as the bit pattern itself, so -1 sets all 32 bits.
void FieldTraits<LayerMask>::Read(const json& j, LayerMask& m, const FieldReader& r) {
    const auto& settings = ProjectSettings::Current();
    auto layerBit = [&](const json& name, const FieldReader& at) {
        if (!name.is_string()) at.Fail("expected a layer name");
        int index = settings.LayerIndex(name.get<std::string>());
        if (index < 0) at.Fail("unknown layer '" + name.get<std::string>() + "'");
        return 1u << index;
    };
    if (j.is_number_integer()) {
        m.value = static_cast<uint32_t>(j.get<int64_t>());
    } else if (j.is_string()) {
        m.value = j.get<std::string>() == "Everything" ? 0xFFFFFFFFu : layerBit(j, r);
    } else if (j.is_array()) {
        m.value = 0;
        for (size_t i = 0; i < j.size(); ++i) m.value |= layerBit(j[i], r.At(i));
    } else {
        r.Fail("expected a layer mask (an integer, a layer name or a list of names)");
    }
}

void ReadPersistentCalls(const json& j, std::vector<PersistentCall>& calls, const FieldReader& r) {
    if (!j.is_array()) r.Fail("expected a list of calls");
    calls.clear();
    // Sized in one go because the session keeps the address of each element until
    // ResolveReferences fills in target and method. Resizing this vector before then would leave
    // those pointers dangling.
    calls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        FieldReader at = r.At(i);
        const json& c = j[i];
        RequireObject(c, at);
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
                at.At(it.key()).Fail("unknown field '" + it.key() + "'");
        if (!c.contains("target") || !c["target"].is_string()) at.Fail("a call needs a target reference");
        if (!c.contains("method") || !c["method"].is_string()) at.Fail("a call needs a method name");
        PersistentCall& call = calls[i];
        call.method = c["method"].get<std::string>();
        if (c.contains("arg")) {
            const json& a = c["arg"];
            if (a.is_boolean()) call.argument = a.get<bool>();
            else if (a.is_number_integer()) {
                // The parser stores non-negative integers as unsigned, so each sign needs its own
                // test. 3000000000 fails the second one; without these tests the narrowing to int
                // would silently change the value.
                if (!a.is_number_unsigned() ? !std::in_range<int>(a.get<int64_t>())
                                            : a.get<uint64_t>() > static_cast<uint64_t>(INT_MAX))
                    at.At("arg").Fail("the integer is out of range");
                call.argument = a.get<int>();
            }
            else if (a.is_number()) call.argument = a.get<float>();
            else if (a.is_string()) call.argument = a.get<std::string>();
            else at.At("arg").Fail("an argument is a boolean, a number or a string");
        } else {
            // Leaving out "arg" asks for the event's own argument, which also exempts this call
            // from the type check in ResolveReferences.
            call.useEventArg = true;
        }
        at.Session()->calls.push_back({at.Scope(), at.File(), at.Path(), c["target"].get<std::string>(), &call});
    }
}

void CopyPersistentCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                         CloneContext& ctx) {
    dst = src;
    // The plain copy still aims at the source's targets, so each one is passed through the clone
    // context. The resolved method and the constant argument are kept as they are.
    for (auto& call : dst) call.target.Reset(ctx.Remap(call.target.Get()));
}

ContentLibrary::ContentLibrary(World& world) : world_(world) { currentLibrary = this; }

ContentLibrary::~ContentLibrary() {
    if (currentLibrary == this) currentLibrary = nullptr;
}

ContentLibrary* ContentLibrary::Current() { return currentLibrary; }

// The path is used for opening and shown only for messages. Read failures, excess depth and syntax
// errors all leave as ContentError with an empty JSON path; the one from CheckDepth is not a
// json::exception and so passes the handler unchanged.
json ContentLibrary::ReadJsonFile(const std::filesystem::path& path, const std::string& shown) {
    std::string error;
    std::optional<std::string> text = ReadBounded(path, kMaxContentFileBytes, error);
    if (!text) throw ContentError(shown, "", error);
    try {
        // Nesting is bounded before anything walks the tree recursively.
        CheckDepth(*text, shown);
        return json::parse(*text);
    } catch (const json::exception& e) {
        // parse_error, and out_of_range for a number too large for a double.
        throw ContentError(shown, "", std::string("not valid JSON: ") + e.what());
    }
}

void ContentLibrary::LoadProject(const json& doc, const std::string& file) {
    FieldReader r(&session_, -1, file, "");
    RequireObject(doc, r);
    auto& settings = ProjectSettings::Current();
    // Starts again from the defaults, so that nothing from an earlier project remains where this
    // file is silent.
    settings = ProjectSettings();
    // Layers first: other settings name them.
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    // JSON objects are iterated in key order, which would put "ignoreCollisions" ahead of "layers"
    // and make its names unknown.
    std::stable_partition(keys.begin(), keys.end(), [](const std::string& k) { return k == "layers"; });
    for (const std::string& key : keys) {
        FieldReader at = r.At(key);
        const json& v = doc[key];
        if (key == "buildList") {
            if (v.is_array() && v.size() > kMaxBuildListScenes)
                at.Fail("more than " + std::to_string(kMaxBuildListScenes) + " scenes");
            FieldTraits<std::vector<std::string>>::Read(v, settings.buildList, at);
            if (settings.buildList.empty()) at.Fail("the build list needs at least the boot scene");
        } else if (key == "layers") {
            RequireObject(v, at);
            for (auto l = v.begin(); l != v.end(); ++l) {
                int index = std::atoi(l.key().c_str());
                // atoi gives 0 for text that is no number, so the index is printed back and
                // compared: "abc" becomes "0" and "07" becomes "7", and neither matches its key.
                if (index < 0 || index > 31 || std::to_string(index) != l.key())
                    at.At(l.key()).Fail("layer numbers go from 0 to 31");
                FieldTraits<std::string>::Read(l.value(), settings.layers[static_cast<size_t>(index)], at.At(l.key()));
            }
        } else if (key == "tags") {
            FieldTraits<std::vector<std::string>>::Read(v, settings.tags, at);
        } else if (key == "fixedTimestep") {
            FieldTraits<float>::Read(v, settings.fixedTimestep, at);
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // values.
            if (!(settings.fixedTimestep > 0)) at.Fail("the fixed step must be positive");
        } else if (key == "targetFrameRate") {
            FieldTraits<int>::Read(v, settings.targetFrameRate, at);
        } else if (key == "ignoreCollisions") {
            // Pairs of layer names that neither collide nor report triggers.
            if (!v.is_array()) at.Fail("expected a list of layer pairs");
            for (size_t i = 0; i < v.size(); ++i) {
                const json& pair = v[i];
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                    at.At(i).Fail("expected a pair of layer names");
                int a = settings.LayerIndex(pair[0].get<std::string>());
                int b = settings.LayerIndex(pair[1].get<std::string>());
                if (a < 0 || b < 0) at.At(i).Fail("unknown layer");
                // The bit is cleared on both sides to keep the masks symmetric: for layers 3 and
                // 5, mask 3 loses bit 5 and mask 5 loses bit 3. Naming one layer twice stops it
                // from colliding with itself.
                settings.collisionMasks[static_cast<size_t>(a)] &= ~(1u << b);
                settings.collisionMasks[static_cast<size_t>(b)] &= ~(1u << a);
            }
        } else {
            at.Fail("unknown setting '" + key + "'");
        }
    }
    // The check inside the loop runs only when the key is present; this one catches a file that
    // leaves it out.
    if (settings.buildList.empty()) r.Fail("missing the build list");
}

// The order of the steps matters. Settings supply the names used by all later files, assets and
// templates are linked before any scene is read, and the build list is handed to the world only
// after the scenes' own references are resolved.
void ContentLibrary::LoadDirectory(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // Lexical: the names are built under dir, and a broken link must not throw while naming it.
    auto shown = [&](const fs::path& p) { return (fs::path("content") / p.lexically_relative(dir)).generic_string(); };
    fs::path project = dir / "project.json";
    LoadProject(ReadJsonFile(project, shown(project)), shown(project));

    // A broken entry (a symlink loop, a dangling link, an unreadable folder) is a content
    // error naming it, not a bare filesystem exception.
    auto jsonFiles = [&](const fs::path& sub) {
        std::vector<fs::path> files;
        std::error_code ec;
        // A folder that does not exist counts as empty, so a project may do without assets or
        // templates.
        if (!fs::is_directory(dir / sub, ec)) return files;
        fs::recursive_directory_iterator it(dir / sub, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const fs::path& path = it->path();
            if (path.extension() != ".json") continue;
            const bool regular = it->is_regular_file(ec);
            if (ec) throw ContentError(shown(path), "", "cannot read the file: " + ec.message());
            if (regular) files.push_back(path);
        }
        if (ec) throw ContentError(shown(it != end ? it->path() : dir / sub), "", "cannot list the folder: " + ec.message());
        // Directory iteration has no defined order, and sorting makes loading repeatable. It also
        // decides which templates may build on others: ReadObject looks a template up at once, so
        // the one it copies must come earlier in this order.
        std::sort(files.begin(), files.end());
        return files;
    };
    for (const auto& f : jsonFiles("assets")) AddAssets(ReadJsonFile(f, shown(f)), shown(f));
    for (const auto& f : jsonFiles("templates"))
        AddTemplate(f.stem().string(), ReadJsonFile(f, shown(f)), shown(f));
    // Templates are complete before scenes copy them.
    ResolveReferences();
    for (const auto& name : ProjectSettings::Current().buildList) {
        fs::path f = dir / "scenes" / (name + ".json");
        if (!fs::exists(f)) throw ContentError(shown(project), "/buildList", "no scene file for '" + name + "'");
        AddScene(name, ReadJsonFile(f, shown(f)), shown(f));
    }
    ResolveReferences();
    world_.SetBuildList(MakeBuildList(ProjectSettings::Current().buildList));
}

// Accepts either a document with an "assets" list or a document that is one asset. The second form
// is wrapped in a one-element array so that one loop serves both, while its errors keep the
// document's own path without an index.
void ContentLibrary::AddAssets(const json& doc, const std::string& file) {
    FieldReader r(&session_, -1, file, "");
    RequireObject(doc, r);
    const json* list = &doc;
    FieldReader listReader = r;
    json single = json::array();
    if (doc.contains("assets")) {
        list = &doc["assets"];
        listReader = r.At("assets");
        if (!list->is_array()) listReader.Fail("expected a list of assets");
    } else {
        single.push_back(doc);
        list = &single;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& a = (*list)[i];
        FieldReader at = doc.contains("assets") ? listReader.At(i) : r;
        RequireObject(a, at);
        if (!a.contains("type") || !a["type"].is_string()) at.Fail("an asset needs a \"type\"");
        if (!a.contains("name") || !a["name"].is_string()) at.Fail("an asset needs a \"name\"");
        std::string type = a["type"].get<std::string>();
        std::string name = a["name"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        if (!info) at.At("type").Fail("unknown type '" + type + "'");
        if (info->kind != TypeKind::Asset || !info->create) at.At("type").Fail("'" + type + "' is not a data asset type");
        // Assets of all types share one set of names, because a reference such as "asset:Name"
        // carries no type.
        if (assetsByName_.count(name)) at.At("name").Fail("another asset is named '" + name + "'");
        // The kind test above is what makes this downcast valid. The temporary owner frees the
        // asset if a field below throws.
        std::unique_ptr<Asset> asset(static_cast<Asset*>(info->create().release()));
        asset->SetName(name);
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (it.key() == "type" || it.key() == "name") continue;
            const FieldInfo* field = info->FindField(it.key());
            FieldReader fr = at.At(it.key());
            if (!field) fr.Fail("unknown field '" + it.key() + "' of " + type);
            field->read(*asset, it.value(), fr);
        }
        // The map holds a plain pointer and assets_ owns the object. Assets may refer to each
        // other in either direction, since references are looked up only after reading.
        assetsByName_[name] = asset.get();
        assets_.push_back(std::move(asset));
    }
}

// Gives the file its own scope, so that paths inside it start at the template's root. The name is
// entered only after the whole tree has been read; a template that names itself as its "template"
// is therefore reported as missing instead of being copied half built.
GameObject* ContentLibrary::AddTemplate(const std::string& name, const json& doc, const std::string& file) {
    if (templates_.count(name)) throw ContentError(file, "", "another template is named '" + name + "'");
    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back({file, {}});
    FieldReader r(&session_, scope, file, "");
    GameObject* root = ReadObject(doc, r, nullptr);
    scopes_[static_cast<size_t>(scope)].roots.push_back(root);
    templates_[name] = root;
    return root;
}

// Reads the scene's objects into the prototype scene and notes their roots under a new scope.
// Nothing starts to play here: MakeBuildList later wraps these roots in a function that clones
// them.
void ContentLibrary::AddScene(const std::string& name, const json& doc, const std::string& file) {
    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back({file, {}});
    FieldReader r(&session_, scope, file, "");
    RequireObject(doc, r);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") r.At(it.key()).Fail("unknown field '" + it.key() + "'");
    if (!doc.contains("objects") || !doc["objects"].is_array()) r.Fail("a scene needs a list of \"objects\"");
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        FieldReader at = r.At("objects").At(i);
        // Each root is listed in file order, which is also the order ResolveText searches when
        // several roots share a name.
        scopes_[static_cast<size_t>(scope)].roots.push_back(ReadObject(objects[i], at, nullptr));
    }
    sceneScopes_[name] = scope;
}

// Builds one object and, by recursion, its children. The base comes first, either a copy of a
// template or an empty object, then the overrides, the components and the children. Components
// listed here are added to those the template copy already has; they do not replace them.
GameObject* ContentLibrary::ReadObject(const json& j, FieldReader& r, Transform* parent) {
    RequireObject(j, r);
    Scene& protos = world_.PrototypeScene();
    GameObject* go = nullptr;
    if (j.contains("template")) {
        // An instance of a template: a copy of it whose placement, name and activity the
        // object may override, and to which it may add components and children.
        std::string templateName;
        FieldTraits<std::string>::Read(j["template"], templateName, r.At("template"));
        GameObject* original = FindTemplate(templateName);
        if (!original) r.At("template").Fail("no template named '" + templateName + "'");
        go = ClonePrototype(original, protos);
    } else {
        go = protos.CreateObject("GameObject");
    }
    if (j.contains("name")) {
        std::string name;
        FieldTraits<std::string>::Read(j["name"], name, r.At("name"));
        go->SetName(name);
    }
    if (parent) go->transform()->SetParent(parent, false);
    const auto& settings = ProjectSettings::Current();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        FieldReader at = r.At(key);
        // These four keys are handled outside the loop. Any other key without a branch below is an
        // error, so a misspelt field cannot be silently ignored.
        if (key == "name" || key == "components" || key == "children" || key == "template") continue;
        if (key == "tag") {
            std::string tag;
            FieldTraits<std::string>::Read(v, tag, at);
            if (!settings.HasTag(tag)) at.Fail("unknown tag '" + tag + "'");
            go->SetTag(tag);
        } else if (key == "layer") {
            if (v.is_number_integer()) {
                // Unsigned values above 31 are turned into 32 before the signed conversion, so
                // even one too large for int64_t fails the range test in the next line.
                const int64_t layer = v.is_number_unsigned() && v.get<uint64_t>() > 31 ? 32 : v.get<int64_t>();
                if (layer < 0 || layer > 31) at.Fail("layers go from 0 to 31");
                go->SetLayer(static_cast<int>(layer));
            } else {
                std::string layer;
                FieldTraits<std::string>::Read(v, layer, at);
                int index = settings.LayerIndex(layer);
                if (index < 0) at.Fail("unknown layer '" + layer + "'");
                go->SetLayer(index);
            }
        } else if (key == "active") {
            bool active = true;
            FieldTraits<bool>::Read(v, active, at);
            go->SetActive(active);
        } else if (key == "position") {
            Vector3 p;
            FieldTraits<Vector3>::Read(v, p, at);
            go->transform()->SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            FieldTraits<Quaternion>::Read(v, q, at);
            go->transform()->SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s;
            // A scale may be a single number instead of a vector.
            if (v.is_number()) s = Vector3(v.get<float>());
            else FieldTraits<Vector3>::Read(v, s, at);
            go->transform()->SetLocalScale(s);
        } else {
            at.Fail("unknown field '" + key + "' of an object");
        }
    }
    if (j.contains("components")) {
        const json& comps = j["components"];
        FieldReader cr = r.At("components");
        if (!comps.is_array()) cr.Fail("expected a list of components");
        for (size_t i = 0; i < comps.size(); ++i) {
            FieldReader at = cr.At(i);
            ReadComponent(go, comps[i], at);
        }
    }
    if (j.contains("children")) {
        const json& kids = j["children"];
        FieldReader kr = r.At("children");
        if (!kids.is_array()) kr.Fail("expected a list of objects");
        for (size_t i = 0; i < kids.size(); ++i) {
            FieldReader at = kr.At(i);
            ReadObject(kids[i], at, go->transform());
        }
    }
    return go;
}

// Creates the component by its registered type name, attaches it to the object and then fills its
// fields. Attaching first means that the field readers work on a component that already has its
// object. Fields absent from the JSON keep the values the component was created with.
void ContentLibrary::ReadComponent(GameObject* go, const json& j, FieldReader& r) {
    RequireObject(j, r);
    if (!j.contains("type") || !j["type"].is_string()) r.Fail("a component needs a \"type\"");
    std::string type = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info) r.At("type").Fail("unknown type '" + type + "'");
    if (info->kind != TypeKind::Component || !info->create)
        r.At("type").Fail("'" + type + "' is not a component type");
    std::unique_ptr<Component> c(static_cast<Component*>(info->create().release()));
    Component* raw = go->AddComponent(std::move(c));
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        FieldReader at = r.At(it.key());
        // Taken for any component before the field table is asked, so a registered field called
        // "enabled" would not be reached.
        if (it.key() == "enabled") {
            bool enabled = true;
            FieldTraits<bool>::Read(it.value(), enabled, at);
            raw->SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = info->FindField(it.key());
        if (!field) at.Fail("unknown field '" + it.key() + "' of " + type);
        field->read(*raw, it.value(), at);
    }
}

// Finds the object a reference text names. "Door/Handle:Collider" is split at the last colon into
// a path and a type: the root Door is sought in the scope, Handle below it, and the first Collider
// on that object is returned. Without a type the result is the game object itself. On failure it
// returns null and sets error.
Object* ContentLibrary::ResolveText(int scope, const std::string& text, std::string& error) const {
    std::string path = text;
    std::string typeName;
    // Asset references are not split, so an asset's name may contain a colon.
    if (auto colon = path.rfind(':'); colon != std::string::npos && path.compare(0, 6, "asset:") != 0) {
        typeName = path.substr(colon + 1);
        path = path.substr(0, colon);
        // In "template:Enemy" the last colon is the one of the prefix, which leaves "template" as
        // path and "Enemy" as type; the split is undone. "template:Enemy/Gun:Weapon" splits as
        // intended at its second colon.
        if (path == "template") {  // "template:Name" without a type
            path = text;
            typeName.clear();
        }
    }
    if (path.compare(0, 6, "asset:") == 0) {
        std::string name = path.substr(6);
        auto it = assetsByName_.find(name);
        if (it == assetsByName_.end()) {
            error = "no asset named '" + name + "'";
            return nullptr;
        }
        return it->second;
    }
    GameObject* go = nullptr;
    if (path.compare(0, 9, "template:") == 0) {
        std::string rest = path.substr(9);
        size_t slash = rest.find('/');
        std::string name = rest.substr(0, slash);
        auto it = templates_.find(name);
        if (it == templates_.end()) {
            error = "no template named '" + name + "'";
            return nullptr;
        }
        go = it->second;
        if (slash != std::string::npos) {
            Transform* t = go->transform()->Find(rest.substr(slash + 1));
            go = t ? t->gameObject() : nullptr;
        }
    } else {
        // Assets and project settings are read with scope -1 and have no object tree of their own
        // in which a bare path could be looked up.
        if (scope < 0) {
            error = "only assets and templates can be referenced here";
            return nullptr;
        }
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (GameObject* root : scopes_[static_cast<size_t>(scope)].roots) {
            // Root names need not be unique. If the first match lacks the rest of the path, the
            // search goes on to the next root of that name.
            if (root->Name() != rootName) continue;
            if (slash == std::string::npos) {
                go = root;
            } else if (Transform* t = root->transform()->Find(path.substr(slash + 1))) {
                go = t->gameObject();
            }
            if (go) break;
        }
    }
    if (!go) {
        error = "no object at '" + path + "'";
        return nullptr;
    }
    if (typeName.empty()) return go;
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) {
        error = "unknown type '" + typeName + "'";
        return nullptr;
    }
    // The transform is fetched through its accessor and not sought among the components. The type
    // must still be registered, because the lookup above comes first.
    if (typeName == "Transform") return go->transform();
    for (const auto& c : go->Components())
        if (info->isInstance(c.get())) return c.get();
    error = "'" + path + "' has no " + typeName;
    return nullptr;
}

// Links everything queued since the last call, plain references first and event calls second.
// LoadDirectory runs it once after the templates and once after the scenes, and each queued entry
// is handled a single time. Content added directly needs this call before its references are used.
void ContentLibrary::ResolveReferences() {
    auto references = std::move(session_.references);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // entries are queued.
    session_.references.clear();
    for (auto& p : references) {
        std::string error;
        Object* target = ResolveText(p.scope, p.text, error);
        if (!target) throw ContentError(p.file, p.path, "dangling reference '" + p.text + "': " + error);
        std::string wrong = p.assign(target);
        if (!wrong.empty()) throw ContentError(p.file, p.path, "reference '" + p.text + "': " + wrong);
    }
    auto calls = std::move(session_.calls);
    session_.calls.clear();
    for (auto& c : calls) {
        std::string error;
        Object* target = ResolveText(c.scope, c.target, error);
        if (!target) throw ContentError(c.file, c.path + "/target", "dangling reference '" + c.target + "': " + error);
        const MethodInfo* method = nullptr;
        Object* receiver = target;
        auto methodOf = [&](Object* o) -> const MethodInfo* {
            const TypeInfo* info = TypeRegistry::Instance().FindFor(*o);
            return info ? info->FindMethod(c.call->method) : nullptr;
        };
        // When a call names a game object, the method is sought on its components, and the first
        // one that has it becomes the receiver. To reach a later component with the same method,
        // the target must name its type.
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            for (const auto& comp : go->Components())
                if ((method = methodOf(comp.get()))) {
                    receiver = comp.get();
                    break;
                }
        } else {
            method = methodOf(target);
        }
        if (!method) throw ContentError(c.file, c.path + "/method", "no method '" + c.call->method + "' on '" + c.target + "'");
        // A constant must match the method's parameter kind, except that an integer may go to a
        // float parameter, since content may write 2 for 2.0. The reverse is refused.
        if (!c.call->useEventArg && method->arg != KindOf(c.call->argument) &&
            !(method->arg == ArgKind::Float && KindOf(c.call->argument) == ArgKind::Int))
            throw ContentError(c.file, c.path + "/arg", "wrong argument type for '" + c.call->method + "'");
        // Stores the component that was found, not the game object named in the text, so that an
        // invocation need not search again.
        c.call->target.Reset(receiver);
        c.call->resolved = method;
    }
}

// Pairs each scene name with a function that clones its roots into the scene it is given, so the
// prototypes can serve again when a scene is reloaded. Each function holds its own copy of the
// root pointers, not of the objects, which must outlive it.
std::vector<SceneEntry> ContentLibrary::MakeBuildList(const std::vector<std::string>& names) const {
    std::vector<SceneEntry> entries;
    for (const auto& name : names) {
        auto it = sceneScopes_.find(name);
        if (it == sceneScopes_.end()) throw ContentError("content/project.json", "/buildList", "no scene '" + name + "'");
        std::vector<GameObject*> roots = scopes_[static_cast<size_t>(it->second)].roots;
        entries.push_back({name, [roots](Scene& scene) { CloneRootsInto(roots, scene); }});
    }
    return entries;
}

// Unknown names give null, not an error.
Asset* ContentLibrary::FindAsset(std::string_view name) const {
    auto it = assetsByName_.find(std::string(name));
    return it == assetsByName_.end() ? nullptr : it->second;
}

// Sees only templates whose reading has finished. Null means no such name, which ReadObject turns
// into a content error.
GameObject* ContentLibrary::FindTemplate(std::string_view name) const {
    auto it = templates_.find(std::string(name));
    return it == templates_.end() ? nullptr : it->second;
}

}  // namespace furrow
