// FieldReader over a pugixml element (or attribute), for records read from XML. XML has no
// types: scalars are text, and whether an element is a list is told by the field it fills.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/net/records/record_text_checks.h"
#include "platform/objects/fields.h"

namespace engine::detail {

class XmlRecordReader final : public FieldReader {
 public:
  enum class Mode { Auto, List, Attribute };

  XmlRecordReader(pugi::xml_node node, RecordErrors& errors, std::string path,
                  Mode mode = Mode::Auto)
      : node_(node), errors_(errors), path_(std::move(path)), mode_(mode) {}
  XmlRecordReader(pugi::xml_attribute attribute, RecordErrors& errors, std::string path)
      : attribute_(attribute), errors_(errors), path_(std::move(path)), mode_(Mode::Attribute) {}

  Kind kind() const override;
  bool AsBool() const override { return false; }
  double AsNumber() const override { return 0.0; }
  std::string AsString() const override;
  size_t Size() const override;
  std::unique_ptr<FieldReader> At(size_t index) const override;
  std::vector<std::string> Keys() const override;
  std::unique_ptr<FieldReader> Member(std::string_view key) const override;
  bool ReadMember(std::string_view key, void* field, const FieldType& type) const override;
  void ReadElement(size_t index, void* field, const FieldType& type) const override;
  void Error(std::string_view message) const override;
  Object* Resolve(std::string_view, bool (*)(Object*), const std::string&) const override;
  bool ignoresUnknownKeys() const override { return true; }
  bool scalarsAreText() const override { return true; }

 private:
  pugi::xml_node ChildElement(size_t index) const;
  std::unique_ptr<XmlRecordReader> MemberReader(std::string_view key, bool asList) const;

  pugi::xml_node node_;
  pugi::xml_attribute attribute_;
  RecordErrors& errors_;
  std::string path_;
  Mode mode_;
  // The element children, collected on first indexed use: lists are read item by item.
  mutable std::vector<pugi::xml_node> elements_;
  mutable bool elementsCollected_ = false;
};

}  // namespace engine::detail
