/*
 * Keeps the table behind a function-local static pointer that is null until SetVar creates the
 * table and null again once RemoveVar erases the last entry.
 */
#include "foundation/utility/buffer_manager.h"

#include "platform/static_state.h"

namespace Kedo {

std::unique_ptr<std::map<std::string, std::any>>& BufferManager::buffer() {
  static std::unique_ptr<std::map<std::string, std::any>> table;
  return table;
}

NL_STATIC_RESET([] { BufferManager::RemoveVar({}); });

void BufferManager::RemoveVar(const std::string& key) {
  auto& table = buffer();
  if (!table) return;
  table->erase(key);
  if (table->empty()) table.reset();
}

}  // namespace Kedo
