/*
 * Gives each object the next id, from 1 up, and its own token.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : id_(nextId++), life_(std::make_shared<LifeToken>()) {}
Object::~Object() = default;

}  // namespace eng
