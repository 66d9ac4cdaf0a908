/*
 * Darkens and reveals the screen by changing the alpha of a canvas group, and tells registered
 * receivers when darkening starts and when the screen is visible again. A timed fade runs as a
 * FadeJob coroutine, while one without a duration is applied at once. The current job, its routine
 * and the receivers live in state shared by the static methods. Starting a fade or setting the
 * alpha first ends the job in progress and runs its callback.
 */
#include "scenes/fade/service_fade.h"

#include <algorithm>
#include <utility>

#include "foundation/diagnostics/catched_exception.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/utility/utils.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace Kedo {

NL_REGISTER_COMPONENT(ServiceFade, "Kedo");

namespace {
struct FadeState {
  std::list<IFadeCallbackReceiver*> fade_receivers;
  std::shared_ptr<ServiceFade::FadeJob> fadeJob;
  engine::RoutineHandle fadeRoutine;  // the running job's routine
};
FadeState& State() {
  static FadeState state;
  return state;
}
NL_STATIC_RESET([] { State() = FadeState(); });

// Exact test of all four channels: FadeScreen reads (0, 0, 0, 0) as "use the default colour",
// while opaque black (0, 0, 0, 1) is a real choice.
bool IsClear(const engine::Color& c) {
  return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f;
}

void SetFadeObjectActive(bool active) {
  if (ServiceFade* fade = ServiceFade::Instance()) fade->gameObject()->SetActive(active);
}
}  // namespace

// ---- Agent -----------------------------------------------------------------------------------

void ServiceFade::Awake() {
  AgentObject<ServiceFade>::Awake();
  // An object that is not the registered instance must neither collect children nor hide itself.
  if (Instance() != this) return;
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i)
    children_.emplace_back(own->GetChild(i)->gameObject());
  fade_group_ = GetComponent<engine::CanvasGroup>();
  background_ = GetComponent<engine::Graphic>();
  // Read before any fade recolours the background, so a later fade can return to it.
  if (background_) default_color_ = background_->color();
  gameObject()->SetActive(false);  // the fade starts hidden
}

// The group is part of the test because FadeScreen uses it afterwards without a null check.
bool ServiceFade::EnsureAgent() {
  return CheckUIAgent(prefab_path, true) && Instance() && Instance()->fade_group();
}

std::list<IFadeCallbackReceiver*>& ServiceFade::receivers() { return State().fade_receivers; }
std::shared_ptr<ServiceFade::FadeJob> ServiceFade::fadeJob() { return State().fadeJob; }

// ---- Fades -----------------------------------------------------------------------------------

engine::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, Callback callback,
                                              engine::Color background_color) {
  if (!EnsureAgent()) {
    // No picture, but the contract holds: the events and the callback come at once.
    if (target_alpha > 0.99f) {
      CallEventBeganToGetDark();
    } else if (target_alpha < 0.1f) {
      CallEventBecameFullyVisible();
    }
    if (callback) callback();
    return nullptr;
  }
  // Comes before the recolouring and the events, so the old fade's callback runs before the new
  // fade changes anything.
  FinishJob();
  ServiceFade* fade = Instance();
  if (fade->background())
    fade->background()->SetColor(IsClear(background_color) ? fade->default_color()
                                                           : background_color);
  if (target_alpha > 0.9f) {
    CallEventBeganToGetDark();
    SetFadeObjectActive(true);
  }
  if (duration > 0.0f) {
    auto job =
        std::make_shared<FadeJob>(fade->fade_group(), target_alpha, duration, std::move(callback));
    // Stored before Start, which may already run the first step: End clears the state only if it
    // finds this job there.
    State().fadeJob = job;
    engine::RoutineHandle handle = CoroutineHandler::Start(job, false);
    if (handle.isDone()) return nullptr;  // it ended in its first step
    State().fadeRoutine = handle;
    return handle;
  }
  fade->fade_group()->SetAlpha(target_alpha);
  if (target_alpha < 0.01f) {
    SetFadeObjectActive(false);
    CallEventBecameFullyVisible();
  }
  if (callback) callback();
  return nullptr;
}

// Ends the running job first, as its next step would move the alpha again. Raises no visibility
// event and leaves the object's active state alone.
void ServiceFade::SetAlpha(float target_alpha) {
  FinishJob();
  if (ServiceFade* fade = Instance(); fade && fade->fade_group())
    fade->fade_group()->SetAlpha(target_alpha);
}

engine::RoutineHandle ServiceFade::SceneTransition(bool open, Callback callback, float fade_time) {
  return FadeScreen(open ? 0.0f : 1.0f, fade_time, std::move(callback));
}

// Empties the shared state before running the callback, so a fade started from that callback does
// not find the old job. The alpha stays where the interrupted fade left it.
void ServiceFade::FinishJob() {
  std::shared_ptr<FadeJob> job = std::exchange(State().fadeJob, nullptr);
  engine::RoutineHandle routine = std::exchange(State().fadeRoutine, nullptr);
  if (!job) return;
  KedoDebugExtensions::Warning(
      KedoDebug::SceneLoader,
      "ServieFade ► The current dimming operation is interrupted to start a new one.");
  job->multiplier = 0.0f;
  CoroutineHandler::Stop(routine);
  // Taken out of the job so that it runs once; an exception is logged and the new fade still goes
  // ahead.
  if (Callback callback = std::exchange(job->callback, nullptr)) {
    try {
      callback();
    } catch (...) {
      CatchedException::Log("Service Fade Callback", std::current_exception());
    }
  }
}

// ---- Loading interface and receivers -----------------------------------------------------------

void ServiceFade::ShowLoadingUI() {
  if (ServiceFade* fade = Instance()) {
    for (auto& child : fade->children_) {
      if (child) child->SetActive(true);
    }
  }
}

void ServiceFade::HideLoadingUI() {
  if (ServiceFade* fade = Instance()) {
    for (auto& child : fade->children_) {
      if (child) child->SetActive(false);
    }
  }
}

void ServiceFade::AddReceiver(IFadeCallbackReceiver* receiver) {
  auto& list = receivers();
  if (!receiver) return;
  // Equality is asked in both directions, since either receiver may define its own Equals.
  const bool known = std::any_of(list.begin(), list.end(), [receiver](IFadeCallbackReceiver* r) {
    return r == receiver || r->Equals(*receiver) || receiver->Equals(*r);
  });
  if (!known) list.push_back(receiver);
}

// Compares pointers, not Equals. The list holds plain pointers, so a receiver must be removed
// before it is destroyed.
void ServiceFade::RemoveReceiver(IFadeCallbackReceiver* receiver) { receivers().remove(receiver); }

void ServiceFade::CallEventBeganToGetDark() {
  // The copy lets receivers add or remove entries during the calls; one removed midway is still
  // called in this round.
  const std::vector<IFadeCallbackReceiver*> snapshot(receivers().begin(), receivers().end());
  for (IFadeCallbackReceiver* receiver : snapshot) {
    try {
      receiver->OnScreenBeganToGetDark();
    } catch (...) {
      CatchedException::Log("ServiceFade", std::current_exception());
    }
  }
}

void ServiceFade::CallEventBecameFullyVisible() {
  const std::vector<IFadeCallbackReceiver*> snapshot(receivers().begin(), receivers().end());
  for (IFadeCallbackReceiver* receiver : snapshot) {
    try {
      receiver->OnScreenBecameFullyVisible();
    } catch (...) {
      CatchedException::Log("ServiceFade", std::current_exception());
    }
  }
}

// ---- FadeJob ---------------------------------------------------------------------------------

ServiceFade::FadeJob::FadeJob(engine::CanvasGroup* group, float target_alpha, float duration,
                              Callback on_done)
    : multiplier(0.0f),
      alpha(std::clamp(target_alpha, 0.0f, 1.0f)),
      target(group),
      callback(std::move(on_done)) {
  // Stays zero without a duration or group, which makes the first MoveNext end the job.
  if (duration > 0.0f && group) multiplier = Utils::CalcMultiplier(group->alpha(), alpha, duration);
}

bool ServiceFade::FadeJob::MoveNext() {
  // A group that has gone also leads to End, so the callback still comes.
  if (multiplier > 0.0f && target && target->alpha() != alpha) {
    // Unscaled time keeps the fade moving while the game's time scale is zero. With a multiplier
    // of 2, a 0.02 s frame moves the alpha by at most 0.04.
    target->SetAlpha(engine::Mathf::MoveTowards(target->alpha(), alpha,
                                                engine::Time::unscaledDeltaTime() * multiplier));
    if (target->alpha() != alpha) return true;
  }
  End();
  return false;
}

void ServiceFade::FadeJob::End() {
  // Unregisters before the event and callback, so a fade they start interrupts nothing; the
  // comparison protects a newer job's entry.
  if (State().fadeJob.get() == this) {
    State().fadeJob = nullptr;
    State().fadeRoutine = nullptr;
  }
  if (alpha < 0.01f) {
    SetFadeObjectActive(false);
    CallEventBecameFullyVisible();
  }
  if (Callback done = std::exchange(callback, nullptr)) done();
}

}  // namespace Kedo
