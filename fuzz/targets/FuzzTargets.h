#pragma once
// The fuzz entry points, one per reader of outside data. Each takes one input (the bytes of a
// file, or of a command line) through the same path the game reads it by, and returns 0; a
// fault shows as a sanitizer report, a crash, a hang or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  const char* name;  // as in fuzz/CMakeLists.txt, the run script and fuzz/regressions/NAME
  FuzzEntry run;
};

const std::vector<FuzzTarget>& fuzzTargets();
const FuzzTarget* findFuzzTarget(std::string_view name);  // nullptr when unknown

int fuzzScene(const std::uint8_t* data, std::size_t size);
int fuzzTemplate(const std::uint8_t* data, std::size_t size);
int fuzzController(const std::uint8_t* data, std::size_t size);
int fuzzClip(const std::uint8_t* data, std::size_t size);
int fuzzMaterial(const std::uint8_t* data, std::size_t size);
int fuzzObj(const std::uint8_t* data, std::size_t size);
int fuzzTexture(const std::uint8_t* data, std::size_t size);
int fuzzWav(const std::uint8_t* data, std::size_t size);
int fuzzOgg(const std::uint8_t* data, std::size_t size);
int fuzzReplay(const std::uint8_t* data, std::size_t size);
int fuzzCmdline(const std::uint8_t* data, std::size_t size);
int fuzzStore(const std::uint8_t* data, std::size_t size);
int fuzzConfig(const std::uint8_t* data, std::size_t size);
int fuzzAdImage(const std::uint8_t* data, std::size_t size);
int fuzzPushRequest(const std::uint8_t* data, std::size_t size);
int fuzzPushReminder(const std::uint8_t* data, std::size_t size);
int fuzzPushAnswer(const std::uint8_t* data, std::size_t size);
int fuzzLayers(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
