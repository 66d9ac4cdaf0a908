// Function names from a module's own symbol table (.symtab), for the stack traces of the log.
//
// The executable exports none of its own symbols: an exported table is searched by the dynamic
// loader for every symbol of every library it binds, which keeps all of it resident for the
// whole run. The names are read from the file instead, and only when a trace asks for them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine::detail {

struct FileFrame {
  std::uintptr_t address = 0;  // as the file numbers it: the run-time address less the load bias
  std::string name;            // the function's (mangled) symbol; empty when none holds it
};

// Names each frame whose address lies in a function of the symbol table of the ELF file at
// `path`. The table is read piece by piece and nothing of it is kept, so naming costs no
// resident memory. A file that cannot be read, is not a native ELF file or has no symbol table
// names nothing.
void NameFromSymbolTable(const char* path, std::span<FileFrame> frames);

}  // namespace engine::detail
