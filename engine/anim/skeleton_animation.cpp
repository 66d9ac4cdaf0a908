// SkeletonAnimation: builds the figure's parts and poses them from its tracks every frame.
#include "engine/anim/anim_frame.h"
#include "engine/anim/clip_sampler.h"
#include "platform/skeleton.h"

namespace engine {

NL_REGISTER_COMPONENT(SkeletonAnimation, "engine");

// The order number is taken once here and passed again on every OnEnable, so disabling and
// enabling does not give the skeleton a new one.
SkeletonAnimation::SkeletonAnimation() : creationOrder_(detail::NextAnimatedOrder()) {}

// A skeleton freed without passing through OnDisable must not stay in the frame's list.
SkeletonAnimation::~SkeletonAnimation() { detail::EnabledSkeletons().Remove(this); }

void SkeletonAnimation::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("skeletonDataAsset", skeletonDataAsset_);
  v("timeScale", timeScale_);
  v("unscaledTime", unscaledTime_);
  v("direct", direct_);
}

SkeletonDataAsset* SkeletonAnimation::skeletonDataAsset() const {
  // An asset set from code wins over the one referenced by path.
  return direct_ ? direct_.get() : skeletonDataAsset_.get();
}

void SkeletonAnimation::SetSkeletonDataAsset(SkeletonDataAsset* asset) {
  // Emptied so that passing null really leaves no asset; otherwise the getter would fall back to
  // the old reference.
  skeletonDataAsset_ = AssetRef<SkeletonDataAsset>();
  direct_ = asset;
  // Tracks and bindings refer to clips of the previous asset, so both go before the new parts are
  // built.
  state_.ClearTracks();
  bindings_.clear();
  if (!gameObject()->isDetached()) BuildParts();
}

void SkeletonAnimation::Awake() { BuildParts(); }

void SkeletonAnimation::OnEnable() { detail::EnabledSkeletons().Add(this, creationOrder_); }

void SkeletonAnimation::OnDisable() { detail::EnabledSkeletons().Remove(this); }

// Parts already there (a copy of a built skeleton brings its own) are kept as they are.
void SkeletonAnimation::BuildParts() {
  // Set before the early return because Advance uses it in binding reports. It keeps the object's
  // name as it was at this moment.
  label_ = "SkeletonAnimation " + gameObject()->name();
  SkeletonDataAsset* asset = skeletonDataAsset();
  if (!asset) return;
  const auto& parts = asset->GetSkeletonData()->parts();
  // Holds the transform of each part at the same index. An entry stays null when the parent is not
  // found, and then the part's own children are skipped too.
  std::vector<Transform*> made(parts.size(), nullptr);
  for (size_t i = 0; i < parts.size(); ++i) {
    const SkeletonPart& part = parts[i];
    Transform* parent = part.parent.empty() ? transform() : nullptr;
    // The data lists a parent before its children.
    for (size_t j = 0; j < i && !parent; ++j) {
      if (parts[j].name == part.parent) parent = made[j];
    }
    if (!parent) continue;
    if (Transform* existing = parent->Find(part.name)) {
      made[i] = existing;
      continue;
    }
    GameObject* object = GameObject::Create(part.name);
    Transform* t = object->transform();
    t->SetParent(parent, false);
    // Local values are set after parenting, so they are relative to the parent part.
    t->SetLocalPosition(part.position);
    t->SetLocalEulerAngles(part.rotation);
    t->SetLocalScale(part.scale);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(part.sprite.get());
    renderer->SetSortingOrder(part.sortingOrder);
    made[i] = t;
  }
}

void SkeletonAnimation::Advance(float deltaTime) {
  SkeletonDataAsset* asset = skeletonDataAsset();
  if (!asset) return;
  state_.Update(deltaTime * timeScale_);
  // Tracks are applied in rising order, so where two of them move the same property of a part, the
  // higher track writes last and wins.
  for (int i = 0; i < state_.trackCount(); ++i) {
    const TrackEntry* entry = state_.GetCurrent(i);
    if (!entry || state_.IsWaiting(i)) continue;
    const detail::ClipData& clip = entry->animation()->data();
    // The reference is used at once, before the next track's lookup can grow the cache and move
    // its entries.
    const auto& bindings =
        detail::BindingsFor(bindings_, clip, *transform(), label_, entry->animation()->name());
    detail::SampleClip(bindings, entry->animationTime());
  }
}

}  // namespace engine
