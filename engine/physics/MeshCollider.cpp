/*
 * Supplies a triangle mesh as a collision shape, either from registered fields or from a JSON
 * file. onCreate starts the file load, which ends in setMesh, the same checked path that game code
 * uses. The shape description then points at the stored lists.
 */
#include "engine/physics/MeshCollider.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PlainFieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

WS_REGISTER(MeshCollider) {
  describeCommon(t);
  t.field("vertices", &MeshCollider::vertices_)
      .field("triangles", &MeshCollider::triangles_)
      .field("source", &MeshCollider::source_);
}

namespace {
// With 4 vertices the valid indices are 0 to 3, and 7 indices fail because 7 % 3 is 1. Two empty
// lists pass.
bool validMesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
  if (triangles.size() % 3 != 0) return false;
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  return true;
}
}  // namespace

bool MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  if (!validMesh(vertices, triangles)) {
    Log::errorf("MeshCollider on '", gameObject().path(),
                "': triangle indices must come in threes and name existing vertices");
    return false;
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  shapeChanged();
  return true;
}

void MeshCollider::onCreate() {
  // Vertices already present win over the file.
  if (!source_.empty() && vertices_.empty()) loadSource();
}

bool MeshCollider::loadSource() {
  const std::string file = world().contentDir() + "/" + source_.path;
  try {
    std::ifstream in(file);
    const nlohmann::json j = JsonReader::parse(in);
    if (!j.is_object() || !j.contains("vertices") || !j.contains("triangles"))
      throw LoadError("expected {\"vertices\": [...], \"triangles\": [...]}");
    PlainFieldContext ctx;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    // Reading into locals keeps the current mesh intact if the second list throws.
    FieldCodec<std::vector<Vec3>>::read(j["vertices"], vertices, ctx);
    FieldCodec<std::vector<int>>::read(j["triangles"], triangles, ctx);
    return setMesh(std::move(vertices), std::move(triangles));
  } catch (const std::exception& e) {
    Log::errorf("MeshCollider on '", gameObject().path(), "': cannot read ", source_.path, ": ",
                e.what());
    return false;
  }
}

ShapeDesc MeshCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Mesh;
  // These are pointers to the members, not copies, so the description must not outlive the
  // collider.
  d.vertices = &vertices_;
  d.triangles = &triangles_;
  return d;
}

}  // namespace eng
