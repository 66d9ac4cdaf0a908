#include "platform/prefs.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/prefs/prefs_store.h"
#include "platform/application.h"
#include "platform/static_state.h"

namespace engine {
namespace {

std::mutex mutex;
std::unique_ptr<detail::PrefsStore> store;  // guarded by mutex; made on first use

// Closes the file and forgets every value, so the next use reads the store of the then
// persistent data folder.
NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  store.reset();
});

// Holds the lock for one call and logs what the store had to say once it is released, so that
// a log listener may use Prefs itself.
class Access {
 public:
  Access() : lock_(mutex) {
    if (store) return;
    // Resolving the folder may log; never do that under the lock.
    lock_.unlock();
    const std::string folder = Application::persistentDataPath();
    lock_.lock();
    if (!store) store = std::make_unique<detail::PrefsStore>(folder);
  }
  ~Access() {
    std::vector<detail::PrefsNote> notes = store->TakeNotes();
    lock_.unlock();
    for (const detail::PrefsNote& note : notes) Debug::Log(note.type, note.text);
  }
  Access(const Access&) = delete;
  Access& operator=(const Access&) = delete;

  detail::PrefsStore* operator->() const { return store.get(); }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  return Access()->Get<int>(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Access()->Set(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return Access()->Get<float>(key, defaultValue);
}

void Prefs::SetFloat(std::string_view key, float value) { Access()->Set(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Access()->Get<std::string>(key, std::string(defaultValue));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Access()->Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) { return Access()->HasKey(key); }

void Prefs::DeleteKey(std::string_view key) { Access()->DeleteKey(key); }

void Prefs::DeleteAll() { Access()->DeleteAll(); }

void Prefs::Save() { Access()->Save(); }

}  // namespace engine
