#pragma once
// Keeps a read-only file mapping safe when the file shrinks, disappears or is
// rewritten in place while it is open.
//
// A read from a page of a mapping whose file no longer reaches that far
// raises SIGBUS. The guard's handler looks the address up among the mappings
// registered here; when it belongs to one, the rest of that mapping is
// replaced by zero pages (so the read, repeated on return, sees zeros, which
// every scanner already treats as ordinary bytes inside its bounds) and the
// mapping is marked as changed. Callers then turn the mark into the message
// "The file changed while it was being read" at a safe point: the end of a
// load, a command, a view refresh. A fault outside every registered mapping
// goes on to the handler that was installed before ours (or kills the
// process as SIGBUS always did).
//
// Registration is lock-free and safe against the handler; the table has a
// fixed number of slots (a program keeps a handful of genealogy files open);
// a mapping that finds no free slot is simply not guarded.
#include <cstddef>

namespace kinloom {

inline constexpr const char* kFileChangedMessage = "The file changed while it was being read";

class WMappingGuard {
public:
    // Registers [begin, begin + length); returns a ticket for Release and
    // Changed (0 when the table is full).
    static int Register(char* begin, std::size_t length);
    static void Release(int ticket);
    // True once a read faulted in the mapping of this ticket.
    static bool Changed(int ticket);
    // True once a read faulted in any mapping of the process.
    static bool AnyChanged();
};

} // namespace kinloom
