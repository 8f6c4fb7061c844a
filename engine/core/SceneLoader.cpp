/*
 * Turns parsed JSON into GameObjects held in built_, then fills in references as a second phase.
 * Each object gets its common keys, then its components, then its children; a template entry first
 * builds the root from its own file in a fresh Scope and lays the instance's keys on top.
 * References met on the way wait in deferred_ with the Scope that knows their file. The order of
 * calls is buildFile, resolve, take, because resolving a reference may search built_, which take
 * empties.
 */
#include "engine/core/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/JsonReader.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {
namespace {

constexpr int kMaxDepth = 64;  // nesting of objects and templates; deeper means a template loop

// Each key an object entry may hold. applyCommon refuses the rest, so a misspelt key fails the
// load and a new key must be added here too.
const std::set<std::string> kObjectKeys = {"name",  "tag",        "layer",      "active",
                                           "persistent", "position", "rotation", "scale",
                                           "components", "children", "template", "set"};

std::string objectLabel(const GameObject* obj) { return obj ? obj->path() : std::string("?"); }

}  // namespace

// The FieldContext handed to the field codecs, one for each file or template instance being built,
// so that relative references see only their own roots. scopes_ holds it by unique_ptr because
// deferred callbacks and Pending entries keep raw pointers to it while that vector grows.
struct SceneLoader::Scope : FieldContext {
  SceneLoader* loader;
  std::string file;
  std::vector<GameObject*> roots;
  std::vector<std::string> rootNames;  // as written in this file (an instance may rename its root)
  void addRoot(GameObject* r) {
    roots.push_back(r);
    rootNames.push_back(r->name());
  }
  // Where we are, for messages raised inside deferred references.
  std::string currentObject;
  std::string currentName;
  const Component* currentComponent = nullptr;
  std::string currentField;

  Scope(SceneLoader* l, std::string f) : loader(l), file(std::move(f)) {}

  void defer(std::function<void()> resolve) override {
    // Copied now because building moves the current values on to other fields. The callback puts
    // them back before it resolves, so that an error raised then names the right object and field.
    std::string obj = currentObject, name = currentName;
    loader->deferred_.push_back({this, currentComponent, currentField,
                                 [this, obj, name, resolve = std::move(resolve)] {
                                   currentObject = obj;
                                   currentName = name;
                                   resolve();
                                 }});
  }

  GameObject& resolveObject(const std::string& path) override {
    if (!path.empty() && path[0] == '/') {
      if (GameObject* g = loader->world_.findByPath(path.substr(1))) return *g;
      // Objects built by this loader are not in the world yet, so their roots are searched
      // separately.
      for (auto& b : loader->built_) {
        if (b->transform().parent() == nullptr && path.substr(1) == b->path()) return *b;
      }
      throw LoadError("reference '" + path + "' points at nothing");
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // 'Door/Handle' takes a root written as 'Door' and looks for 'Handle' below it. If that root
    // lacks the child, the loop goes on to the next root of the same name.
    for (size_t i = 0; i < roots.size(); ++i) {
      GameObject* r = roots[i];
      if (rootNames[i] != first) continue;
      if (slash == std::string::npos) return *r;
      if (Transform* t = r->transform().find(path.substr(slash + 1))) return t->gameObject();
    }
    throw LoadError("reference '" + path + "' points at nothing");
  }

  bool assetExists(const std::string& path) const override {
    std::error_code ec;
    return std::filesystem::exists(loader->world_.contentDir() + "/" + path, ec);
  }
};

SceneLoader::SceneLoader(World& world) : world_(world) {}
SceneLoader::~SceneLoader() {
  // A file that failed to build: objects hung under a parent outside the file must leave its
  // child list before they are freed, or that parent keeps dangling children.
  std::set<const GameObject*> built;
  for (auto& b : built_) built.insert(b.get());
  for (auto& b : built_) {
    Transform* p = b->transform().parent();
    if (p && !built.count(&p->gameObject())) b->transform().setParent(nullptr, false);
  }
}

// Does not return, and callers count on that: buildComponents uses `info` right after its null
// check.
void SceneLoader::fail(const Scope& scope, const GameObject* obj, const std::string& what) {
  throw LoadError(scope.file + ": object '" + objectLabel(obj) + "': " + what);
}

std::shared_ptr<const nlohmann::json> SceneLoader::readFile(const std::string& relativePath) const {
  std::string full = world_.contentDir() + "/" + relativePath;
  // Binary mode keeps line endings as they are, so the cache compares the file's exact bytes.
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    std::error_code ec;
    bool exists = std::filesystem::exists(full, ec);
    throw LoadError(relativePath + (exists ? ": file cannot be read" : ": no such file in " + world_.contentDir()));
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw LoadError(relativePath + ": file cannot be read");
  // The parser is given only text, so the path is put in front of its message here.
  try {
    return world_.sceneFiles().parse(relativePath, std::move(text));
  } catch (const LoadError& e) {
    throw LoadError(relativePath + ": " + e.what());
  }
}

std::vector<GameObject*> SceneLoader::buildFile(const nlohmann::json& file,
                                                const std::string& label, GameObject* parent) {
  scopes_.push_back(std::make_unique<Scope>(this, label));
  Scope& scope = *scopes_.back();
  if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
    throw LoadError(label + ": expected {\"objects\": [...]} at the top");
  try {
    JsonReader::checkDepth(file);
  } catch (const LoadError& e) {
    throw LoadError(label + ": " + e.what());
  }
  for (auto& j : file["objects"]) scope.addRoot(buildObject(j, scope, parent, 0));
  return scope.roots;
}

GameObject* SceneLoader::buildObject(const nlohmann::json& j, Scope& scope, GameObject* parent,
                                     int depth) {
  if (depth > kMaxDepth) throw LoadError(scope.file + ": objects nest too deeply (a template loop?)");
  if (!j.is_object()) throw LoadError(scope.file + ": an object entry is not a JSON object");
  if (j.contains("template")) return buildTemplateInstance(j, scope, parent, depth);
  if (!j.contains("name") || !j["name"].is_string())
    fail(scope, parent, "a child without a string \"name\"");
  built_.push_back(std::make_unique<GameObject>(world_, j["name"].get<std::string>()));
  // Stays valid while children add to built_, since it refers to the heap object and not to the
  // vector's slot.
  GameObject& obj = *built_.back();
  // Parented before its keys are read, so that path() in error messages shows where it hangs. The
  // false leaves the local values alone, as the file's position, rotation and scale are relative
  // to the parent.
  if (parent) obj.transform().setParent(&parent->transform(), false);
  applyCommon(j, obj, scope, false);
  if (j.contains("components")) buildComponents(j["components"], obj, scope);
  if (j.contains("children")) {
    if (!j["children"].is_array()) fail(scope, &obj, "\"children\" is not a list");
    for (auto& c : j["children"]) buildObject(c, scope, &obj, depth + 1);
  }
  return &obj;
}

// Layers the instance over the template: common keys, added components, added children, and "set"
// last, so that "set" can also reach what the instance itself added.
GameObject* SceneLoader::buildTemplateInstance(const nlohmann::json& j, Scope& scope,
                                               GameObject* parent, int depth) {
  if (!j["template"].is_string()) fail(scope, parent, "\"template\" is not a string");
  std::string name = j["template"].get<std::string>();
  // Refuses '..' anywhere, even in 'a..b', and a leading '/'. A subfolder such as 'ui/button'
  // passes and becomes 'templates/ui/button.json'.
  if (name.find("..") != std::string::npos || name.find('/') == 0)
    fail(scope, parent, "template name '" + name + "' leaves the templates folder");
  std::string rel = "templates/" + name + ".json";
  // The shared pointer must live as long as `file` is used: a nested read of the same path with
  // changed bytes would replace the cache's entry during the build.
  std::shared_ptr<const nlohmann::json> parsed = readFile(rel);
  const nlohmann::json& file = *parsed;
  scopes_.push_back(std::make_unique<Scope>(this, rel));
  Scope& inner = *scopes_.back();
  if (!file.contains("objects") || !file["objects"].is_array() || file["objects"].size() != 1)
    throw LoadError(rel + ": a template holds exactly one root object");
  // The extra level makes a template that instances itself run into kMaxDepth instead of recursing
  // without end.
  GameObject* root = buildObject(file["objects"][0], inner, parent, depth + 1);
  // Recorded before applyCommon can rename the root, so references inside the template still find
  // it by the name used there.
  inner.addRoot(root);
  // From here on the outer scope is passed, because these keys were written in the outer file and
  // their references belong to its roots.
  applyCommon(j, *root, scope, true);
  if (j.contains("components")) buildComponents(j["components"], *root, scope);
  if (j.contains("children")) {
    if (!j["children"].is_array()) fail(scope, root, "\"children\" is not a list");
    for (auto& c : j["children"]) buildObject(c, scope, root, depth + 1);
  }
  if (j.contains("set")) applyOverrides(j["set"], *root, scope);
  return root;
}

// Absent keys leave the object as it is, so an instance changes only the template values it names.
// "name" is read only for an instance, as buildObject has already passed it to the constructor.
void SceneLoader::applyCommon(const nlohmann::json& j, GameObject& obj, Scope& scope,
                              bool isInstance) {
  for (auto& [key, value] : j.items())
    if (!kObjectKeys.count(key)) fail(scope, &obj, "unknown object key '" + key + "'");
  scope.currentObject = obj.path();
  scope.currentComponent = nullptr;
  // Returns false when the key is absent, so the shared locals below can be reused: a setter runs
  // only after its own key was read.
  auto readField = [&](const char* key, auto& out) {
    if (!j.contains(key)) return false;
    scope.currentName = key;
    scope.currentField = key;
    try {
      FieldCodec<std::remove_reference_t<decltype(out)>>::read(j[key], out, scope);
    } catch (const LoadError& e) {
      fail(scope, &obj, std::string("'") + key + "': " + e.what());
    }
    return true;
  };
  std::string s;
  if (isInstance && readField("name", s)) obj.setName(s);
  if (readField("tag", s)) obj.setTag(s);
  int layer = 0;
  if (readField("layer", layer)) {
    if (layer < 0 || layer > 31) fail(scope, &obj, "'layer' must be 0..31");
    obj.setLayer(layer);
  }
  bool b = true;
  if (readField("active", b)) obj.setActive(b);
  if (readField("persistent", b)) obj.setPersistent(b);
  Vec3 v;
  if (readField("position", v)) obj.transform().setLocalPosition(v);
  if (readField("rotation", v)) obj.transform().setLocalEulerAngles(v);
  if (readField("scale", v)) obj.transform().setLocalScale(v);
}

void SceneLoader::buildComponents(const nlohmann::json& list, GameObject& obj, Scope& scope) {
  if (!list.is_array()) fail(scope, &obj, "\"components\" is not a list");
  for (auto& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      fail(scope, &obj, "a component without a string \"type\"");
    std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* info = Registry::instance().find(typeName);
    if (!info) fail(scope, &obj, "unknown component type '" + typeName + "'");
    Component& c = obj.addComponent(info->create());
    applyFields(cj, c, obj, scope, true);
  }
}

// `allowMeta` is true for a component entry, where "type" sits among the fields. In a "set" block
// "type" is looked up like an ordinary field.
void SceneLoader::applyFields(const nlohmann::json& fields, Component& c, GameObject& obj,
                              Scope& scope, bool allowMeta) {
  if (!fields.is_object()) fail(scope, &obj, c.type().name + ": fields are not a JSON object");
  scope.currentObject = obj.path();
  // nlohmann::json keeps object keys sorted, so fields are assigned in that order and not as
  // written in the file. No field may depend on another having been set first.
  for (auto& [key, value] : fields.items()) {
    if (allowMeta && key == "type") continue;
    if (key == "enabled") {
      if (!value.is_boolean()) fail(scope, &obj, c.type().name + ".enabled: expected a bool");
      c.setEnabled(value.get<bool>());
      continue;
    }
    const FieldInfo* f = c.type().findField(key);
    if (!f) fail(scope, &obj, c.type().name + ": unknown field '" + key + "'");
    scope.currentName = c.type().name + "." + key;
    scope.currentComponent = &c;
    scope.currentField = key;
    // Must come before assign, which may defer new references for this same field; dropping
    // afterwards would discard those too.
    dropPending(c, key);
    try {
      f->assign(c, value, scope);
    } catch (const LoadError& e) {
      fail(scope, &obj, scope.currentName + ": " + e.what());
    }
  }
}

// Keys are child paths below the root, with "" for the root itself. Inside each, "active" switches
// the object and other keys name a component type.
void SceneLoader::applyOverrides(const nlohmann::json& set, GameObject& root, Scope& scope) {
  if (!set.is_object()) fail(scope, &root, "\"set\" is not a JSON object");
  for (auto& [path, byType] : set.items()) {
    Transform* t = path.empty() ? &root.transform() : root.transform().find(path);
    if (!t) fail(scope, &root, "\"set\" names a missing child '" + path + "'");
    GameObject& target = t->gameObject();
    if (!byType.is_object()) fail(scope, &target, "\"set\" entry is not a JSON object");
    for (auto& [typeName, fields] : byType.items()) {
      if (typeName == "active") {
        if (!fields.is_boolean()) fail(scope, &target, "\"active\" is not a bool");
        target.setActive(fields.get<bool>());
        continue;
      }
      Component* found = nullptr;
      // There is no early exit, so among several components of one type the last takes the fields.
      for (auto& c : target.components())
        if (c->type().name == typeName) found = c.get();
      if (!found) fail(scope, &target, "\"set\" names a missing component '" + typeName + "'");
      applyFields(fields, *found, target, scope, false);
    }
  }
}

// Matches by component address and field name. References from an object's own keys carry a null
// component and therefore stay queued.
void SceneLoader::dropPending(const Component& c, const std::string& field) {
  std::erase_if(deferred_,
                [&](const Pending& p) { return p.component == &c && p.field == field; });
}

void SceneLoader::resolve() {
  // Callbacks must not defer again, since growing deferred_ would invalidate this loop. The first
  // failure ends the pass, with the rest still unresolved.
  for (auto& p : deferred_) {
    try {
      p.resolve();
    } catch (const LoadError& e) {
      // The callback set currentObject and currentName just before it threw, so they describe this
      // reference.
      throw LoadError(p.scope->file + ": object '" + p.scope->currentObject + "': " +
                      p.scope->currentName + ": " + e.what());
    }
  }
  deferred_.clear();
}

// Leaves built_ empty, so the destructor has nothing left to detach.
std::vector<std::unique_ptr<GameObject>> SceneLoader::take() { return std::move(built_); }

}  // namespace eng
