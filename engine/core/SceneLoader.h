#pragma once
// Builds objects from a scene, template or resource file without adding them to the world, so
// a bad file fails whole (with file, object path and name) and the running scene stays as it is.
//
// File format: {"objects": [OBJECT, ...]}
// OBJECT: {"name", "tag", "layer", "active", "persistent", "position", "rotation" (Euler
//          degrees), "scale", "components": [{"type": "Name", "enabled": true, field: value...}],
//          "children": [OBJECT...]}
//   or a template instance: {"template": "name", "name", "position", ..., "children",
//          "components", "set": {"Child/Path": {"TypeName": {field: value}}}}
// References: {"ref": "Root/Child"} among the objects of the same file, "/Root/Child" among
// every object of the world.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

namespace eng {

class World;

class SceneLoader {
 public:
  explicit SceneLoader(World& world);
  ~SceneLoader();

  // Builds every object of a file (already parsed). Throws LoadError naming file, object, name.
  std::vector<GameObject*> buildFile(const nlohmann::json& file, const std::string& label,
                                     GameObject* parent = nullptr);
  // Reads and parses a file under the content folder (through the world's cache of parsed
  // files); throws LoadError.
  std::shared_ptr<const nlohmann::json> readFile(const std::string& relativePath) const;
  // Resolves references; throws LoadError.
  void resolve();
  // Hands the built objects over (every object, roots first in file order).
  std::vector<std::unique_ptr<GameObject>> take();

 private:
  struct Scope;
  GameObject* buildObject(const nlohmann::json& j, Scope& scope, GameObject* parent,
                          int depth);
  GameObject* buildTemplateInstance(const nlohmann::json& j, Scope& scope, GameObject* parent,
                                    int depth);
  void applyCommon(const nlohmann::json& j, GameObject& obj, Scope& scope, bool isInstance);
  void buildComponents(const nlohmann::json& list, GameObject& obj, Scope& scope);
  void applyFields(const nlohmann::json& fields, Component& c, GameObject& obj, Scope& scope,
                   bool allowMeta);
  void applyOverrides(const nlohmann::json& set, GameObject& root, Scope& scope);
  [[noreturn]] void fail(const Scope& scope, const GameObject* obj, const std::string& what);
  // A field assigned again (a template instance's "set") forgets what its old value left to
  // resolve: the old storage is gone.
  void dropPending(const Component& c, const std::string& field);

  // A reference waiting for every object of the file, kept by the field it will write.
  struct Pending {
    Scope* scope;
    const Component* component;  // null for the object's own keys
    std::string field;
    std::function<void()> resolve;
  };

  World& world_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<std::unique_ptr<GameObject>> built_;
  std::vector<Pending> deferred_;
};

}  // namespace eng
