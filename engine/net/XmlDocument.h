#pragma once
// An XML document parsed from a buffer, for game code that reads configuration files: elements
// are found by name among an element's children (the first one counts), attributes by name. A
// missing element or attribute is told apart from an empty one. The parser behind it stays in
// the engine.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace eng {

// A view of one element, valid while its document lives; an absent element finds nothing.
class XmlElement {
 public:
  XmlElement() = default;

  bool exists() const { return node_ != nullptr; }
  explicit operator bool() const { return exists(); }
  std::string name() const;
  // The first child element with this name; absent when there is none.
  XmlElement child(std::string_view name) const;
  // nullopt when the attribute is missing; an empty attribute reads as "".
  std::optional<std::string> attribute(std::string_view name) const;

 private:
  friend class XmlDocument;
  explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Parses the whole text (UTF-8, or UTF-16/32 with a byte-order mark). On failure the
  // document is left empty, so reading it finds no element, and error() says what and where.
  // Elements read before a new parse are gone with the old tree.
  [[nodiscard]] bool parse(std::string_view text);
  const std::string& error() const { return error_; }  // empty after a successful parse

  // A top-level element (the document element when the name matches).
  XmlElement child(std::string_view name) const;

 private:
  std::unique_ptr<pugi::xml_document> doc_;
  std::string error_;
};

}  // namespace eng
