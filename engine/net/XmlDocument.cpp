/*
 * Keeps a pugixml tree and looks things up in it by walking siblings in document order. A parse
 * either fills the tree or empties it and sets the error text. Elements are bare node pointers
 * into that tree, wrapped again for each lookup.
 */
#include "engine/net/XmlDocument.h"

#include <pugixml.hpp>

namespace eng {
namespace {

pugi::xml_node firstElement(pugi::xml_node parent, std::string_view name) {
  // Text nodes are children too and have an empty name, so without the type check an empty name
  // would match one.
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && name == c.name()) return c;
  return {};
}

}  // namespace

std::string XmlElement::name() const { return node_ ? pugi::xml_node(node_).name() : ""; }

XmlElement XmlElement::child(std::string_view name) const {
  if (!node_) return {};
  // No match gives a null pointer, so chained child() calls end in an absent element.
  return XmlElement(firstElement(pugi::xml_node(node_), name).internal_object());
}

std::optional<std::string> XmlElement::attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  for (pugi::xml_attribute a = pugi::xml_node(node_).first_attribute(); a; a = a.next_attribute())
    if (name == a.name()) return std::string(a.value());
  return std::nullopt;
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::parse(std::string_view text) {
  // Moving from a document leaves doc_ null; parsing into it again needs a new tree.
  if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
  const char* data = text.empty() ? "" : text.data();
  pugi::xml_parse_result r = doc_->load_buffer(data, text.size(), pugi::parse_default, pugi::encoding_auto);
  if (r) {
    error_.clear();
    return true;
  }
  doc_->reset();  // a half-read tree is not read from
  error_ = std::string(r.description()) + " at offset " + std::to_string(r.offset);
  return false;
}

XmlElement XmlDocument::child(std::string_view name) const {
  if (!doc_) return {};
  return XmlElement(firstElement(*doc_, name).internal_object());
}

}  // namespace eng
