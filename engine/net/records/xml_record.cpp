/*
 * Turns XML text into a record: the text is refused if oversized, parsed with pugixml, checked for
 * the expected root element and then read through an XmlRecordReader. One RecordErrors is shared
 * by these stages. A failure before the reader exists returns at once, so the record's fields are
 * still untouched.
 */
#include "engine/net/records/record_text_checks.h"
#include "engine/net/records/xml_record_reader.h"
#include "platform/records.h"

namespace engine {

bool XmlRecord::Read(std::string_view xml, const JsonRecord::ListFields& fields,
                     std::string_view rootName, std::string* error) {
  detail::RecordErrors errors{"XML record", std::string(rootName), {}};
  if (auto refused = detail::RefuseOversizedText(xml)) {
    errors.messages.push_back(*refused);
    return errors.Fail(error);
  }
  pugi::xml_document document;
  // The default parse never loads a DTD or expands entities of its own.
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    errors.messages.push_back(std::string("malformed XML at byte ") +
                              std::to_string(parsed.offset) + ": " + parsed.description());
    return errors.Fail(error);
  }
  const pugi::xml_node root = document.document_element();
  if (!root || root.name() != rootName) {
    errors.messages.push_back("expected the root element <" + std::string(rootName) + ">, found <" +
                              std::string(root ? root.name() : "") + ">");
    return errors.Fail(error);
  }
  const detail::XmlRecordReader reader(root, errors, "");
  // The reader adds its complaints to `errors` by reference, so Finish sees them. A root without
  // attributes or child elements counts as text and skips ReadFields.
  if (reader.kind() == FieldReader::Kind::Object) ReadFields(reader, fields, rootName);
  return errors.Finish(error);
}

}  // namespace engine
