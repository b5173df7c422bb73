#include "fileaccess/MMF.h"

#include "fileaccess/LargePageAllocator.h"
#include "fileaccess/MappingGuard.h"
#include "text/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloom {

namespace {

constexpr std::int64_t kMaxLength = std::numeric_limits<std::int64_t>::max() / 4;

std::int64_t PageSize()
{
    static const std::int64_t page = [] {
        long p = sysconf(_SC_PAGESIZE);
        return p > 0 ? static_cast<std::int64_t>(p) : std::int64_t{4096};
    }();
    return page;
}

std::string TemporaryFolder()
{
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec || dir.empty()) dir = "/tmp";
    return dir.string();
}

std::string TemporaryPattern() { return TemporaryFolder() + "/kinloom-XXXXXX"; }

// Private anonymous memory for a temporary buffer that outgrew the heap. No
// file stands behind it, so the first write to a page is a plain zero-page
// fault and nothing is ever written back to disk (a temporary file's pages
// had to be allocated on disk and were written back while the tables grew).
// Untouched capacity costs address space only. Null when it cannot be mapped.
char* MapAnonymous(std::int64_t length)
{
    void* p = mmap(nullptr, static_cast<std::size_t>(length), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    AdviseLargePages(p, static_cast<std::size_t>(length));
    return static_cast<char*>(p);
}

// Creates a fresh file in the temporary folder and removes its name at once,
// so that nothing is left behind even when the program is killed. name gets
// the chosen path (or the pattern when creation failed).
int CreateTemporaryFile(std::string& name)
{
    const std::string pattern = TemporaryPattern();
    name = pattern;
    int fd = mkstemp(name.data());
    if (fd < 0) {
        name = pattern;  // mkstemp may have scribbled on it; the message names the pattern
        return fd;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    unlink(name.c_str());
    return fd;
}

bool WriteAll(int fd, const char* data, std::int64_t length)
{
    while (length > 0) {
        ssize_t n = write(fd, data, static_cast<std::size_t>(std::min<std::int64_t>(length, 1 << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= n;
    }
    return true;
}

} // namespace

WMMF::~WMMF()
{
    // Destructors must not throw: failures here only lose a file nobody reads.
    if (inMemory_) {
        if (!temporary_ && !fileName_.empty()) {
            int fd = open(fileName_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                WriteAll(fd, base_, size_);
                close(fd);
            }
        }
        std::free(base_);
    } else if (base_) {
        if (writable_ && !temporary_) msync(base_, static_cast<std::size_t>(capacity_), MS_SYNC);
        WMappingGuard::Release(guardTicket_);
        munmap(base_, static_cast<std::size_t>(mappedLength_));
    }
    if (fileHandle_ >= 0) close(fileHandle_);
}

void WMMF::Fail() const
{
    // A temporary buffer without a name yet is reported by its folder's pattern.
    const std::string name = fileName_.empty() && temporary_ ? TemporaryPattern() : fileName_;
    throw WError(FormatMessage(kFileErrorMessage, name.c_str()));
}

void WMMF::SetAccess(int mode)
{
    mode_ = mode;
    writable_ = (mode & (kModeWrite | kModeReadWrite)) != 0;
    // Sharing has no meaning for POSIX mappings; it is kept for what the
    // caller asked. Exclusive (0x10) is tested last and wins.
    shareMode_ = kShareDenyNone;
    if ((mode & 0x70) == kShareDenyWrite) shareMode_ = kShareDenyWrite;
    if ((mode & 0x70) == kShareDenyRead) shareMode_ = kShareDenyRead;
    if ((mode & 0x70) == kShareExclusive) shareMode_ = kShareExclusive;
}

const std::string& WMMF::GetFileName()
{
    if (fileName_.empty()) {
        // Reserve a unique name; a temporary buffer never writes to it.
        std::string name;
        int fd = CreateTemporaryFile(name);
        if (fd >= 0) close(fd);
        fileName_ = name;
    }
    return fileName_;
}

void WMMF::MapFile(int fd, std::int64_t length)
{
    if (length <= 0 || length > kMaxLength) Fail();
    if (writable_) {
        void* p = mmap(nullptr, static_cast<std::size_t>(length), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) Fail();
        base_ = static_cast<char*>(p);
        mappedLength_ = length;
        return;
    }
    // Read-only: reserve the file's pages plus a zero page when the file
    // fills its last page exactly, then map the file over the front. The
    // bytes after the end of the file therefore always read as zero.
    const std::int64_t page = PageSize();
    std::int64_t reserve = (length + page - 1) / page * page;
    if (length % page == 0) reserve += page;
    void* area = mmap(nullptr, static_cast<std::size_t>(reserve), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) Fail();
    void* p = mmap(area, static_cast<std::size_t>(length), PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0);
    if (p == MAP_FAILED) {
        munmap(area, static_cast<std::size_t>(reserve));
        Fail();
    }
    posix_madvise(p, static_cast<std::size_t>(length), POSIX_MADV_RANDOM);
    base_ = static_cast<char*>(p);
    mappedLength_ = reserve;
    // Another program may cut the file short while we read it.
    guardTicket_ = WMappingGuard::Register(base_, static_cast<std::size_t>(length));
}

bool WMMF::HasChangedOnDisk() const { return WMappingGuard::Changed(guardTicket_); }

void WMMF::CheckUnchanged() const
{
    if (HasChangedOnDisk()) throw WError(kFileChangedMessage);
}

void WMMF::Unmap()
{
    WMappingGuard::Release(guardTicket_);
    guardTicket_ = 0;
    if (!inMemory_ && base_) munmap(base_, static_cast<std::size_t>(mappedLength_));
    base_ = nullptr;
    mappedLength_ = 0;
}

void WMMF::CreateBuffer(const std::string& fileName, std::int64_t initialSize, std::int64_t growBy, bool inMemory)
{
    fileName_ = fileName;
    temporary_ = fileName.empty();
    SetAccess(0xFFFF);
    initialSize_ = std::clamp<std::int64_t>(initialSize, 1, kMaxLength);
    growBy_ = std::clamp<std::int64_t>(growBy, 0, kMaxLength);
    if (inMemory && initialSize_ < kHeapLimit) {
        base_ = static_cast<char*>(std::calloc(static_cast<std::size_t>(initialSize_), 1));
        if (!base_) throw std::bad_alloc();
        inMemory_ = true;
    } else if (temporary_) {
        inMemory_ = false;
        base_ = MapAnonymous(initialSize_);
        if (!base_) Fail();
        mappedLength_ = initialSize_;
    } else {
        inMemory_ = false;
        const int fd = open(fileName_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) Fail();
        if (ftruncate(fd, static_cast<off_t>(initialSize_)) != 0) {
            close(fd);
            Fail();
        }
        try {
            MapFile(fd, initialSize_);
        } catch (...) {
            close(fd);
            throw;
        }
        // A writable file keeps its descriptor: it is how the buffer grows.
        fileHandle_ = fd;
    }
    size_ = capacity_ = initialSize_;
    endPtr_ = base_ + size_;
    position_ = 0;
}

void WMMF::OpenExisting(const std::string& fileName, int mode, std::int64_t growBy)
{
    fileName_ = fileName;
    temporary_ = false;
    SetAccess(mode);
    initialSize_ = 4096;
    growBy_ = std::clamp<std::int64_t>(growBy, 0, kMaxLength);
    inMemory_ = false;
    // O_NONBLOCK: a FIFO or device must not hang the open; only regular files are mapped.
    int fd = open(fileName_.c_str(), (writable_ ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Fail();
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        close(fd);
        Fail();
    }
    const std::int64_t length = static_cast<std::int64_t>(st.st_size);
    try {
        MapFile(fd, length);
    } catch (...) {
        close(fd);
        throw;
    }
    if (writable_)
        fileHandle_ = fd;
    else
        close(fd);
    size_ = capacity_ = length;
    endPtr_ = base_ + size_;
    position_ = 0;
}

std::int64_t WMMF::Read(void* dest, std::int64_t count)
{
    if (position_ < 0 || count < 0 || !dest) return 0;
    std::int64_t available = size_ - position_;
    if (available <= 0) return 0;
    std::int64_t n = std::min(count, available);
    std::memcpy(dest, base_ + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::int64_t WMMF::Write(const void* src, std::int64_t count)
{
    const std::int64_t start = position_;
    if (!writable_ || start < 0 || count < 0 || count > kMaxLength - start) return start;
    const std::int64_t end = start + count;
    if (end <= 0) return start;
    if (end > size_) {
        if (end > capacity_) Grow(end);
        if (end > capacity_) return start;
        size_ = end;
        endPtr_ = base_ + size_;
    }
    // A null source writes zeros (used to append zero-filled elements).
    if (src)
        std::memcpy(base_ + start, src, static_cast<std::size_t>(count));
    else
        std::memset(base_ + start, 0, static_cast<std::size_t>(count));
    position_ = end;
    return start;
}

std::int64_t WMMF::Seek(std::int64_t offset, int origin)
{
    // An offset that would overflow the position leaves it where it was.
    std::int64_t target = position_;
    switch (origin) {
    case 0: target = offset; break;
    case 1: if (__builtin_add_overflow(position_, offset, &target)) target = position_; break;
    case 2: if (__builtin_add_overflow(size_, offset, &target)) target = position_; break;
    default: break;
    }
    position_ = target;
    return position_;
}

std::int64_t WMMF::ReadData(void* dest, std::int64_t count) { return Read(dest, count); }
std::int64_t WMMF::WriteData(const void* src, std::int64_t count) { return Write(src, count); }
std::int64_t WMMF::SeekData(std::int64_t offset, int origin) { return Seek(offset, origin); }

void WMMF::Flush()
{
    // A temporary buffer has nothing on disk to write to.
    if (inMemory_ || !writable_ || !base_ || temporary_) return;
    if (msync(base_, static_cast<std::size_t>(capacity_), MS_SYNC) != 0) Fail();
}

std::int64_t WMMF::NextFileCapacity(std::int64_t newSize) const
{
    // Geometric growth keeps element-by-element appends amortised linear;
    // the file is sparse, so the slack costs address space, not disk.
    std::int64_t wanted = newSize + growBy_;
    std::int64_t doubled = capacity_ > kMaxLength / 2 ? kMaxLength : capacity_ * 2;
    return std::min(std::max(wanted, doubled), kMaxLength);
}

void WMMF::MoveHeapToMapping(std::int64_t newSize)
{
    const std::int64_t newCapacity = NextFileCapacity(newSize);
    if (temporary_) {
        char* mapped = MapAnonymous(newCapacity);
        if (!mapped) Fail();  // the heap buffer stays intact
        std::memcpy(mapped, base_, static_cast<std::size_t>(capacity_));
        std::free(base_);
        base_ = mapped;
        mappedLength_ = newCapacity;
        inMemory_ = false;
        capacity_ = newCapacity;
        return;
    }
    const int fd = open(fileName_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail();
    if (ftruncate(fd, static_cast<off_t>(newCapacity)) != 0) {
        close(fd);
        Fail();
    }
    char* heap = base_;
    base_ = nullptr;
    try {
        MapFile(fd, newCapacity);
    } catch (...) {
        base_ = heap;  // the heap buffer stays intact when the move fails
        close(fd);
        throw;
    }
    std::memcpy(base_, heap, static_cast<std::size_t>(capacity_));
    std::free(heap);
    fileHandle_ = fd;
    inMemory_ = false;
    capacity_ = newCapacity;
}

void WMMF::Grow(std::int64_t newSize)
{
    if (!writable_ || newSize <= capacity_ || newSize > kMaxLength) return;
    if (inMemory_ && newSize + growBy_ < kHeapLimit) {
        const std::int64_t newCapacity = newSize + growBy_;
        char* p = static_cast<char*>(std::realloc(base_, static_cast<std::size_t>(newCapacity)));
        if (!p) throw std::bad_alloc();
        std::memset(p + capacity_, 0, static_cast<std::size_t>(newCapacity - capacity_));
        base_ = p;
        capacity_ = newCapacity;
        endPtr_ = base_ + size_;
        return;
    }
    if (inMemory_) {
        MoveHeapToMapping(newSize);
        endPtr_ = base_ + size_;
        return;
    }
    const std::int64_t newCapacity = NextFileCapacity(newSize);
    if (temporary_) {
        // The kernel moves the pages themselves: nothing is copied, and a
        // failure leaves the old mapping in place.
        void* p = mremap(base_, static_cast<std::size_t>(mappedLength_), static_cast<std::size_t>(newCapacity),
                         MREMAP_MAYMOVE);
        if (p == MAP_FAILED) Fail();
        AdviseLargePages(p, static_cast<std::size_t>(newCapacity));
        base_ = static_cast<char*>(p);
        mappedLength_ = newCapacity;
        capacity_ = newCapacity;
        endPtr_ = base_ + size_;
        return;
    }
    // Extend the file and map the larger view before letting go of the old
    // one, so a failure leaves the buffer as it was. The data stays in the
    // page cache: nothing is copied.
    if (fileHandle_ < 0) Fail();
    if (ftruncate(fileHandle_, static_cast<off_t>(newCapacity)) != 0) Fail();
    char* old = base_;
    const std::int64_t oldLength = mappedLength_;
    MapFile(fileHandle_, newCapacity);
    if (munmap(old, static_cast<std::size_t>(oldLength)) != 0) Fail();
    capacity_ = newCapacity;
    endPtr_ = base_ + size_;
}

// ---------------------------------------------------------------- WMMFReadOnly

WMMFReadOnly::WMMFReadOnly(const std::string& fileName)
{
    OpenExisting(fileName, kShareDenyNone, 0);
}

// ---------------------------------------------------------------- WTextMMF

WTextMMF::WTextMMF(const std::string& fileName) : WMMFReadOnly(fileName) {}

namespace {
inline bool IsBreak(char c) { return c == '\r' || c == '\n'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
} // namespace

const char* WTextMMF::NextLine(const char* p, bool skipBlank) const
{
    if (!Contains(p)) return nullptr;
    const char* end = TextEnd();
    while (p < end && !IsBreak(*p)) ++p;
    if (p >= end) return nullptr;
    const char* q = p + 1;
    if (skipBlank)
        while (q < end && IsBlank(*q)) ++q;
    // A final line break does not start another line.
    return q < end ? q : nullptr;
}

const char* WTextMMF::NextLevel0Line(const char* p, bool /*skipBlank*/) const
{
    if (!Contains(p)) return nullptr;
    const char* last = TextEnd() - 1;  // a break at the last byte has no line after it
    for (; p < last; ++p)
        if (IsBreak(*p) && p[1] == '0') return p + 1;
    return nullptr;
}

bool WTextMMF::HasUnixLineBreaks() const
{
    if (!lineBreakChecked_) {
        unixLineBreaks_ = false;
        for (const char* p = TextStart(); p < TextEnd(); ++p) {
            if (IsBreak(*p)) {
                unixLineBreaks_ = *p == '\n';
                break;
            }
        }
        lineBreakChecked_ = true;
    }
    return unixLineBreaks_;
}

// ---------------------------------------------------------------- WVersionMMF

WVersionMMF::WVersionMMF(const std::string& fileName, std::int64_t initialSize, std::int64_t growBy)
{
    CreateBuffer(fileName, initialSize, growBy, true);
    Reset();
}

void WVersionMMF::Reset()
{
    const std::uint32_t version = 1;
    const std::uint32_t used = static_cast<std::uint32_t>(kHeaderSize);
    Seek(0, 0);
    WMMF::Write(&version, 4);
    WMMF::Write(&used, 4);
    usedSize_ = kHeaderSize;
}

void WVersionMMF::StoreUsedSize()
{
    const std::uint32_t low = usedSize_ > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(usedSize_);
    std::memcpy(PtrAt(4), &low, 4);
}

void WVersionMMF::SetUsedSize(std::int64_t n)
{
    // Never below the header, never past the data actually held.
    usedSize_ = std::clamp(n, kHeaderSize, std::max(GetSize(), kHeaderSize));
    StoreUsedSize();
}

std::int64_t WVersionMMF::WriteData(const void* src, std::int64_t count)
{
    const std::int64_t start = Write(src, count);
    if (GetPosition() > usedSize_) {
        usedSize_ = GetPosition();
        StoreUsedSize();
    }
    return start;
}

std::int64_t WVersionMMF::Append(const void* src, std::int64_t count)
{
    Seek(usedSize_, 0);
    return WriteData(src, count);
}

std::int64_t WVersionMMF::AppendString(const std::string& s)
{
    return Append(s.data(), static_cast<std::int64_t>(s.size()));
}

std::int64_t WVersionMMF::AppendZeros(std::int64_t count)
{
    const std::int64_t start = usedSize_;
    if (count <= 0) return start;
    Seek(usedSize_, 0);
    WriteData(nullptr, count);
    return start;
}

} // namespace kinloom
