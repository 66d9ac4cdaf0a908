/*
 * Holds the current journal as a plain pointer, which Set replaces and the static reset puts back
 * to null.
 */
#include "engine/core/input/input_journal.h"

#include "platform/static_state.h"

namespace engine::detail {

namespace {
InputJournal* journal = nullptr;
NL_STATIC_RESET([] { journal = nullptr; });
}  // namespace

void InputJournal::Set(InputJournal* next) { journal = next; }
InputJournal* InputJournal::current() { return journal; }

}  // namespace engine::detail
