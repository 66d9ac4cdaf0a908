/*
 * Expands a YAML description into asset files in stages. The YAML becomes ordered JSON, included
 * pieces and the document's own are gathered into one map, and an Expander built on that map
 * merges every `use` before the shorthands are rewritten. Objects and Object call each other to
 * walk down the children, while controllers and clips get their own rewriting after the merge.
 * Results are collected as paths with content, and nothing is written to disk here. Mistakes found
 * by these checks are thrown as DescriptionError with the source and the place.
 */
#include "tools/scene_tool/description.h"

#include <cerrno>
#include <cstdlib>
#include <regex>
#include <set>

namespace scenetool {
namespace {

namespace fs = std::filesystem;

// Kept static so that the pattern is compiled once and not for every scalar.
const std::regex& IntegerPattern() {
  static const std::regex pattern("[-+]?[0-9]+");
  return pattern;
}

const std::regex& FloatPattern() {
  static const std::regex pattern("[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?");
  return pattern;
}

// The order of the tests decides the type: the float pattern also matches "12", so integers are
// tried first. Both patterns have to match the whole text, so "1e3" becomes a number and "1.2.3"
// stays text. An integer beyond 64 bits makes stoll throw.
Json Scalar(const YAML::Node& node) {
  const std::string& text = node.Scalar();
  if (node.Tag() == "!") return text;  // quoted: always text
  if (text == "true") return true;
  if (text == "false") return false;
  if (text == "null" || text == "~") return nullptr;
  if (std::regex_match(text, IntegerPattern())) return std::stoll(text);
  if (std::regex_match(text, FloatPattern())) return std::strtod(text.c_str(), nullptr);
  return text;
}

// Everything one description knows while it expands.
class Expander {
 public:
  Expander(std::string source, Json pieces)
      : source_(std::move(source)), pieces_(std::move(pieces)) {}

  // `node` with every `use` merged in, at every level.
  Json Resolve(const Json& node, const std::string& where) {
    if (node.is_array()) {
      Json out = Json::array();
      for (const auto& item : node) out.push_back(Resolve(item, where));
      return out;
    }
    if (!node.is_object()) return node;
    Json out = Json::object();
    if (node.contains("use")) {
      const Json& use = node["use"];
      for (const auto& name : use.is_array() ? use : Json::array({use})) {
        out = Merge(out, Piece(name, where));
      }
    }
    for (const auto& [key, value] : node.items()) {
      // `use` has done its work above and must not reach the output, where Object would refuse it
      // as an unknown key.
      if (key == "use") continue;
      Json resolved = Resolve(value, where + "." + key);
      out[key] = out.contains(key) ? Merge(out[key], resolved) : resolved;
    }
    return out;
  }

  // A list of objects with every `each` spread out, as the asset files spell them.
  Json Objects(const Json& list, const std::string& where) {
    if (!list.is_array()) Fail(where, "a list of objects is needed");
    Json out = Json::array();
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      // This also resolves everything nested inside, so an `each` or `components` that comes from
      // a piece is already in place when it is looked up below.
      Json object = Resolve(list[i], at);
      if (!object.is_object()) Fail(at, "an object is needed");
      if (!object.contains("each")) {
        out.push_back(Object(object, at));
        continue;
      }
      Json each = object["each"];
      // The shared part must lose `each` before it is merged into the copies, since Object does
      // not know that key.
      object.erase("each");
      if (!each.is_array()) Fail(at + ".each", "a list of overrides is needed");
      // Each entry is laid over the shared part to give one object: two entries with different
      // positions give two objects that are otherwise alike. An empty `each` gives none.
      for (size_t k = 0; k < each.size(); ++k) {
        const std::string placed = at + ".each[" + std::to_string(k) + "]";
        out.push_back(Object(Merge(object, Resolve(each[k], placed)), placed));
      }
    }
    return out;
  }

  // One object as the scene format spells it.
  Json Object(const Json& object, const std::string& where) {
    static const std::set<std::string> known{
        "template",  "name",       "tag",      "layer",    "active",   "transform", "rect",
        "overrides", "components", "children", "position", "rotation", "scale"};
    // Refusing unknown keys turns a misspelt one into an error; the copying below would otherwise
    // drop it silently.
    for (const auto& [key, value] : object.items()) {
      if (!known.count(key)) Fail(where, "unknown key \"" + key + "\"");
    }
    // Adds the name to the place for messages from further down, as in "objects[2] (Lamp)".
    const std::string at = where + (object.contains("name") && object["name"].is_string()
                                        ? " (" + object["name"].get<std::string>() + ")"
                                        : "");
    Json out = Json::object();
    for (const char* key : {"template", "name", "tag", "layer", "active"}) {
      if (object.contains(key)) out[key] = object[key];
    }
    Json transform = Transform(object, at);
    if (!transform.empty()) out["transform"] = transform;
    for (const char* key : {"rect", "overrides"}) {
      if (object.contains(key)) out[key] = object[key];
    }
    if (object.contains("components")) out["components"] = Components(object["components"], at);
    if (object.contains("children"))
      out["children"] = Objects(ChildList(object["children"]), at + ".children");
    return out;
  }

  // Children keyed by name (so that a piece's child can be changed field by field) become the
  // list the format spells, in their order, each named by its key.
  static Json ChildList(const Json& children) {
    // Anything but a map goes through unchanged; Objects then accepts a list and refuses the rest.
    if (!children.is_object()) return children;
    Json list = Json::array();
    for (const auto& [name, child] : children.items()) {
      Json named{{"name", name}};
      // The key is put in first, so a `name` inside the child replaces it. A child without a map,
      // such as a null one, keeps only its name.
      if (child.is_object()) named.update(child);
      list.push_back(named);
    }
    return list;
  }

  // Public because the free functions below report their mistakes through it too.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw DescriptionError(source_ + ": " + where + ": " + what);
  }

 private:
  // Only two maps are merged key by key. In every other case `over` replaces `base` whole: a list
  // is never joined to another, and a null stays in the result as a value, which ClipFile relies
  // on to leave out a curve.
  static Json Merge(const Json& base, const Json& over) {
    if (!base.is_object() || !over.is_object()) return over;
    Json out = base;
    for (const auto& [key, value] : over.items()) {
      out[key] = out.contains(key) ? Merge(out[key], value) : value;
    }
    return out;
  }

  // Pieces are expanded on demand, so a mistake in an unused piece goes unnoticed.
  Json Piece(const Json& name, const std::string& where) {
    if (!name.is_string()) Fail(where, "`use` names a piece");
    const std::string key = name.get<std::string>();
    if (!pieces_.contains(key)) Fail(where, "no piece \"" + key + "\"");
    // `resolving_` holds just the pieces being expanded at this moment. If a uses b and b uses a,
    // the second request for a finds it there and fails instead of recursing without end. Because
    // the name is erased afterwards, the same piece may still be used many times side by side.
    if (resolving_.count(key)) Fail(where, "the piece \"" + key + "\" uses itself");
    resolving_.insert(key);
    Json piece = Resolve(pieces_[key], "pieces." + key);
    resolving_.erase(key);
    return piece;
  }

  // Gathers the transform from the `transform` map and from the short keys on the object itself;
  // the short keys win where both are given.
  Json Transform(const Json& object, const std::string& where) {
    Json in = object.value("transform", Json::object());
    if (!in.is_object()) Fail(where, "transform is an object");
    for (const char* key : {"position", "rotation", "scale"}) {
      if (object.contains(key)) in[key] = object[key];
    }
    Json out = Json::object();
    if (in.contains("position")) out["position"] = in["position"];
    if (in.contains("rotation")) {
      const Json& r = in["rotation"];
      // One number turns about the third axis: 90 becomes [0, 0, 90].
      out["rotation"] = r.is_number() ? Json::array({0, 0, r}) : r;  // a turn in the picture plane
    }
    if (in.contains("scale")) {
      const Json& s = in["scale"];
      // One number scales the first two axes: 2 becomes [2, 2, 1].
      out["scale"] = s.is_number() ? Json::array({s, s, 1}) : s;  // uniform in the picture plane
    }
    // `out` has only the keys handled above, so a key of `in` that is missing from it is unknown.
    for (const auto& [key, value] : in.items()) {
      if (!out.contains(key)) Fail(where, "unknown transform key \"" + key + "\"");
    }
    return out;
  }

  // Brings every accepted spelling to a list of {type, enabled, fields}. In a list, an item with a
  // `type` key is tested before the one-key form, so {type: Light} is the long form and {Light:
  // {range: 3}} the short one.
  Json Components(const Json& in, const std::string& where) {
    Json out = Json::array();
    if (in.is_object()) {  // keyed by type: pieces and instances merge field by field
      for (const auto& [type, fields] : in.items()) out.push_back(Component(type, fields));
      return out;
    }
    if (!in.is_array()) Fail(where, "components are a list or a map by type");
    for (const auto& item : in) {
      if (item.is_string()) {
        out.push_back(Json{{"type", item}});
      } else if (item.is_object() && item.contains("type")) {
        Json full = Json::object();
        for (const char* key : {"type", "enabled", "fields"}) {
          if (item.contains(key)) full[key] = item[key];
        }
        // Only the three known keys were copied, so a difference in size means that the item had
        // another key.
        if (full.size() != item.size()) Fail(where, "a component has type, enabled and fields");
        out.push_back(full);
      } else if (item.is_object() && item.size() == 1) {
        out.push_back(Component(item.begin().key(), item.begin().value()));
      } else {
        Fail(where, "a component is a type, {Type: fields} or {type, enabled, fields}");
      }
    }
    return out;
  }

  // In the map form `enabled` is the component's own switch (no component has a field of that
  // name), so a piece can place a collider switched off and a room switch it on.
  static Json Component(const std::string& type, const Json& fields) {
    Json out{{"type", type}};
    // A copy, so that `enabled` can be taken out without touching the input. Fields that are not a
    // map count as none.
    Json own = fields.is_object() ? fields : Json::object();
    // Only a boolean is taken as the switch; any other value stays among the fields.
    if (own.contains("enabled") && own["enabled"].is_boolean()) {
      out["enabled"] = own["enabled"];
      own.erase("enabled");
    }
    if (!own.empty()) out["fields"] = own;
    return out;
  }

  std::string source_;
  Json pieces_;
  std::set<std::string> resolving_;
};

// Serves the document and its include files alike; a missing section counts as an empty map.
Json PiecesOf(const Json& document, const std::string& source) {
  const Json pieces = document.value("pieces", Json::object());
  if (!pieces.is_object()) throw DescriptionError(source + ": pieces: a map of names is needed");
  return pieces;
}

// A list given as a map by name (so that a piece's entry can be changed key by key) becomes the
// list the format spells, in the map's order, each entry named by its key first.
Json NamedList(const Json& map, const std::string& where, Expander& expander) {
  Json list = Json::array();
  for (const auto& [name, entry] : map.items()) {
    // A null entry is allowed and becomes an entry with nothing but its name.
    if (!entry.is_null() && !entry.is_object())
      expander.Fail(where + "." + name, "a map is needed");
    Json named{{"name", name}};
    if (entry.is_object()) named.update(entry);
    list.push_back(named);
  }
  return list;
}

// An animator controller: `parameters` may be a map of name to type (or to {type, default}),
// `states` a map by name.
Json ControllerFile(Json controller, const std::string& where, Expander& expander) {
  if (!controller.is_object()) expander.Fail(where, "a controller is a map");
  // Parameters already given as a list are left as they are.
  if (controller.contains("parameters") && controller["parameters"].is_object()) {
    Json list = Json::array();
    for (const auto& [name, parameter] : controller["parameters"].items()) {
      if (parameter.is_string()) {
        list.push_back(Json{{"name", name}, {"type", parameter}});
      } else if (parameter.is_object()) {
        Json named{{"name", name}};
        named.update(parameter);
        list.push_back(named);
      } else {
        expander.Fail(where + ".parameters." + name, "a type or {type, default} is needed");
      }
    }
    // Replaced only after the loop, which was still reading the old map.
    controller["parameters"] = list;
  }
  if (controller.contains("states") && controller["states"].is_object())
    controller["states"] = NamedList(controller["states"], where + ".states", expander);
  return controller;
}

// Keys written as [time, value] pairs become {time, value}.
Json Keys(const Json& keys, const std::string& where, Expander& expander) {
  if (!keys.is_array()) expander.Fail(where, "a list of keys is needed");
  Json out = Json::array();
  for (const auto& key : keys) {
    // Only the time must be a number; the value may be anything, so [0.5, [1, 2]] becomes {time:
    // 0.5, value: [1, 2]}.
    if (key.is_array() && key.size() == 2 && key[0].is_number()) {
      out.push_back(Json{{"time", key[0]}, {"value", key[1]}});
    } else if (key.is_object()) {
      out.push_back(key);
    } else {
      expander.Fail(where, "a key is [time, value] or {time, value}");
    }
  }
  return out;
}

// An animation clip: `curves` may be a map from "<path> <property>" (the last word is the
// property; a lone property is the animated object itself) to its keys, so that a clip made
// from motions overrides or drops (null) one curve of them.
Json ClipFile(Json clip, const std::string& where, Expander& expander) {
  if (!clip.is_object()) expander.Fail(where, "a clip is a map");
  if (!clip.contains("curves")) return clip;
  Json& curves = clip["curves"];
  if (curves.is_object()) {
    Json list = Json::array();
    for (const auto& [name, value] : curves.items()) {
      if (value.is_null()) continue;  // a motion's curve this clip leaves out
      // Splitting at the last blank lets a path contain blanks itself: "Left Arm rotation" gives
      // the path "Left Arm" and the property "rotation".
      const size_t blank = name.rfind(' ');
      const std::string path = blank == std::string::npos ? "" : name.substr(0, blank);
      const std::string property = blank == std::string::npos ? name : name.substr(blank + 1);
      const std::string at = where + ".curves." + name;
      Json curve{{"path", path}, {"property", property}};
      // The keys may stand directly under the curve's name or in a map under `keys`. A map without
      // `keys` yields null, which Keys refuses.
      curve["keys"] = Keys(value.is_object() ? value.value("keys", Json()) : value, at, expander);
      list.push_back(curve);
    }
    curves = list;
  } else if (curves.is_array()) {
    for (size_t i = 0; i < curves.size(); ++i) {
      if (curves[i].is_object() && curves[i].contains("keys"))
        curves[i]["keys"] =
            Keys(curves[i]["keys"], where + ".curves[" + std::to_string(i) + "]", expander);
    }
  }
  return clip;
}

// Resource files: each entry may `use` pieces (shared motions, shared states).
void AddResources(Expander& expander, const Json& document, const char* section,
                  const char* extension, std::vector<Output>& outputs) {
  if (!document.contains(section)) return;
  const Json& entries = document[section];
  if (!entries.is_object()) expander.Fail(section, "a map of resource paths is needed");
  const std::string kind = section;
  // Merging comes first for all sections, as the later steps look at the merged result. Skeletons
  // need nothing more. A template is a single object, so an `each` at its top level is refused by
  // Object.
  for (const auto& [path, entry] : entries.items()) {
    const std::string at = kind + "." + path;
    Json resolved = expander.Resolve(entry, at);
    if (kind == "templates") resolved = expander.Object(resolved, at);
    if (kind == "controllers") resolved = ControllerFile(resolved, at, expander);
    if (kind == "clips") resolved = ClipFile(resolved, at, expander);
    outputs.push_back({"Resources/" + path + extension, resolved});
  }
}

}  // namespace

Json ToJson(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Sequence: {
      Json out = Json::array();
      for (const auto& item : node) out.push_back(ToJson(item));
      return out;
    }
    case YAML::NodeType::Map: {
      Json out = Json::object();
      // The ordered JSON type keeps the keys in the order of the YAML, which sets the order of
      // objects and files made from maps.
      for (const auto& item : node) out[item.first.Scalar()] = ToJson(item.second);
      return out;
    }
    case YAML::NodeType::Scalar:
      return Scalar(node);
    default:
      return nullptr;
  }
}

std::vector<Output> Expand(const YAML::Node& yaml, const std::string& source,
                           const fs::path& includeDir) {
  const Json document = ToJson(yaml);
  if (!document.is_object()) throw DescriptionError(source + ": the description is a map");
  static const std::set<std::string> known{"include",   "pieces",    "scene",       "objects",
                                           "skeletons", "templates", "controllers", "clips"};
  for (const auto& [key, value] : document.items()) {
    if (!known.count(key)) throw DescriptionError(source + ": unknown section \"" + key + "\"");
  }
  // Pieces are replaced whole by name, not merged: a later include beats an earlier one, and the
  // document's own pieces, added last, beat them all.
  Json pieces = Json::object();
  if (document.contains("include")) {
    const Json& include = document["include"];
    for (const auto& name : include.is_array() ? include : Json::array({include})) {
      const fs::path file = includeDir / name.get<std::string>();
      if (!fs::is_regular_file(file))
        throw DescriptionError(source + ": no include " + file.string());
      const Json shared = ToJson(YAML::LoadFile(file.string()));
      const Json sharedPieces = PiecesOf(shared, file.string());
      for (const auto& [key, piece] : sharedPieces.items()) pieces[key] = piece;
    }
  }
  const Json ownPieces = PiecesOf(document, source);
  for (const auto& [key, piece] : ownPieces.items()) pieces[key] = piece;

  Expander expander(source, pieces);
  std::vector<Output> outputs;
  if (document.contains("scene")) {
    if (!document["scene"].is_string()) expander.Fail("scene", "the scene's name is needed");
    // A scene without `objects` is still written, with an empty list.
    Json scene{{"objects", expander.Objects(document.value("objects", Json::array()), "objects")}};
    outputs.push_back({"scenes/" + document["scene"].get<std::string>() + ".scene.json", scene});
  } else if (document.contains("objects")) {
    expander.Fail("objects", "objects belong to a scene: name it with `scene`");
  }
  AddResources(expander, document, "templates", ".prefab.json", outputs);
  AddResources(expander, document, "controllers", ".controller.json", outputs);
  AddResources(expander, document, "clips", ".anim.json", outputs);
  AddResources(expander, document, "skeletons", ".skeleton.json", outputs);
  return outputs;
}

// Turns a YAML syntax error into a DescriptionError that names the file. Includes are looked up in
// the folder `shared` next to the description.
std::vector<Output> ExpandFile(const fs::path& file) {
  YAML::Node document;
  try {
    document = YAML::LoadFile(file.string());
  } catch (const YAML::Exception& e) {
    throw DescriptionError(file.string() + ": " + e.what());
  }
  return Expand(document, file.string(), file.parent_path() / "shared");
}

}  // namespace scenetool
