#pragma once
// Memory-mapped files and the growable buffer under every index array.
//
// Ownership: a WMMF owns its mapping (or heap buffer); a temporary buffer
// lives in anonymous mapped memory once it outgrows the heap, and has no file
// on disk at all. Every pointer it hands out (GetBase, PtrAt,
// TextStart, NextLine, ...) points into that storage: it must not outlive the
// object, and for a writable buffer it is also invalidated by any Write or
// Grow that moves the storage. A genealogy file's WTextMMF belongs to its
// collection, so record texts cut out of it are copies and record objects must
// not outlive the collection.
//
// Bounds: every line helper stops at TextEnd() and never reads at or past it.
// Read-only mappings are followed by at least one zero byte (the rest of the
// last page, or a whole zero page when the file fills its last page), so a
// scanner that has already found a byte before the end may look one byte
// further without a range test; the helpers here do not rely on it.
//
// Sizes, offsets and positions are 64-bit throughout.
#include <cstdint>
#include <string>

namespace kinloom {

// The one message for every file-access failure; %s is the file name.
inline constexpr const char* kFileErrorMessage =
    "Error using the file %s\r\nPlease check that this file is not being used by another application.";

class WMMF {
public:
    // Buffers below this size live on the heap; larger ones in mapped memory
    // (anonymous for a temporary buffer, the named file otherwise).
    static constexpr std::int64_t kHeapLimit = 65536;

    // Mode bits of OpenExisting (the usual file-mode set).
    static constexpr int kModeWrite = 0x01;
    static constexpr int kModeReadWrite = 0x02;
    static constexpr int kShareExclusive = 0x10;
    static constexpr int kShareDenyWrite = 0x20;
    static constexpr int kShareDenyRead = 0x30;
    static constexpr int kShareDenyNone = 0x40;

    WMMF() = default;
    virtual ~WMMF();
    WMMF(const WMMF&) = delete;
    WMMF& operator=(const WMMF&) = delete;

    // A new writable buffer. An empty fileName makes it temporary: past the
    // heap it lives in anonymous memory, so nothing is ever left on disk.
    // Throws WError (kFileErrorMessage; a temporary buffer is named by the
    // temporary folder's pattern) when it cannot be created.
    void CreateBuffer(const std::string& fileName, std::int64_t initialSize, std::int64_t growBy,
                      bool inMemory);
    // Maps an existing file. A missing, unreadable, empty, non-regular or
    // unmappable file throws WError (kFileErrorMessage with its name).
    void OpenExisting(const std::string& fileName, int mode, std::int64_t growBy);

    // Stream interface. Bad positions or counts never throw: they read or write nothing.
    virtual std::int64_t Read(void* dest, std::int64_t count);
    // Returns the offset at which the data was written, not the byte count.
    virtual std::int64_t Write(const void* src, std::int64_t count);
    // origin 0: from the start, 1: from the current position, 2: from the end (Size).
    virtual std::int64_t Seek(std::int64_t offset, int origin);
    virtual std::int64_t ReadData(void* dest, std::int64_t count);
    virtual std::int64_t WriteData(const void* src, std::int64_t count);
    virtual std::int64_t SeekData(std::int64_t offset, int origin);

    void Flush();
    // Room for at least newSize bytes; the new bytes read as zero.
    void Grow(std::int64_t newSize);

    char* GetBase() { return base_; }
    const char* GetBase() const { return base_; }
    // Base + offset, unchecked: callers pass offsets from their own indices.
    char* PtrAt(std::int64_t offset) { return base_ + offset; }
    const char* PtrAt(std::int64_t offset) const { return base_ + offset; }
    const char* GetEnd() const { return endPtr_; }
    std::int64_t GetSize() const { return size_; }
    std::int64_t GetCapacity() const { return capacity_; }
    std::int64_t GetPosition() const { return position_; }
    std::int64_t GetGrowBy() const { return growBy_; }
    bool IsInMemory() const { return inMemory_; }
    bool IsTemporary() const { return temporary_; }
    bool IsWritable() const { return writable_; }
    // True once a read-only mapping lost pages because its file shrank or
    // vanished on disk (see WMappingGuard): what was read may be wrong.
    bool HasChangedOnDisk() const;
    // Throws WError("The file changed while it was being read") when it has.
    void CheckUnchanged() const;
    // The file's path; for a temporary buffer a unique name in the temporary
    // folder is chosen on first use and kept (nothing is left under it).
    const std::string& GetFileName();

protected:
    void SetAccess(int mode);

private:
    void MapFile(int fd, std::int64_t length);
    void Unmap();
    void MoveHeapToMapping(std::int64_t newSize);
    std::int64_t NextFileCapacity(std::int64_t newSize) const;
    [[noreturn]] void Fail() const;

    bool inMemory_ = false;
    char* base_ = nullptr;
    const char* endPtr_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t initialSize_ = 0;
    std::int64_t capacity_ = 0;
    std::int64_t position_ = 0;
    std::int64_t growBy_ = 0;
    std::int64_t mappedLength_ = 0;  // bytes of the address range to unmap (includes the zero tail)
    std::string fileName_;
    bool temporary_ = false;
    bool writable_ = false;
    int guardTicket_ = 0;            // registration with WMappingGuard (read-only mappings)
    int fileHandle_ = -1;            // kept only for a writable file that may still grow
    int mode_ = 0;
    int shareMode_ = 0;
};

// An existing file mapped read-only; others may keep reading and writing it.
class WMMFReadOnly : public WMMF {
public:
    explicit WMMFReadOnly(const std::string& fileName);
};

// A read-only text file with line navigation. Lines end in CR, LF or CR LF.
// Every helper takes pointers into [TextStart(), TextEnd()) and returns such
// a pointer or nullptr; none reads at or past TextEnd().
class WTextMMF : public WMMFReadOnly {
public:
    explicit WTextMMF(const std::string& fileName);

    const char* TextStart() const { return GetBase(); }
    const char* TextEnd() const { return GetEnd(); }
    // True when p points at a byte of the text.
    bool Contains(const char* p) const { return p && p >= TextStart() && p < TextEnd(); }

    // First character of the line after the one holding p; nullptr at the end
    // (never TextEnd() itself). skipBlank also skips blank lines and leading
    // white space. Without it, the LF of a CR LF pair starts an empty line.
    const char* NextLine(const char* p, bool skipBlank) const;
    // The next line that starts with '0' directly after a line break; nullptr
    // when there is none. The first line of the text is never returned.
    // skipBlank is accepted for symmetry with NextLine and has no effect.
    const char* NextLevel0Line(const char* p, bool skipBlank) const;
    // True when the first line break of the text is a lone LF (computed once).
    bool HasUnixLineBreaks() const;

private:
    mutable bool lineBreakChecked_ = false;
    mutable bool unixLineBreaks_ = false;
};

// An append-only buffer with an 8-byte header: bytes 0..3 hold 1, bytes 4..7
// UsedSize (the offset of the first free byte; 8 when empty). Heap memory
// below 64 KB, anonymous mapped memory above; the mapping grows geometrically,
// so appending element by element costs amortised constant time.
// UsedSize itself is 64-bit; the header keeps its low 32 bits (all ones once
// it no longer fits), which only matters for buffers beyond 4 GiB.
class WVersionMMF : public WMMF {
public:
    static constexpr std::int64_t kHeaderSize = 8;

    WVersionMMF(const std::string& fileName, std::int64_t initialSize, std::int64_t growBy);

    void Reset();
    std::int64_t GetUsedSize() const { return usedSize_; }
    void SetUsedSize(std::int64_t n);
    // Appends at UsedSize; returns the offset at which the data starts.
    std::int64_t Append(const void* src, std::int64_t count);
    std::int64_t AppendString(const std::string& s);
    // Appends count zero bytes; returns the offset at which they start.
    std::int64_t AppendZeros(std::int64_t count);
    std::int64_t WriteData(const void* src, std::int64_t count) override;
    static constexpr std::int64_t HeaderSize() { return kHeaderSize; }

private:
    void StoreUsedSize();
    std::int64_t usedSize_ = kHeaderSize;
};

} // namespace kinloom
