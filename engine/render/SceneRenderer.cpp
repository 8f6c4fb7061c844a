/*
 * Draws a world's 3D pass with the window's GL context current. render() derives a FrameView from
 * the main camera; collect() culls against it and turns meshes and terrain tiles into draw items,
 * which refer to matrices_ by index. sortItems() puts opaque items first, grouped for instancing,
 * and transparent ones last. uploadMatrices() then writes one matrix per item, so an item's place
 * in items_ is also its slot in the instance buffer, and items_ must not be reordered after that.
 * The sky is drawn between the two parts. init() has to succeed before the first render().
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/Skybox.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/TerrainTiles.h"

namespace eng {

// What one frame needs to know of its camera, filled in by render() and read by culling, level
// choice and drawing.
struct SceneRenderer::FrameView {
  Mat4 view{1};
  Mat4 projection{1};
  Mat4 viewProjection{1};
  Vec3 cameraPos{0};
  // Unit normals pointing inward with the offset in w, so dot(normal, point) + w is a signed
  // distance, positive inside.
  std::array<Vec4, 6> planes{};
  Camera* camera = nullptr;
  // The largest float means that no distance counts as lost in the fog.
  float fogEnd = std::numeric_limits<float>::max();

  // Outside when fully behind any of the six planes.
  bool visible(const Vec3& centre, float radius) const {
    // A centre 3 units behind a plane is culled with radius 2 and kept with radius 4. The test
    // errs towards keeping: a sphere outside near a frustum corner can still pass.
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
  // The same for a world-space box: outside when its corner farthest along a plane's normal
  // is behind it.
  bool visible(const Bounds& box) const {
    for (const Vec4& p : planes) {
      // For a normal of (1, 0, -1) this picks max.x, max.y and min.z.
      Vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z};
      if (glm::dot(Vec3(p), far) + p.w < 0) return false;
    }
    return true;
  }
};

namespace {

// A point is inside when -w <= x, y, z <= w in clip space. Each bound is a sum or difference of
// the matrix's last row and another row, giving left, right, bottom, top, near and far.
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
  Mat4 t = glm::transpose(m);  // rows of m
  std::array<Vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // Scaled to unit normals because visible() compares the result with a radius in world units.
  for (Vec4& p : planes) p /= glm::length(Vec3(p));
  return planes;
}

// The length of the longest axis column. Scales of 1, 3 and 2 give 3, so a bounding radius
// multiplied by it covers the mesh along its most stretched axis.
float maxScale(const Mat4& m) {
  return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                             glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// A box moved by a world matrix, as the box round its moved corners.
Bounds movedBox(const Bounds& b, const Mat4& m) {
  // Starts inside out, so the first corner sets both ends.
  Bounds out{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the side on x, y and z: i = 5 is max.x, min.y, max.z.
    Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    Vec3 p = Vec3(m * Vec4(corner, 1));
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

// On each axis at most one difference is positive, and inside the box none is, which gives 0. With
// p at 2 and a box from 5 to 9, the axis adds max(3, -7) = 3.
float distanceToBox(const Vec3& p, const Bounds& b) { return glm::length(glm::max(glm::max(b.min - p, p - b.max), Vec3(0))); }

// Where a linear fog leaves nothing but its colour: there only a silhouette against the sky
// shows, which the coarsest level of detail draws as well as any.
float fogEnd(const Environment* env) {
  bool linear = env && env->fog && env->fogMode == FogMode::Linear && env->fogEnd > env->fogStart;
  return linear ? env->fogEnd : std::numeric_limits<float>::max();
}

// The rigid part of a world matrix as a view (scale on a camera's object does not zoom).
Mat4 viewFromWorld(const Mat4& m) {
  // quat_cast() expects a pure rotation, so the axes are brought to unit length first.
  glm::mat3 r(glm::normalize(Vec3(m[0])), glm::normalize(Vec3(m[1])), glm::normalize(Vec3(m[2])));
  return Camera::viewMatrix(Vec3(m[3]), glm::quat_cast(r));
}

}  // namespace

SceneRenderer::SceneRenderer(MaterialLibrary& library) : library_(library), textures_(library) {}

// Needs the context that made these objects to be current. GL ignores names that are 0. The counts
// below must match the arrays' lengths.
SceneRenderer::~SceneRenderer() {
  unsigned int buffers[] = {instanceBuffer_, domeVbo_, domeIbo_, sunVbo_};
  unsigned int arrays[] = {emptyVao_, domeVao_, sunVao_};
  glDeleteBuffers(4, buffers);
  glDeleteVertexArrays(3, arrays);
}

void SceneRenderer::buildSkyGeometry() {
  MeshData dome = MeshShapes::sphere(1, 32, 24);
  glGenVertexArrays(1, &domeVao_);
  glBindVertexArray(domeVao_);
  glGenBuffers(1, &domeVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, domeVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.positions.size() * sizeof(Vec3)), dome.positions.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &domeIbo_);
  // The vertex array records this index buffer binding, so drawSky() only has to bind the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.indices.size() * sizeof(std::uint32_t)),
               dome.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Captures the buffer now bound to GL_ARRAY_BUFFER, so domeVbo_ must be bound before this call.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  domeIndices_ = static_cast<int>(dome.indices.size());
  glGenVertexArrays(1, &sunVao_);
  glBindVertexArray(sunVao_);
  glGenBuffers(1, &sunVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, sunVbo_);
  // Room for four corners without content; drawSun() writes them before each draw.
  glBufferData(GL_ARRAY_BUFFER, 4 * sizeof(Vec3), nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindVertexArray(0);
}

// Builds eight surface programs (four fog modes, with and without texture) and three for the sky.
// The first failure ends it, before any buffer is made.
bool SceneRenderer::init(std::string* error) {
  for (int fog = 0; fog < 4; ++fog)
    for (bool textured : {false, true})
      if (!surfaces_[fog][textured].build(RenderShaders::surface(fog, textured), error)) return false;
  for (SkyPart part : {SkyPart::Dome, SkyPart::Panorama, SkyPart::Sun})
    if (!skies_[static_cast<int>(part)].build(RenderShaders::sky(part), error)) return false;
  glGenBuffers(1, &instanceBuffer_);
  // Core GL refuses to draw without a vertex array, so the panorama's triangle, which reads no
  // attributes, binds this empty one.
  glGenVertexArrays(1, &emptyVao_);
  buildSkyGeometry();
  return true;
}

const GlMesh& SceneRenderer::gpuMesh(const std::shared_ptr<const MeshData>& mesh) { return entry(mesh).mesh; }

// Uploads a mesh the first time it is asked for and finds it by address afterwards; later changes
// to the same MeshData are not noticed. The cache does not keep the source alive. Draw items point
// into it during a frame, so entries must stay put while others are added.
SceneRenderer::MeshEntry& SceneRenderer::entry(const std::shared_ptr<const MeshData>& mesh) {
  auto [it, fresh] = meshes_.try_emplace(mesh.get());
  // The same address may come back for a new mesh once the old one is gone.
  if (fresh || it->second.source.expired()) {
    it->second.source = mesh;
    it->second.mesh.upload(*mesh);
    it->second.bounds = mesh->bounds();
  }
  return it->second;
}

// Makes the requests for textures that drawing will make later, so the loading falls here and not
// in a frame.
void SceneRenderer::preloadTextures(RenderScene& scene) {
  for (MeshRenderer* r : scene.meshRenderers.items())
    for (const MaterialPtr& m : r->sharedMaterials())
      if (m) textures_.get(m->texture());
  for (TerrainRenderer* t : scene.terrains.items()) textures_.get(t->material()->texture());
  if (Skybox* sky = scene.skybox()) textures_.get(sky->material()->texture());
}

void SceneRenderer::dropUnusedMeshes() {
  // erase() returns the next iterator, which keeps the walk valid after a removal.
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
}

// Tests one placed mesh by its bounding sphere and, if it may be seen, adds one item per material,
// all sharing one matrix.
void SceneRenderer::addItem(const MeshEntry& entry, const std::vector<MaterialPtr>& materials, const Mat4& world,
                            const FrameView& view) {
  const GlMesh& mesh = entry.mesh;
  const Bounds& b = entry.bounds;
  Vec3 centre = Vec3(world * Vec4(b.center(), 1));
  if (!view.visible(centre, b.radius() * maxScale(world))) {
    ++stats_.culled;
    return;
  }
  // Items hold an index, not a pointer, because matrices_ may move as it grows.
  auto index = static_cast<std::uint32_t>(matrices_.size());
  matrices_.push_back(world);
  float distance = glm::distance(centre, view.cameraPos);
  // Distance to the sphere's near side, 0 with the camera inside it: centre at 10, radius 2, scale
  // 3 gives 4. Opaque groups are ordered by this, transparent items by the centre's distance.
  float nearest = std::max(0.0f, distance - b.radius() * maxScale(world));
  for (size_t i = 0; i < materials.size(); ++i) {
    // Surplus materials draw the last submesh again: three materials on two submeshes use 0, 1, 1.
    // With fewer materials than submeshes, the remaining submeshes are not drawn.
    int sub = std::min(static_cast<int>(i), mesh.submeshCount() - 1);
    items_.push_back({&mesh, sub, materials[i].get(), index, distance, nearest, mesh.submesh(sub).indexCount / 3});
  }
}

void SceneRenderer::collect(RenderScene& scene, const FrameView& view) {
  items_.clear();
  matrices_.clear();
  for (MeshRenderer* r : scene.meshRenderers.items()) {
    if (!r->isVisible()) continue;
    const auto& data = r->meshData();
    const auto& materials = r->sharedMaterials();
    if (!data || data->indices.empty() || materials.empty()) continue;
    const MeshEntry& mesh = entry(data);
    Mat4 world = poses_.worldMatrix(r->transform());
    // Local instances are placed relative to the object and culled one by one.
    if (const std::vector<Mat4>* local = r->localInstances()) {
      for (const Mat4& m : *local) addItem(mesh, materials, world * m, view);
    } else {
      addItem(mesh, materials, world, view);
    }
  }
  for (TerrainRenderer* t : scene.terrains.items())
    if (t->visible) addTerrain(*t, view);
}

// Adds the terrain's visible tiles. The submeshes of a tile's mesh serve as its levels of detail,
// so a tile becomes a single item whose submesh is the chosen level.
void SceneRenderer::addTerrain(TerrainRenderer& terrain, const FrameView& view) {
  Material* material = terrain.material().get();
  Mat4 world = poses_.worldMatrix(terrain.transform());
  const TerrainTiles& tiles = terrain.tiles();
  auto index = static_cast<std::uint32_t>(matrices_.size());
  matrices_.push_back(world);
  for (const TerrainTiles::Tile& tile : tiles.tiles()) {
    const GlMesh& mesh = gpuMesh(tile.mesh);
    // Taken to world space, where the planes and the camera position are.
    Bounds box = movedBox(tile.bounds, world);
    if (!view.visible(box)) {
      ++stats_.culled;
      continue;
    }
    float distance = distanceToBox(view.cameraPos, box);
    int level = distance >= view.fogEnd ? TerrainTiles::kLevels - 1 : tiles.levelFor(distance);
    // A mesh with fewer levels uses its last one: with three submeshes, anything above 2 becomes
    // 2.
    level = std::min(level, mesh.submeshCount() - 1);
    items_.push_back({&mesh, level, material, index, distance, distance, mesh.submesh(level).indexCount / 3});
  }
}

void SceneRenderer::sortItems() {
  auto opaqueEnd = std::stable_partition(items_.begin(), items_.end(),
                                         [](const DrawItem& d) { return !d.material->transparent(); });
  opaqueCount_ = static_cast<size_t>(opaqueEnd - items_.begin());
  // Pointer order has no meaning of its own; it just brings equal material, mesh and submesh
  // together so that drawItems() can draw them in one call.
  std::sort(items_.begin(), opaqueEnd, [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.submesh < b.submesh;
  });
  // Farthest first, as blending needs what lies behind to be drawn already. Submeshes of one
  // object tie on distance and keep their order.
  std::stable_sort(opaqueEnd, items_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  sortOpaqueNearToFar();
}

// Whole groups (one call each) in the order of their nearest item.
void SceneRenderer::sortOpaqueNearToFar() {
  groups_.clear();
  for (size_t i = 0; i < opaqueCount_;) {
    // A half-open range [begin, end) that grows while the following items match its first one.
    Group g{i, i + 1, items_[i].nearest};
    const DrawItem& first = items_[i];
    while (g.end < opaqueCount_ && items_[g.end].mesh == first.mesh && items_[g.end].submesh == first.submesh &&
           items_[g.end].material == first.material)
      g.nearest = std::min(g.nearest, items_[g.end++].nearest);
    groups_.push_back(g);
    i = g.end;
  }
  // Near groups first, so the depth test can reject more of what they hide. Groups at 12, 3 and 7
  // are drawn as 3, 7, 12.
  std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
  // Gathered in a second list, since moving groups within items_ would overwrite ones not yet
  // copied. The transparent tail stays untouched.
  sorted_.clear();
  for (const Group& g : groups_) sorted_.insert(sorted_.end(), items_.begin() + static_cast<std::ptrdiff_t>(g.begin),
                                                items_.begin() + static_cast<std::ptrdiff_t>(g.end));
  std::copy(sorted_.begin(), sorted_.end(), items_.begin());
}

void SceneRenderer::uploadMatrices() {
  upload_.resize(items_.size());
  // An object with two materials has its matrix written twice, once for each item's slot.
  for (size_t i = 0; i < items_.size(); ++i) upload_[i] = matrices_[items_[i].matrix];
  size_t bytes = upload_.size() * sizeof(Mat4);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    // At least doubles: with 6400 bytes held and 6464 needed (101 matrices) it becomes 12800, so a
    // slowly growing scene seldom needs a larger buffer.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan last frame's copy so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
}

// Sets what all materials share on both programs of the frame's fog mode. Uniforms stay with their
// program, so applyMaterial() adds just the material's own.
void SceneRenderer::setFrameUniforms(RenderScene& scene, const FrameView& view) {
  Environment* env = scene.environment();
  bool fog = env && env->fog && env->fogMode != FogMode::Off;
  // Row 0 serves a scene without fog; the clamp keeps an odd enum value inside the table.
  frameSurfaces_ = surfaces_[fog ? std::clamp(static_cast<int>(env->fogMode), 0, 3) : 0];
  Vec3 toSun = glm::normalize(Vec3(0.3f, 1, -0.4f)), sunColor(0.5f), ambient(0.6f);
  if (Light* sun = scene.sun()) {
    // The light's direction is the way it shines, so the vector to the sun is its opposite.
    toSun = -glm::normalize(sun->direction());
    sunColor = Vec3(sun->color.vec()) * sun->intensity;
    ambient = Vec3(sun->ambient.vec());
  }  // else soft light from above, so shapes still read
  for (int textured = 0; textured < 2; ++textured) {
    const GlShader& p = frameSurfaces_[textured];
    p.use();
    p.set("uViewProj", view.viewProjection);
    p.set("uMainTex", 0);
    p.set("uCameraPos", view.cameraPos);
    p.set("uToSun", toSun);
    p.set("uSunColor", sunColor);
    p.set("uAmbient", ambient);
    p.set("uFogColor", fog ? Vec3(env->fogColor.vec()) : Vec3(0));
    p.set("uFog", fog ? Vec4(0, env->fogStart, env->fogEnd, env->fogDensity) : Vec4(0));
  }
  // The loop called use() directly, so the remembered program no longer holds.
  bound_ = nullptr;
}

// Skips a switch to the program already in use. Code that calls use() on another program must
// clear bound_ before surfaces are drawn again, or this would leave the wrong one active.
void SceneRenderer::useSurface(const GlShader& program) {
  if (bound_ == &program) return;
  program.use();
  bound_ = &program;
}

void SceneRenderer::applyMaterial(const Material& m) {
  // A material with no texture would sample white: the program without one draws the same.
  const bool textured = !m.texture().empty();
  const GlShader& program = frameSurfaces_[textured];
  useSurface(program);
  program.set("uColor", m.color());
  program.set("uVertexColor", m.vertexColors() ? 1.0f : 0.0f);
  program.set("uLit", m.shader() == ShaderKind::Unlit ? 0.0f : 1.0f);
  if (textured) {
    // Scale goes in xy, offset in zw.
    program.set("uTexST", Vec4(m.textureScale(), m.textureOffset()));
    textures_.get(m.texture()).bind(0);
  }
  // Set either way, since the last material or drawSky() may have left culling on or off.
  if (m.doubleSided()) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
}

// Draws items_[begin, end), merging neighbours that share mesh, submesh and material. If items 5
// to 7 match, i is 5 and j is 8: one call with 3 instances, reading matrices from byte 5 * 64 =
// 320. Only neighbours merge, so the transparent order is kept.
void SceneRenderer::drawItems(size_t begin, size_t end) {
  const Material* current = nullptr;
  for (size_t i = begin; i < end;) {
    const DrawItem& first = items_[i];
    size_t j = i + 1;
    while (j < end && items_[j].mesh == first.mesh && items_[j].submesh == first.submesh &&
           items_[j].material == first.material)
      ++j;
    if (first.material != current) {
      applyMaterial(*first.material);
      current = first.material;
    }
    auto count = static_cast<int>(j - i);
    first.mesh->drawInstanced(first.submesh, instanceBuffer_, i * sizeof(Mat4), count);
    ++stats_.drawCalls;
    stats_.instances += count;
    stats_.triangles += static_cast<long long>(first.triangles) * count;
    i = j;
  }
}

void SceneRenderer::drawSky(RenderScene& scene, const FrameView& view) {
  Skybox* sky = scene.skybox();
  if (!sky || (view.camera && view.camera->solidColor)) return;
  MaterialPtr m = sky->material();
  Mat4 rotationOnly = view.view;
  // Without the camera's translation the sky stays centred on the viewer however far it travels.
  rotationOnly[3] = Vec4(0, 0, 0, 1);
  Mat4 viewProj = view.projection * rotationOnly;
  bool panorama = !m->texture().empty();
  GlShader& program = skies_[static_cast<int>(panorama ? SkyPart::Panorama : SkyPart::Dome)];
  program.use();
  program.set("uViewProj", viewProj);
  // The sky lies at the far plane, the depth the buffer was cleared to, so GL_LESS would reject
  // it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (panorama) {
    program.set("uInvViewProj", glm::inverse(viewProj));
    program.set("uMainTex", 0);
    textures_.get(m->texture()).bind(0);
    // Degrees to radians; a turn of 90 gives a cosine of 0 and a sine of 1.
    float turn = m->getFloat(Skybox::kRotation, 0) * kDeg2Rad;
    program.set("uRotation", Vec2(std::cos(turn), std::sin(turn)));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    program.set("uTopColor", m->getColor(Skybox::kTopColor, sky->topColor));
    program.set("uHorizonColor", m->getColor(Skybox::kHorizonColor, sky->horizonColor));
    program.set("uBottomColor", m->getColor(Skybox::kBottomColor, sky->bottomColor));
    // Zero and negative exponents are raised to 0.01.
    program.set("uExponent", std::max(0.01f, m->getFloat(Skybox::kExponent, sky->exponent)));
    glBindVertexArray(domeVao_);
    glDrawElements(GL_TRIANGLES, domeIndices_, GL_UNSIGNED_INT, nullptr);
  }
  ++stats_.drawCalls;
  float sunSize = m->getFloat(Skybox::kSunSize, sky->sunSize);
  if (Light* sun = scene.sun(); sun && sunSize > 0) {
    // drawSun() expects this program in use with its uViewProj already set.
    skies_[static_cast<int>(SkyPart::Sun)].use();
    skies_[static_cast<int>(SkyPart::Sun)].set("uViewProj", viewProj);
    drawSun(-glm::normalize(sun->direction()), Vec3(sun->color.vec()) * sun->intensity, sunSize);
  }
  // The transparent pass and the next frame's depth clear count on these defaults.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// The sun as a patch of sky round its direction, added over the dome: disc and glow are worked
// out only where the sun can be.
void SceneRenderer::drawSun(const Vec3& toSun, const Vec3& color, float discSize) {
  const GlShader& program = skies_[static_cast<int>(SkyPart::Sun)];
  // The glow reaches six disc sizes, at most 0.6 radians: a disc of 0.05 gives 0.3, one of 0.2 is
  // held at 0.6.
  float glowAngle = std::min(discSize * 6, 0.6f);
  program.set("uToSun", toSun);
  program.set("uSunColor", color);
  // Cosines shrink as angles grow, so the second value, at 80% of the disc, is the larger.
  program.set("uSunDisc", Vec2(std::cos(discSize), std::cos(discSize * 0.8f)));
  program.set("uGlowEdge", std::cos(glowAngle));
  // With the sun almost straight up or down the cross product nears zero and has no usable
  // direction, so a fixed side is taken.
  Vec3 side = std::abs(toSun.y) < 0.99f ? glm::normalize(glm::cross(toSun, kUp)) : kRight;
  Vec3 up = glm::cross(side, toSun);
  // Half the patch's width at distance 1, with a 5% margin: a glow angle of 0.3 gives about 0.325.
  float k = std::tan(glowAngle) * 1.05f;
  // Ordered for a triangle strip: the two lower corners, then the two upper ones.
  Vec3 corners[4] = {toSun + (-side - up) * k, toSun + (side - up) * k, toSun + (-side + up) * k,
                     toSun + (side + up) * k};
  glBindVertexArray(sunVao_);
  glBindBuffer(GL_ARRAY_BUFFER, sunVbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof corners, corners);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisable(GL_BLEND);
  ++stats_.drawCalls;
}

void SceneRenderer::render(World& world, int width, int height) {
  stats_ = {};
  RenderScene& scene = RenderScene::of(world);
  glViewport(0, 0, width, height);
  FrameView view;
  view.camera = scene.mainCamera();
  Color clear = view.camera ? view.camera->backgroundColor : Color(0, 0, 0, 1);
  glClearColor(clear.r, clear.g, clear.b, 1);
  // glClear() obeys the depth mask, so writing must be on or the old depths would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Leaves after the clear, so a world without a camera still shows a plain background; a zero
  // height would also divide by zero in the aspect ratio below.
  if (!view.camera || width <= 0 || height <= 0) return;

  // Must precede every worldMatrix() call of the frame, the camera's included.
  poses_.update(world);
  Mat4 camWorld = poses_.worldMatrix(view.camera->transform()) * view.camera->viewOffsetMatrix();
  view.view = viewFromWorld(camWorld);
  view.cameraPos = Vec3(camWorld[3]);
  view.projection = view.camera->projectionMatrix(static_cast<float>(width) / static_cast<float>(height));
  view.fogEnd = fogEnd(scene.environment());
  view.viewProjection = view.projection * view.view;
  view.planes = frustumPlanes(view.viewProjection);

  collect(scene, view);
  sortItems();
  uploadMatrices();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // clockwise seen from the front, as the meshes are built
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  setFrameUniforms(scene, view);
  drawItems(0, opaqueCount_);
  // After the opaque items, so the depth test skips sky they cover, and before the transparent
  // ones, which blend over it.
  drawSky(scene, view);
  if (opaqueCount_ < items_.size()) {
    bound_ = nullptr;  // the sky's program is in use
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not cut
    // each other out.
    glDepthMask(GL_FALSE);
    drawItems(opaqueCount_, items_.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  // Pruned after the last draw, because items_ points into meshes_. At 60 frames a second this
  // comes every ten seconds.
  if (++frames_ % 600 == 0) dropUnusedMeshes();
}

}  // namespace eng
