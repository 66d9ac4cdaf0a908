// Animator: the controller it plays, its parameters, and joining the frame while enabled.
#include "engine/anim/anim_frame.h"
#include "engine/anim/animator_runtime.h"
#include "platform/animation.h"
#include "platform/log.h"

namespace engine {

NL_REGISTER_COMPONENT(Animator, "engine");

using ParamType = AnimatorControllerParameterType;

// The order number is drawn once, at construction, and the same number goes into the enabled list
// on every OnEnable, so disabling and enabling again does not change it.
Animator::Animator()
    : creationOrder_(detail::NextAnimatedOrder()), runtime_(std::make_unique<Runtime>()) {}

// An animator freed without passing through OnDisable must not stay in the frame's list.
Animator::~Animator() { detail::EnabledAnimators().Remove(this); }

void Animator::OnEnable() { detail::EnabledAnimators().Add(this, creationOrder_); }

void Animator::OnDisable() { detail::EnabledAnimators().Remove(this); }

// Only settings are visited. Parameter values and the current state live in runtime_ and do not
// pass through here.
void Animator::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("runtimeAnimatorController", controller_);
  v("updateMode", updateMode_);
  v("direct", direct_);
}

// A controller set from code (direct_) wins over the one held as an asset reference (controller_).
RuntimeAnimatorController* Animator::runtimeAnimatorController() const {
  return direct_ ? direct_.get() : controller_.get();
}

// The asset reference is cleared as well, so passing null leaves the animator with no controller
// instead of falling back to controller_. Bound() compares addresses, so passing the controller
// that is already bound keeps its values and state.
void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
  controller_ = AssetRef<RuntimeAnimatorController>();
  direct_ = controller;
  Bound();  // start over now, so parameters set next belong to the new controller
}

// Binds to the current controller on first use and after it changed: entry state, defaults.
Animator::Runtime& Animator::Bound() const {
  Runtime& rt = *runtime_;
  RuntimeAnimatorController* current = runtimeAnimatorController();
  // A matching address is not enough for a non-null controller: the held reference must still be
  // valid too, otherwise everything is bound again.
  if (rt.boundTo == current && (current == nullptr || rt.controller)) return rt;
  rt.boundTo = current;
  rt.controller = current;
  rt.values.clear();
  // Bindings and reported events were gathered from the previous controller's clips, so neither
  // may outlive the switch.
  rt.bindings.clear();
  rt.reported.clear();
  rt.label = "Animator " + gameObject()->name();
  // Counted before the early return below, so that a switch to no controller is also noticed by a
  // step in progress.
  ++rt.changes;
  // State -1 means nothing to play; Advance and GetCurrentAnimatorStateInfo both stop on it.
  rt.state = -1;
  if (!current || current->data().states.empty()) return rt;
  // Values are pushed in parameter order, so a parameter's index is also the index of its value.
  for (const auto& p : current->parameters())
    rt.values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  rt.state = current->data().entry;
  rt.time = 0.0f;
  rt.fresh = true;
  return rt;
}

// Calls Bound() before searching, which is why the setters and getters can use runtime_ directly
// afterwards. Name and type must both match: asking for a Float called "speed" when "speed" is an
// Int logs a warning and gives -1.
int Animator::FindParameter(std::string_view name, ParamType type, const char* caller) const {
  Runtime& rt = Bound();
  if (RuntimeAnimatorController* c = rt.controller.get()) {
    const auto& parameters = c->parameters();
    for (size_t i = 0; i < parameters.size(); ++i) {
      if (parameters[i].name == name && parameters[i].type == type) return static_cast<int>(i);
    }
  }
  Debug::LogWarning(rt.label + ": " + caller + ": no " + EnumName(type) + " parameter \"" +
                    std::string(name) + "\"");
  return -1;
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or the
// controller changes.
void Animator::SetTrigger(std::string_view name) {
  const int i = FindParameter(name, ParamType::Trigger, "SetTrigger");
  if (i >= 0) runtime_->values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = FindParameter(name, ParamType::Trigger, "ResetTrigger");
  if (i >= 0) runtime_->values[static_cast<size_t>(i)].b = false;
}

bool Animator::GetTrigger(std::string_view name) const {
  const int i = FindParameter(name, ParamType::Trigger, "GetTrigger");
  return i >= 0 && runtime_->values[static_cast<size_t>(i)].b;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = FindParameter(name, ParamType::Bool, "SetBool");
  if (i >= 0) runtime_->values[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = FindParameter(name, ParamType::Bool, "GetBool");
  return i >= 0 && runtime_->values[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = FindParameter(name, ParamType::Int, "SetInteger");
  if (i >= 0) runtime_->values[static_cast<size_t>(i)].i = value;
}

// A missing parameter also reads as 0; only the logged warning tells the two apart.
int Animator::GetInteger(std::string_view name) const {
  const int i = FindParameter(name, ParamType::Int, "GetInteger");
  return i >= 0 ? runtime_->values[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = FindParameter(name, ParamType::Float, "SetFloat");
  if (i >= 0) runtime_->values[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = FindParameter(name, ParamType::Float, "GetFloat");
  return i >= 0 ? runtime_->values[static_cast<size_t>(i)].f : 0.0f;
}

// The layer index is ignored. With no controller or no state, the default-constructed info is
// returned.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layerIndex*/) const {
  const Runtime& rt = Bound();
  AnimatorStateInfo info;
  const RuntimeAnimatorController* c = rt.controller.get();
  if (!c || rt.state < 0) return info;
  const AnimationClip* clip = c->clipOfState(rt.state);
  info.name = c->data().states[static_cast<size_t>(rt.state)].name;
  // The time is not wrapped, so whole loops stay visible: 3 seconds into a 2 second clip gives
  // 1.5. A missing or empty clip is divided by one second here, while length below still reports
  // 0.
  info.normalizedTime = rt.time / detail::EffectiveLength(clip);
  info.length = clip ? clip->length() : 0.0f;
  info.loop = clip && clip->isLooping();
  return info;
}

}  // namespace engine
