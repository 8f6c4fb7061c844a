#pragma once
// One reading of a configuration element: values are taken in order and the first missing
// element or attribute, or value that does not read, stops it. What was stored before keeps its
// new value, everything after keeps its old one; the log says where it stopped.
#include <optional>
#include <string>

#include "engine/net/XmlDocument.h"

namespace game {

class ConfigReading {
 public:
  ConfigReading(const char* file, eng::XmlElement root) : file_(file), root_(root) {}

  // Hands the text of `attribute` of the child `element` to `store`, which returns false when
  // the text does not read. False, and the reading stopped, at a fault.
  template <typename Store>
  bool take(const char* element, const char* attribute, Store&& store) {
    eng::XmlElement e = root_.child(element);
    if (!e) return missing(element, nullptr);
    return takeFrom(e, attribute, store);
  }
  // The same for an attribute of `e` itself.
  template <typename Store>
  bool takeFrom(eng::XmlElement e, const std::string& attribute, Store&& store) {
    std::optional<std::string> text = e.attribute(attribute);
    if (!text) return missing(e.name().c_str(), attribute.c_str());
    return store(*text) || unreadable(e.name(), attribute, *text);
  }

  bool missing(const char* element, const char* attribute);
  bool unreadable(const std::string& element, const std::string& attribute, const std::string& text);

  eng::XmlElement root() const { return root_; }

 private:
  const char* file_;
  eng::XmlElement root_;
};

// Stores a value that read; false for one that did not.
template <typename T, typename V>
bool assign(T& target, const std::optional<V>& value) {
  if (!value) return false;
  target = static_cast<T>(*value);
  return true;
}

}  // namespace game
