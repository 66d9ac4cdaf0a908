/*
 * Presents a pugixml element or attribute as a FieldReader. XML does not tell a list from an
 * object, so the type of the field being filled picks the mode: ReadMember and ReadElement pass
 * List for list fields, and kind() answers from that mode before it looks at the node. Child
 * readers extend the path and share the same RecordErrors, so an error names the place it came
 * from.
 */
#include "engine/net/records/xml_record_reader.h"

#include <cstring>

namespace engine::detail {
namespace {

bool HasElementChildren(pugi::xml_node node) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) return true;
  }
  return false;
}

bool IsList(const FieldType& type) { return std::strcmp(type.kind, "list") == 0; }

}  // namespace

// In Auto mode an element holding only text is a String, while a single attribute or child element
// makes it an Object.
FieldReader::Kind XmlRecordReader::kind() const {
  if (mode_ == Mode::Attribute) return Kind::String;
  if (mode_ == Mode::List) return Kind::Array;
  if (node_.first_attribute() || HasElementChildren(node_)) return Kind::Object;
  return Kind::String;
}

std::string XmlRecordReader::AsString() const {
  if (mode_ == Mode::Attribute) return attribute_.value();
  return node_.text().get();
}

// Attributes do not count as list items: an element with 2 attributes and 3 child elements has
// size 5 in Auto mode and 3 in List mode.
size_t XmlRecordReader::Size() const {
  if (mode_ == Mode::Attribute) return 0;
  size_t count = 0;
  for (pugi::xml_attribute a = node_.first_attribute(); a && mode_ != Mode::List;
       a = a.next_attribute())
    ++count;
  for (pugi::xml_node child : node_.children()) count += child.type() == pugi::node_element ? 1 : 0;
  return count;
}

// Walking the siblings for each index would make long lists quadratic, so the elements are
// gathered once. An index past the end gives a null node, which pugixml lets callers query as an
// empty one.
pugi::xml_node XmlRecordReader::ChildElement(size_t index) const {
  if (!elementsCollected_) {
    for (pugi::xml_node child : node_.children()) {
      if (child.type() == pugi::node_element) elements_.push_back(child);
    }
    elementsCollected_ = true;
  }
  return index < elements_.size() ? elements_[index] : pugi::xml_node();
}

std::unique_ptr<FieldReader> XmlRecordReader::At(size_t index) const {
  const pugi::xml_node item = ChildElement(index);
  return std::make_unique<XmlRecordReader>(item, errors_,
                                           path_ + "[" + std::to_string(index) + "]");
}

void XmlRecordReader::ReadElement(size_t index, void* field, const FieldType& type) const {
  const XmlRecordReader item(ChildElement(index), errors_,
                             path_ + "[" + std::to_string(index) + "]",
                             IsList(type) ? Mode::List : Mode::Auto);
  type.read(field, item);
}

std::vector<std::string> XmlRecordReader::Keys() const {
  std::vector<std::string> keys;
  if (mode_ != Mode::Auto) return keys;
  for (pugi::xml_attribute a : node_.attributes()) keys.emplace_back(a.name());
  for (pugi::xml_node child : node_.children()) {
    if (child.type() == pugi::node_element) keys.emplace_back(child.name());
  }
  return keys;
}

// An attribute wins over a child element of the same name, and of several such children the first
// is taken. Null means the key is absent; ReadMember then returns false and leaves the field as it
// was.
std::unique_ptr<XmlRecordReader> XmlRecordReader::MemberReader(std::string_view key,
                                                               bool asList) const {
  if (mode_ != Mode::Auto) return nullptr;
  const std::string name(key);
  const std::string path = path_.empty() ? name : path_ + "." + name;
  if (pugi::xml_attribute attribute = node_.attribute(name.c_str())) {
    return std::make_unique<XmlRecordReader>(attribute, errors_, path);
  }
  if (pugi::xml_node child = node_.child(name.c_str())) {
    return std::make_unique<XmlRecordReader>(child, errors_, path,
                                             asList ? Mode::List : Mode::Auto);
  }
  return nullptr;
}

std::unique_ptr<FieldReader> XmlRecordReader::Member(std::string_view key) const {
  return MemberReader(key, false);
}

bool XmlRecordReader::ReadMember(std::string_view key, void* field, const FieldType& type) const {
  auto member = MemberReader(key, IsList(type));
  if (!member) return false;
  type.read(field, *member);
  return true;
}

// Paths grow by ".name" and "[index]", as in "items[2].name: ...". The root's path is empty and
// adds no prefix.
void XmlRecordReader::Error(std::string_view message) const {
  errors_.messages.push_back((path_.empty() ? std::string() : path_ + ": ") + std::string(message));
}

Object* XmlRecordReader::Resolve(std::string_view, bool (*)(Object*), const std::string&) const {
  Error("references cannot be read from a data record");
  return nullptr;
}

}  // namespace engine::detail
