// Lists as JSON: a JSON object whose one member "Items" is the array, the form the records
// files keep.
//
//   std::string text = JsonHelper::ToJson(records, true);
//   std::vector<NotificationInfo> again = JsonHelper::FromJson<NotificationInfo>(text);
//
// T needs nlohmann's to_json/from_json. FromJson throws nlohmann::json::exception for text that
// is not that form.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Kedo {

class JsonHelper {
 public:
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    nlohmann::ordered_json wrapper;
    wrapper["Items"] = nlohmann::ordered_json::array();
    for (const T& item : array) wrapper["Items"].push_back(item);
    return wrapper.dump(prettyPrint ? 4 : -1, ' ', false,
                        nlohmann::ordered_json::error_handler_t::replace);
  }

  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    const nlohmann::json wrapper = nlohmann::json::parse(json);
    return wrapper.at("Items").get<std::vector<T>>();
  }
};

}  // namespace Kedo
