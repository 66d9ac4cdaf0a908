/*
 * Finds function names for code addresses by reading an ELF file's symbol table with plain file
 * reads. NameFromSymbolTable locates the symbol and string tables, matches all frames in one pass
 * over the symbols, and only then reads the names of the matches. Table positions are checked
 * against the file size before they are used. A failure before the names are read leaves the
 * frames untouched.
 */
#include "engine/core/log/file_symbols.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace engine::detail {
namespace {

// Reads by offset; nothing of the file is mapped.
class ReadOnlyFile {
 public:
  // A failed open leaves fd_ negative; size() then reports 0 and NameFromSymbolTable stops there.
  // O_CLOEXEC keeps the descriptor from passing to a program started with exec.
  explicit ReadOnlyFile(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  std::uint64_t size() const {
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || status.st_size <= 0) return 0;
    return static_cast<std::uint64_t>(status.st_size);
  }

  // Exactly `size` bytes at `offset`, or false.
  bool Read(std::uint64_t offset, void* out, std::size_t size) const {
    auto* bytes = static_cast<char*>(out);
    while (size > 0) {
      // pread may return fewer bytes than asked for, hence the loop.
      const ssize_t got = ::pread(fd_, bytes, size, static_cast<off_t>(offset));
      // A signal interrupted the call before it read anything, so the same read is tried again.
      if (got < 0 && errno == EINTR) continue;
      // Zero means the file ended before `size` bytes were read, which counts as a failure too.
      if (got <= 0) return false;
      const auto count = static_cast<std::size_t>(got);
      bytes += count;
      offset += count;
      size -= count;
    }
    return true;
  }

 private:
  int fd_;
};

// Where a section's bytes are in the file.
struct Extent {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// Subtracts instead of adding so that a huge offset plus size cannot wrap around. In a file of 100
// bytes, offset 90 with size 20 fails because 20 > 10; the first test keeps the subtraction from
// going below zero.
bool FitsIn(const Extent& extent, std::uint64_t fileSize) {
  return extent.offset <= fileSize && extent.size <= fileSize - extent.offset;
}

// Headers and symbols are read straight into this process's own ELF structs, so a file of another
// word size or byte order would be misread.
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeData =
    std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

bool IsNativeElf(const ElfW(Ehdr) & header) {
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
         header.e_ident[EI_CLASS] == kNativeClass && header.e_ident[EI_DATA] == kNativeData &&
         header.e_shentsize == sizeof(ElfW(Shdr));
}

struct SymbolTable {
  Extent symbols;
  Extent names;
};

std::optional<SymbolTable> FindSymbolTable(const ReadOnlyFile& file, std::uint64_t fileSize) {
  ElfW(Ehdr) header{};
  if (!file.Read(0, &header, sizeof header) || !IsNativeElf(header)) return std::nullopt;
  // No sections, or more than the header can count (extended numbering): nothing to read.
  const std::size_t count = header.e_shnum;
  // The header's count is a 16-bit field, so the product stays small, and this check bounds the
  // vector below by what the file can really hold.
  if (count == 0 || !FitsIn({header.e_shoff, count * sizeof(ElfW(Shdr))}, fileSize)) {
    return std::nullopt;
  }
  std::vector<ElfW(Shdr)> sections(count);
  if (!file.Read(header.e_shoff, sections.data(), count * sizeof(ElfW(Shdr)))) {
    return std::nullopt;
  }
  for (const ElfW(Shdr) & section : sections) {
    // For a symbol table, sh_link is the index of its string table. It is compared with count
    // before it is used as an index.
    if (section.sh_type != SHT_SYMTAB || section.sh_entsize != sizeof(ElfW(Sym)) ||
        section.sh_link >= count || sections[section.sh_link].sh_type != SHT_STRTAB) {
      continue;
    }
    const ElfW(Shdr)& names = sections[section.sh_link];
    const SymbolTable table{{section.sh_offset, section.sh_size}, {names.sh_offset, names.sh_size}};
    if (FitsIn(table.symbols, fileSize) && FitsIn(table.names, fileSize)) return table;
  }
  return std::nullopt;
}

// The best symbol found so far for one frame: a global one over a local alias.
struct Match {
  bool found = false;
  bool global = false;
  std::uint64_t name = 0;
};

// (The type and binding fields sit in the same bits of 32- and 64-bit symbols.)
bool IsFunction(const ElfW(Sym) & symbol) {
  const unsigned type = ELF64_ST_TYPE(symbol.st_info);
  // An undefined symbol has no code in this file, and one of size 0 covers no address.
  return (type == STT_FUNC || type == STT_GNU_IFUNC) && symbol.st_shndx != SHN_UNDEF &&
         symbol.st_size > 0;
}

// One pass over the table for all frames; false when the file stops reading.
bool MatchFrames(const ReadOnlyFile& file, const Extent& symbols, std::span<const FileFrame> frames,
                 std::vector<Match>& matches) {
  constexpr std::size_t kSymbolsPerRead = 1024;
  std::vector<ElfW(Sym)> piece(kSymbolsPerRead);
  // The division drops an incomplete entry at the end of the table.
  const std::uint64_t total = symbols.size / sizeof(ElfW(Sym));
  for (std::uint64_t first = 0; first < total; first += kSymbolsPerRead) {
    // The last piece may be short: 2500 symbols are read as 1024, 1024 and 452.
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(kSymbolsPerRead, total - first));
    if (!file.Read(symbols.offset + first * sizeof(ElfW(Sym)), piece.data(),
                   count * sizeof(ElfW(Sym)))) {
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const ElfW(Sym)& symbol = piece[i];
      if (!IsFunction(symbol)) continue;
      const bool global = ELF64_ST_BIND(symbol.st_info) != STB_LOCAL;
      for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::uintptr_t address = frames[f].address;
        // The range is half open: a symbol at 0x1000 of size 0x20 holds 0x1000 to 0x101f. The
        // first test also keeps the unsigned subtraction from wrapping.
        if (address < symbol.st_value || address - symbol.st_value >= symbol.st_size) continue;
        Match& match = matches[f];
        // The first match stays unless it is local and a non-local one turns up; weak symbols
        // count as global here.
        if (!match.found || (global && !match.global)) match = {true, global, symbol.st_name};
      }
    }
  }
  return true;
}

// The NUL-terminated name at `at` in the string table; empty if it runs past the table.
std::string ReadName(const ReadOnlyFile& file, const Extent& names, std::uint64_t at) {
  constexpr std::size_t kLongestName = 1 << 16;  // far beyond the longest mangled template name
  std::string name;
  char piece[256];
  while (at < names.size && name.size() < kLongestName) {
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeof piece, names.size - at));
    if (!file.Read(names.offset + at, piece, count)) return {};
    // A name can span pieces: one of 300 characters takes two reads, with the terminator found in
    // the second.
    const void* end = std::memchr(piece, '\0', count);
    if (end != nullptr) {
      name.append(piece, static_cast<std::size_t>(static_cast<const char*>(end) - piece));
      return name;
    }
    name.append(piece, count);
    at += count;
  }
  // No terminator came before the end of the table or the length limit, so the partial name is
  // dropped.
  return {};
}

}  // namespace

void NameFromSymbolTable(const char* path, std::span<FileFrame> frames) {
  const ReadOnlyFile file(path);
  const std::uint64_t fileSize = file.size();
  if (fileSize == 0 || frames.empty()) return;
  const std::optional<SymbolTable> table = FindSymbolTable(file, fileSize);
  if (!table) return;
  std::vector<Match> matches(frames.size());
  if (!MatchFrames(file, table->symbols, frames, matches)) return;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // A frame without a match keeps the name it came with; a matched one whose name cannot be read
    // gets an empty name.
    if (matches[f].found) frames[f].name = ReadName(file, table->names, matches[f].name);
  }
}

}  // namespace engine::detail
