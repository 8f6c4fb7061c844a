/*
 * Turns OBJ text into an indexed mesh in one pass over its lines. load() reads the whole file and
 * hands it to parse(), which collects positions, normals and texture coordinates and builds
 * vertices only when a face uses them. Face indices are checked against what has been read so far,
 * so elements must come before the faces that name them. Lines of other kinds are skipped.
 */
#include "engine/render/ObjLoader.h"

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace eng {
namespace {

// The key for sharing vertices: corners with the same three resolved indices become one mesh
// vertex.
struct Corner {
  int v = 0, t = 0, n = 0;  // 1-based, 0 = absent
  bool operator<(const Corner& o) const { return std::tie(v, t, n) < std::tie(o.v, o.t, o.n); }
};

// OBJ indices count from 1; negative ones count back from the last element read.
bool resolveIndex(int raw, size_t count, int& out) {
  // With 8 elements read, -1 gives 8 and -8 gives 1; -9 gives 0 and is refused.
  long long i = raw > 0 ? raw : static_cast<long long>(count) + raw + 1;
  if (raw == 0 || i < 1 || i > static_cast<long long>(count)) return false;
  out = static_cast<int>(i);
  return true;
}

// Splits "7//3" into 7, empty and 3: the empty piece leaves 0, so the texture coordinate counts as
// absent. The position may not be absent.
bool parseCorner(const std::string& token, size_t nv, size_t nt, size_t nn, Corner& c) {
  int parts[3] = {0, 0, 0};
  std::stringstream ss(token);
  std::string piece;
  for (int k = 0; k < 3 && std::getline(ss, piece, '/'); ++k) {
    if (piece.empty()) continue;
    try {
      parts[k] = std::stoi(piece);
    } catch (const std::exception&) {
      return false;
    }
  }
  if (!resolveIndex(parts[0], nv, c.v)) return false;
  if (parts[1] && !resolveIndex(parts[1], nt, c.t)) return false;
  if (parts[2] && !resolveIndex(parts[2], nn, c.n)) return false;
  return true;
}

}  // namespace

bool ObjLoader::parse(const std::string& text, MeshData& out, std::string* error) {
  out = MeshData{};
  std::vector<Vec3> pos, nor;
  std::vector<Vec2> tex;
  std::map<Corner, std::uint32_t> corners;
  bool anyNormal = false;
  auto fail = [&](int line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  // A group starts where the last one ended. Empty groups are dropped, so two "usemtl" lines in a
  // row add no submesh between them.
  auto closeGroup = [&] {
    auto first = out.submeshes.empty() ? 0u : out.submeshes.back().firstIndex + out.submeshes.back().indexCount;
    auto count = static_cast<std::uint32_t>(out.indices.size()) - first;
    if (count > 0) out.submeshes.push_back({first, count});
  };
  std::istringstream in(text);
  std::string lineText;
  for (int line = 1; std::getline(in, lineText); ++line) {
    std::istringstream ls(lineText);
    std::string kind;
    ls >> kind;
    if (kind == "v" || kind == "vn") {
      Vec3 p;
      if (!(ls >> p.x >> p.y >> p.z)) return fail(line, "expected three numbers");
      (kind == "v" ? pos : nor).push_back({-p.x, p.y, p.z});  // right-handed to left-handed
    } else if (kind == "vt") {
      Vec2 t;
      if (!(ls >> t.x >> t.y)) return fail(line, "expected two numbers");
      tex.push_back(t);
    } else if (kind == "usemtl") {
      closeGroup();
    } else if (kind == "f") {
      std::vector<std::uint32_t> face;
      for (std::string token; ls >> token;) {
        Corner c;
        if (!parseCorner(token, pos.size(), tex.size(), nor.size(), c)) return fail(line, "bad corner '" + token + "'");
        // The index offered is the one the next addVertex gives, so the vertex must be added at
        // once when the corner is new.
        auto [it, fresh] = corners.try_emplace(c, static_cast<std::uint32_t>(out.positions.size()));
        if (fresh) {
          anyNormal |= c.n != 0;
          out.addVertex(pos[size_t(c.v - 1)], c.n ? nor[size_t(c.n - 1)] : Vec3(0), c.t ? tex[size_t(c.t - 1)] : Vec2(0));
        }
        face.push_back(it->second);
      }
      // A polygon of n corners gives n - 2 triangles: a, b, c, d becomes a, c, b and a, d, c.
      if (face.size() < 3) return fail(line, "a face needs three corners");
      // Fan, with the winding turned round for the mirrored x.
      for (size_t k = 1; k + 1 < face.size(); ++k) out.addTriangle(face[0], face[k + 1], face[k]);
    }
  }
  if (out.indices.empty()) return fail(0, "no faces");
  closeGroup();
  // A lone group spans all the indices, so it needs no list.
  if (out.submeshes.size() == 1) out.submeshes.clear();
  if (!anyNormal) out.recalculateNormals();
  // Normalizing a zero vector would divide by zero. Corners without a normal, in a file that has
  // some, also end up with kUp.
  for (Vec3& n : out.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : kUp;
  return true;
}

// A file that cannot be opened leaves out untouched; a parse failure leaves it with what was read
// so far.
bool ObjLoader::load(const std::string& path, MeshData& out, std::string* error) {
  std::ifstream f(path);
  if (!f) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  if (!parse(ss.str(), out, error)) {
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace eng
