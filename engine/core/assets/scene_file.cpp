/*
 * Turns parsed JSON into detached game object hierarchies, for whole scenes and for single
 * templates. A short-lived Builder walks one file depth first, creating each object or cloning it
 * from a template, applying its settings at once and queueing its component fields. When the tree
 * stands, the queue is run through field readers, whose reference lookups come back to the Builder
 * and search the finished roots. A nested template is fetched through the resource system, which
 * calls the loader registered here and so starts another Builder. Problems are reported with file,
 * object and key, and the build carries on with what is left.
 */
#include "engine/core/assets/scene_file.h"

#include <set>

#include "engine/core/assets/file_text.h"
#include "engine/core/assets/json_field_reader.h"
#include "engine/core/cloning.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics.h"
#include "platform/resources.h"

namespace engine::detail {
namespace {

using json = JsonValue;

// A key missing from this set is reported as unknown even if code below reads it, so a new object
// key has to be added here as well.
const std::set<std::string> kObjectKeys = {"name",      "tag",      "layer",      "active",
                                           "transform", "rect",     "components", "children",
                                           "template",  "overrides"};

// Builds one file's objects: first every object and component, then every field, so that a
// reference may name any object of the file, before or after it.
class Builder {
 public:
  // The callback captures `this` and readers keep a reference to context_, so a Builder must stay
  // where it was constructed and not be copied or moved.
  explicit Builder(const std::string& file) {
    context_.file = file;
    context_.resolve = [this](std::string_view ref, bool (*accepts)(Object*),
                              const std::string& wanted,
                              const FieldReader& at) { return Resolve(ref, accepts, wanted, at); };
  }

  std::vector<GameObject*> Build(json objects) {
    if (!objects.is_array()) {
      Reader(objects, "", "objects").Error("expected a list of objects");
      return {};
    }
    size_t i = 0;
    for (json object : ArrayOf(objects)) {
      // The index advances for rejected elements too, so the number in a message is the element's
      // position in the file.
      if (GameObject* root = BuildObject(object, "", nullptr, i++, 0)) roots_.push_back(root);
    }
    FinishFields();
    return roots_;
  }

  // The root goes into roots_ before the fields are read, because references in a template start
  // with the root's own name. When BuildObject gives null nothing was queued, and FinishFields
  // does nothing.
  GameObject* BuildOne(json object) {
    GameObject* root = BuildObject(object, "", nullptr, 0, 0);
    if (root) roots_.push_back(root);
    FinishFields();
    return root;
  }

 private:
  // Must run after roots_ is filled, since FindByPath starts there. Entries are read in the order
  // they were queued.
  void FinishFields() {
    for (const Pending& p : pending_) {
      JsonFieldReader reader(p.fields, context_, p.objectPath, p.component->type().name);
      Component* c = p.component;
      ReadFields(
          reader, [c](FieldVisitor& v) { c->Fields(v); }, c->type().name);
    }
  }

  // One component whose fields are still to be read. The path is a copy because BuildObject's own
  // string is gone by then; it serves messages only.
  struct Pending {
    Component* component;
    json fields;
    std::string objectPath;
  };

  // Makes a top-level reader. Child readers point back at it, so code that reads through it keeps
  // it in a local variable; a temporary is enough for reporting an error.
  JsonFieldReader Reader(json value, const std::string& object, const std::string& key) {
    return JsonFieldReader(value, context_, object, key);
  }

  // Deeper nesting than this is a broken or hostile file, not a scene.
  static constexpr int kMaxDepth = 64;

  GameObject* BuildObject(json j, const std::string& parentPath, Transform* parent, size_t index,
                          int depth) {
    // Roots have depth 0, so levels 0 to 64 are built and level 65 is refused. The test comes
    // before anything is created, and the objects above stay.
    if (depth > kMaxDepth) {
      Reader(j, parentPath, "children").Error("objects are nested too deeply");
      return nullptr;
    }
    if (!j.is_object()) {
      // With an empty base the key is just the position, such as "[2]" for the third element.
      Reader(j, parentPath, IndexedKey("", index)).Error("expected an object");
      return nullptr;
    }
    std::string name = "GameObject";
    const auto nameValue = MemberOf(j, "name");
    if (nameValue) {
      if (IsString(*nameValue)) {
        name = std::string(StringOf(*nameValue));
      } else {
        Reader(*nameValue, parentPath, "name").Error("expected a text");
      }
    }

    GameObject* object = nullptr;
    const auto templateValue = MemberOf(j, "template");
    if (templateValue) {
      object = Instance(*templateValue, parentPath.empty() ? name : parentPath + "/" + name);
      // Without its template the object is dropped together with its components and children; its
      // siblings are still built.
      if (!object) return nullptr;
      // Without a "name" key the instance keeps the name it was cloned with.
      if (nameValue) object->SetName(name);
    } else {
      object = GameObject::CreateDetached(name, MemberOf(j, "rect").has_value());
    }
    // Read back from the object rather than from `name`, which holds only the default when an
    // instance kept its own name.
    const std::string path =
        parentPath.empty() ? object->name() : parentPath + "/" + object->name();
    // FindByPath goes down through the transforms' children, so this link is what makes the object
    // reachable by a reference.
    if (parent) object->transform()->SetParent(parent, false);

    // Unknown keys are reported and otherwise ignored; the object is still built.
    for (auto field : ObjectOf(j)) {
      if (!kObjectKeys.count(std::string(field.key)))
        Reader(field.value, path, std::string(field.key)).Error("unknown key");
    }
    ReadObjectSettings(j, object, path);
    if (auto v = MemberOf(j, "components")) AddComponents(*v, object, path);
    // The order matters: overrides come after "components", so they can name a component added
    // just above, and before "children", so their paths see the template's own children and not
    // those this file adds.
    if (auto v = MemberOf(j, "overrides")) {
      if (templateValue) {
        Overrides(*v, object, path);
      } else {
        Reader(*v, path, "overrides").Error("only a template instance has overrides");
      }
    }
    if (auto v = MemberOf(j, "children")) {
      if (!IsArray(*v)) {
        Reader(*v, path, "children").Error("expected a list of objects");
      } else {
        size_t i = 0;
        // The result is not needed: a child already hangs on this object, or was reported and left
        // out.
        for (json child : ArrayOf(*v))
          BuildObject(child, path, object->transform(), i++, depth + 1);
      }
    }
    return object;
  }

  GameObject* Instance(json templatePath, const std::string& path) {
    if (!IsString(templatePath)) {
      Reader(templatePath, path, "template").Error("expected a template path");
      return nullptr;
    }
    const std::string resource(StringOf(templatePath));
    // The original belongs to the resource cache and is shared by every user of the template, so
    // the caller gets a clone to change. If it has to be loaded first, it is built by its own
    // Builder and its references resolve within its own file.
    GameObject* original = Resources::Load<GameObject>(resource);
    if (!original) {
      Reader(templatePath, path, "template").Error("no template \"" + resource + "\"");
      return nullptr;
    }
    return CloneDetached(original);
  }

  // Each key is optional. One that is absent or cannot be read leaves the object's value alone,
  // which lets a template instance change only some settings.
  void ReadObjectSettings(json j, GameObject* object, const std::string& path) {
    if (auto v = MemberOf(j, "tag")) {
      std::string tag;
      auto r = Reader(*v, path, "tag");
      if (FieldTraits<std::string>::Read(tag, r)) object->SetTag(tag);
    }
    if (auto v = MemberOf(j, "layer")) {
      auto r = Reader(*v, path, "layer");
      int layer = 0;
      // A layer may be given by name or by number; a negative result from the name lookup means
      // there is no such layer.
      if (IsString(*v)) {
        const std::string layerName(StringOf(*v));
        layer = LayerMask::NameToLayer(layerName);
        if (layer < 0) {
          r.Error("no layer named \"" + layerName + "\"");
        } else {
          object->SetLayer(layer);
        }
      } else if (FieldTraits<int>::Read(layer, r)) {
        object->SetLayer(layer);
      }
    }
    if (auto v = MemberOf(j, "active")) {
      bool active = true;
      auto r = Reader(*v, path, "active");
      if (FieldTraits<bool>::Read(active, r)) object->SetActive(active);
    }
    if (auto v = MemberOf(j, "transform")) ReadTransform(*v, object->transform(), path);
    if (auto v = MemberOf(j, "rect")) {
      auto* rect = dynamic_cast<RectTransform*>(object->transform());
      // Reached when the transform is of another kind, as with an instance whose template had no
      // "rect".
      if (!rect) rect = object->AddComponent<RectTransform>();
      ReadRect(*v, rect, path);
    }
  }

  void ReadTransform(json j, Transform* t, const std::string& path) {
    auto reader = Reader(j, path, "transform");
    // The locals start from the current values, so a field the file leaves out is written back
    // unchanged: {"position": ...} on an instance keeps its rotation and scale.
    Vector3 position = t->localPosition(), scale = t->localScale();
    Quaternion rotation = t->localRotation();
    ReadFields(
        reader,
        [&](FieldVisitor& v) {
          v("position", position);
          v("rotation", rotation);
          v("scale", scale);
        },
        "transform");
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
  }

  void ReadRect(json j, RectTransform* r, const std::string& path) {
    auto reader = Reader(j, path, "rect");
    // Seeded from the current values for the same reason as in ReadTransform.
    Vector2 anchorMin = r->anchorMin(), anchorMax = r->anchorMax(), pivot = r->pivot(),
            anchoredPosition = r->anchoredPosition(), sizeDelta = r->sizeDelta();
    ReadFields(
        reader,
        [&](FieldVisitor& v) {
          v("anchorMin", anchorMin);
          v("anchorMax", anchorMax);
          v("pivot", pivot);
          v("anchoredPosition", anchoredPosition);
          v("sizeDelta", sizeDelta);
        },
        "rect");
    r->SetAnchorMin(anchorMin);
    r->SetAnchorMax(anchorMax);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(anchoredPosition);
    r->SetSizeDelta(sizeDelta);
  }

  void AddComponents(json list, GameObject* object, const std::string& path) {
    if (!IsArray(list)) {
      Reader(list, path, "components").Error("expected a list of components");
      return;
    }
    size_t i = 0;
    for (json c : ArrayOf(list)) {
      // Taken before the checks that may skip the entry, so later messages still give the right
      // position.
      const size_t index = i++;
      const auto typeValue = MemberOf(c, "type");
      if (!typeValue || !IsString(*typeValue)) {
        Reader(c, path, IndexedKey("components", index))
            .Error("expected {\"type\": ..., \"fields\": {...}}");
        continue;
      }
      const std::string typeName(StringOf(*typeValue));
      const ComponentType* type = ComponentRegistry::Find(typeName);
      if (!type) {
        Reader(c, path, IndexedKey("components", index))
            .Error("unknown component \"" + typeName + "\"");
        continue;
      }
      Component* component = object->AddComponent(*type);
      if (!component) continue;
      for (auto field : ObjectOf(c)) {
        if (field.key != "type" && field.key != "fields" && field.key != "enabled") {
          Reader(field.value, path, typeName + "." + std::string(field.key)).Error("unknown key");
        }
      }
      if (auto v = MemberOf(c, "enabled")) {
        bool enabled = true;
        auto r = Reader(*v, path, typeName + ".enabled");
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        // The value is read first for every component, so a wrong type is reported even where
        // there is nothing to enable; only a Behaviour then takes it.
        if (FieldTraits<bool>::Read(enabled, r) && behaviour) behaviour->SetEnabled(enabled);
      }
      // Queued rather than read, since a field may refer to an object that does not exist yet.
      if (auto v = MemberOf(c, "fields")) pending_.push_back({component, *v, path});
    }
  }

  // "Child/Path#Type": {fields} — field values for components of a template instance.
  void Overrides(json overrides, GameObject* instance, const std::string& path) {
    if (!IsObject(overrides)) {
      Reader(overrides, path, "overrides").Error("expected an object");
      return;
    }
    for (auto field : ObjectOf(overrides)) {
      const std::string target(field.key);
      // "Arm/Hand#Light" splits into the child path "Arm/Hand" and the type "Light"; "#Light"
      // means the instance itself. Without a '#' the type is empty, and the entry ends in the
      // error below.
      const size_t hash = target.find('#');
      const std::string childPath = target.substr(0, hash);
      const std::string typeName = hash == std::string::npos ? "" : target.substr(hash + 1);
      Transform* t =
          childPath.empty() ? instance->transform() : instance->transform()->Find(childPath);
      Component* component =
          t && !typeName.empty() ? t->gameObject()->GetComponent(typeName) : nullptr;
      if (!component) {
        Reader(field.value, path, "overrides")
            .Error("no component \"" + target + "\" in the instance");
        continue;
      }
      // The lookup was relative to the instance, so the path for messages is joined to the
      // instance's own.
      pending_.push_back(
          {component, field.value, childPath.empty() ? path : path + "/" + childPath});
    }
  }

  // Walks the path one name at a time, the first among the roots and later ones among the direct
  // children of the last match. `walked` includes the current step, so if "B" is missing in
  // "A/B/C" the message names "A/B".
  GameObject* FindByPath(std::string_view objectPath, const FieldReader& at) {
    GameObject* current = nullptr;
    std::string walked;
    while (!objectPath.empty()) {
      const size_t slash = objectPath.find('/');
      const std::string_view step = objectPath.substr(0, slash);
      const auto candidates = current ? Children(current) : roots_;
      GameObject* next = nullptr;
      int matches = 0;
      // Goes on after the first match to count the others, which the warning needs.
      for (GameObject* o : candidates) {
        if (o->name() != step) continue;
        if (!next) next = o;
        ++matches;
      }
      if (!walked.empty()) walked.push_back('/');
      walked.append(step);
      // The set is touched only for real duplicates, so each ambiguous path is warned about once
      // per file however many references use it.
      if (matches > 1 && warnedDuplicates_.insert(walked).second) {
        Debug::LogWarning(context_.file + ": " + std::to_string(matches) + " objects are named \"" +
                          walked + "\"; references use the first");
      }
      if (!next) {
        at.Error("no object \"" + walked + "\"");
        return nullptr;
      }
      current = next;
      objectPath =
          slash == std::string_view::npos ? std::string_view() : objectPath.substr(slash + 1);
    }
    return current;
  }

  static std::vector<GameObject*> Children(GameObject* o) {
    std::vector<GameObject*> out;
    for (Transform* c : o->transform()->children()) out.push_back(c->gameObject());
    return out;
  }

  // "@Root/Child#Light" asks for that component and fails if `accepts` refuses it. Without a type,
  // the object itself is tried first and then its components in index order, so the first
  // acceptable one wins.
  Object* Resolve(std::string_view reference, bool (*accepts)(Object*), const std::string& wanted,
                  const FieldReader& at) {
    if (reference.empty() || reference.front() != '@') {
      at.Error("a reference starts with @ (\"@Root/Child#Type\")");
      return nullptr;
    }
    reference.remove_prefix(1);
    const size_t hash = reference.find('#');
    GameObject* object = FindByPath(reference.substr(0, hash), at);
    if (!object) return nullptr;
    if (hash != std::string_view::npos) {
      const std::string typeName(reference.substr(hash + 1));
      Component* c = object->GetComponent(typeName);
      if (!c) {
        at.Error("no component " + typeName + " on \"" + std::string(reference.substr(0, hash)) +
                 "\"");
        return nullptr;
      }
      if (!accepts(c)) {
        at.Error(typeName + " is not a " + wanted);
        return nullptr;
      }
      return c;
    }
    if (accepts(object)) return object;
    for (int i = 0; i < object->componentCount(); ++i) {
      if (accepts(object->GetComponentAt(i))) return object->GetComponentAt(i);
    }
    at.Error("no " + wanted + " on \"" + std::string(reference) + "\"");
    return nullptr;
  }

  JsonFileContext context_;
  // Plain pointers that the Builder does not destroy; the objects outlive it and pass to the
  // caller.
  std::vector<GameObject*> roots_;
  std::vector<Pending> pending_;
  std::set<std::string> warnedDuplicates_;
};

// Templates: "<path>.prefab.json". A template that (through others) includes itself is refused.
const bool templateLoaderRegistered = [] {
  // The name derived from the path is ignored: a template's root is named by its own "name" key.
  Resources::RegisterLoader(typeid(GameObject), {".prefab.json"},
                            [](const std::string& file, const std::string&) -> Object* {
                              // Shared by nested calls. A template enters the resource cache only
                              // after its loader returns, so if A includes B and B includes A, the
                              // second request for A runs this loader again and finds A's file in
                              // the set.
                              static std::set<std::string> loading;
                              if (!loading.insert(file).second) {
                                Debug::LogError(file + ": the template includes itself");
                                return nullptr;
                              }
                              GameObject* root = nullptr;
                              if (auto text = ReadFileText(file)) {
                                if (auto parsed = SceneFile::Parse(*text, file))
                                  root = SceneFile::BuildTemplate(*parsed, file);
                              }
                              // Reached whether or not the build worked. A file left in the set
                              // would be taken for a cycle when loaded again after an unload.
                              loading.erase(file);
                              return root;
                            });
  return true;
}();

}  // namespace

std::unique_ptr<JsonDocument> SceneFile::Parse(const std::string& text, const std::string& file) {
  return JsonDocument::Parse(text, file);
}

std::vector<GameObject*> SceneFile::BuildScene(const JsonDocument& scene, const std::string& file) {
  Builder builder(file);
  const auto objects = MemberOf(scene.root(), "objects");
  if (!objects) {
    Debug::LogError(file + ": a scene file is an object with a list \"objects\"");
    return {};
  }
  return builder.Build(*objects);
}

// The document's root is the object itself, with no "objects" list around it as in a scene.
GameObject* SceneFile::BuildTemplate(const JsonDocument& root, const std::string& file) {
  Builder builder(file);
  return builder.BuildOne(root.root());
}

}  // namespace engine::detail
