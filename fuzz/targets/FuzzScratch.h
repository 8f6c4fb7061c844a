#pragma once
// Where fuzz inputs become files: a folder of this process's own (removed at exit), and a
// content folder that mirrors the real one through links except for the files an input replaces.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class FuzzScratch {
 public:
  // This process's scratch folder, made on first use.
  static const std::string& dir();
  // Writes `data` to `path`, replacing what was there.
  static void write(const std::string& path, const std::uint8_t* data, std::size_t size);
  static void write(const std::string& path, const std::string& text);
  // A content folder whose entries link to the real content, with scenes/, templates/,
  // materials/ and anim/ as real folders (of links) so an input can be dropped into them.
  static const std::string& content();
  // What an input may replace: the clip and controller caches are emptied for inputs that are
  // such files, and kept for inputs that only play the game's own content.
  enum class Caches { Clear, Keep };
  // Keeps the log quiet and the saved progress in memory, fresh for each input.
  static void beginInput(Caches caches = Caches::Clear);
};

}  // namespace fuzz
